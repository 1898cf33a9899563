#pragma once
// The courtyard on the shipped tables, layouts and skeletons, on a 640 x 960 screen, with the tutorial over
// unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Courtyard/CourtyardScene.h"
#include "Journal/GuidanceController.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "eng/UserDefault.h"
#include "support/EngineFixture.h"

namespace courtyardtest {

class CourtyardTest : public testsupport::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr long long kNow = kStartMillis / 1000;

    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView({640, 960}, {640, 960});
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        SingleTon<broloFramework::Localization>::getInstance();
        eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
        // As in the runner: missing art loads as stand-ins, so sprites and their images exist.
        eng::Image::setStandInForMissing(true);
        store()->setBoolForKey("KEY_GAME_GUIDENCE", true);
        CourtyardScene::dialogueLines().clear();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        tick();
    }
    void TearDown() override {
        yard = nullptr;
        GuidanceController::getInstance()->resetForTests();
        EngineTest::TearDown();
    }

    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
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
    static void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            plat::Clock::advance(kFrame);
            eng::Director::getInstance()->tick(kFrame);
        }
    }
    static void runFor(double seconds) { tick(static_cast<int>(seconds * 60 + 0.5)); }

    // The courtyard in its own running scene, after the entrance walk.
    CourtyardScene* openYard(broloFramework::SceneType room = broloFramework::SceneType_BedRoom) {
        yard = CourtyardScene::create(room);
        EXPECT_TRUE(yard);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(yard.get());
        eng::Director::getInstance()->replaceScene(scene);
        tick();
        return yard.get();
    }
    void finishEntrance() { runFor(2); }

    eng::RefPtr<CourtyardScene> yard;
};

}  // namespace courtyardtest
