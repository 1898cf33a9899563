/*
 * Drives the timed actions (two kinds of shake and a loading bar progress) frame by frame through
 * the Director and samples the target between ticks. Each action must stay within its limits while
 * it runs, then end on the exact final value and remove itself. The shakes draw from plat::Rng,
 * which the tests seed or script to make the jitter repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BroloFramework/Utils/LoadingBarProgressTo.h"
#include "BroloFramework/Utils/ShakeAction.h"
#include "eng/Director.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/ui/LoadingBar.h"
#include "support/EngineFixture.h"

namespace {

using eng::Director;
using eng::Vec2;

// A raw generator value that reads as u = 1, so the offset is +strength.
constexpr long kUniformOne = 2147483648L;

class TimedActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = eng::Scene::create();
        Director::getInstance()->runWithScene(scene_.get());
        Director::getInstance()->tick();
        node_ = eng::Node::create();
        node_->setPosition(100, 200);
        scene_->addChild(node_);
    }
    // Holds the scene for the whole test; node_ is a plain pointer that relies on the scene
    // keeping its child.
    eng::RefPtr<eng::Scene> scene_;
    eng::Node* node_ = nullptr;
};

TEST_F(TimedActionsTest, ShakeGrowsWithinStrengthAndLeavesTheNodeWhereItWas) {
    struct Case { float sx, sy; };
    const Case kCases[] = {{0, 0}, {8, 0}, {6, 6}};
    for (const auto& c : kCases) {
        plat::Rng::srand48(42);
        node_->runAction(Shake::createWithStrength(1.0f, c.sx, c.sy));
        Director::getInstance()->tick();
        // The first step has t = 0: no jitter yet.
        EXPECT_EQ(node_->getPosition(), Vec2(100, 200));
        bool moved = false;
        // The tick above was t = 0, so pass number frame sees t = frame / 60. With strength 8,
        // frame 30 allows at most 8 * 0.5 = 4 units of offset. The loop stops at 57 to stay inside
        // the one-second action.
        for (int frame = 1; frame < 58; ++frame) {
            Director::getInstance()->tick();
            const float t = frame / 60.0f;
            const Vec2 p = node_->getPosition();
            EXPECT_LE(std::fabs(p.x - 100), c.sx * t + 1e-3f);
            EXPECT_LE(std::fabs(p.y - 200), c.sy * t + 1e-3f);
            moved = moved || p != Vec2(100, 200);
        }
        // Without this a shake that never moved the node would meet the limits too; only the
        // zero-strength case may stay still.
        EXPECT_EQ(moved, c.sx > 0 || c.sy > 0);
        Director::getInstance()->runFor(0.5);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node_->getPosition(), Vec2(100, 200)) << c.sx << "," << c.sy;
    }
}

TEST_F(TimedActionsTest, StoppingAShakeHalfWayPutsTheNodeBack) {
    eng::Action* shake = node_->runAction(Shake::create(2.0f, 10));
    Director::getInstance()->runFor(1.0);
    // Makes sure the node is really displaced, or the check after stopAction would prove nothing.
    ASSERT_NE(node_->getPosition(), Vec2(100, 200));
    node_->stopAction(shake);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 200));
}

TEST_F(TimedActionsTest, FallOffShakeStartsAtFullStrengthAndDiesAway) {
    // x then y for each step: the first step uses u = 1 on x and u = 0 on y.
    plat::Rng::script({kUniformOne, 0});
    node_->runAction(FallOffShake::create(1.0f, 5));
    Director::getInstance()->tick();
    EXPECT_FLOAT_EQ(node_->getPositionX(), 105);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 195);
    plat::Rng::clearScript();
    Director::getInstance()->runFor(0.9);
    const Vec2 late = node_->getPosition();
    // After 0.9 of the second a tenth of the strength is left, 5 * 0.1 = 0.5; 0.11 leaves a little
    // room for frame timing.
    EXPECT_LE(std::fabs(late.x - 100), 5 * 0.11f);
    Director::getInstance()->runFor(0.5);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 200));
}

TEST_F(TimedActionsTest, LoadingBarMovesToItsTargetEitherWay) {
    struct Case { float from, to, half; };
    const Case kCases[] = {{30, 100, 65}, {80, 20, 50}};
    for (const auto& c : kCases) {
        auto* bar = eng::ui::LoadingBar::create();
        bar->setPercent(c.from);
        scene_->addChild(bar);
        bar->runAction(LoadingBarProgressTo::create(2.0f, c.to));
        Director::getInstance()->tick();
        EXPECT_FLOAT_EQ(bar->getPercent(), c.from);
        Director::getInstance()->runFor(1.0);
        // Halfway is the mean of both ends, (30 + 100) / 2 = 65. One frame moves that bar about 70
        // / 120 = 0.58, so the tolerance is tighter than a single frame.
        EXPECT_NEAR(bar->getPercent(), c.half, 0.2f);
        Director::getInstance()->runFor(1.5);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.to);
        EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
    }
}

}  // namespace
