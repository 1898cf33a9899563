/*
 * Pins down the helper's random numbers, its identifiers and its string splitting. Where an exact
 * result matters, the test scripts the raw values that the generator hands out next; elsewhere it
 * draws often enough to see the full set of results. The splitting tests are tables of input and
 * expected output, centred on empty pieces and missing separators.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "Component/helper/BRHelper.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "Component/HelperFixture.h"

namespace {

class BRHelperRandomTextTest : public helperstest::HelperTest {};

TEST_F(BRHelperRandomTextTest, RandomIntsFollowTheRawDraw) {
    BRHelper* helper = BRHelper::getInstance();
    // raw is the next value from the generator, and the result is min + raw % (max - min + 1). For
    // 7 in 0 to 4 that is 7 % 5 = 2, and for 99 in -10 to 10 it is -10 + 15 = 5. The full int
    // range has 2^32 values, so the span has to be computed in a type wider than int.
    struct Case { long raw; int min, max, want; };
    const Case kCases[] = {
        {0, 3, 3, 3},
        {12345, 3, 3, 3},
        {7, 0, 4, 2},
        {2147483647, -2147483647 - 1, 2147483647, -1},  // the full int range, no overflow
        {99, -10, 10, -10 + 99 % 21},
    };
    for (const auto& c : kCases) {
        plat::Rng::script({c.raw});
        EXPECT_EQ(helper->randomI(c.min, c.max), c.want) << c.raw;
    }
}

TEST_F(BRHelperRandomTextTest, InvertedRangesAndNegativePrecisionReturnMinAfterTheCheck) {
    BRHelper* helper = BRHelper::getInstance();
    EXPECT_EQ(helper->randomI(5, 4), 5);
    EXPECT_TRUE(eng::logContains("最小值大于最大值错误"));
    // Emptied so that the next check can't be met by messages from the call above.
    eng::clearLog();
    EXPECT_FLOAT_EQ(helper->randomF(2.0f, 1.0f, 1), 2.0f);
    EXPECT_TRUE(eng::logContains("Assert failed"));
    EXPECT_FLOAT_EQ(helper->randomF(1.0f, 2.0f, -3), 1.0f);
}

TEST_F(BRHelperRandomTextTest, RandomFloatsAreStepsOfThePrecision) {
    BRHelper* helper = BRHelper::getInstance();
    std::set<int> tenths;
    for (int i = 0; i < 2000; ++i) {
        const float v = helper->randomF(0.5f, 1.0f, 1);
        // Adding 0.5 before the cast rounds to the nearest tenth, so float error can't split one
        // step into two.
        tenths.insert(static_cast<int>(v * 10 + 0.5f));
    }
    // Both counts in this test fit (max - min + 1) * 10^precision: (1.0 - 0.5 + 1) * 10 = 15
    // steps, 0.5 to 1.9, and (6 - 3 + 1) * 1 = 4. With 2000 draws, missing one of 15 steps is
    // practically impossible.
    EXPECT_EQ(tenths.size(), 15u);
    EXPECT_EQ(*tenths.begin(), 5);
    EXPECT_EQ(*tenths.rbegin(), 19);
    for (int i = 0; i < 200; ++i) {
        const float v = helper->randomF(3, 6, 0);
        EXPECT_TRUE(v == 3 || v == 4 || v == 5 || v == 6) << v;
    }
}

TEST_F(BRHelperRandomTextTest, PercentToDoAtTheEnds) {
    BRHelper* helper = BRHelper::getInstance();
    for (int i = 0; i < 300; ++i) {
        EXPECT_FALSE(helper->percentToDo(0));
        EXPECT_TRUE(helper->percentToDo(1));
    }
    plat::Rng::script({49, 50});  // r = 50, then 51
    // At 0.5 the limit is 50 and it is inclusive: r = 50 passes and 51 fails.
    EXPECT_TRUE(helper->percentToDo(0.5f));
    EXPECT_FALSE(helper->percentToDo(0.5f));
}

TEST_F(BRHelperRandomTextTest, UuidHasTheShapeOfLettersAndDashes) {
    BRHelper* helper = BRHelper::getInstance();
    for (bool lower : {true, false}) {
        const std::string id = helper->randomUUID(lower);
        ASSERT_EQ(id.size(), 36u);
        for (size_t i = 0; i < id.size(); ++i) {
            // The dashes split the 36 characters into groups of 8, 4, 4, 4 and 12.
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                EXPECT_EQ(id[i], '-');
            } else {
                // Digits fail both tests, so the groups must hold letters alone. The cast is
                // needed because these functions are undefined for negative char values.
                EXPECT_TRUE(lower ? std::islower(static_cast<unsigned char>(id[i]))
                                  : std::isupper(static_cast<unsigned char>(id[i])))
                    << id;
            }
        }
    }
}

TEST_F(BRHelperRandomTextTest, SplitKeepsEmptyPiecesAndEndsOnAnEmptySeparator) {
    BRHelper* helper = BRHelper::getInstance();
    using V = std::vector<std::string>;
    struct Case { std::string text, sep; V want; };
    // A separator at the end or two in a row give empty pieces, and empty text gives one empty
    // piece, so the result has one piece more than there are separators. A longer separator is
    // matched as a whole. An empty one returns the text unsplit, where a plain search loop would
    // never advance.
    const Case kCases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a::b", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : kCases) EXPECT_EQ(helper->split(c.text, c.sep), c.want) << c.text;
}

TEST_F(BRHelperRandomTextTest, SplitEdgesTakesTheTextAfterTheLastStart) {
    BRHelper* helper = BRHelper::getInstance();
    struct Case { std::string text, starts, end, want; };
    // starts is a set of single characters and the last match of any of them counts, while end is
    // matched as a whole string after that point. In "a/b\\c.d" the backslash comes after the
    // slash, so the result is "c". If either edge is missing the result is empty.
    const Case kCases[] = {
        {"img/a/b.png", "/", ".", "b"},
        {"x[1][22]", "[", "]", "22"},
        {"name<<value>>rest", "<", ">>", "value"},
        {"no start", "/", ".", ""},
        {"a/b", "/", ".", ""},
        {"a/b\\c.d", "/\\", ".", "c"},
    };
    for (const auto& c : kCases) EXPECT_EQ(helper->splitEdges(c.text, c.starts, c.end), c.want) << c.text;
    EXPECT_FALSE(helper->isiPhoneSystem());
    EXPECT_TRUE(helper->isAndroidSystem());
}

}  // namespace
