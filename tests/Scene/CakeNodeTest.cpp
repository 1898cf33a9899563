// The cake layer: bare below the clipping width, clipped by an outline rendered once from the stencil,
// the overlay on placed layers and the wings on the sliding one, hiding and pausing.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "Scene/miniGame/CakeTower/CakeNode.h"
#include "eng/Actions.h"
#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "eng/Sprite.h"
#include "eng/ui/Timeline.h"

namespace {

using minigametest::MiniGameTest;

// Supplies the images from memory, so the tests know each pixel of the stencil and the size of the
// cake texture.
class CakeNodeTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // Opaque but for the four 15 x 15 corners, which round the cake's ends.
        std::vector<unsigned char> pixels(476 * 209 * 4, 255);
        for (int row = 0; row < 209; ++row)
            for (int column = 0; column < 476; ++column)
                if ((row < 15 || row >= 194) && (column < 15 || column >= 461))
                    pixels[static_cast<size_t>((row * 476 + column) * 4 + 3)] = 0;
        std::string png;
        ASSERT_TRUE(eng::Image::encodePng(pixels.data(), 476, 209, false, png));
        // Registered under the path of the stencil image, so CakeNode loads these pixels by its
        // usual name.
        eng::FileUtils::getInstance()->addOverlayFile(std::string("res-normal/") + CakeNode::kStencilImage, png);
        addImage(std::string("res-normal/") + CakeNode::kOverlayImage, 476, 209);
        const std::vector<unsigned char> cake(200 * 60 * 4, 180);
        texture_ = new eng::Texture2D();
        // The new texture starts with one reference and the smart pointer adds its own. Giving the
        // first one back leaves the pointer as the fixture's only owner.
        texture_->release();
        ASSERT_TRUE(texture_->initWithData(cake.data(), cake.size(), eng::PixelFormat::RGBA8888, 200, 60, {200, 60}));
    }
    void TearDown() override {
        // Released before the base fixture takes down what the texture was made in.
        texture_ = nullptr;
        MiniGameTest::TearDown();
    }
    // Cuts a piece of the given width and the full height of 60 from the texture. A failed
    // creation returns null and adds nothing to the scene, so callers check the result.
    CakeNode* layer(float width, bool flying) {
        CakeNode* node = CakeNode::createWithTexture(texture_.get(), {0, 0, width, 60}, flying);
        if (node) scene()->addChild(node);
        return node;
    }
    eng::RefPtr<eng::Texture2D> texture_;
};

TEST_F(CakeNodeTest, ThirtyWideIsABareSpriteAndWiderIsClippedWithTheOverlay) {
    // Exactly 30 still counts as narrow; the layer of 30.5 below is the first to be clipped.
    CakeNode* bare = layer(30, false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getClippingNode(), nullptr);
    EXPECT_EQ(bare->getOverlay(), nullptr);
    EXPECT_EQ(bare->getContentSprite()->getParent(), bare);
    // The sprite is centred in the 30 x 60 layer.
    EXPECT_EQ(bare->getContentSprite()->getPosition(), eng::Vec2(15, 30));

    CakeNode* clipped = layer(30.5f, false);
    ASSERT_NE(clipped, nullptr);
    eng::ClippingNode* clip = clipped->getClippingNode();
    ASSERT_NE(clip, nullptr);
    // At 0.5 the transparent corners of the stencil cut the cake away and its opaque pixels let it
    // through.
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    EXPECT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(clipped->getContentSprite()->getParent(), clip);
    ASSERT_NE(clipped->getOverlay(), nullptr);
    EXPECT_EQ(clipped->getOverlay()->getContentSize(), eng::Size(30.5f, 60));
    // With more than one child, being the last one says something about the drawing order.
    EXPECT_GT(clipped->getChildren().size(), 1u);
    EXPECT_EQ(clipped->getChildren().back(), clipped->getOverlay()) << "the overlay draws over the cake";
    EXPECT_EQ(clipped->getWingNode(), nullptr);
}

TEST_F(CakeNodeTest, TheZeroRectangleTakesTheWholeTexture) {
    CakeNode* whole = CakeNode::createWithTexture(texture_.get(), eng::Rect::ZERO, false);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), eng::Size(200, 60));
    // An image that cannot be loaded gives null instead of an empty layer.
    EXPECT_EQ(CakeNode::create("content/miniGame/cakeTower/none.jpg", false), nullptr);
}

TEST_F(CakeNodeTest, TheOutlineIsRenderedOnceWithRoundedCorners) {
    eng::RefPtr<eng::Sprite> stencil(CakeNode::generatedStencilSprite({100, 60}));
    ASSERT_TRUE(stencil);
    eng::Texture2D* pixels = stencil->getTexture();
    ASSERT_TRUE(pixels->hasPixels());
    ASSERT_EQ(pixels->getPixelsWide(), 100);
    ASSERT_EQ(pixels->getPixelsHigh(), 60);
    // Rows follow each other with four bytes to a pixel, alpha last: column 2, row 2 is byte (2 *
    // 100 + 2) * 4 + 3 = 811.
    auto alpha = [&](int column, int row) { return pixels->getPixels()[static_cast<size_t>((row * 100 + column) * 4 + 3)]; };
    EXPECT_EQ(alpha(2, 2), 0);
    EXPECT_EQ(alpha(97, 57), 0);
    EXPECT_EQ(alpha(50, 30), 255);
    EXPECT_EQ(alpha(50, 2), 255) << "the border stretches between the corners";
}

TEST_F(CakeNodeTest, OutlinesDrawASizeOnceAndGiveTheSamePixelsAsADrawnOne) {
    // Keeps the outline drawn last, so that layers of one size can share its texture.
    CakeOutlines outlines;
    eng::RefPtr<eng::Sprite> first(outlines.spriteFor({100, 60}));
    eng::RefPtr<eng::Sprite> again(outlines.spriteFor({100, 60}));
    eng::RefPtr<eng::Sprite> drawn(CakeNode::generatedStencilSprite({100, 60}));
    ASSERT_TRUE(first && again && drawn);
    EXPECT_NE(first.get(), again.get()) << "each clipping node keeps a stencil of its own";
    EXPECT_EQ(again->getTexture(), first->getTexture());
    // The flip is a property of the sprite and not of the shared texture, so a reused outline has
    // to set it again.
    EXPECT_TRUE(again->isFlippedY());
    EXPECT_EQ(again->getContentSize(), drawn->getContentSize());
    // Sharing must not change the shape, so the pixels are compared with those of an outline drawn
    // separately.
    EXPECT_EQ(again->getTexture()->getPixels(), drawn->getTexture()->getPixels());

    // A size a hair off is drawn anew, and the one before is not kept.
    eng::RefPtr<eng::Sprite> narrower(outlines.spriteFor({99.5f, 60}));
    ASSERT_TRUE(narrower);
    EXPECT_NE(narrower->getTexture(), first->getTexture());
    eng::RefPtr<eng::Sprite> narrowerDrawn(CakeNode::generatedStencilSprite({99.5f, 60}));
    EXPECT_EQ(narrower->getTexture()->getPixels(), narrowerDrawn->getTexture()->getPixels());
    eng::RefPtr<eng::Sprite> back(outlines.spriteFor({100, 60}));
    // Only one size is kept, so returning to 100 draws again. The first sprite still holds its
    // texture, so the new one cannot have the same address by chance.
    EXPECT_NE(back->getTexture(), first->getTexture());

    // Created directly because the layer() helper has no way to pass the outlines.
    CakeNode* layer = CakeNode::createWithTexture(texture_.get(), {0, 0, 99.5f, 60}, false, &outlines);
    ASSERT_NE(layer, nullptr);
    auto stencilOf = [](CakeNode* node) {
        return static_cast<eng::Sprite*>(node->getClippingNode()->getStencil())->getTexture();
    };
    // The outline kept at this point was 100 wide, so the layer of 99.5 needs a new one.
    EXPECT_NE(stencilOf(layer), back->getTexture());
    CakeNode* twin = CakeNode::createWithTexture(texture_.get(), {0, 0, 99.5f, 60}, true, &outlines);
    ASSERT_NE(twin, nullptr);
    // Flying or placed makes no difference to the outline: equal sizes share one texture.
    EXPECT_EQ(stencilOf(twin), stencilOf(layer));
}

TEST_F(CakeNodeTest, AFlyingLayerHasWingsOnTopAndHidingLeavesThem) {
    CakeNode* flying = layer(120, true);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->getOverlay(), nullptr);
    ASSERT_NE(flying->getWingNode(), nullptr);
    // Half of the width of 120, and the full height of 60: the wings sit at the middle of the top
    // edge.
    EXPECT_EQ(flying->getWingNode()->getPosition(), eng::Vec2(60, 60));
    ASSERT_NE(flying->getWingTimeline(), nullptr);
    EXPECT_TRUE(flying->getWingTimeline()->isPlaying());
    flying->hideCakeContent();
    // Hiding turns off the clipping node, and the cake inside it goes with it.
    EXPECT_FALSE(flying->getClippingNode()->isVisible());
    EXPECT_TRUE(flying->getWingNode()->isVisible());

    CakeNode* placed = layer(120, false);
    placed->hideCakeContent();
    EXPECT_TRUE(placed->getOverlay()->isVisible());
    // At a width of 20 there is no clipping node, so the cake sprite itself must be hidden.
    CakeNode* bare = layer(20, true);
    bare->hideCakeContent();
    EXPECT_FALSE(bare->getContentSprite()->isVisible());
}

TEST_F(CakeNodeTest, PauseAndResumeTakeTheWingsAlong) {
    CakeNode* flying = layer(120, true);
    ASSERT_NE(flying, nullptr);
    flying->runAction(eng::MoveBy::create(1, {100, 0}));
    runFor(0.2);
    flying->pause();
    // Read after pause(), so any later change would come from a move that is still running.
    const float x = flying->getPositionX();
    runFor(0.3);
    EXPECT_FLOAT_EQ(flying->getPositionX(), x);
    EXPECT_FALSE(flying->getWingTimeline()->isPlaying());
    flying->resume();
    runFor(0.2);
    EXPECT_GT(flying->getPositionX(), x);
    // The wings have a timeline of their own, so it is checked apart from the layer's movement,
    // both when stopped and when started again.
    EXPECT_TRUE(flying->getWingTimeline()->isPlaying());
}

}  // namespace
