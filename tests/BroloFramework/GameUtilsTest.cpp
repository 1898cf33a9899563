/*
 * Checks shared game helpers for random numbers, time, text splitting, pixel colours, node markers
 * and the cached cat skeleton. Random numbers and time come from sources a test can control: a
 * case seeds the generator to check ranges, or scripts a raw value to expect one exact result. The
 * marker case hangs a button in the fixture's scene, and the skeleton case follows data that is
 * shared by cats with different atlases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "OverlayFixture.h"
#include "eng/Clock.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/Sprite.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/spine/SkeletonData.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"

namespace {

using overlaytest::OverlayTest;

class GameUtilsTest : public OverlayTest {};

TEST_F(GameUtilsTest, RandomIntegersCoverBothBoundsAndNothingElse) {
    struct Case { int min, max; };
    const Case kCases[] = {{3, 3}, {0, 1}, {-5, 5}, {0, 9}, {INT32_MIN, INT32_MAX}};
    // A fixed seed makes each run draw the same values, so the coverage check cannot fail by
    // chance.
    plat::Rng::srand48(12345);
    for (const auto& c : kCases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = GameUtils::randomI(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            seen.insert(v);
        }
        // Widened before subtracting, because the full int range has 4294967296 values, more than
        // 32 bits can hold.
        const int64_t span = static_cast<int64_t>(c.max) - c.min + 1;
        // The widest small range, -5 to 5, has 11 values, which 4000 draws can cover; the full
        // range could never be.
        if (span <= 11) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), span) << c.min << ".." << c.max;
        }
    }
}

TEST_F(GameUtilsTest, RandomFractionsRunPastMaxByLessThanOne) {
    plat::Rng::srand48(777);
    bool aboveMax = false;
    for (int i = 0; i < 5000; ++i) {
        // Two digits over 0 to 9 give (9 - 0 + 1) * 100 = 1000 steps of a hundredth, from 0 to
        // 9.99.
        const float v = GameUtils::randomF(0, 9, 2);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 9.99f + 1e-4f);
        // Steps of a hundredth.
        ASSERT_NEAR(v * 100, std::round(v * 100), 1e-2);
        // About one draw in ten lands above 9, so 5000 draws are plenty to see it happen.
        aboveMax = aboveMax || v > 9.0f;
    }
    EXPECT_TRUE(aboveMax);
    // The largest raw value lands on the last step.
    plat::Rng::script({999});
    EXPECT_FLOAT_EQ(GameUtils::randomF(0, 9, 2), 9.99f);
}

TEST_F(GameUtilsTest, AnInvertedRangeLogsAndGivesMinWithoutDividingByZero) {
    struct Case { float min, max, digits; };
    // Each leaves no usable span: 5 to 2 is negative, 1 to 0 is zero after adding one, and three
    // negative digits shrink a span of 2 to 0.002, which is zero as a whole number.
    const Case kCases[] = {{5, 2, 0}, {1, 0, 2}, {0, 1, -3}};
    for (const auto& c : kCases) EXPECT_FLOAT_EQ(GameUtils::randomF(c.min, c.max, c.digits), c.min);
    EXPECT_EQ(GameUtils::randomI(10, 3), 10);
    // The full int range was a zero span in 32 bits.
    plat::Rng::script({7});
    EXPECT_EQ(GameUtils::randomI(INT32_MIN, INT32_MAX), INT32_MIN + 7);
    EXPECT_TRUE(eng::logContains("Assert failed"));
}

TEST_F(GameUtilsTest, TimeAndLaunchTimeFollowTheEngineClock) {
    plat::Clock::setNow(1234567890123LL);
    EXPECT_EQ(GameUtils::currentTimeMillis(), 1234567890123LL);
    GameUtils::setLaunchTime();
    // The clock moves on after the launch time is taken, which shows that the time is stored and
    // not read again.
    plat::Clock::advance(5);
    EXPECT_EQ(GameUtils::getLaunchTime(), 1234567890123LL);
}

TEST_F(GameUtilsTest, SplitTrimsAndKeepsEmptyPieces) {
    struct Case { std::string text, delimiter; std::vector<std::string> pieces; };
    // White space around the whole text goes first. Empty text gives one empty piece, a delimiter
    // at the end gives an empty last piece, and an empty delimiter gives the trimmed text in one
    // piece.
    const std::vector<Case> kCases = {
        {"  12_34 \r\n", "_", {"12", "34"}},
        {"", ",", {""}},
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"a::b", "::", {"a", "b"}},
        {" a,b ", "", {"a,b"}},
    };
    for (auto c : kCases) EXPECT_EQ(GameUtils::split(c.text, c.delimiter), c.pieces) << c.text;
}

// A 4 x 2 image whose pixel at (column, row) is (column, row, 7, 255).
eng::Image* makeImage() {
    std::vector<unsigned char> rgba;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) rgba.insert(rgba.end(), {uint8_t(column), uint8_t(row), 7, 255});
    // Returned with the reference from new, which the caller has to release.
    auto* image = new eng::Image();
    image->initWithRawData(rgba.data(), rgba.size(), 4, 2);
    return image;
}

TEST_F(GameUtilsTest, PixelColourCountsRowsFromTheTopAndIsBlackOutside) {
    eng::RefPtr<eng::Image> image(makeImage());
    // The pointer wrapper took its own reference, so giving up the one from new leaves it as the
    // sole owner.
    image->release();
    struct Case { float x, y; eng::Color4B colour; };
    const eng::Color4B black(0, 0, 0, 255);
    // The row is the height minus y, cut to a whole number after the subtraction: y = 2 is row 0,
    // y = 1 is row 1, and y = 1.5 gives 0.5, so row 0. Thus y = 0 falls on row 2, just outside,
    // and y = 3 on row -1.
    const Case kCases[] = {
        {0, 2, {0, 0, 7, 255}}, {3, 1, {3, 1, 7, 255}}, {2.7f, 1.5f, {2, 0, 7, 255}},
        {0, 0, black}, {4, 1, black}, {-1, 1, black}, {1, 3, black},
    };
    for (const auto& c : kCases) EXPECT_EQ(GameUtils::getPixelColor(image.get(), {c.x, c.y}), c.colour) << c.x << "," << c.y;
    EXPECT_EQ(GameUtils::getPixelColor(nullptr, {0, 0}), black);
}

TEST_F(GameUtilsTest, MarkerAndBadgeShareOneTagAndOneSlot) {
    // A stand-in for the shipped marker image.
    std::string png;
    const unsigned char pixels[16 * 16 * 4] = {};
    ASSERT_TRUE(eng::Image::encodePng(pixels, 16, 16, false, png));
    eng::FileUtils::getInstance()->addOverlayFile("content/public/guidance.png", png);

    auto* button = eng::ui::Button::create();
    // Lets the size set next stand instead of one taken from the button's content.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({100, 60});
    scene()->addChild(button);

    GameUtils::addGuidanceToNode(button, true);
    GameUtils::addGuidanceToNode(button, false);
    ASSERT_EQ(button->getChildrenCount(), 1u);
    eng::Node* marker = button->getChildByTag(GameUtils::kMarkerTag);
    ASSERT_NE(marker, nullptr);
    // The 16 x 16 marker sits in the top right corner, in by half its size: 100 - 8 and 60 - 8.
    EXPECT_EQ(marker->getPosition(), eng::Vec2(92, 52));
    EXPECT_EQ(marker->getLocalZOrder(), 100);
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1u);
    GameUtils::removeGuidance(button);
    // The second removal finds nothing and must do no harm.
    GameUtils::removeGuidance(button);
    EXPECT_EQ(button->getChildrenCount(), 0u);

    GameUtils::addNumberGuidanceToNode(button, 3, false);
    GameUtils::addNumberGuidanceToNode(button, 12, true);
    ASSERT_EQ(button->getChildrenCount(), 1u);
    eng::Node* badge = button->getChildByTag(GameUtils::kMarkerTag);
    ASSERT_NE(badge, nullptr);
    // Placed once, top-left, from the icon's 36 x 36; the second call only changes the number.
    EXPECT_EQ(badge->getPosition(), eng::Vec2(18, 42));
    EXPECT_EQ(GameUtils::findViewByName<eng::ui::Text*>(badge, "dot_number")->getString(), "12");
    // A badge blocks the marker: one of them per node.
    GameUtils::addGuidanceToNode(button, true);
    EXPECT_EQ(button->getChildrenCount(), 1u);
}

TEST_F(GameUtilsTest, CatSkeletonDataOutlivesTheFirstCatAndItsAtlas) {
    eng::spine::SkeletonData* data = GameUtils::getCatSpineData();
    ASSERT_NE(data, nullptr);
    eng::spine::Atlas* firstAtlas = GameUtils::catSpineAtlas;
    ASSERT_NE(firstAtlas, nullptr);
    {
        eng::RefPtr<eng::SkeletonAnimation> cat(eng::SkeletonAnimation::createWithData(data));
        cat->setAtlas(firstAtlas);
    }
    // The data is cached and comes back as the same object, while the atlas pointer is checked
    // separately because an atlas may go away with the cat that used it.
    EXPECT_EQ(GameUtils::getCatSpineData(), data);
    EXPECT_NE(GameUtils::catSpineAtlas, nullptr);
    // The first cat is gone; the data still draws from a live atlas.
    ASSERT_NE(data->atlas.get(), nullptr);
    EXPECT_FALSE(data->atlas->getPages().empty());
    eng::RefPtr<eng::SkeletonAnimation> second(eng::SkeletonAnimation::createWithData(data));
    second->setAtlas(GameUtils::catSpineAtlas);
    // The data has an atlas of its own, apart from the one a cat is given, so a cat that goes away
    // cannot take the data's pages with it.
    EXPECT_NE(second->getAtlas(), data->atlas.get());
}

}  // namespace
