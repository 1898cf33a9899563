/*
 * Binds the progression popups' routes to the game's real screens. gameRoutes builds the table of
 * functions, and routes() hands out the one shared copy by reference, so a caller can replace
 * single entries until resetRoutes puts the game's own back. The house is looked up anew on each
 * call, because the running scene may have changed since the table was built.
 */
#include "Progression/ProgressionRoutes.h"

#include "Care/DressUpScene.h"
#include "Care/FoodShop.h"
#include "Courtyard/DecorateScene.h"
#include "House/GameViewController.h"
#include "Journal/GuidanceController.h"
#include "Progression/FortuneWheel.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"

namespace progression {

namespace {

constexpr int kFoodShopZ = 100;

// The house controller among the running scene's children, null when the house is not shown.
GameViewController* runningHouse() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Only direct children are searched; a house nested deeper would count as not shown.
    for (eng::Node* child : scene->getChildren())
        if (auto* house = dynamic_cast<GameViewController*>(child)) return house;
    return nullptr;
}

Routes gameRoutes() {
    Routes r;
    r.showRoom = [](broloFramework::SceneType room) {
        if (GameViewController* house = runningHouse()) {
            house->changePlace(room);
            return;
        }
        // Opened away from the house: a new house in that room.
        if (eng::Scene* scene = GameViewController::createScene(room)) eng::Director::getInstance()->replaceScene(scene);
    };
    r.showCourtyard = [] {
        GameViewController* house = runningHouse();
        if (!house) return false;
        house->goToCourtyard();
        return true;
    };
    r.openDressUp = [] {
        // Pushed rather than replaced, so the scene below stays on the stack to come back to.
        if (eng::Scene* scene = DressUpScene::createScene()) eng::Director::getInstance()->pushScene(scene);
    };
    r.openFoodShop = [](int page) { FoodShop::show(page, kFoodShopZ); };
    r.openDecoration = [](broloFramework::SceneType room) {
        eng::Director::getInstance()->pushScene(DecorateScene::createScene(room));
    };
    r.openGameChooser = [] { GameChooseLayer::show(); };
    r.openFortuneWheel = [] { FortuneWheel::show(nullptr); };
    r.startUpgradeGuidance = [] { GuidanceController::getInstance()->startGuidance(GuidanceController::kLevelUpTable); };
    return r;
}

// Built on first use and then kept for the whole run.
Routes& current() {
    static Routes routes = gameRoutes();
    return routes;
}

}  // namespace

Routes& routes() { return current(); }

// Assigns into the same object, so references taken earlier from routes() stay valid.
void resetRoutes() { current() = gameRoutes(); }

}  // namespace progression
