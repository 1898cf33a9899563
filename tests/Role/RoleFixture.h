#pragma once
// The cat actor on the shipped skeleton, standing in a running scene of a 640 x 960 screen.
#include <gtest/gtest.h>

#include <string>

#include "BroloFramework/ScreenGlobals.h"
#include "CatFixture.h"
#include "Role/Role.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"
#include "support/ScreenFixture.h"

namespace cattest {

class RoleTest : public CatTest {
protected:
    static constexpr float kHomeX = 320;
    static constexpr float kHomeY = 300;

    void SetUp() override {
        CatTest::SetUp();
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        director()->tick();
        cat = Role::create();
        ASSERT_TRUE(cat);
        cat->setPosition(kHomeX, kHomeY);
        scene->addChild(cat.get());
        eng::clearLog();
    }
    void TearDown() override {
        cat = nullptr;
        CatTest::TearDown();
    }

    eng::SkeletonAnimation* spine() const { return cat->getRoleSpine(); }
    float alpha(const char* slot) const { return spine()->findSlot(slot)->color.a; }

    // The one track that plays (every animation clears the others) as "id name"; "" when none.
    std::string playing() const {
        const auto& tracks = spine()->getState()->getTracks();
        if (tracks.size() != 1) return tracks.empty() ? "" : "several tracks";
        return std::to_string(tracks.begin()->first) + " " + tracks.begin()->second->animation->name;
    }
    // The effects played since the last clearCalls, as their paths.
    static std::vector<std::string> effects() { return testsupport::playedEffects(); }
    static bool played(const std::string& sound) {
        for (const std::string& call : effects())
            if (call.find(sound) != std::string::npos) return true;
        return false;
    }
    // The middle of a slot's box on screen.
    eng::Vec2 onSlot(const char* slot) const {
        eng::Rect box = spine()->getSlotBoundingBox(slot);
        return {box.getMidX(), box.getMidY()};
    }

    eng::Scene* scene = nullptr;
    eng::RefPtr<Role> cat;
};

// A finger for the house's path into the handlers: began at a point, then moved, then lifted.
struct Finger {
    explicit Finger(const eng::Vec2& start) : touch(1, start) {}
    void moveBy(const eng::Vec2& delta) { touch.moveTo(touch.getLocation() + delta); }
    eng::Touch touch;
};

}  // namespace cattest
