#pragma once
// What the care screens share: the preview cat, the catalogue's price rule and the details panel
// of a clothes item or a look.
#include <string>

#include "GameData/Price.h"

namespace eng {
class Node;
class SkeletonAnimation;
}  // namespace eng

namespace care {

// The cat's preview on the care screens: set to the plain "idle" first, then idling at its growth
// stage; null without skeleton data. Dressed with `catpreview::dress`.
eng::SkeletonAnimation* createCatPreview(float scale);

// Pays `count` of the item at its price (`priceOf`): true when paid. Short of coins the exchange is offered for the whole
// price; short of diamonds nothing happens.
bool pay(int costCoin, int costDiamond, int count = 1);

// The details panel shared by the dress and skin scenes.
struct Details {
    std::string name;
    int costCoin = 0;
    int costDiamond = 0;
    bool unlocked = false;
    std::string rate;  // empty: no experience bonus shown
    bool levelLocked = false;
    int unlockLevel = 0;
};
void showDetails(eng::Node* root, const Details& details);

}  // namespace care
