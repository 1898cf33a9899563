#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "Journal/DiaryManager.h"
#include "eng/Clock.h"

namespace {

using journaltest::DiaryCounter;

class DiaryManagerTest : public journaltest::JournalTest {
protected:
    static constexpr long long kInstalled = 1700000000;

    // A manager over its own table, so the cases control the ids and days.
    static void table(const std::string& rows) {
        eng::FileUtils::getInstance()->addOverlayFile(DiaryManager::kTablePath, "id,unlock_day\r\n" + rows);
    }
    static void installAt(long long seconds) {
        store()->setStringForKey("KEY_INSTALL_TIME", std::to_string(seconds));
        store()->flush();
    }
    static void clockAt(long long seconds) { plat::Clock::setNow(seconds * 1000); }
};

TEST_F(DiaryManagerTest, APageUnlocksFromItsWholeDayAndNeverLocksAgain) {
    struct Case { long long elapsed; int unlockDay; bool unlocked; };
    const Case kCases[] = {
        {0, 0, true},
        {86399, 1, false},
        {86400, 1, true},
        {2 * 86400 - 1, 2, false},
        {-1, 0, true},        // a clock just before the install still reads day 0
        {-86400, 0, false},   // a whole day before it is day -1
    };
    int id = 81000;
    for (const auto& c : kCases) {
        // A page id of its own for each case: the flags outlive the manager.
        ++id;
        table(std::to_string(id) + "," + std::to_string(c.unlockDay) + "\r\n");
        installAt(kInstalled);
        clockAt(kInstalled + c.elapsed);
        DiaryManager manager;
        EXPECT_EQ(manager.isDiaryUnlocked(id), c.unlocked) << c.elapsed << " s, day " << c.unlockDay;
        // Once unlocked, setting the clock back far keeps the page open.
        clockAt(kInstalled - 10 * 86400);
        EXPECT_EQ(manager.isDiaryUnlocked(id), c.unlocked) << c.elapsed;
    }
}

TEST_F(DiaryManagerTest, UnlockingIsStoredAndToldOncePerPage) {
    table("80001,0\r\n80002,1\r\n80003,1\r\n80004,5\r\n");
    installAt(kInstalled);
    clockAt(kInstalled + 86400);
    DiaryManager manager;
    DiaryCounter counter(&manager);
    // Three pages come due together: one notification each, and the flags are flushed.
    EXPECT_EQ(manager.getUnViewedDiaryNum(), 3);
    EXPECT_EQ(counter.count, 3);
    EXPECT_TRUE(store()->unflushedKeys().empty());
    EXPECT_TRUE(store()->getBoolForKey("KEY_UNLOCKED_PREFIX_80002", false));
    EXPECT_EQ(manager.getAllUnlockedDiaryNum(), 3);
    EXPECT_FALSE(manager.isDiaryUnlocked(80004));
    EXPECT_FALSE(manager.isDiaryUnlocked(12345));
    EXPECT_EQ(counter.count, 3);
}

TEST_F(DiaryManagerTest, WithoutAnInstallTimeEveryPageIsDue) {
    table("80001,0\r\n80002,400\r\n");
    store()->deleteValueForKey("KEY_INSTALL_TIME");
    clockAt(kInstalled);
    DiaryManager manager;
    EXPECT_EQ(manager.getAllUnlockedDiaryNum(), 2);
}

TEST_F(DiaryManagerTest, ViewingCountsAndTheBadgeRule) {
    table("80001,0\r\n80002,0\r\n80003,9\r\n80001,3\r\n");
    installAt(kInstalled);
    clockAt(kInstalled);
    DiaryManager manager;
    ASSERT_EQ(manager.getAllDiaryInfo().size(), 4u);  // the repeated id keeps its row
    EXPECT_EQ(manager.getInfoById(80001)->get_unlock_day(), 0);
    EXPECT_EQ(manager.getUnViewedDiaryNum(), 3);  // the repeat shares the first row's flags
    EXPECT_FALSE(manager.isAllUnlockedDiaryViewed());

    DiaryCounter counter(&manager);
    manager.viewDiary(80001);
    manager.viewDiary(80001);
    EXPECT_EQ(counter.count, 2);
    EXPECT_TRUE(manager.isDiaryViewed(80001));
    EXPECT_EQ(manager.getUnViewedDiaryNum(), 1);
    manager.viewDiary(80002);
    EXPECT_TRUE(manager.isAllUnlockedDiaryViewed());

    // Viewed flags are counted over every page: one viewed while locked upsets the rule.
    manager.viewDiary(80003);
    EXPECT_FALSE(manager.isAllUnlockedDiaryViewed());
    EXPECT_TRUE(store()->unflushedKeys().empty());
}

TEST_F(DiaryManagerTest, AMissingTableLeavesAnEmptyDiary) {
    eng::FileUtils::getInstance()->addOverlayFile(DiaryManager::kTablePath, "");
    DiaryManager manager;
    EXPECT_TRUE(manager.getAllDiaryInfo().empty());
    EXPECT_EQ(manager.getAllUnlockedDiaryNum(), 0);
    EXPECT_EQ(manager.getUnViewedDiaryNum(), 0);
    EXPECT_TRUE(manager.isAllUnlockedDiaryViewed());
    EXPECT_EQ(manager.getInfoById(80001), nullptr);
}

}  // namespace
