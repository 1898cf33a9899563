/*
 * Checks polygon, circle and rectangle overlap, then the HSB recolouring of RGBA pixels, against
 * inputs small enough to work out by hand. The geometry tests pass temporary shapes to free
 * functions and share nothing but the square() helper. The pixel tests change a local buffer or
 * engine image in place and read it back, so the order of change and read matters within a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BroloFramework/Utils/Geometry.h"
#include "BroloFramework/Utils/ImageColorHelper.h"
#include "eng/Image.h"
#include "eng/Log.h"

using broloFramework::Polygon;
using eng::Vec2;

namespace {

// Corners run from (x, y) along +x and then +y, so square(0, 0, 2) is (0,0), (2,0), (2,2), (0,2).
Polygon square(float x, float y, float side) {
    return Polygon({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

TEST(GeometryTest, PointInPolygon) {
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The boundary is half open in x: (0, 1) on the left edge is inside, (2, 1) on the right edge
    // is not. A point on the edge between two adjoining squares therefore belongs to one of them.
    const Case cases[] = {
        {{1, 1}, true}, {{3, 1}, false}, {{0, 1}, true}, {{2, 1}, false}, {{1, -0.5f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ptInPolygon(c.point, square(0, 0, 2)), c.inside) << c.point.x << "," << c.point.y;
    }
    Polygon triangle({{0, 0}, {4, 0}, {0, 4}});
    EXPECT_TRUE(ptInPolygon({1, 1}, triangle));
    // (3, 3) lies within the triangle's 4 by 4 bounding box but beyond the hypotenuse, since 3 + 3
    // > 4.
    EXPECT_FALSE(ptInPolygon({3, 3}, triangle));
}

TEST(GeometryTest, PolygonOverlap) {
    EXPECT_TRUE(polygonCollision(square(0, 0, 2), square(2, 0, 2))) << "a shared edge counts";
    EXPECT_TRUE(polygonCollision(square(0, 0, 2), square(1, 1, 2)));
    EXPECT_FALSE(polygonCollision(square(0, 0, 2), square(2.5f, 0, 2)));
    Polygon triangle({{0, 0}, {4, 0}, {0, 4}});
    // The bounding boxes overlap from 2.5 to 4 on both axes. The square's nearest corner gives 2.5
    // + 2.5 = 5, past the line x + y = 4, so testing the x and y axes alone would report a hit.
    EXPECT_FALSE(polygonCollision(triangle, square(2.5f, 2.5f, 1))) << "apart only along the hypotenuse";
    EXPECT_FALSE(polygonCollision(Polygon(), square(0, 0, 1)));
}

TEST(GeometryTest, PolygonAndCircle) {
    EXPECT_TRUE(polygonCircleCollision(square(0, 0, 2), Circle({1, 1}, 0.5f)));
    // Mere contact counts here: the circle reaches x = 3 - 1 = 2, exactly the square's right edge.
    EXPECT_TRUE(polygonCircleCollision(square(0, 0, 2), Circle({3, 1}, 1)));
    EXPECT_FALSE(polygonCircleCollision(square(0, 0, 2), Circle({3.1f, 1}, 1)));
    // Beyond the corner: the edge axes overlap, the corner axis separates.
    EXPECT_FALSE(polygonCircleCollision(square(0, 0, 2), Circle({2.8f, 2.8f}, 1)));
    // The centre is 0.6 from the corner (2, 2) on each axis, about 0.85 away and within the
    // radius. At 2.8 the distance is about 1.13, which is outside.
    EXPECT_TRUE(polygonCircleCollision(square(0, 0, 2), Circle({2.6f, 2.6f}, 1)));
}

TEST(GeometryTest, RectangleAndCircle) {
    Rectangl rect{0, 2, 2, 0};
    struct Case {
        Vec2 center;
        float radius;
        bool overlaps;
    };
    // Unlike the polygon version, a circle that just touches does not overlap: centre (3, 1) with
    // radius 1 is false, while (2.9, 1) reaches x = 1.9 and is true. The diagonal cases measure
    // the distance to the nearest corner.
    const Case cases[] = {
        {{1, 1}, 0.5f, true},   {{3, 1}, 1, false},       {{2.9f, 1}, 1, true},
        {{2.8f, 2.8f}, 1, false}, {{2.6f, 2.6f}, 1, true}, {{-0.8f, -0.8f}, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rectangleCircleCollision(rect, Circle(c.center, c.radius)), c.overlaps)
            << c.center.x << "," << c.center.y;
    }
    // Between two circles contact counts again: distance 2 equals the radii 1 + 1, and 2.1 exceeds
    // them.
    EXPECT_TRUE(circleCircleCollision(Circle({0, 0}, 1), Circle({2, 0}, 1)));
    EXPECT_FALSE(circleCircleCollision(Circle({0, 0}, 1), Circle({2.1f, 0}, 1)));
}

TEST(ImageColorHelperTest, BrightnessExtremes) {
    int r = 10, g = 100, b = 200;
    // The channels are changed through the variables passed in. The last argument at 255 or -255
    // drives unequal channels to full white or full black.
    ImageColorHelper::adjustBrightness(r, g, b, 255, 255);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 255, 255}));
    r = 10, g = 100, b = 200;
    ImageColorHelper::adjustBrightness(r, g, b, 255, -255);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 0, 0}));
}

TEST(ImageColorHelperTest, HueTurnsRedToGreenAndLeavesBlackAndGrey) {
    // Red, black, grey, half-transparent red.
    std::vector<uint8_t> data = {255, 0, 0, 255, 0, 0, 0, 255, 128, 128, 128, 255, 255, 0, 0, 128};
    ImageColorHelper::Pixels pixels{data.data(), 2, 2};
    ASSERT_TRUE(ImageColorHelper::imageWithHSB(pixels, 120, 0, 0));
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 4), std::vector<uint8_t>({0, 255, 0, 255}));
    // Black and grey have equal channels, hence no hue to turn, and must come through unchanged.
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + 4, data.begin() + 12),
              std::vector<uint8_t>({0, 0, 0, 255, 128, 128, 128, 255}));
    // Coordinates are cut down, not rounded: (1.7, 1.2) reads pixel (1, 1), the half-transparent
    // one, whose alpha of 128 has survived the hue change. Rounding would give column 2, outside
    // the image.
    EXPECT_EQ(ImageColorHelper::readImageRGBA(pixels, {1.7f, 1.2f}), eng::Color4B(0, 255, 0, 128));
    // Column 2 is one past the end of a 2-pixel row; positions outside the image read as the
    // default colour.
    EXPECT_EQ(ImageColorHelper::readImageRGBA(pixels, {2, 0}), eng::Color4B());
    EXPECT_EQ(ImageColorHelper::readImageRGBA(pixels, {0, -1}), eng::Color4B());
}

TEST(ImageColorHelperTest, NothingToDoOrNoPixels) {
    std::vector<uint8_t> data = {10, 20, 30, 255};
    EXPECT_TRUE(ImageColorHelper::imageWithHSB({data.data(), 1, 1}, 0, 0, 0));
    EXPECT_EQ(data, std::vector<uint8_t>({10, 20, 30, 255}));
    eng::clearLog();
    // The hue is non-zero so that there is work to do and the null buffer matters.
    EXPECT_FALSE(ImageColorHelper::imageWithHSB({nullptr, 1, 1}, 10, 0, 0));
    EXPECT_TRUE(eng::logContains("Create PixelData error!"));
}

TEST(ImageColorHelperTest, EngineImagesChangeInPlace) {
    const uint8_t raw[] = {10, 20, 30, 255, 200, 100, 50, 255};
    eng::RefPtr<eng::Image> image(new eng::Image());
    // Drops the reference held since creation, leaving the RefPtr as the owner.
    image->release();
    ASSERT_TRUE(image->initWithRawData(raw, sizeof raw, 2, 1));
    EXPECT_EQ(ImageColorHelper::imageWithHSB(image.get(), 0, 0, -100), image.get());
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image.get(), {1, 0}), eng::Color4B(0, 0, 0, 255));
    eng::RefPtr<eng::Image> empty(new eng::Image());
    empty->release();
    EXPECT_EQ(ImageColorHelper::imageWithHSB(empty.get(), 0, 0, 0), empty.get()) << "nothing to do";
    // An image without pixels fails once a change is asked for; with all three shifts at zero, as
    // above, it is handed back as it came.
    EXPECT_EQ(ImageColorHelper::imageWithHSB(empty.get(), 10, 0, 0), nullptr);
    EXPECT_EQ(ImageColorHelper::imageWithHSB(nullptr, 10, 0, 0), nullptr);
}

}  // namespace
