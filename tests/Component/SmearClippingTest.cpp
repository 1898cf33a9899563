/*
 * Checks that a stencil picture decides by its alpha where a brush dab may reach the canvas. The
 * fixture registers an opaque, a clear and a faint stencil, and dabLands makes a new node for one
 * of them, dabs at the canvas centre and reads that pixel back.
 */
#include <gtest/gtest.h>

#include "Component/smearnode/SmearClipping.h"
#include "Component/HelperFixture.h"

using namespace eng;

namespace {

// Opaque and unlike the black stencils, so a pixel equal to it can only have come from the cover.
const Color4B kCover(200, 40, 60, 255);

class SmearClippingTest : public helperstest::HelperTest {
protected:
    void SetUp() override {
        HelperTest::SetUp();
        addImage("cover.png", 100, 100, kCover);
        addImage("brush.png", 10, 10);
        addImage("solid.png", 100, 100, Color4B(0, 0, 0, 255));
        addImage("clear.png", 100, 100, Color4B(0, 0, 0, 0));
        addImage("faint.png", 100, 100, Color4B(0, 0, 0, 100));
    }
    // One dab at the canvas centre; whether it reached the canvas.
    bool dabLands(const char* stencil, bool inverted, float threshold) {
        SmearClipping* node = SmearClipping::create("cover.png", stencil);
        EXPECT_NE(node, nullptr);
        scene()->addChild(node);  // at (0, 0): canvas (50, 50) is world (0, 0)
        node->setInverted(inverted);
        node->setAlphaThreshold(threshold);
        node->setPaint("brush.png", SmearNode::PAINT);
        node->draw(Vec2(0, 0));
        // The comparison is exact, so a partly blended dab counts as not landed.
        return node->getCanvas().pixelAt(50, 50) == kCover;
    }
};

TEST_F(SmearClippingTest, StencilAlphaGatesTheDabs) {
    struct Case { const char* stencil; bool inverted; float threshold; bool lands; };
    // A dab passes where the stencil alpha is above the threshold, and inverting swaps the
    // outcome. At threshold 0 the clear stencil blocks, since 0 is not above 0. The faint one has
    // alpha 100 / 255, about 0.39, so it blocks at 0.5 and passes when inverted.
    const Case kCases[] = {
        {"solid.png", false, 0, true},
        {"clear.png", false, 0, false},
        {"solid.png", true, 0, false},
        {"clear.png", true, 0, true},
        {"faint.png", false, 0.5f, false},
        {"faint.png", true, 0.5f, true},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(dabLands(c.stencil, c.inverted, c.threshold), c.lands) << c.stencil << " " << c.inverted;
}

TEST_F(SmearClippingTest, NothingIsDrawnBeforeABrushIsSet) {
    SmearClipping* node = SmearClipping::create("cover.png", "solid.png");
    ASSERT_NE(node, nullptr);
    scene()->addChild(node);
    // No setPaint came before this call, so the canvas must stay transparent.
    node->draw(Vec2(0, 0));
    EXPECT_EQ(node->getCanvas().pixelAt(50, 50).a, 0);
    // rfind with position 0 tests for a prefix, so the rest of the key is left open.
    EXPECT_EQ(node->getProgramKey().rfind("SmearClippingShaderName", 0), 0u);

    Texture2D* before = node->getStencil()->getTexture();
    Sprite* same = Sprite::createWithTexture(before);
    node->setStencil(same);
    EXPECT_EQ(node->getStencil()->getTexture(), before);
    EXPECT_FALSE(node->isInverted());
}

}  // namespace
