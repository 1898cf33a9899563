/*
 * Drives a draggable sprite with simulated touches and checks when it snaps to its response point
 * and when it slides home. SetUp puts a 100 by 100 sprite at (100, 100) under a parent node, with
 * z-order 5 and a response point 400 units to its right. Its callbacks count begins, ends and
 * responses in fixture fields, which the tests compare after sending touches and running frames.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Component/helper/DragSprite.h"
#include "eng/TouchInput.h"
#include "Component/HelperFixture.h"

using namespace eng;

namespace {

class DragSpriteTest : public helperstest::HelperTest {
protected:
    void SetUp() override {
        HelperTest::SetUp();
        // The picture has to be registered before create, which returns null for a file name it
        // cannot find.
        addImage("drag.png", 100, 100);
        parent = Node::create();
        scene()->addChild(parent);
        sprite = DragSprite::create("drag.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100, 100);
        parent->addChild(sprite, 5);
        sprite->setResponsePoint(Vec2(500, 100));
        sprite->setResponseCallback([this](DragSprite*) { ++responses; });
        sprite->setTouchBeginCallback([this](DragSprite*) { ++begins; });
        sprite->setTouchEndCallback([this](DragSprite*) { ++ends; });
    }
    Node* parent = nullptr;
    DragSprite* sprite = nullptr;
    int responses = 0, begins = 0, ends = 0;
};

TEST_F(DragSpriteTest, LiftingSnapsBelowTheResponseDistanceAndSlidesHomeAtIt) {
    struct Case { float moveX; bool snaps; };
    // The centre starts at x 100, so a move of 280.1 leaves it 119.9 short of x 500 and snaps,
    // while 280.0 leaves exactly 120 and slides home. The limit itself is outside the snap range.
    const Case kCases[] = {{280.1f, true}, {280.0f, false}, {0, false}, {400, true}};
    for (const auto& c : kCases) {
        responses = 0;
        // A trigger point far above keeps the moves from responding; the lift tests the centre.
        sprite->setTriggerAnchorPosition(Vec2(0.5f, 10));
        sprite->setPosition(100, 100);
        input::touchBegin(0, 100, 100);
        EXPECT_EQ(sprite->getLocalZOrder(), INT_MAX);
        input::touchMove(0, 100 + c.moveX, 100);
        input::touchEnd(0, 100 + c.moveX, 100);
        EXPECT_EQ(responses, c.snaps ? 1 : 0) << c.moveX;
        if (c.snaps) {
            EXPECT_TRUE(sprite->getPosition().equals(Vec2(500, 100))) << c.moveX;
        } else {
            runFor(0.5);
            EXPECT_TRUE(sprite->getPosition().equals(Vec2(100, 100))) << c.moveX;
            EXPECT_EQ(sprite->getLocalZOrder(), 5);
        }
    }
    EXPECT_EQ(begins, 4);
    EXPECT_EQ(ends, 4);
}

TEST_F(DragSpriteTest, MovesTestTheTriggerAnchor) {
    sprite->setTriggerAnchorPosition(Vec2(0.5f, 1.0f));
    // Anchor (0.5, 1.0) is the middle of the top edge. The move takes the centre to (300, 200), so
    // the trigger lies 50 higher, right on this point, and the sprite snaps there while still
    // held.
    sprite->setResponsePoint(Vec2(300, 250));
    std::vector<Vec2> triggers;
    sprite->setMoveCallback([&](DragSprite*, Vec2 p) { triggers.push_back(p); });
    input::touchBegin(0, 100, 100);
    input::touchMove(0, 300, 200);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_TRUE(triggers[0].equals(Vec2(300, 250)));
    EXPECT_EQ(responses, 1);
    EXPECT_TRUE(sprite->getPosition().equals(Vec2(300, 250)));
    // On the lift the centre (300, 250) is on the point: a second response.
    input::touchEnd(0, 300, 200);
    EXPECT_EQ(responses, 2);
}

TEST_F(DragSpriteTest, SlideHomeRunsAtConstantSpeed) {
    input::touchBegin(0, 100, 100);
    input::touchMove(0, 100, 1060);
    input::touchEnd(0, 100, 1060);
    // The way home is 960 units at 1920 a second, so 0.25 s covers 480 and leaves y near 580. The
    // slide ends after 0.5 s, and until then the raised z-order stays.
    runFor(0.25);
    EXPECT_NEAR(sprite->getPositionY(), 580, 40);  // within a frame of 32 units
    EXPECT_EQ(sprite->getLocalZOrder(), INT_MAX);
    runFor(0.3);
    EXPECT_TRUE(sprite->getPosition().equals(Vec2(100, 100)));
    EXPECT_EQ(sprite->getLocalZOrder(), 5);
}

TEST_F(DragSpriteTest, HiddenSpritesAndMissesTakeNoTouch) {
    struct Case { bool spriteVisible, parentVisible; Vec2 at; };
    const Case kCases[] = {
        {false, true, {100, 100}},
        {true, false, {100, 100}},
        {true, true, {200, 200}},
    };
    // The sprite spans 50 to 150 on both axes, so (200, 200) misses it. That case comes last,
    // which leaves sprite and parent visible for the tap below.
    for (const auto& c : kCases) {
        sprite->setVisible(c.spriteVisible);
        parent->setVisible(c.parentVisible);
        input::tap(c.at);
    }
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(ends, 0);
    // The miss saved the z-order of its time, which the next slide home restores.
    sprite->setLocalZOrder(9);
    input::tap(Vec2(100, 100));
    runFor(0.1);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(sprite->getLocalZOrder(), 5);
}

TEST_F(DragSpriteTest, CallbackThatRemovesTheSpriteEndsTheDrag) {
    sprite->setMoveCallback([this](DragSprite* s, Vec2) { s->removeFromParent(); });
    // The move takes the centre exactly here, so a drag that carried on after the removal would
    // show up in responses.
    sprite->setResponsePoint(Vec2(150, 100));
    input::touchBegin(0, 100, 100);
    input::touchMove(0, 150, 100);
    input::touchEnd(0, 150, 100);
    runFor(0.1);
    EXPECT_EQ(responses, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(DragSpriteTest, TouchCanBeSwitchedOffAndOnAgain) {
    sprite->setTouchEnable(false);
    input::tap(Vec2(100, 100));
    EXPECT_EQ(begins, 0);
    sprite->setTouchEnable(true);
    input::tap(Vec2(100, 100));
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(DragSprite::create("missing.png"), nullptr);
}

}  // namespace
