// The self-cutting sprite: which pixels each chip keeps for a swipe's line, taps too short to cut, and
// touches it must leave to the listeners below.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "Scene/miniGame/FruitGame/FruitSprite.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"

namespace {

using minigametest::MiniGameTest;

constexpr const char* kPicture = "res-normal/content/test/fruit.png";
constexpr int kSide = 20;

class FruitSpriteTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        std::vector<unsigned char> opaque(kSide * kSide * 4, 255);
        std::string png;
        ASSERT_TRUE(eng::Image::encodePng(opaque.data(), kSide, kSide, false, png));
        eng::FileUtils::getInstance()->addOverlayFile(kPicture, png);
        parent_ = eng::Layer::create();
        scene()->addChild(parent_);
    }
    // A sprite with its bottom-left corner at the screen point (100, 100).
    FruitSprite* fruit() {
        FruitSprite* sprite = FruitSprite::create(kPicture);
        if (!sprite) return nullptr;
        sprite->setPosition(100 + kSide / 2, 100 + kSide / 2);
        parent_->addChild(sprite);
        return sprite;
    }
    // The chips on the parent: the one moved down first.
    std::vector<eng::Sprite*> chips() const {
        std::vector<eng::Sprite*> found;
        for (eng::Node* child : parent_->getChildren())
            if (!dynamic_cast<FruitSprite*>(child)) found.push_back(dynamic_cast<eng::Sprite*>(child));
        return found;
    }
    static uint8_t alpha(const eng::Sprite* chip, int column, int row) {
        return chip->getTexture()->getPixels()[static_cast<size_t>((row * kSide + column) * 4 + 3)];
    }
    static void swipe(const eng::Vec2& from, const eng::Vec2& to) {
        eng::input::touchBegin(0, from.x, from.y);
        tick();
        eng::input::touchEnd(0, to.x, to.y);
        tick();
    }
    eng::Layer* parent_ = nullptr;
};

TEST_F(FruitSpriteTest, EachChipKeepsOneSideOfTheSwipesLine) {
    struct Case {
        const char* what;
        eng::Vec2 from, to;  // on screen; the sprite's own point is 100 less on each axis
        // Pixels (column, row from the top) the first chip keeps and clears.
        int keptColumn, keptRow, clearedColumn, clearedRow;
    };
    const Case kCases[] = {
        // y = 5: the first chip keeps the rows from 5 down the picture.
        {"across", {100, 105}, {120, 105}, 10, 12, 10, 2},
        // x = 10, slope 20 / 0.1: the first chip keeps the columns up to 10.
        {"straight up", {110, 100}, {110, 120}, 3, 10, 15, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Held, to see it leave the tree.
        eng::RefPtr<FruitSprite> sprite(fruit());
        ASSERT_TRUE(sprite);
        const eng::Vec2 at = sprite->getPosition();
        swipe(c.from, c.to);
        EXPECT_EQ(sprite->getParent(), nullptr) << "the whole fruit goes";
        const std::vector<eng::Sprite*> parts = chips();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0]->getPosition(), at - eng::Vec2(0, 200));
        EXPECT_EQ(parts[1]->getPosition(), at + eng::Vec2(0, 200));
        EXPECT_TRUE(parts[0]->isFlippedY());
        EXPECT_EQ(alpha(parts[0], c.keptColumn, c.keptRow), 255);
        EXPECT_EQ(alpha(parts[0], c.clearedColumn, c.clearedRow), 0);
        EXPECT_EQ(alpha(parts[1], c.keptColumn, c.keptRow), 0);
        EXPECT_EQ(alpha(parts[1], c.clearedColumn, c.clearedRow), 255);
        parent_->removeAllChildren();
    }
}

TEST_F(FruitSpriteTest, ASwipeOfTenPixelsCutsNothing) {
    FruitSprite* sprite = fruit();
    ASSERT_NE(sprite, nullptr);
    swipe({102, 105}, {112, 105});
    EXPECT_EQ(sprite->getParent(), parent_);
    EXPECT_TRUE(chips().empty());
}

TEST_F(FruitSpriteTest, TouchesOutsideOrUnderAHiddenParentGoToTheListenersBelow) {
    FruitSprite* sprite = fruit();
    ASSERT_NE(sprite, nullptr);
    int below = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](eng::Touch*, eng::Event*) {
        ++below;
        return false;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
    tapAt(scene(), {110, 110});
    EXPECT_EQ(below, 0) << "claimed and swallowed";
    tapAt(scene(), {140, 110});
    EXPECT_EQ(below, 1);
    parent_->setVisible(false);
    tapAt(scene(), {110, 110});
    EXPECT_EQ(below, 2);
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

}  // namespace
