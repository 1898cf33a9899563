#pragma once
// The screen fixture for the courtyard on the shipped tables and skeletons: the wall clock follows the
// frames, stand-in pictures, the tutorial over unless a test says otherwise.
#include <string>

#include "Courtyard/CourtyardScene.h"
#include "Journal/GuidanceController.h"
#include "eng/Rng.h"
#include "support/ScreenFixture.h"

namespace courtyardtest {

class CourtyardTest : public testsupport::ScreenTest {
protected:
    static constexpr long long kNow = kStartMillis / 1000;

    CourtyardTest() {
        options.clockFollowsFrames = true;
        options.standIns = true;
    }
    void SetUp() override {
        ScreenTest::SetUp();
        store()->setBoolForKey("KEY_GAME_GUIDENCE", true);
        CourtyardScene::dialogueLines().clear();
    }
    void TearDown() override {
        yard = nullptr;
        GuidanceController::getInstance()->resetForTests();
        ScreenTest::TearDown();
    }

    // Today's tasks are the group that holds the task.
    static void useTaskGroup(int group) {
        store()->setIntegerForKey("kCurrentTaskGroup", group);
        store()->setStringForKey("kLatestRandomTaskTime", std::to_string(kNow));
    }
    static int taskCount(int task) {
        return store()->getIntegerForKey(("kTaskOperatePrefix" + std::to_string(task)).c_str(), 0);
    }
    static void harvestedAt(int plant, long long seconds) {
        store()->setStringForKey(("PLANT_NODE_PREFIX_" + std::to_string(plant)).c_str(), std::to_string(seconds));
    }
    // The courtyard in its own running scene, after the entrance walk.
    CourtyardScene* openYard(broloFramework::SceneType room = broloFramework::SceneType_BedRoom) {
        yard = CourtyardScene::create(room);
        EXPECT_TRUE(yard);
        showInOwnScene(yard.get());
        return yard.get();
    }
    void finishEntrance() { runFor(2); }

    eng::RefPtr<CourtyardScene> yard;
};

}  // namespace courtyardtest
