#pragma once
// What the care screens share: the preview cat, the catalogue's price rule and the details panel
// of a clothes item or a look.
#include <string>

#include "GameData/VirtualCurrencyManager.h"

namespace eng {
class Node;
class SkeletonAnimation;
}  // namespace eng

namespace care {

// Growth stage of the cat's animations: 1 below level 10, 2 below 20, else 3.
int growthStage();
// "%dcat_idle" for the current stage.
std::string stageIdleAnimation();

// A preview of the cat on the shared skeleton, room items hidden, idling by growth stage; null
// without skeleton data.
eng::SkeletonAnimation* createCatPreview(float scale);
// Decoration slots hidden, then what the dress data says the cat wears.
void dressCatPreview(eng::SkeletonAnimation* preview);

// A catalogue item is priced in one currency: diamonds when it has no coin cost.
CurrencyType currencyOf(int costCoin, int costDiamond);
// Pays `count` of the item: true when paid. Short of coins the exchange is offered for the whole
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
