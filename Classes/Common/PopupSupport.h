#pragma once
// Steps the popups take the same way: on the running scene above everything, "in"
// then a looped animation, and "out" before leaving.
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class StudioLayer;

namespace eng {
class Node;
namespace ui {
class Timeline;
}
}  // namespace eng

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
// Plays `first` once, then loops `then`; a null timeline does nothing.
void playThenLoop(eng::ui::Timeline* timeline, const std::string& first, const std::string& then);
// Plays "out" once and removes the layer at its last frame; at once when the layout has no "out".
void playOutThenRemove(StudioLayer* layer);

}  // namespace popup
