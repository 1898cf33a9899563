// The cake-tower game: the drop rule and its points, the cut texture, the falling pieces in the physics
// world, the award counted once, the end by a missed cake, and the pause popup over a sliding cake.
#include <gtest/gtest.h>

#include <cmath>

#include "MiniGameFixture.h"
#include "Scene/miniGame/CakeTower/CakeNode.h"
#include "Scene/miniGame/CakeTower/CakeTowerGameScene.h"
#include "eng/Layer.h"
#include "eng/Rng.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"
#include "eng/UserDefault.h"
#include "support/StageQueries.h"

namespace {

using minigametest::MiniGameTest;
using Drop = CakeTowerGameScene::Drop;

// Each test drives the real scene through the director: start() pushes it, placeMovingCake() fixes
// the overlap of the next drop, and drop() lands it with a tap. What is then read back comes from
// the game's getters and its reported values, so nothing depends on the timing of the slide.
class CakeTowerTest : public MiniGameTest {
protected:
    // Gives null when the scene cannot be built or the game layer is not found in it, so a test
    // has to assert the result before it uses the pointer.
    CakeTowerGameScene* start() {
        eng::Scene* scene = CakeTowerGameScene::createScene();
        if (!scene) return nullptr;
        director()->pushScene(scene);
        // The switch, then the first update with its cake and award.
        tick();
        tick();
        return game();
    }
    // Searches the children of the scene running now. Once the game has been left this gives null,
    // which the missed-cake test uses as its proof of leaving.
    static CakeTowerGameScene* game() {
        for (eng::Node* child : scene()->getChildren())
            if (auto* found = dynamic_cast<CakeTowerGameScene*>(child)) return found;
        return nullptr;
    }
    // Stops the sliding cake with its left edge that far right of the top cake's.
    static void placeMovingCake(CakeTowerGameScene* game, float shift) {
        CakeNode* moving = game->getMovingCake();
        // The slide is an action that keeps setting the position. Left running, it would move the
        // cake away from the chosen place on the next frame.
        moving->stopAllActions();
        const eng::Rect top = game->getTopCake()->getBoundingBox();
        // The moving cake's x is its centre, hence the added half width. With the top cake's left
        // edge at 120, a shift of 4 and a cake 400 wide, x becomes 120 + 4 + 200 = 324 and the
        // left edge lies at 124.
        moving->setPosition(top.getMinX() + shift + moving->getContentSize().width / 2, moving->getPositionY());
    }
    // The award floating over the tower, the node that carries its "award_float"; null when none shows.
    static eng::Node* floatingAward() {
        // Walks the whole stage because the award need not be a direct child of the scene. The
        // name is looked up among direct children, so the node returned is the parent that carries
        // the tag and the position.
        for (eng::Node* node : testsupport::allOnStage<eng::Node>(scene()))
            if (node->getChildByName("award_float")) return node;
        return nullptr;
    }
    // The failing assertion returns from this helper and not from the test that called it, so the
    // test runs on after a failure here. Use it for drops that hit; after a miss no new cake
    // follows.
    static void drop(CakeTowerGameScene* game) {
        tapAt(scene(), {320, 400});
        ASSERT_NE(game->getMovingCake(), nullptr) << "the next frame brings a new cake";
    }
};

// Calls the static rule with bare rectangles, without a scene, so each limit can be set exactly.
TEST(CakeTowerRules, ADropIsPerfectBelowTenLostOnALayerWiderThanTen) {
    struct Case {
        const char* what;
        eng::Rect moving, top;
        bool hit, perfect;
        float left, overlap;
    };
    // The overlap runs from the greater left edge to the smaller right edge. In the first case
    // that is 130 to 520, so 390 of 400 stay and 10 are lost, which is just too many for a perfect
    // drop. With 129.9 the loss is 9.9 and the drop is perfect. A moving cake that starts at 520,
    // where the top one ends, overlaps by 0 and misses.
    const Case kCases[] = {
        {"exactly 10 lost", {130, 0, 400, 120}, {120, 0, 400, 120}, true, false, 130, 390},
        {"9.9 lost", {129.9f, 0, 400, 120}, {120, 0, 400, 120}, true, true, 129.9f, 390.1f},
        {"overhang on the left", {100, 0, 400, 120}, {120, 0, 400, 120}, true, false, 120, 380},
        {"a top of 10 is never perfect", {0, 0, 10, 120}, {0, 0, 10, 120}, true, false, 0, 10},
        {"touching edges miss", {520, 0, 400, 120}, {120, 0, 400, 120}, false, false, 0, 0},
        {"apart", {600, 0, 40, 120}, {120, 0, 400, 120}, false, false, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Drop drop = CakeTowerGameScene::judgeDrop(c.moving, c.top);
        EXPECT_EQ(drop.hit, c.hit);
        EXPECT_EQ(drop.perfect, c.perfect);
        // The left edge and the overlap are compared for hits alone; the zeros in the miss rows
        // are placeholders.
        if (!c.hit) continue;
        EXPECT_NEAR(drop.left, c.left, 1e-3);
        EXPECT_NEAR(drop.overlap, c.overlap, 1e-3);
    }
}

TEST(CakeTowerRules, PointsDoubleTheComboUpToThirtyTwoAndTheSoundStopsAtSeven) {
    struct Case {
        int combo, points, sound;
    };
    // A combo of 0 still earns 1 point and plays sound 1. After that the points are twice the
    // combo: 16 gives 32, and 40 would give 80 but is held at 32. The sound follows the combo from
    // 1 to 7 and then stays there.
    const Case kCases[] = {{0, 1, 1}, {1, 2, 1}, {6, 12, 6}, {7, 14, 7}, {16, 32, 7}, {40, 32, 7}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.combo);
        EXPECT_EQ(CakeTowerGameScene::pointsFor(c.combo), c.points);
        EXPECT_EQ(CakeTowerGameScene::matchSoundFor(c.combo), c.sound);
    }
}

// The size asked for may be fractional or larger than the picture, so the test checks the
// rounding, the copied rows and the filling beyond the picture's edge.
TEST_F(CakeTowerTest, TheCutCopiesThePictureClampedAndRefusesAnEmptySize) {
    // 4 x 3, every pixel of its own colour.
    std::vector<unsigned char> rgba;
    // The red byte names the source pixel: number 7 gets 140. The highest, 11 * 20 = 220, still
    // fits a byte, so no two pixels share a value.
    for (int i = 0; i < 12; ++i) rgba.insert(rgba.end(), {static_cast<unsigned char>(i * 20), 10, 20, 255});
    eng::RefPtr<eng::Image> image(new eng::Image());
    // Gives up the reference that came with new, which leaves the RefPtr as the owner. Without it
    // the image would outlive the test.
    image->release();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 4, 3));

    eng::RefPtr<eng::Texture2D> cut(CakeTowerGameScene::createSmallerTexture(image.get(), {6.2f, 2}));
    ASSERT_TRUE(cut);
    // A width of 6.2 is rounded up to 7 whole pixels, so no part of the requested width is lost.
    EXPECT_EQ(cut->getPixelsWide(), 7);
    EXPECT_EQ(cut->getPixelsHigh(), 2);
    const std::vector<uint8_t>& pixels = cut->getPixels();
    // Rows lie one after another, 7 pixels wide in the cut and not 4 as in the source, with four
    // bytes a pixel.
    auto at = [&](int column, int row) { return &pixels[static_cast<size_t>((row * 7 + column) * 4)]; };
    // Column 3 of row 1 is source pixel 1 * 4 + 3 = 7, hence 7 * 20. A copy that used the cut's
    // width to step through the source would land on another pixel.
    EXPECT_EQ(at(3, 1)[0], 7 * 20) << "row 1 starts at the picture's second row";
    EXPECT_EQ(at(3, 1)[3], 255);
    EXPECT_EQ(at(4, 0)[3], 0) << "beyond the picture the cake is transparent";

    // A zero width, a negative height and an image without pixels each give null, so a caller has
    // to check the result before using it.
    EXPECT_EQ(CakeTowerGameScene::createSmallerTexture(image.get(), {0, 2}), nullptr);
    EXPECT_EQ(CakeTowerGameScene::createSmallerTexture(image.get(), {5, -1}), nullptr);
    eng::RefPtr<eng::Image> empty(new eng::Image());
    empty->release();
    EXPECT_EQ(CakeTowerGameScene::createSmallerTexture(empty.get(), {5, 5}), nullptr);
}

// Two drops follow each other on one tower: the first loses less than ten and is perfect, the
// second loses far more. The second relies on the combo, score and cake size the first one left.
TEST_F(CakeTowerTest, APerfectDropKeepsTheWidthAndAnOffDropThrowsItsOverhang) {
    CakeTowerGameScene* cake = start();
    ASSERT_NE(cake, nullptr);
    ASSERT_NE(cake->getMovingCake(), nullptr);
    ASSERT_NE(cake->getMovingCake(), nullptr);
    // Read before the drop, because getTopCake() gives the newly landed layer afterwards.
    const float width = cake->getTopCake()->getContentSize().width;

    placeMovingCake(cake, 4);
    drop(cake);
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_combo"), 1);
    // The combo has risen to 1, and pointsFor(1) is 2.
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_score"), 2);
    EXPECT_FLOAT_EQ(cake->getTopCake()->getContentSize().width, width);
    EXPECT_NEAR(cake->getCakeSize().width, width - 4, 1e-3) << "the next cake loses the small overlap";
    EXPECT_TRUE(cake->getFallingBodies().empty());
    EXPECT_NEAR(cake->getMovingCake()->getContentSize().width, width - 4, 1) << "cut from the base cake";

    // The moving cake is now 4 narrower than the top one. Shifted by 100 it reaches 96 past the
    // top cake's right edge, so the overlap is the top's width less 100.
    placeMovingCake(cake, 100);
    // Both boxes are taken before the tap, which replaces the moving cake and the top cake.
    const eng::Rect moving = cake->getMovingCake()->getBoundingBox();
    const eng::Rect top = cake->getTopCake()->getBoundingBox();
    drop(cake);
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_combo"), 0);
    // The off drop sets the combo back to 0, and pointsFor(0) adds 1 to the 2 points already
    // there.
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_score"), 3);
    EXPECT_NEAR(cake->getTopCake()->getContentSize().width, top.size.width - 100, 1e-3);
    // A landed layer's x is its left edge, unlike the moving cake's, which is its centre. Here
    // that edge is where the moving cake began, as it lay to the right of the top's left edge.
    EXPECT_NEAR(cake->getTopCake()->getPositionX(), moving.getMinX(), 1e-3);
    ASSERT_EQ(cake->getFallingBodies().size(), 1u);

    // The overhang hangs right: thrown right at 10 m/s, falling under 30 m/s², never turning.
    b2Body* body = cake->getFallingBodies().front();
    // Held, to see it leave the tree.
    eng::RefPtr<eng::Sprite> piece(SpriteWorld::spriteOf(body));
    // Cut at the top cake's right edge, on its top; the drop's frame already took one step.
    const eng::Vec2 from(top.getMaxX(), top.getMaxY());
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FALSE(cake->getWorld().world().GetAllowSleeping());
    const b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    // A sensor reports contacts but is never pushed by them, so the tower and other pieces cannot
    // deflect the fall computed below.
    EXPECT_TRUE(fixture->IsSensor());
    EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 1.25f);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 5);
    // Starts at 1 because the frame of the drop was the first step; 29 more ticks make the 30
    // counted in kSteps.
    for (int i = 1; i < 30; ++i) tick();
    constexpr int kSteps = 30;
    // Box2D's integrator: the fall after n steps is g dt² n (n + 1) / 2.
    const float dt = 1.0f / 60;
    // The world uses 32 points to the metre: 10 m/s for half a second is 5 m, or 160 points.
    EXPECT_NEAR(piece->getPositionX() - from.x, 10 * kSteps * dt * 32, 1);
    // Box2D updates the velocity before the position, so 30 steps fall 3.875 m, or 124 points. The
    // textbook g t² / 2 gives 120 and would fail the tolerance of 1.
    EXPECT_NEAR(from.y - piece->getPositionY(), 30 * dt * dt * kSteps * (kSteps + 1) / 2 * 32, 1);
    EXPECT_FLOAT_EQ(piece->getRotation(), body->GetAngle() * 57.29578f);
    runFor(1);
    EXPECT_TRUE(cake->getFallingBodies().empty()) << "gone once below the game layer's bottom";
    EXPECT_EQ(piece->getParent(), nullptr);
    // The body has left the world along with the sprite, so the body pointer must not be used from
    // here on; piece stays valid because it is held.
    EXPECT_EQ(cake->getWorld().bodyCount(), 0);
}

TEST_F(CakeTowerTest, AMissedCakeFallsAndEndsTheGameOnce) {
    plat::Rng::script({0});  // the first cake starts on the left, sliding right
    CakeTowerGameScene* cake = start();
    ASSERT_NE(cake, nullptr);
    ASSERT_NE(cake->getMovingCake(), nullptr);
    // The shift has to exceed the top cake's width, so that the two do not overlap at all and the
    // tap counts as a miss.
    placeMovingCake(cake, 700);
    tapAt(scene(), {320, 400});
    ASSERT_EQ(cake->getFallingBodies().size(), 1u);
    eng::Sprite* falling = SpriteWorld::spriteOf(cake->getFallingBodies().front());
    EXPECT_EQ(falling->getName(), CakeTowerGameScene::kFallCakeName);
    // The sign depends on the scripted draw at the start of the test; an unscripted start could
    // slide the other way.
    EXPECT_GT(cake->getFallingBodies().front()->GetLinearVelocity().x, 0) << "the way the cake was sliding";
    ASSERT_NE(cake->getMovingCake()->getClippingNode(), nullptr);
    EXPECT_FALSE(cake->getMovingCake()->getClippingNode()->isVisible());
    EXPECT_TRUE(cake->getMovingCake()->getWingNode()->isVisible());
    // The moving cake still exists after the miss, so its presence alone must not allow another
    // drop.
    tapAt(scene(), {320, 400});
    EXPECT_EQ(cake->getFallingBodies().size(), 1u) << "no drop after a miss";

    runFor(2);
    ASSERT_NE(cake->getPopupRoot(), nullptr) << "over: the result shows";
    eng::Node* popup = cake->getPopupRoot();
    // A record of 0 is stored even for a game without points. The default of -1 tells that stored
    // 0 from a key that was never written.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("USER_RECORD_PREFIX_4", -1), 0);
    // Another second of updates must not open a second result; comparing the pointers would also
    // notice a popup that had been replaced.
    runFor(1);
    EXPECT_EQ(cake->getPopupRoot(), popup) << "one result popup";
    EXPECT_TRUE(tap("btn_back"));
    runFor(1);
    EXPECT_EQ(game(), nullptr) << "left for the scene below";
}

TEST_F(CakeTowerTest, AnAwardIsAlwaysACoinBelowAHundredAndCountsOnceInItsFlight) {
    CakeTowerGameScene* cake = start();
    ASSERT_NE(cake, nullptr);
    ASSERT_NE(cake->getMovingCake(), nullptr);
    // Held, so the new award cannot take its place in memory.
    eng::RefPtr<eng::Node> award(floatingAward());
    ASSERT_TRUE(award);
    EXPECT_EQ(award->getTag(), CakeTowerGameScene::kCoinTag);
    // An award node carries both pictures and hides the one that does not apply, so the tag and
    // the visible child have to agree.
    EXPECT_FALSE(award->getChildByName("award_float")->getChildByName("diamond")->isVisible());
    // Within reach of the next layer.
    award->setPosition(award->getPositionX(), cake->getTopCake()->getPositionY() + 300);
    placeMovingCake(cake, 4);
    drop(cake);
    // The second drop comes while the first award is still in its flight, and must not count it
    // again.
    placeMovingCake(cake, 4);
    drop(cake);
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_coins"), 1);
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_diamonds"), 0);
    // Long enough for the flight to end: the old award has left the tree and the next one has been
    // placed.
    runFor(0.6);
    EXPECT_EQ(award->getParent(), nullptr);
    ASSERT_NE(floatingAward(), nullptr) << "a new award follows";
    EXPECT_NE(floatingAward(), award.get());
}

TEST_F(CakeTowerTest, FromAHundredPointsSixDrawsInTenMakeTheAwardADiamond) {
    CakeTowerGameScene* cake = start();
    ASSERT_NE(cake, nullptr);
    // Ten perfect drops: 2 + 4 + ... + 20 = 110 points.
    for (int i = 0; i < 10; ++i) {
        placeMovingCake(cake, 1);
        drop(cake);
    }
    // Guards the premise: if the points or the threshold change, the test stops here instead of
    // failing later on the award's kind.
    ASSERT_GE(testsupport::reportedInt(*cake, "cake_score"), CakeTowerGameScene::kDiamondFromScore);
    eng::Node* coin = floatingAward();
    ASSERT_NE(coin, nullptr);
    coin->setPosition(coin->getPositionX(), cake->getTopCake()->getPositionY() + 300);
    placeMovingCake(cake, 1);
    drop(cake);
    // Remembered so that the diamond taken at the end can be shown to leave the coin count alone.
    const int coins = testsupport::reportedInt(*cake, "cake_coins");
    // The next award's draw: 5 makes a diamond.
    plat::Rng::script({5, 0});
    // The script has to be in place before this wait, since the next award is drawn while it runs.
    runFor(0.6);
    eng::Node* diamond = floatingAward();
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->getTag(), CakeTowerGameScene::kDiamondTag);
    EXPECT_FALSE(diamond->getChildByName("award_float")->getChildByName("coin")->isVisible());
    diamond->setPosition(diamond->getPositionX(), cake->getTopCake()->getPositionY() + 300);
    placeMovingCake(cake, 1);
    drop(cake);
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_diamonds"), 1);
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_coins"), coins);
}

// The slide, the wing animation and the taps are separate things to hold, so each is checked while
// paused; the two movements are checked again after resuming.
TEST_F(CakeTowerTest, ThePausePopupHoldsTheCakeAndTakesTheTapsBesideItsButtons) {
    CakeTowerGameScene* cake = start();
    ASSERT_NE(cake, nullptr);
    ASSERT_NE(cake->getMovingCake(), nullptr);
    CakeNode* moving = cake->getMovingCake();
    ASSERT_TRUE(tap("btn_suspend"));
    runFor(0.5);
    ASSERT_NE(cake->getPopupRoot(), nullptr);
    // Read once the popup is up, because the cake may still slide until the pause takes hold.
    const float x = moving->getPositionX();
    tapAt(scene(), {320, 40});
    runFor(0.5);
    EXPECT_EQ(cake->getMovingCake(), moving) << "the tap beside the buttons dropped nothing";
    EXPECT_EQ(testsupport::reportedInt(*cake, "cake_score"), 0);
    EXPECT_FLOAT_EQ(moving->getPositionX(), x);
    EXPECT_FALSE(moving->getWingTimeline()->isPlaying());
    ASSERT_TRUE(tap("btn_play"));
    runFor(0.5);
    EXPECT_NE(moving->getPositionX(), x);
    EXPECT_TRUE(moving->getWingTimeline()->isPlaying());
}

// The overlay replaces the layout's content with text that is no layout. Creation has to give null
// and not a half-built scene, and start() passes that null on.
TEST_F(CakeTowerTest, ALayoutThatDoesNotLoadBuildsNoScene) {
    eng::FileUtils::getInstance()->addOverlayFile("res-normal/csb/btn_suspend_ui.csb", "no layout");
    EXPECT_EQ(CakeTowerGameScene::createScene(), nullptr);
}

}  // namespace
