#pragma once
// The house on the shipped tables, layouts and skeleton, on a 640 x 960 screen, with the tutorial over
// unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "House/GameViewController.h"
#include "Journal/GuidanceController.h"
#include "Role/Role.h"
#include "Role/RoleAttributeManager.h"
#include "Role/SicknessManager.h"
#include "eng/AudioEngine.h"
#include "eng/Camera.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "eng/UserDefault.h"
#include "support/EngineFixture.h"
#include "support/StageQueries.h"

namespace housetest {

class HouseTest : public testsupport::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView({640, 960}, {640, 960});
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        // Built first: its first use replaces the search paths with the language's base folders.
        SingleTon<broloFramework::Localization>::getInstance();
        eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
        setTutorialOver(true);
        // Today's sign-in taken, so its popup does not cover the house.
        eng::UserDefault::getInstance()->setIntegerForKey("KEY_LAST_DAY_GET_REWARD",
                                                          static_cast<int>(testsupport::kStartSeconds / 86400));
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        tick();
    }
    void TearDown() override {
        house = nullptr;
        GuidanceController::getInstance()->resetForTests();
        EngineTest::TearDown();
    }

    static void setTutorialOver(bool over) {
        eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", over);
    }
    static void setNeeds(int mood, int hunger, int cleaness, int sleepiness) {
        RoleAttributeManager* cat = RoleAttributeManager::getInstance();
        cat->setMood(mood);
        cat->setHunger(hunger);
        cat->setCleaness(cleaness);
        cat->setSleepiness(sleepiness);
    }
    // A frame with the wall clock moving along, as on a phone.
    static void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            plat::Clock::advance(kFrame);
            eng::Director::getInstance()->tick(kFrame);
        }
    }
    static void runFor(double seconds) { eng::Director::getInstance()->runFor(seconds, kFrame); }

    // The house in its own running scene, as the loading screen hands over.
    GameViewController* openHouse(broloFramework::SceneType room = broloFramework::SceneType_LivingRoom) {
        house = GameViewController::create(room);
        EXPECT_TRUE(house);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(house.get());
        eng::Director::getInstance()->replaceScene(scene);
        tick();
        return house.get();
    }
    Role* cat() const { return testsupport::findOnStage<Role>(house.get()); }
    eng::Node* find(const std::string& name) const { return house->findByName(name); }

    // A touch in screen points: began, one move a frame through the points, ended.
    static void swipe(const std::vector<eng::Vec2>& points) {
        eng::input::touchBegin(0, points.front().x, points.front().y);
        for (size_t i = 1; i < points.size(); ++i) {
            tick();
            eng::input::touchMove(0, points[i].x, points[i].y);
        }
        eng::input::touchEnd(0, points.back().x, points.back().y);
    }

    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const std::string& call : eng::SimpleAudioEngine::getInstance()->calls())
            if (call.rfind("playEffect ", 0) == 0) out.push_back(call);
        return out;
    }
    static bool logged(const std::string& text) {
        for (const std::string& line : eng::logLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    eng::RefPtr<GameViewController> house;
};

}  // namespace housetest
