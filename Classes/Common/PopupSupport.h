#pragma once
// Small helpers the screens share: the reward pictures, a food's picture, and adding a node above
// everything on the running scene. What a popup does lives in PopupLayer.
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

namespace eng {
class Node;
}

namespace popup {

// The pictures of the shared reward fly-in.
constexpr const char* kAwardCoinIcon = "ui_public/public/award/coin_icon.png";
constexpr const char* kAwardDiamondIcon = "ui_public/public/award/diamond_icon.png";

// A food's picture, for tiles, prizes and fly-ins.
std::string foodPicture(const std::string& foodId);

// Layouts may lack a node: a null one is left alone.
void setShown(eng::Node* node, bool visible);

// False, and nothing added, when there is no popup or no running scene.
bool addToRunningScene(eng::Node* popup, int z = PopupLayer::kTopZ);

}  // namespace popup
