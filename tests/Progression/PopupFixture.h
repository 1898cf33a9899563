#pragma once
// A running 640 x 960 scene over the shipped layouts, with the progression tables in place, the
// overlays and ad listeners cleared and the sounds recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/VirtualCurrencyManager.h"
#include "ProgressionFixture.h"
#include "Progression/ProgressionRoutes.h"
#include "Progression/UpgradeLayer.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "eng/ui/TapHarness.h"
#include "support/EngineFixture.h"

namespace progressiontest {

// Levels for the level-up popup: 2 gives coins and diamonds with four items, 3 nothing, 4 one diamond,
// 6 ids too long for a string id or not a plain number.
inline const char* const kLevelTable =
    "level,exp,get_coin,get_diamond,unlock_item\r\n"
    "1,0,0,0,\r\n"
    "2,60,100,2,\"10201,20401,30102,40102\"\r\n"
    "3,100,0,0,\r\n"
    "4,140,0,1,\"abc\"\r\n"
    "5,180,50,0,\r\n"
    "6,220,30,0,\"999999999,-20401\"\r\n";

// Today's tasks by group: every route name, one name without a route and one without a target.
inline const char* const kPopupTaskTable =
    "id,description,name,operatecount,rewardcount\r\n"
    "90101,1,feed,5,10\r\n"
    "90102,1,clean,2,20\r\n"
    "90103,1,communicate,1,30\r\n"
    "90104,1,game,1,40\r\n"
    "90105,1,dress,1,50\r\n"
    "90201,1,decorateroom,1,10\r\n"
    "90202,1,buyfood,1,10\r\n"
    "90203,1,turnplate,1,10\r\n"
    "90204,1,playwithcat,1,10\r\n"
    "90205,1,collecttreereward,1,10\r\n"
    "90301,1,collectflowerreward,1,10\r\n"
    "90302,1,jump,1,10\r\n"
    "90303,1,broken,0,10\r\n";

class PopupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView({640, 960}, {640, 960});
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        addTables();
        // Built first: building the string table resets the search paths.
        broloFramework::Localization::getInstance();
        eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
        UpgradeLayer::resetPendingLevels();
        progression::resetRoutes();
        ZBAudioUtil::getInstance()->openAllAudio();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        tick();
        eng::SimpleAudioEngine::getInstance()->clearCalls();
    }
    void TearDown() override {
        EngineTest::TearDown();
        UpgradeLayer::resetPendingLevels();
        progression::resetRoutes();
    }
    static void addTables() {
        testenv::addTable("configs/taskConfig.csv", kPopupTaskTable);
        testenv::addTable("configs/achievementConfig.csv", kAchievementTable);
        testenv::addTable("configs/levelConfig.csv", kLevelTable);
    }

    static eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }
    static void tick(int frames = 1) { eng::Director::getInstance()->runFrames(frames, 1.0f / 60); }
    static void runFor(double seconds) { eng::Director::getInstance()->runFor(seconds); }
    static bool tap(const std::string& name) { return eng::test::tapNode(name); }
    static VirtualCurrencyManager* purse() { return VirtualCurrencyManager::getInstance(); }
    static void setPurse(int coins, int diamonds) {
        purse()->setGoldValue(coins);
        purse()->setDiamondValue(diamonds);
    }
    template <class T>
    static std::vector<T*> onStage() {
        std::vector<T*> found;
        for (eng::Node* child : scene()->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) found.push_back(popup);
        return found;
    }
    template <class T>
    static T find(const std::string& name) {
        return dynamic_cast<T>(eng::test::findInRunningScene(name));
    }
    // The effects played since the last call, in order.
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        for (const std::string& call : eng::SimpleAudioEngine::getInstance()->calls()) {
            const std::string prefix = "playEffect ";
            if (call.rfind(prefix, 0) != 0) continue;
            played.push_back(call.substr(prefix.size(), call.find(' ', prefix.size()) - prefix.size()));
        }
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        return played;
    }
    static bool played(const std::vector<std::string>& sounds, const std::string& sound) {
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
    // A reward event as the bridge hands it to the listeners.
    static void reward(bool skipped, const std::string& placement = "double") {
        ZBAdsManager::getInstance()->dispatchDelegateEvent(&MXAdsDelegate::onAdsRewarded, int(kAdsTypeRewarded),
                                                           placement, 1, skipped);
    }

    // Today's group, fixed before the task manager is built.
    static void startTasks(int group) {
        eng::UserDefault::getInstance()->setIntegerForKey("kCurrentTaskGroup", group);
        eng::UserDefault::getInstance()->setStringForKey("kLatestRandomTaskTime",
                                                         std::to_string(testsupport::kStartSeconds));
        eng::UserDefault::getInstance()->flush();
    }
};

}  // namespace progressiontest
