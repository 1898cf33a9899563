/*
 * Checks the helper's calendar arithmetic, clock formatting and once-per-day or once-per-key
 * memory. Conversions are compared with known dates and with the C library, and the day count is
 * then checked against the converter. A settable clock stands in for real time, so tests place
 * "now" with setNow and move it with runFor. The last two tests also rely on stored user defaults,
 * which must outlast a reset of the defaults object.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "Component/helper/BRHelper.h"
#include "eng/Clock.h"
#include "eng/UserDefault.h"
#include "Component/HelperFixture.h"

namespace {

using Date = BRHelper::kDate;

// Takes the month as 1 to 12 and the full year, and shifts both to what std::tm expects. timegm
// reads the fields as UTC, so results don't depend on the machine's time zone. The cast comes
// before the multiplication to keep the milliseconds in 64 bits.
int64_t utcMillis(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<int64_t>(timegm(&tm)) * 1000;
}

class BRHelperTimeTest : public helperstest::HelperTest {};

TEST_F(BRHelperTimeTest, ConvertToDateMatchesKnownDates) {
    struct Case { int64_t millis; int hours; Date want; };
    // The cases sit on edges: 16:00 UTC plus 8 hours is midnight of the next day, which crosses a
    // year, a leap day or a month. 2038-01-19 03:14:08 is the first second that a signed 32-bit
    // count can't hold. 2100 is no leap year, 2400 is one.
    const Case kCases[] = {
        {0, 8, {1970, 1, 1, 8, 0, 0, 0}},
        {utcMillis(2023, 12, 31, 16, 0, 0), 8, {2024, 1, 1, 0, 0, 0, 0}},
        {utcMillis(2023, 12, 31, 16, 0, 0), 0, {2023, 12, 31, 16, 0, 0, 0}},
        {utcMillis(2024, 2, 29, 16, 0, 0), 8, {2024, 3, 1, 0, 0, 0, 0}},
        {utcMillis(2024, 2, 29, 12, 0, 0), 0, {2024, 2, 29, 12, 0, 0, 0}},
        {utcMillis(2023, 2, 28, 23, 59, 59) + 1000, 0, {2023, 3, 1, 0, 0, 0, 0}},
        {utcMillis(2038, 1, 19, 3, 14, 8), 8, {2038, 1, 19, 11, 14, 8, 0}},
        {utcMillis(2100, 3, 1, 0, 0, 0), 0, {2100, 3, 1, 0, 0, 0, 0}},
        {utcMillis(2400, 2, 29, 23, 0, 0), 1, {2400, 3, 1, 0, 0, 0, 0}},
    };
    BRHelper* helper = BRHelper::getInstance();
    for (const auto& c : kCases) {
        const Date d = helper->convertToDate(c.millis, c.hours);
        EXPECT_EQ(helper->convertToDateFormat(d, "%04d-%02d-%02d %02d:%02d:%02d"),
                  helper->convertToDateFormat(c.want, "%04d-%02d-%02d %02d:%02d:%02d"))
            << c.millis;
        // millis carries the whole input and not the fraction of a second, so it is compared apart
        // from the formatted fields.
        EXPECT_EQ(d.millis, c.millis);
    }
}

TEST_F(BRHelperTimeTest, ConvertToDateAgreesWithTheCLibraryFarPast2038) {
    BRHelper* helper = BRHelper::getInstance();
    // Steps of a prime number of seconds sweep every day, hour and leap rule up to the year 2500.
    for (int64_t s = 0; s < 16725225600LL; s += 9999991) {
        // Gives offsets from -12 to 12. At s = 0 the offset is -12, so the first date falls before
        // the epoch, on 1969-12-31 at 12:00, and the converter has to round down for negative
        // values too.
        const int hours = static_cast<int>(s % 25) - 12;
        // The extra 999 milliseconds must be cut off and not carried into the next second.
        const Date d = helper->convertToDate(s * 1000 + 999, hours);
        const std::time_t shifted = static_cast<std::time_t>(s + hours * 3600);
        std::tm tm{};
        gmtime_r(&shifted, &tm);
        ASSERT_EQ(d.year, tm.tm_year + 1900) << s;
        ASSERT_EQ(d.month, tm.tm_mon + 1) << s;
        ASSERT_EQ(d.day, tm.tm_mday) << s;
        ASSERT_EQ(d.hour, tm.tm_hour) << s;
        ASSERT_EQ(d.minute, tm.tm_min) << s;
        ASSERT_EQ(d.second, tm.tm_sec) << s;
    }
}

TEST_F(BRHelperTimeTest, AbsDayCountsCalendarDays) {
    BRHelper* helper = BRHelper::getInstance();
    struct Case { Date later, earlier; int days; };
    const Case kCases[] = {
        {{2024, 3, 1, 0, 0, 0, 0}, {2024, 2, 28, 0, 0, 0, 0}, 2},
        {{2023, 3, 1, 0, 0, 0, 0}, {2023, 2, 28, 0, 0, 0, 0}, 1},
        {{2024, 1, 1, 0, 0, 0, 0}, {2023, 12, 31, 0, 0, 0, 0}, 1},
        {{2101, 1, 1, 0, 0, 0, 0}, {2100, 1, 1, 0, 0, 0, 0}, 365},
    };
    // Day 0 is 1 January of year 1. The table below compares differences, which don't depend on
    // that starting point.
    EXPECT_EQ(helper->absDay({1, 1, 1, 0, 0, 0, 0}), 0);
    for (const auto& c : kCases) EXPECT_EQ(helper->absDay(c.later) - helper->absDay(c.earlier), c.days);
    // Agrees with the day count of the epoch calendar for every date the converter makes.
    const int epoch = helper->absDay({1970, 1, 1, 0, 0, 0, 0});
    // Covers about 547 years in steps of 37 days. The long long factor keeps the product from
    // overflowing int, which would happen after 24 days.
    for (int64_t day = 0; day < 200000; day += 37)
        ASSERT_EQ(helper->absDay(helper->convertToDate(day * 86400000LL, 0)) - epoch, day);
}

TEST_F(BRHelperTimeTest, ClockAndFormatsKeepTheirWholeValue) {
    BRHelper* helper = BRHelper::getInstance();
    // This value needs 41 bits, so passing it through a 32-bit integer anywhere would change it.
    plat::Clock::setNow(1712345678901LL);
    EXPECT_EQ(helper->currentTimeMillis(), 1712345678901LL);
    EXPECT_EQ(helper->currentTimeMillisString(), "1712345678901");
    EXPECT_EQ(BRHelper::atos<long long>(-42), "-42");
    runFor(1.5);
    EXPECT_EQ(helper->currentTimeMillis(), 1712345678901LL + 1500);
    // 2024-04-05 19:34:38 UTC reads in UTC+8 as the next calendar hour range.
    plat::Clock::setNow(utcMillis(2024, 4, 5, 19, 34, 38));
    // 19:34:38 plus 8 hours is 03:34:38 on the 6th. Plain %d adds no leading zeros.
    EXPECT_EQ(helper->getCurrentTimeFormat("%d/%d/%d %d:%d:%d"), "2024/4/6 3:34:38");
    // Long output is neither cut nor overrun.
    const std::string longFormat(100, 'x');
    // The format uses just the first value, the year; printf ignores surplus arguments. The result
    // is 104 characters long.
    EXPECT_EQ(helper->getCurrentTimeFormat((longFormat + "%d").c_str()), longFormat + "2024");
}

TEST_F(BRHelperTimeTest, NewDayFollowsTheLocalCalendar) {
    BRHelper* helper = BRHelper::getInstance();
    // Local time is UTC plus one hour, so 23:30 UTC on 31 December is already 00:30 on 1 January.
    plat::Clock::setUtcOffsetSeconds(3600);
    struct Step { int64_t millis; bool newDay; };
    // Steps run in order, because each answer depends on the date stored by the call before. The
    // very first call has nothing to compare with and answers false. The step into 2025 shows that
    // the year is compared as well as the day.
    const Step kSteps[] = {
        {utcMillis(2023, 12, 31, 10, 0, 0), false},  // first call ever
        {utcMillis(2023, 12, 31, 21, 0, 0), false},
        {utcMillis(2023, 12, 31, 23, 30, 0), true},   // local 1 January
        {utcMillis(2024, 1, 1, 12, 0, 0), false},
        {utcMillis(2025, 1, 1, 12, 0, 0), true},      // same day of the year, a later year
        {utcMillis(2025, 1, 2, 12, 0, 0), true},
    };
    for (const auto& s : kSteps) {
        plat::Clock::setNow(s.millis);
        EXPECT_EQ(helper->isNewDay(), s.newDay) << s.millis;
    }
    eng::UserDefault::resetForTests();
    // The values are still there after the reset. Day counts from 0 within the year, so 2 January
    // is stored as 1.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("Year"), 2025);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("Day"), 1);
}

TEST_F(BRHelperTimeTest, FirstTimeToDoOncePerKeyAcrossRestarts) {
    BRHelper* helper = BRHelper::getInstance();
    EXPECT_TRUE(helper->isFirstTimeToDo("kSeenIntro"));
    EXPECT_FALSE(helper->isFirstTimeToDo("kSeenIntro"));
    EXPECT_TRUE(helper->isFirstTimeToDo("kSeenShop"));
    eng::UserDefault::resetForTests();
    // The first call for a key stores it, so after the reset both keys answer false, even
    // kSeenShop, which was asked just once before.
    EXPECT_FALSE(helper->isFirstTimeToDo("kSeenIntro"));
    EXPECT_FALSE(helper->isFirstTimeToDo("kSeenShop"));
}

}  // namespace
