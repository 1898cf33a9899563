#pragma once
// The screen fixture for the progression popups: sounds on, the progression tables in place, the
// pending level-ups and the routes cleared.
#include <string>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "ProgressionFixture.h"
#include "Progression/ProgressionRoutes.h"
#include "Progression/UpgradeLayer.h"
#include "support/ScreenFixture.h"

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

class PopupTest : public testsupport::ScreenTest {
protected:
    PopupTest() { options.soundOn = true; }
    void SetUp() override {
        ScreenTest::SetUp();
        UpgradeLayer::resetPendingLevels();
        progression::resetRoutes();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        UpgradeLayer::resetPendingLevels();
        progression::resetRoutes();
    }
    void addTables() override {
        testenv::addTable("configs/taskConfig.csv", kPopupTaskTable);
        testenv::addTable("configs/achievementConfig.csv", kAchievementTable);
        testenv::addTable("configs/levelConfig.csv", kLevelTable);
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
