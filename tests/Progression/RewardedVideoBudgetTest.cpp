// The shared day budget of rewarded videos: the window either way, the refusal above 20, the cool-down
// at its boundary and the recording of watched videos.
#include <gtest/gtest.h>

#include <string>

#include "Progression/RewardedVideoBudget.h"
#include "eng/UserDefault.h"
#include "support/EngineFixture.h"

namespace {

constexpr int64_t kNow = testsupport::kStartSeconds;
constexpr int64_t kDay = RewardedVideoBudget::kWindowSeconds;
constexpr int64_t kCooldown = 300;

class RewardedVideoBudgetTest : public testsupport::EngineTest {
protected:
    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    // Writes the three saved values directly, so a test can start from any state without recording
    // videos. Both times are stored as decimal text and the count as an integer, the same forms
    // the tests read back after the budget has written them.
    static void stored(int64_t start, int count, int64_t stamp) {
        store()->setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", std::to_string(start));
        store()->setIntegerForKey("CLICK_ADS_COUNT_KEY", count);
        store()->setStringForKey("LAST_CLICK_ADS_TIME_KEY", std::to_string(stamp));
    }
};

TEST_F(RewardedVideoBudgetTest, ReadinessAtTheWindowCountAndCooldownEdges) {
    struct Case {
        const char* what;
        int64_t start;
        int count;
        int64_t stamp;
        bool videoAtBoundary;
        bool ready;
    };
    // Each edge is tried from both sides. A window start exactly kDay old still counts, so 21
    // videos refuse; one second more and the count no longer matters. A start more than a day
    // ahead is dropped as well, and with it the cool-down, since that row is ready although its
    // stamp equals now.
    const Case cases[] = {
        {"no window yet, whatever the stamp", 0, 0, kNow, false, true},
        {"20 videos, long after the stamp", kNow - 100, 20, kNow - 1000, false, true},
        {"21 videos", kNow - 100, 21, kNow - 1000, false, false},
        {"21 videos in an expired window", kNow - kDay - 1, 21, kNow - 1000, false, true},
        {"a window start in the future (clock moved back)", kNow + kDay + 1, 21, kNow, false, true},
        {"exactly a day old: still the window", kNow - kDay, 21, kNow - 1000, false, false},
        {"below the cool-down", kNow - 100, 2, kNow - kCooldown + 1, true, false},
        {"at the cool-down without a video", kNow - 100, 2, kNow - kCooldown, false, false},
        {"at the cool-down with a video", kNow - 100, 2, kNow - kCooldown, true, true},
        {"past the cool-down", kNow - 100, 2, kNow - kCooldown - 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stored(c.start, c.count, c.stamp);
        // The callback's answer decides only when exactly 300 seconds have passed: at 299 a true
        // does not help, and at 301 a false does not hurt.
        EXPECT_EQ(RewardedVideoBudget::isReady(kNow, kCooldown, [&]() { return c.videoAtBoundary; }),
                  c.ready);
    }
}

TEST_F(RewardedVideoBudgetTest, AnExpiredWindowRestartsAtNowAndVideosStampEveryEvenCount) {
    stored(kNow - kDay - 5, 7, 12345);
    // The expired count of 7 is dropped. The returned window starts at 0 although the store
    // already holds kNow, and that 0 is what makes the next record open a window at its own time.
    RewardedVideoBudget::Window window = RewardedVideoBudget::loadWindow(kNow);
    EXPECT_EQ(window.start, 0);
    EXPECT_EQ(window.count, 0);
    EXPECT_EQ(store()->getStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", ""), std::to_string(kNow));

    RewardedVideoBudget::record(window, kNow + 10);
    EXPECT_EQ(window.count, 1) << "a start of 0 opens a new window";
    EXPECT_EQ(window.start, kNow + 10);
    EXPECT_EQ(store()->getStringForKey("LAST_CLICK_ADS_TIME_KEY", ""), "12345") << "odd counts leave the stamp";
    // The count goes from 1 to 2, an even number, so this video replaces the old stamp 12345 and
    // starts a cool-down.
    RewardedVideoBudget::record(window, kNow + 20);
    EXPECT_EQ(store()->getIntegerForKey("CLICK_ADS_COUNT_KEY", 0), 2);
    EXPECT_EQ(store()->getStringForKey("LAST_CLICK_ADS_TIME_KEY", ""), std::to_string(kNow + 20));
    // The two checks fall 299 and 301 seconds after the stamp, either side of the one point where
    // the callback matters, so nullptr can be passed.
    EXPECT_FALSE(RewardedVideoBudget::isReady(kNow + 20 + kCooldown - 1, kCooldown, nullptr));
    EXPECT_TRUE(RewardedVideoBudget::isReady(kNow + 20 + kCooldown + 1, kCooldown, nullptr));
}

TEST_F(RewardedVideoBudgetTest, StampsAfter2038AndDamagedTextsReadAsSixtyFourBitsOrZero) {
    const int64_t later = 4102444800;  // 2100
    // These times exceed the signed 32-bit limit of 2147483647. The stamp is 290 seconds old, ten
    // short of the cool-down, so a correct 64-bit reading must refuse.
    stored(later - 100, 2, later - kCooldown + 10);
    EXPECT_FALSE(RewardedVideoBudget::isReady(later, kCooldown, nullptr));
    // The stamp is still only 290 seconds old here; an unreadable start counts as 0, and without a
    // window the cool-down is not applied.
    store()->setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", "soon");
    EXPECT_TRUE(RewardedVideoBudget::isReady(later, kCooldown, nullptr)) << "no number: no window";
}

}  // namespace
