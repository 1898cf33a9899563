/*
 * Checks the clock in its two modes, following the machine or standing at a set time, and its
 * conversion to local time. Mode and offset are static state, so the fixture clears both before
 * and after each test.
 */
#include "eng/Clock.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>

namespace {

using plat::Clock;

// The clock's own modes: from the machine's time and zone, not the cases' start clock.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useRealTime();
        Clock::clearUtcOffset();
    }
    void TearDown() override {
        Clock::useRealTime();
        Clock::clearUtcOffset();
    }
};

int64_t machineMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST_F(ClockTest, RealTimeUntilSetThenOnlyAdvanceMovesIt) {
    EXPECT_FALSE(Clock::isManual());
    // The two clocks are read one after the other, hence a tolerance of one second.
    EXPECT_NEAR(static_cast<double>(Clock::nowMillis()), static_cast<double>(machineMillis()), 1000.0);

    const int64_t start = 4102444800000LL;  // 2100-01-01: past the 32-bit second range
    Clock::setNow(start);
    EXPECT_TRUE(Clock::isManual());
    EXPECT_EQ(Clock::nowMillis(), start);
    EXPECT_EQ(Clock::nowSeconds(), 4102444800LL);
    EXPECT_EQ(static_cast<int64_t>(Clock::time()), 4102444800LL);
    // 60 frames of 1/60 s make exactly one second, without drift from the fractions.
    for (int i = 0; i < 60 * 3600; ++i) Clock::advance(1.0 / 60.0);
    EXPECT_EQ(Clock::nowMillis(), start + 3600 * 1000LL);
    Clock::advance(7200);
    EXPECT_EQ(Clock::nowSeconds(), 4102444800LL + 3 * 3600);
}

TEST_F(ClockTest, SecondsRoundDownBeforeTheEpoch) {
    // Division that truncates would turn -1500 ms into -1; rounding down gives -2.
    Clock::setNow(-1500);
    EXPECT_EQ(Clock::nowSeconds(), -2);
    Clock::setNow(1999);
    EXPECT_EQ(Clock::nowSeconds(), 1);
}

TEST_F(ClockTest, AdvanceInRealTimeShiftsTheClockAhead) {
    Clock::advance(86400);
    EXPECT_FALSE(Clock::isManual());
    EXPECT_NEAR(static_cast<double>(Clock::nowMillis() - machineMillis()), 86400000.0, 1000.0);
    Clock::useRealTime();
    EXPECT_NEAR(static_cast<double>(Clock::nowMillis()), static_cast<double>(machineMillis()), 1000.0);
}

TEST_F(ClockTest, LocalTimeFollowsTheZoneOrTheInjectedOffset) {
    const char* oldTz = getenv("TZ");
    // Copied because the setenv below may invalidate the pointer from getenv.
    std::string saved = oldTz ? oldTz : "";
    // POSIX writes the sign reversed, so CST-8 is eight hours ahead of UTC.
    setenv("TZ", "CST-8", 1);
    tzset();
    std::tm zoned = Clock::localTime(0);
    EXPECT_EQ(zoned.tm_hour, 8);
    EXPECT_EQ(zoned.tm_year, 70);

    Clock::setUtcOffsetSeconds(-5 * 3600);
    // Five hours before the epoch is 19:00 on 31 December 1969, day 364 counting from zero.
    std::tm shifted = Clock::localTime(0);  // the offset wins over TZ
    EXPECT_EQ(shifted.tm_year, 69);
    EXPECT_EQ(shifted.tm_yday, 364);
    EXPECT_EQ(shifted.tm_hour, 19);

    std::tm future = Clock::localTime(4102444800LL + 5 * 3600);
    EXPECT_EQ(future.tm_year, 200);
    EXPECT_EQ(future.tm_yday, 0);
    EXPECT_EQ(future.tm_hour, 0);

    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
