#pragma once
// Where the progression popups take the player: other subsystems' screens, reached through their
// entry functions. A screen not in the game yet is a logged no-op; tests put fakes in its place.
#include <functional>

#include "BroloFramework/ScreenGlobals.h"

namespace progression {

struct Routes {
    // Switches the house to the room, or opens a new house there when the house is not shown.
    std::function<void(broloFramework::SceneType room)> showRoom;
    // Leaves the house for the courtyard; false, and nothing happens, when the house is not shown.
    std::function<bool()> showCourtyard;
    std::function<void()> openDressUp;
    std::function<void(int page)> openFoodShop;
    std::function<void(broloFramework::SceneType room)> openDecoration;
    std::function<void()> openGameChooser;
    std::function<void()> openFortuneWheel;
    // The level-up tutorial of the first level.
    std::function<void()> startUpgradeGuidance;
};

Routes& routes();
// Back to the game's own routes.
void resetRoutes();

}  // namespace progression
