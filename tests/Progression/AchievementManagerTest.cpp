/*
 * Feeds operation counts straight into an achievement manager and checks the stored count, the
 * level it yields and the notifications sent. A report first raises the count, then may raise the
 * level by one, and the listener hears the status change before the reached level. Reached levels
 * stay pending until they are viewed one by one.
 */
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "Progression/AchievementManager.h"

using testenv::store;

namespace {

struct AchievementRecorder : AchievementDelegate {
    std::vector<char> heard;  // 's' status changed, 'r' reached
    void onAchievementStatusChanged() override { heard.push_back('s'); }
    void onAchievementReached() override { heard.push_back('r'); }
};

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        progressiontest::addTables();
        // A manager of its own for each test, not the singleton, so no listener or cached state
        // carries over.
        achievements = std::make_unique<AchievementManager>();
        achievements->addDelegate(&heard);
    }
    std::unique_ptr<AchievementManager> achievements;
    AchievementRecorder heard;
};

}  // namespace

TEST_F(AchievementTest, ClothesCountStartsAtOne) {
    // Nothing is stored yet, so the report adds to the starting 1 and gives 2, which meets the
    // first condition.
    achievements->increaseAchievementOperationCount(AchievementManager::kClothesUnlocked, 1);
    EXPECT_EQ(store()->getIntegerForKey("kAchievementOperationPrefix1101", 0), 2);
    EXPECT_EQ(achievements->getAchievementCurrentLevel(AchievementManager::kClothesUnlocked), 1);
    EXPECT_EQ(heard.heard, (std::vector<char>{'s', 'r'}));
}

TEST_F(AchievementTest, OneLevelPerReportEvenWhenTheCountJumps) {
    struct Step { int count; int stored; int level; std::vector<char> heard; };
    // Diamonds start from 0, so 50 is stored as 50. The jump to 600 passes two conditions but
    // lifts the level from 0 to 1; the next report, though only 1, brings the second.
    const Step kSteps[] = {
        {50, 50, 0, {'s'}},
        {550, 600, 1, {'s', 'r'}},  // past both conditions: one level now
        {1, 601, 2, {'s', 'r'}},
        {10, 611, 2, {}},           // last level: the count grows, nobody hears
    };
    for (const auto& s : kSteps) {
        heard.heard.clear();
        achievements->increaseAchievementOperationCount(AchievementManager::kDiamondsSpent, s.count);
        EXPECT_EQ(achievements->getAchievementOperationCount(AchievementManager::kDiamondsSpent), s.stored);
        EXPECT_EQ(achievements->getAchievementCurrentLevel(AchievementManager::kDiamondsSpent), s.level);
        EXPECT_EQ(heard.heard, s.heard) << s.count;
    }
}

TEST_F(AchievementTest, ReachedLevelsWaitUntilCollected) {
    // Level 2 of operation 1101 is written directly, without a report, which makes both 110101 and
    // 110102 reached. The recorder therefore hears just the two views.
    store()->setIntegerForKey("kTaskCompletePrefix1101", 2);
    EXPECT_TRUE(achievements->isAchievementReached(110102));
    EXPECT_FALSE(achievements->isAchievementReached(110301));
    EXPECT_FALSE(achievements->isAllReachedAchievementViewed());
    achievements->viewAchievement(110101);
    EXPECT_FALSE(achievements->isAllReachedAchievementViewed());
    achievements->viewAchievement(110102);
    EXPECT_TRUE(achievements->isAllReachedAchievementViewed());
    EXPECT_EQ(heard.heard, (std::vector<char>{'s', 's'}));
}
