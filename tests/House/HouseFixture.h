#pragma once
// The screen fixture for the house on the shipped tables, layouts and skeleton: the wall clock follows
// the frames, the tutorial over unless a test says otherwise, today's sign-in taken.
#include <string>
#include <vector>

#include "House/GameViewController.h"
#include "Journal/GuidanceController.h"
#include "Role/Role.h"
#include "Role/RoleAttributeManager.h"
#include "Role/SicknessManager.h"
#include "eng/Camera.h"
#include "eng/Log.h"
#include "eng/Touch.h"
#include "support/ScreenFixture.h"
#include "support/StageQueries.h"

namespace housetest {

class HouseTest : public testsupport::ScreenTest {
protected:
    HouseTest() { options.clockFollowsFrames = true; }
    void SetUp() override {
        ScreenTest::SetUp();
        setTutorialOver(true);
        // Today's sign-in taken, so its popup does not cover the house.
        store()->setIntegerForKey("KEY_LAST_DAY_GET_REWARD", static_cast<int>(testsupport::kStartSeconds / 86400));
    }
    void TearDown() override {
        house = nullptr;
        GuidanceController::getInstance()->resetForTests();
        ScreenTest::TearDown();
    }

    static void setTutorialOver(bool over) { store()->setBoolForKey("KEY_GAME_GUIDENCE", over); }
    static void setNeeds(int mood, int hunger, int cleaness, int sleepiness) {
        RoleAttributeManager* cat = RoleAttributeManager::getInstance();
        cat->setMood(mood);
        cat->setHunger(hunger);
        cat->setCleaness(cleaness);
        cat->setSleepiness(sleepiness);
    }

    // The house in its own running scene, as the loading screen hands over.
    GameViewController* openHouse(broloFramework::SceneType room = broloFramework::SceneType_LivingRoom) {
        house = GameViewController::create(room);
        EXPECT_TRUE(house);
        showInOwnScene(house.get());
        return house.get();
    }
    Role* cat() const { return testsupport::findOnStage<Role>(house.get()); }
    float cameraX() const { return eng::findCameraForNode(cat())->getPositionX(); }
    // The camera's travel from now until it rests.
    float glide() const { return travelUntilStill(eng::findCameraForNode(cat())); }
    // Whether a flat drag moves the camera now: one move of the house's handler, then put back.
    bool scrolls() const {
        const float from = cameraX();
        eng::Touch touch(0, eng::Vec2(400, 700));
        touch.moveTo(eng::Vec2(390, 700));
        house->handleTouchMoved(&touch, nullptr);
        const bool moved = cameraX() != from;
        touch.moveTo(eng::Vec2(400, 700));
        house->handleTouchMoved(&touch, nullptr);
        return moved;
    }
    // Whether the house's own touch layer would be asked of a touch now.
    bool houseTakesTouches() const { return testsupport::takesTouches(find("house_touches")); }
    // Looks in the house, not in the scene around it.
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

    static bool logged(const std::string& text) {
        for (const std::string& line : eng::logLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    eng::RefPtr<GameViewController> house;
};

}  // namespace housetest
