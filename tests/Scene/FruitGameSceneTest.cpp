// The fruit game: nothing thrown before the count-down ends, the throw and the halves' flight, burst
// bonuses, lives lost at the edges, the sliced bomb clearing the wave, and the end with its payout.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MiniGameFixture.h"
#include "Scene/miniGame/FruitGame/FruitGameScene.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"
#include "eng/Sprite.h"
#include "eng/UserDefault.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/TextAtlas.h"
#include "support/StageQueries.h"

namespace {

using minigametest::MiniGameTest;

// Seconds a test runs to get past the count-down. By then the first wave has been drawn, but a
// throw scripted to wait 1.8 s is still pending.
constexpr double kCountDown = 4.1;
constexpr float kFrame = 1.0f / 60;

// The tests use this fixture in two ways: start() leaves the game running by itself, while
// startQuiet() stops it so that a test places items with itemAt() and calls update() or
// doSliceAction() by hand.
class FruitGameTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        addImage("res-normal/content/miniGame/fruitGame/fruit.png", 612, 510);
    }
    // The whole fruits, bombs and halves shown on the board.
    static std::vector<eng::Sprite*> onBoard(FruitGameScene* fruit) {
        std::vector<eng::Sprite*> shown;
        // The tag test leaves out every other sprite under the scene, so an empty result means
        // that no item and no half is left.
        for (eng::Sprite* sprite : testsupport::allOnStage<eng::Sprite>(fruit))
            if (sprite->getTag() == FruitGameScene::kItemTag || sprite->getTag() == FruitGameScene::kHalfTag)
                shown.push_back(sprite);
        return shown;
    }
    // The tick lets the pushed scene take over, because game() searches the children of the
    // running scene. The result is null when the scene could not be created, so callers assert on
    // it.
    FruitGameScene* start() {
        eng::Scene* scene = FruitGameScene::createScene();
        if (!scene) return nullptr;
        director()->pushScene(scene);
        tick();
        return game();
    }
    // Past the count-down with the update and the first wave stopped: the test throws and steps.
    FruitGameScene* startQuiet() {
        // A first wave of one throw 1.8 s away, cancelled before it comes.
        plat::Rng::script({0, 9});
        // The script has to be set before the game draws its wave. The 0 gives 1 + 0 = 1 item, as
        // the 4 in the bomb test gives five.
        FruitGameScene* fruit = start();
        if (!fruit) return nullptr;
        runFor(kCountDown);
        // From here the world moves only when a test calls update(). Scheduled callbacks and
        // actions still run under runFor(), which the burst tests rely on.
        fruit->unscheduleUpdate();
        // The loop goes over every name a wave can use, so it need not know how many throws this
        // one scheduled.
        for (int i = 0; i < FruitGameScene::kMostInWave; ++i) fruit->unschedule("createSchedule_" + std::to_string(i));
        return fruit;
    }
    // Null when the running scene holds no fruit game, which the last test uses to show that the
    // game has closed.
    static FruitGameScene* game() {
        for (eng::Node* child : scene()->getChildren())
            if (auto* found = dynamic_cast<FruitGameScene*>(child)) return found;
        return nullptr;
    }
    // An item held still at a point of the screen.
    static b2Body* itemAt(FruitGameScene* fruit, const std::string& kind, const eng::Vec2& point) {
        // throwItem() adds the new body at the back of the list, so back() is the one just thrown.
        // It also draws from the random script, so a test that scripts later draws must do so
        // after its last call here.
        fruit->throwItem(kind);
        b2Body* body = fruit->getFruitBodies().back();
        body->SetTransform(SpriteWorld::toMetres(point.x, point.y), 0);
        // Left with its throw speed, an item would move off the point in the next update. At 35
        // m/s a frame of 1/60 s covers about 0.58 m, or 19 px at 32 px to the metre, which would
        // lift an item at y = -10 back above the bottom.
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        // The sprite is moved along with the body, so both stand at the point even if no update
        // follows.
        SpriteWorld::follow(body);
        return body;
    }
    static std::string label(const char* name) {
        auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(scene()->findByName(name));
        // A missing label gives a text that no expectation matches, so the test fails with a
        // readable message instead of using a null pointer.
        return atlas ? atlas->getString() : "<missing>";
    }
};

TEST_F(FruitGameTest, NothingIsThrownUntilTheCountDownEnds) {
    FruitGameScene* fruit = start();
    ASSERT_NE(fruit, nullptr);
    runFor(3.5);
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_wave_left"), 0);
    EXPECT_TRUE(onBoard(fruit).empty());
    // The total is now 6 s, which is later than 4.1 + 1.8 = 5.9 s, so even a throw that waits 1.8
    // s has been made.
    runFor(2.5);
    EXPECT_GT(testsupport::reportedInt(*fruit, "fruit_wave_left"), 0);
    EXPECT_FALSE(onBoard(fruit).empty());
}

TEST_F(FruitGameTest, AnItemLeansToTheMiddleAndItsHalvesFlyApartAcrossTheSwipe) {
    FruitGameScene* fruit = startQuiet();
    ASSERT_NE(fruit, nullptr);
    // x = 1 + 159 % 640 = 160 px, a quarter across; the rise 1 + 4 % 10 = 5 above 30 m/s.
    plat::Rng::script({159, 4});
    fruit->throwItem("apple");
    ASSERT_EQ(fruit->getFruitBodies().size(), 1u);
    b2Body* body = fruit->getFruitBodies().front();
    // Bodies are measured in metres of 32 px, so 160 px is 5. The item starts on the bottom edge,
    // moves right because it begins left of the middle, and rises at 30 + 5 = 35.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 5);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 0);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 6);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 35);
    // Box2D turns a torque into angular velocity only when the world steps, so one update has to
    // run before the check.
    fruit->update(kFrame);
    EXPECT_GT(body->GetAngularVelocity(), 0) << "the torque turns it";
    eng::Sprite* item = SpriteWorld::spriteOf(body);
    EXPECT_EQ(item->getTag(), FruitGameScene::kItemTag);
    EXPECT_FLOAT_EQ(item->getScale(), 1.5f);
    // Read before the slice, which takes the fruit off the board. The halves must start at this
    // same angle, compared below after turning degrees into radians.
    const float rotation = item->getRotation();

    // An upward swipe: the halves fly off sideways, the first to the left.
    fruit->doSliceAction(body, static_cast<float>(M_PI / 2));
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_score"), 1);
    EXPECT_TRUE(fruit->getFruitBodies().empty());
    ASSERT_EQ(fruit->getFragmentBodies().size(), 2u);
    const b2Body* first = fruit->getFragmentBodies()[0];
    const b2Body* second = fruit->getFragmentBodies()[1];
    // The halves leave at right angles to the swipe at 20 m/s: 90 + 90 = 180 degrees gives (-20,
    // 0) for the first, and the second gets the opposite. The float angle is not exactly a quarter
    // turn, hence the tolerance.
    EXPECT_NEAR(first->GetLinearVelocity().x, -20, 1e-4);
    EXPECT_NEAR(second->GetLinearVelocity().x, 20, 1e-4);
    EXPECT_NEAR(second->GetLinearVelocity().y, 0, 1e-4);
    EXPECT_NEAR(first->GetAngle(), rotation * 0.017453292f, 1e-5);
    EXPECT_EQ(SpriteWorld::spriteOf(fruit->getFragmentBodies()[0])->getTag(), FruitGameScene::kHalfTag);
    // The juice sprays along the swipe and is gone once it has.
    eng::ParticleSystem* juice = nullptr;
    for (eng::Node* child : fruit->getChildren())
        if (auto* system = dynamic_cast<eng::ParticleSystem*>(child)) juice = system;
    ASSERT_NE(juice, nullptr);
    // The swipe is given in radians and the emitter holds degrees, so pi / 2 becomes 90.
    EXPECT_NEAR(juice->getAngle(), 90, 1e-3);
    EXPECT_FLOAT_EQ(juice->getAngleVar(), 30);
    EXPECT_EQ(juice->getFile(), "content/miniGame/fruitGame/apple.plist");
    runFor(2);
    for (eng::Node* child : fruit->getChildren()) EXPECT_EQ(dynamic_cast<eng::ParticleSystem*>(child), nullptr);
}

TEST_F(FruitGameTest, ABurstOfMoreThanTwoAddsItselfAndShowsAtMostFive) {
    struct Case {
        int sliced, points;
        const char* shown;  // null: no effect
    };
    // Each slice scores one point, and a burst of more than two adds its own size again: 3 + 3 = 6
    // and 7 + 7 = 14, while 2 stays 2. Only the number shown stops at 5, not the bonus.
    const Case kCases[] = {{3, 6, "3"}, {2, 2, nullptr}, {7, 14, "5"}};
    FruitGameScene* fruit = startQuiet();
    ASSERT_NE(fruit, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sliced);
        const int before = testsupport::reportedInt(*fruit, "fruit_score");
        // No time passes between the slices, so they all fall into one burst. Each needs a new
        // item, because a slice uses up its body.
        for (int i = 0; i < c.sliced; ++i) fruit->doSliceAction(itemAt(fruit, "apple", {320, 480}), 0);
        // The bonus is added when the burst's window closes, so the score is read after that.
        runFor(0.15);
        EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_score") - before, c.points);
        eng::Node* hint = fruit->getChildByName("hint_root");
        if (c.shown) {
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(label("AtlasLabel_1"), c.shown);
        } else {
            EXPECT_EQ(hint, nullptr);
        }
        // The effect has to be gone before the next case, or the case of two slices would find the
        // old one and fail.
        runFor(1);
        EXPECT_EQ(fruit->getChildByName("hint_root"), nullptr) << "the effect plays once";
    }
    // Each burst ended with its window: a lone slice after the last scores alone.
    const int before = testsupport::reportedInt(*fruit, "fruit_score");
    fruit->doSliceAction(itemAt(fruit, "apple", {320, 480}), 0);
    runFor(0.15);
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_score") - before, 1);
}

TEST_F(FruitGameTest, AMoveShorterThanFivePixelsSlicesNothing) {
    FruitGameScene* fruit = startQuiet();
    ASSERT_NE(fruit, nullptr);
    // With the update stopped the item stays in place through the ticks below, so the touches
    // alone decide when it is sliced.
    itemAt(fruit, "apple", {320, 480});
    eng::input::touchBegin(0, 250, 480);
    tick();
    // This move is 4 px long, just under the limit. The streak is drawn all the same.
    eng::input::touchMove(0, 254, 480);
    tick();
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_score"), 0);
    ASSERT_NE(testsupport::findOnStage<eng::MotionStreak>(fruit), nullptr);
    EXPECT_FLOAT_EQ(testsupport::findOnStage<eng::MotionStreak>(fruit)->getStroke(), 20);
    // Now 6 px from the last point and 10 px from the first, so the move is long enough by either
    // measure.
    eng::input::touchMove(0, 260, 480);
    tick();
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_score"), 1);
    eng::input::touchMove(0, 270, 480);
    tick();
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_score"), 1) << "sliced once";
    eng::input::touchEnd(0, 270, 480);
    tick();
    EXPECT_EQ(testsupport::findOnStage<eng::MotionStreak>(fruit), nullptr);
}

TEST_F(FruitGameTest, AWholeFruitCostsALifeBelowTheBottomOrPastTheRightEdge) {
    struct Case {
        const char* what;
        std::vector<eng::Vec2> points;
        const char* kind;
        int lives;
    };
    // A game starts with three lives and the screen is 640 px wide. Each whole fruit lost costs
    // one, so two in a single update leave 3 - 2 = 1, while a bomb that falls out and a fruit
    // beyond the left edge cost nothing.
    const Case kCases[] = {
        {"past the right edge", {{700, 500}}, "apple", 2},
        {"left but above the bottom", {{-50, 500}}, "apple", 3},
        {"below the bottom", {{300, -10}}, "apple", 2},
        {"two in one frame", {{700, 500}, {300, -10}}, "apple", 1},
        {"a bomb", {{300, -10}}, "bomb", 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FruitGameScene* fruit = startQuiet();
        ASSERT_NE(fruit, nullptr);
        for (const eng::Vec2& point : c.points) itemAt(fruit, c.kind, point);
        itemAt(fruit, "apple", {320, 480});  // keeps the wave going
        fruit->update(kFrame);
        EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_lives"), c.lives);
        auto* box = dynamic_cast<eng::ui::CheckBox*>(scene()->findByName("fruits3"));
        ASSERT_NE(box, nullptr);
        // This box stands for the third life, so it is cleared by the first loss and stays clear
        // after further ones.
        EXPECT_EQ(box->isSelected(), c.lives >= 3);
        if (c.lives < 3) {
            EXPECT_FALSE(box->isTouchEnabled());
        }
        // Each case needs a new game with all its lives, so the old scene is popped and the tick
        // completes the change before the next push.
        director()->popScene();
        tick();
    }
}

TEST_F(FruitGameTest, ASlicedBombClearsTheScreenAndTheRestOfItsWave) {
    // Five items in the first wave, every throw waiting 1.8 s.
    plat::Rng::script({4, 9, 9, 9, 9, 9});
    FruitGameScene* fruit = start();
    ASSERT_NE(fruit, nullptr);
    runFor(kCountDown);
    // The wave had not been drawn at 3.5 s, so at most 0.6 s of the 1.8 s wait has passed and all
    // five throws are still pending.
    ASSERT_EQ(testsupport::reportedInt(*fruit, "fruit_wave_left"), 5);
    ASSERT_TRUE(fruit->isScheduled("createSchedule_4"));
    // This apple is never sliced. It is there to show that the bomb removes other items as well as
    // itself.
    itemAt(fruit, "apple", {200, 480});
    fruit->doSliceAction(itemAt(fruit, "bomb", {320, 480}), 0);
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_lives"), 2);
    EXPECT_TRUE(fruit->getFruitBodies().empty());
    EXPECT_TRUE(onBoard(fruit).empty());
    EXPECT_EQ(fruit->getWorld().bodyCount(), 0);
    // The first and the last of the five names stand for the whole wave: the pending throws must
    // be cancelled, not only the items already in the air.
    EXPECT_FALSE(fruit->isScheduled("createSchedule_0"));
    EXPECT_FALSE(fruit->isScheduled("createSchedule_4"));
    EXPECT_NE(fruit->getChildByName("bomb_motion_root"), nullptr);
    EXPECT_GT(fruit->getNumberOfRunningActions(), 0u) << "the scene shakes";
    runFor(0.5);
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_wave_left"), 0) << "nothing thrown while the bomb goes off";
    runFor(0.5);
    EXPECT_EQ(fruit->getChildByName("bomb_motion_root"), nullptr);
    EXPECT_GT(testsupport::reportedInt(*fruit, "fruit_wave_left"), 0) << "the next wave follows the explosion";
}

TEST_F(FruitGameTest, ABombWithoutItsAnimationIsJudgedAtOnce) {
    // The overlay puts bytes that are no layout in place of the animation, so it cannot be loaded
    // and there is no end of it to wait for.
    eng::FileUtils::getInstance()->addOverlayFile("res-normal/csb/bomb_motion.csb", "no layout");
    FruitGameScene* fruit = startQuiet();
    ASSERT_NE(fruit, nullptr);
    fruit->doSliceAction(itemAt(fruit, "bomb", {320, 480}), 0);
    EXPECT_EQ(testsupport::reportedInt(*fruit, "fruit_lives"), 2);
    // The animated bomb in the test above still has no new wave after 0.5 s, so a wave within 0.2
    // s shows that nothing was waited for.
    runFor(0.2);
    EXPECT_GT(testsupport::reportedInt(*fruit, "fruit_wave_left"), 0) << "play goes on";
}

TEST_F(FruitGameTest, TheLastLifePaysTheScoreAndThrowsNothingMore) {
    FruitGameScene* fruit = startQuiet();
    ASSERT_NE(fruit, nullptr);
    // 50 points in bursts of two, which add nothing.
    for (int burst = 0; burst < 25; ++burst) {
        for (int i = 0; i < 2; ++i) fruit->doSliceAction(itemAt(fruit, "apple", {320, 480}), 0);
        // Closing the window after each pair keeps the bursts apart. Run together they would count
        // as one large burst and earn a bonus, and the score would pass 50.
        runFor(0.15);
    }
    ASSERT_EQ(testsupport::reportedInt(*fruit, "fruit_score"), 50);
    // Scheduled throws of a wave still to come.
    fruit->scheduleOnce([fruit](float) { fruit->throwItem("apple"); }, 1, "createSchedule_0");
    // Three fruits past the right edge take all three lives in the single update below.
    for (int i = 0; i < 3; ++i) itemAt(fruit, "apple", {700, 500});
    // The one diamond draw, 100 / 100 = 1.00, is below 2.
    plat::Rng::script({100});
    fruit->update(kFrame);
    // Over: the board cleared, the pause refused, and the result on its way.
    EXPECT_TRUE(onBoard(fruit).empty());
    ASSERT_TRUE(tap("btn_suspend"));
    EXPECT_EQ(fruit->getPopupRoot(), nullptr) << "no pause, and no resume, once the game is over";
    runFor(2);
    EXPECT_TRUE(onBoard(fruit).empty()) << "no throw after the end";
    ASSERT_NE(fruit->getPopupRoot(), nullptr);
    EXPECT_EQ(label("number_c"), "/2");
    EXPECT_EQ(label("number_d"), "/1");
    // The default of -1 tells a record that was never written from a real score.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("USER_RECORD_PREFIX_2", -1), 50);
    // Read while the result is already showing: the coins reach the purse when the button is
    // tapped, not when the popup opens.
    const int coins = purse()->getGoldValue();
    ASSERT_TRUE(tap("btn_back"));
    EXPECT_EQ(purse()->getGoldValue(), coins + 2);
    runFor(1);
    EXPECT_EQ(game(), nullptr);
}

}  // namespace
