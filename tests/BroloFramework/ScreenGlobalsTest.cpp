/*
 * Checks how computeScreenGlobals turns a device frame and a design size into scale factors, a
 * visible size and an offset. The results land in namespace-level variables rather than in an
 * object, so the fixture resets the mode and the sticky phone flag around each test to keep one
 * test from leaking into the next.
 */
#include <gtest/gtest.h>

#include "BroloFramework/ScreenGlobals.h"

namespace bf = broloFramework;

namespace {

class ScreenGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        bf::IPHONE_X = false;
        bf::RESOLUTION_TYPE = 0;
    }
};

// DESIGN_SCALE is the smaller frame-to-design ratio and BAC_SCALE the larger. For 1080x1920 they
// are 1080/640 = 1.6875 and 1920/960 = 2. The screen is the frame divided by the smaller one, 640
// by 1137.78, and the offset is half the surplus, (1137.78 - 960) / 2 = 88.89.
TEST_F(ScreenGlobalsTest, MatchesTheWorkedExamplesInBothOrientations) {
    struct Case {
        float frameW, frameH;
        float scale, bacScale, screenW, screenH, offsetX, offsetY;
        bool iphoneX;
    };
    const Case cases[] = {
        {1080, 1920, 1.6875f, 2.0f, 640, 1137.78f, 0, 88.89f, false},
        {1536, 2048, 2.1333f, 2.4f, 720, 960, 40, 0, false},
        {1125, 2436, 1.7578f, 2.5375f, 640, 1385.81f, 0, 212.91f, true},
        {640, 960, 1, 1, 640, 960, 0, 0, false},
        {1280, 1920, 2, 2, 640, 960, 0, 0, false},
        // Landscape frames of the same devices.
        {1920, 1080, 1.125f, 3.0f, 1706.67f, 960, 533.33f, 0, false},
        {2048, 1536, 1.6f, 3.2f, 1280, 960, 320, 0, false},
        {2436, 1125, 1.1719f, 3.8063f, 2078.72f, 960, 719.36f, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        // The flag stays set once a matching frame has been seen, so without this the row after
        // 1125x2436 would read true.
        bf::IPHONE_X = false;
        eng::Size resolution = bf::computeScreenGlobals({c.frameW, c.frameH}, {640, 960});
        EXPECT_EQ(bf::DESIGN_SIZE, eng::Size(640, 960));
        EXPECT_NEAR(bf::DESIGN_SCALE, c.scale, 1e-4);
        EXPECT_NEAR(bf::BAC_SCALE, c.bacScale, 1e-4);
        EXPECT_NEAR(bf::SCREEN_SIZE.width, c.screenW, 0.01);
        EXPECT_NEAR(bf::SCREEN_SIZE.height, c.screenH, 0.01);
        EXPECT_NEAR(bf::DESIGN_OFFSET.width, c.offsetX, 0.01);
        EXPECT_NEAR(bf::DESIGN_OFFSET.height, c.offsetY, 0.01);
        EXPECT_EQ(bf::IPHONE_X, c.iphoneX);
        EXPECT_EQ(resolution, bf::SCREEN_SIZE);
    }
}

TEST_F(ScreenGlobalsTest, IphoneXIsNeverReset) {
    bf::computeScreenGlobals({1125, 2436}, {640, 960});
    bf::computeScreenGlobals({1080, 1920}, {640, 960});
    EXPECT_TRUE(bf::IPHONE_X);
}

TEST_F(ScreenGlobalsTest, MissingFrameFallsBackToTheDesignSize) {
    bf::computeScreenGlobals({0, 0}, {640, 960});
    EXPECT_EQ(bf::DESIGN_SCALE, 1.0f);
    EXPECT_EQ(bf::SCREEN_SIZE, eng::Size(640, 960));
    EXPECT_EQ(bf::DESIGN_OFFSET, eng::Size(0, 0));
}

// The design becomes 1280x1920, so the scale is min(1536/1280, 2048/1920) = 1.06667 and the
// returned width is 1536/1.06667 = 1440. The offset, (1440 - 1280) / 2 = 80, stays in doubled
// units, while SCREEN_SIZE is halved to 720x960.
TEST_F(ScreenGlobalsTest, HighDefinitionDoublesTheDesignAndHalvesTheScreen) {
    bf::RESOLUTION_TYPE = 1;
    eng::Size resolution = bf::computeScreenGlobals({1536, 2048}, {640, 960});
    EXPECT_NEAR(bf::DESIGN_SCALE, 1.06667f, 1e-4);
    EXPECT_NEAR(resolution.width, 1440, 0.01);
    EXPECT_NEAR(bf::DESIGN_OFFSET.width, 80, 0.01);
    EXPECT_NEAR(bf::SCREEN_SIZE.width, 720, 0.01);
    EXPECT_NEAR(bf::SCREEN_SIZE.height, 960, 0.01);
    EXPECT_EQ(bf::BFVec2(3, 4), eng::Vec2(6, 8));
    EXPECT_EQ(bf::BFSize({1, 2}), eng::Size(2, 4));
}

}  // namespace
