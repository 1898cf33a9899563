#include "House/GameApplication.h"

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Care/FoodMakeScene.h"
#include "GameData/DurableStep.h"
#include "House/DefaultScene.h"
#include "House/GameViewController.h"
#include "House/MoxetaLoadingScene.h"
#include "Progression/FortuneWheel.h"
#include "Progression/LevelRewardDebt.h"
#include "Role/RoleAttributeManager.h"
#include "android/log.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"

namespace {

// The phone's entry: the host loads the library and the engine asks for the one application object.
const plat::ApplicationRegistrar kEntry([]() -> eng::Application* {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "creating the game application");
    return new GameApplication();
});

}  // namespace

const std::vector<std::string>& GameApplication::resourceFolders() {
    static const std::vector<std::string> kFolders = {"/csb",     "/csbFile",  "/ui",
                                                      "/content", "/miniGame", "/content/miniGame/CandyGame"};
    return kFolders;
}

eng::Size GameApplication::initDesignSize() { return eng::Size(kDesignWidth, kDesignHeight); }

bool GameApplication::applicationDidFinishLaunching() {
    // Before any manager reads its file: a purchase killed between its payment and its delivery is delivered.
    DurableStep::replayPendingDeliveries();
    LaunchDelegate::applicationDidFinishLaunching();
    ZBAdsManager* ads = ZBAdsManager::getInstance();
    ads->setDebugMode(false);
    ads->preload();
    SingleTon<broloFramework::Localization>::getInstance()->setSearchPaths(resourceFolders());
    // A paid spin, a level-up or a paid dish the game was killed during pays before anything shows.
    FortuneWheel::payOwedPrize();
    levelRewardDebt::payAtStart();
    FoodMakeScene::giveOwedDish();
    runStartScenes();
    recordInstallTime();
    ads->setBroloPrepared(true);
    plat::Rng::srand48(static_cast<long>(plat::Clock::nowSeconds()));
    return true;
}

void GameApplication::runStartScenes() {
    eng::Director::getInstance()->runWithScene(DefaultScene::sceneWithDelegate(showLoadingScene));
}

void GameApplication::showLoadingScene() {
    eng::Scene* loading = MoxetaLoadingScene::create(showHouseScene);
    // Without its layout the loading screen cannot be shown; the game goes on without it.
    if (!loading) {
        showHouseScene();
        return;
    }
    eng::Director::getInstance()->replaceScene(loading);
}

void GameApplication::showHouseScene() {
    eng::Director::getInstance()->replaceScene(GameViewController::createScene(broloFramework::SceneType_LivingRoom));
}

void GameApplication::recordInstallTime() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    if (!store->getStringForKey(kInstallTimeKey, "").empty()) return;
    store->setStringForKey(kInstallTimeKey, std::to_string(GameUtils::currentTimeMillis() / 1000));
    store->flush();
}

void GameApplication::applicationDidEnterBackground() {
    LaunchDelegate::applicationDidEnterBackground();
    ZBAudioUtil::getInstance()->pauseBackgroundMusic();
    RoleAttributeManager::getInstance()->storeLeavingRecord();
}

void GameApplication::applicationWillEnterForeground() {
    LaunchDelegate::applicationWillEnterForeground();
    RoleAttributeManager::getInstance()->parseLeavingRecord();
    ZBAudioUtil::getInstance()->resumeBackgroundMusic();
}
