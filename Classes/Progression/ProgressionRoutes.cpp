#include "Progression/ProgressionRoutes.h"

#include "Journal/GuidanceController.h"
#include "eng/Log.h"

namespace progression {

namespace {

Routes gameRoutes() {
    Routes r;
    r.showRoom = [](broloFramework::SceneType room) { eng::log("progression: no house to show room %d", room); };
    r.showCourtyard = [] {
        eng::log("progression: %s", "no courtyard to go to");
        return false;
    };
    r.openDressUp = [] { eng::log("progression: %s", "no dress-up screen"); };
    r.openFoodShop = [](int page) { eng::log("progression: no food store for page %d", page); };
    r.openDecoration = [](broloFramework::SceneType room) {
        eng::log("progression: no decoration screen for room %d", room);
    };
    r.openGameChooser = [] { eng::log("progression: %s", "no mini-game chooser"); };
    r.openFortuneWheel = [] { eng::log("progression: %s", "no fortune wheel"); };
    r.startUpgradeGuidance = [] { GuidanceController::getInstance()->startGuidance(GuidanceController::kLevelUpTable); };
    return r;
}

Routes& current() {
    static Routes routes = gameRoutes();
    return routes;
}

}  // namespace

Routes& routes() { return current(); }

void resetRoutes() { current() = gameRoutes(); }

}  // namespace progression
