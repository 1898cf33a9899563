/*
 * Checks how one table row turns into a GuidanceCfg, first column by column and then for the
 * number parsers alone. read() writes a table into the file overlay, parses it and hands back the
 * filled cfg, which the tests compare with the expected values.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "BroloFramework/Utils/CSVParse.h"
#include "GuidanceFixture.h"
#include "Journal/GuidanceCfg.h"

namespace {

using Names = std::vector<std::string>;

class GuidanceCfgTest : public guidetest::GuidanceTest {
protected:
    // Row 0 is the header that addTable() writes, so the single data row is row 1.
    GuidanceCfg read(const std::string& row) {
        addTable("configs/cfg.csv", {row});
        eng::RefPtr<broloFramework::CSVParse> table = broloFramework::CSVParse::create("configs/cfg.csv", false);
        GuidanceCfg cfg;
        EXPECT_TRUE(cfg.initFromCSV(table.get(), 1));
        return cfg;
    }
};

TEST_F(GuidanceCfgTest, ReadsEveryColumnWithItsConversion) {
    struct Case {
        const char* row;
        int step, event;
        Names targets, ends;
        int stencil;
        float delay;
        bool hasText;
        Names layout;
        int animation;
    };
    // In the first row, " 12abc" reads as 12, and the quotes keep "C,T" in one cell, which then
    // splits into two layout codes. In the second, "Click" gives 2 just as an empty cell does,
    // because event names are case-sensitive, and "x//y" keeps its empty middle name. An empty
    // cell gives a list of one empty name, not an empty list.
    const Case kCases[] = {
        {" 12abc,click,a/b/c,,1,0.5,9105001,\"C,T\",1", 12, 0, {"a", "b", "c"}, {""}, 1, 0.5f, true, {"C", "T"}, 1},
        {"-3,Click,,x//y,0,abc,0,,0", -3, 2, {""}, {"x", "", "y"}, 0, 0, false, {""}, 0},
        {"4,move, food ,cat,2,1.5,-7,R,3", 4, 1, {"food"}, {"cat"}, 2, 1.5f, false, {"R"}, 3},
        {",,,,,,,,", 0, 2, {""}, {""}, 0, 0, false, {""}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.row);
        const GuidanceCfg cfg = read(c.row);
        EXPECT_EQ(cfg.getStep(), c.step);
        EXPECT_EQ(cfg.getEvent(), c.event);
        EXPECT_EQ(cfg.getTargetNodeNames(), c.targets);
        EXPECT_EQ(cfg.getEndNodeNames(), c.ends);
        EXPECT_EQ(cfg.getNeedMoveStencil(), c.stencil);
        EXPECT_FLOAT_EQ(cfg.getDelayTime(), c.delay);
        EXPECT_EQ(cfg.getDescrition(), c.hasText ? broloFramework::Localization::getInstance()->getString(9105001)
                                                 : std::string());
        EXPECT_EQ(cfg.getLayout(), c.layout);
        EXPECT_EQ(cfg.getIsShowDescAnimation(), c.animation);
    }
    // Without this, an empty localized string would let the hasText row pass with no text read.
    EXPECT_FALSE(broloFramework::Localization::getInstance()->getString(9105001).empty());
}

TEST_F(GuidanceCfgTest, MissingColumnsReadAsEmptyCells) {
    // Here delay_time is the second column, not the sixth, so reading it as 2 shows that columns
    // are found by header name.
    eng::FileUtils::getInstance()->addOverlayFile("configs/short.csv", "steps,delay_time\r\n5,2\r\n");
    eng::RefPtr<broloFramework::CSVParse> table = broloFramework::CSVParse::create("configs/short.csv", false);
    GuidanceCfg cfg;
    ASSERT_TRUE(cfg.initFromCSV(table.get(), 1));
    EXPECT_EQ(cfg.getStep(), 5);
    EXPECT_FLOAT_EQ(cfg.getDelayTime(), 2);
    EXPECT_EQ(cfg.getEvent(), GuidanceCfg::kEventAuto);
    EXPECT_EQ(cfg.getTargetNodeNames(), Names{""});
    EXPECT_FALSE(GuidanceCfg().initFromCSV(nullptr, 1));
}

TEST(GuidanceCfgNumbers, ParseLikeAtoiAndAtofButSaturate) {
    // Values past the range stop at its end: 2147483648 is one above INT_MAX and gives INT_MAX.
    const std::pair<const char*, int> kInts[] = {
        {"42", 42},          {"  +7x", 7},           {"-", 0},
        {"", 0},             {"x1", 0},              {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX}, {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
    };
    for (const auto& [text, value] : kInts) EXPECT_EQ(GuidanceCfg::parseInt(text), value) << text;
    const std::pair<const char*, float> kFloats[] = {
        {"0.5", 0.5f}, {"abc", 0}, {"", 0}, {" 2.5s", 2.5f}, {"1e400", FLT_MAX}, {"-1e300", -FLT_MAX}, {"nan", 0},
    };
    for (const auto& [text, value] : kFloats) EXPECT_FLOAT_EQ(GuidanceCfg::parseFloat(text), value) << text;
}

}  // namespace
