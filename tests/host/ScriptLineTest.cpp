/*
 * Checks the lines a test script can hold, from single words up to whole commands. The Numbers
 * tests call the word parsers directly; the fixture's tests send lines through host::runCommand to
 * a scene with one label, and read the result from the failure count, the output, the stored keys
 * and the engine's clock. Time is the engine's own, so waits of several seconds can be checked to
 * within a few frames.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Numbers.h"
#include "Runner.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "eng/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class ScriptLineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = eng::Scene::create();
        score = eng::ui::Text::create("0", "", 20);
        // The name is what lets a script line reach the label, as in text:score.
        score->setName("score");
        scene->addChild(score);
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->tick();
    }

    // True when the line ran without counting a failure.
    bool run(const std::string& line) {
        // Emptied first, so that a check of the output sees only the latest line's text.
        output.str("");
        // The count runs on from line to line, so only its change tells whether this line failed.
        const int before = host::failureCount();
        host::runCommand(line, output);
        return host::failureCount() == before;
    }

    eng::Scene* scene = nullptr;
    eng::ui::Text* score = nullptr;
    std::ostringstream output;
};

TEST(Numbers, AWordIsANumberOnlyAsAWhole) {
    struct Case { const char* word; bool whole; long long wholeValue; bool decimal; double decimalValue; };
    // A decimal needs a digit on at least one side of the point, so .5 and 4. pass but a lone
    // point does not. Exponents, hex, inf and nan are refused, though strtod would take them. The
    // twenty-digit number is too large for long long, but still reads as a decimal.
    const Case kCases[] = {
        {"0", true, 0, true, 0},
        {"42", true, 42, true, 42},
        {"-3", true, -3, true, -3},
        {"+7", true, 7, true, 7},
        {"2.5", false, 0, true, 2.5},
        {".5", false, 0, true, 0.5},
        {"4.", false, 0, true, 4},
        {"1e9", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"3s", false, 0, false, 0},
        {"1.2.3", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"99999999999999999999", false, 0, true, 1e20},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.word);
        // No case expects -1, so a parser that reports success without writing its result is
        // caught.
        long long whole = -1;
        double decimal = -1;
        EXPECT_EQ(host::parseWhole(c.word, whole), c.whole);
        if (c.whole) {
            EXPECT_EQ(whole, c.wholeValue);
        }
        EXPECT_EQ(host::parseDecimal(c.word, decimal), c.decimal);
        if (c.decimal) {
            EXPECT_DOUBLE_EQ(decimal, c.decimalValue);
        }
    }
}

TEST(Numbers, DaysAreCountedFromTheWallClocksDay) {
    // 2026-01-05 12:00 UTC is day 20458; the day turns at midnight UTC.
    EXPECT_EQ(host::dayOf(1767614400), 20458);
    // 20458 * 86400 = 1767571200, the first second of that day; one second less still belongs to
    // day 20457.
    EXPECT_EQ(host::dayOf(1767571200), 20458);
    EXPECT_EQ(host::dayOf(1767571199), 20457);
    struct Case { const char* word; bool day; long long value; };
    // An offset is one sign followed by digits and nothing else. A bare day number is refused
    // here, even one that equals today.
    const Case kCases[] = {
        {"today", true, 20458},   {"today+1", true, 20459}, {"today-2", true, 20456}, {"today+0", true, 20458},
        {"today+", false, 0},     {"today1", false, 0},     {"today++1", false, 0},   {"today+-1", false, 0},
        {"today+1d", false, 0},   {"Today", false, 0},      {"20458", false, 0},      {"yesterday", false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.word);
        long long day = -1;
        EXPECT_EQ(host::parseDay(c.word, 20458, day), c.day);
        if (c.day) {
            EXPECT_EQ(day, c.value);
        }
    }
}

TEST_F(ScriptLineTest, TrailingTextAndOutOfRangeNumbersAreUsageErrors) {
    struct Case { const char* line; bool ok; };
    // Touches, swipes and drags at bare coordinates pass even though the scene holds only a label.
    // The large frames and clock values are well-formed whole numbers, refused for their size. A
    // swipe over 0 frames is refused as well.
    const Case kCases[] = {
        {"frames 3", true},
        {"frames 1e9", false},
        {"frames 5 6", false},
        {"frames -1", false},
        {"frames 600000001", false},
        {"wait 0.5", true},
        {"wait 0x10", false},
        {"wait 1s", false},
        {"clock 10000001", false},
        {"seed 4", true},
        {"seed 4.5", false},
        {"touch 10 10", true},
        {"touch 10 10 10", false},
        {"touch 10", false},
        {"swipe 10 10 20 20 3", true},
        {"swipe 10 10 20 20 3x", false},
        {"swipe 10 10 20 20 0", false},
        {"drag 10 10 20 20", true},
        {"drag 10 10 20", false},
        {"tap score extra", false},
        {"until score", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(c.line), c.ok) << output.str();
    }
}

TEST_F(ScriptLineTest, SetAndExpectWriteDaysRelativeToTheWallClock) {
    ASSERT_EQ(plat::Clock::nowSeconds(), testsupport::kStartSeconds);
    EXPECT_TRUE(run("set KEY_DAY today-1"));
    // The key holds the day's number, not the word. That is why, once the clock moves a day on and
    // today becomes 20459, the same 20457 matches today-2.
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("KEY_DAY", ""), "20457");
    EXPECT_TRUE(run("expect key:KEY_DAY today-1"));
    EXPECT_FALSE(run("expect key:KEY_DAY today"));
    // A day later by the wall clock, the same words name the next days.
    EXPECT_TRUE(run("clock 86400"));
    EXPECT_TRUE(run("expect key:KEY_DAY today-2"));
}

TEST_F(ScriptLineTest, UntilRunsFramesUntilTheFieldHolds) {
    score->scheduleOnce([this](float) { score->setString("5"); }, 1.5f, "score");
    const int64_t start = plat::Clock::nowMillis();
    // Here 5 is the value waited for and 3 the seconds allowed, twice what the timer needs.
    EXPECT_TRUE(run("until text:score 5 3")) << output.str();
    // It stops at the frame that shows the change, not at the end of the time allowed.
    const int64_t waited = plat::Clock::nowMillis() - start;
    EXPECT_GE(waited, 1500);
    // The margin of 50 ms is about three frames at 60 a second.
    EXPECT_LE(waited, 1550);
    // Already true: no frame runs.
    EXPECT_TRUE(run("until text:score 5"));
    EXPECT_EQ(plat::Clock::nowMillis() - start, waited);
}

TEST_F(ScriptLineTest, UntilFailsWhenTheTimeIsUpOrTheFieldIsUnknown) {
    score->scheduleOnce([this](float) { score->setString("5"); }, 1.5f, "score");
    const int64_t start = plat::Clock::nowMillis();
    // The label changes only at 1.5 s, so one second, or 60 frames, runs out while it still shows
    // 0.
    EXPECT_FALSE(run("until text:score 5 1"));
    EXPECT_NE(output.str().find("text:score is \"0\" after 60 frames, waited for \"5\""), std::string::npos)
        << output.str();
    EXPECT_NEAR(static_cast<double>(plat::Clock::nowMillis() - start), 1000, 20);
    // Without a time, ten seconds.
    EXPECT_FALSE(run("until text:score 6"));
    EXPECT_NEAR(static_cast<double>(plat::Clock::nowMillis() - start), 11000, 40);
    EXPECT_FALSE(run("until text:nothing 1 0.1"));
    EXPECT_NE(output.str().find("no field \"text:nothing\""), std::string::npos) << output.str();
    // A value of several words: a last word that is a number is the time allowed only after a value.
    EXPECT_FALSE(run("until text:score 5 0 0.1"));
    EXPECT_NE(output.str().find("waited for \"5 0\""), std::string::npos) << output.str();
}

}  // namespace
