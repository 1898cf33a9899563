/*
 * Drives RoleAttributeManager through its needs, experience, levels, droppings, absence and growth
 * potion, and checks the results in three places: its getters, the key-value store and the events
 * a recorder hears. State lives in the store, so a test prepares keys before it builds the manager
 * and plays a restart by reloading the store and building another one. Time and randomness come
 * from a test clock and a scripted generator, which makes elapsed seconds and draws exact. A
 * recorder is passed as a raw pointer and taken off again before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "BroloFramework/Utils/GameUtils.h"
#include "CatFixture.h"
#include "GameData/LevelConfigInfo.h"
#include "Progression/AchievementManager.h"

using cattest::CatTest;
using testenv::store;

namespace {

// Times are stored as strings of seconds, not as integers, so they are read through
// getStringForKey; an absent key is parsed as "0".
int64_t storedTimestamp(const char* key) { return services::parseSeconds(store()->getStringForKey(key, "0")); }

// Writes the record of a past session by hand, giving all four needs the same value. It has to run
// before the manager is constructed, because the constructor is where the absence is applied.
void storeLeaving(int64_t at, int needs, int shits, bool sleeping) {
    store()->setStringForKey("KEY_STORED_TIMESTAMP", std::to_string(at));
    for (const char* key : {"KEY_STORED_VAULE_MOOD", "KEY_STORED_VAULE_HUNGER", "KEY_STORED_VAULE_CLEANESS",
                            "KEY_STORED_VAULE_SLEEPINESS"}) {
        store()->setIntegerForKey(key, needs);
    }
    store()->setIntegerForKey("KEY_STORED_VAULE_SHIT", shits);
    store()->setBoolForKey("KEY_ROLE_IN_SLEEP_STATE", sleeping);
    store()->flush();
}

}  // namespace

// Experience follows the requested amount, not the change that fits. 95 + 10 stops at 100, a gain
// of 5, yet grants 10; a loss such as 10 - 20 stops at 0 and grants none.
TEST_F(CatTest, NeedChangesClampNotifyAndGrantTheRequestedExperience) {
    struct Case { int start, amount, expected; bool notified; float exp; };
    const Case kCases[] = {
        {60, 0, 60, false, 0},    // nothing at all
        {100, 5, 100, true, 5},   // clamp absorbs it, experience does not
        {10, -20, 0, true, 0},
        {95, 10, 100, true, 10},
    };
    for (const auto& c : kCases) {
        // The expected experience is a total, so each row needs an empty store: without it the
        // last row would start from the 5 points of the second one.
        testenv::freshStore("cat");
        RoleAttributeManager cat;  // level 0, experience 0, rate 1
        cat.setMood(c.start);
        cattest::Recorder seen;
        // Attached after the starting mood is set, so that whatever setMood may send is not
        // mistaken for an event of changeMood.
        cat.addDelegate(&seen);
        cat.changeMood(c.amount);
        EXPECT_EQ(cat.getMood(), c.expected) << c.start << " + " << c.amount;
        EXPECT_EQ(!seen.types.empty(), c.notified) << c.start << " + " << c.amount;
        EXPECT_FLOAT_EQ(cat.getCurrentExp(), c.exp) << c.start << " + " << c.amount;
        // The recorder is declared after the manager and so is destroyed first; taking it off here
        // keeps the manager from holding a dangling pointer.
        cat.removeDelegate(&seen);
    }
}

// Hunger goes 60, 50, 80. The fall grants nothing, the rise grants 30, and each event is sent
// after the one that caused it: need, then experience, then level.
TEST_F(CatTest, NotificationOrderOfAChangeThatLevelsUp) {
    RoleAttributeManager cat;
    cattest::Recorder seen;
    cat.addDelegate(&seen);
    cat.changeHunger(-10);
    cat.changeHunger(30);
    cat.increaseUserExp(75);  // 30 + 75 passes level 1's 100; the surplus is dropped
    // The last call sends one experience event and then the level event. Dropping the surplus back
    // to 0 adds no further experience event after the level-up.
    EXPECT_EQ(seen.types, (std::vector<int>{kAttributeHunger, kAttributeHunger, kAttributeExpChanged,
                                           kAttributeExpChanged, kAttributeLevelUp}));
    EXPECT_EQ(cat.getCurrentLevel(), 1);
    EXPECT_FLOAT_EQ(cat.getCurrentExp(), 0.0f);
    EXPECT_EQ(store()->getIntegerForKey("KEY_CURRENT_LEVEL", 0), 1);
    EXPECT_EQ(AchievementManager::getInstance()->getAchievementOperationCount(AchievementManager::kLevelsGained), 1);
    cat.removeDelegate(&seen);
}

TEST_F(CatTest, StoreWritesAndNotificationsComeInTheirOrder) {
    RoleAttributeManager cat;
    cat.setSleepiness(90);
    cat.setIsRoleSleeping(true);
    cattest::Recorder seen;
    // The callback runs in the middle of a change, so it can compare the store with the manager at
    // the very moment listeners are told. Swapping a write and its notification would fail here
    // even though the final state is the same.
    seen.onEach = [&](AttributeType type) {
        // Waking is stored before the sleepiness listeners hear of it.
        if (type == kAttributeSleepiness) {
            // The fallback is true, so an absent key fails the check as well; the awake state must
            // really have been written.
            EXPECT_FALSE(store()->getBoolForKey("KEY_ROLE_IN_SLEEP_STATE", true));
        }
        // Experience and level are stored after their listeners heard of them.
        if (type == kAttributeExpChanged && cat.getCurrentExp() > 0) {
            // With experience at 0 a stored 0 could not be smaller, which is why the condition
            // above leaves such events out.
            EXPECT_LT(store()->getFloatForKey("KEY_EXP_VALUE", -1), cat.getCurrentExp());
        }
        if (type == kAttributeLevelUp) {
            EXPECT_NE(store()->getIntegerForKey("KEY_CURRENT_LEVEL", -1), 1);
        }
    };
    cat.addDelegate(&seen);
    // The gain of 10 also grants 10 experience, so the next call brings 110 against level 1's 100
    // and levels the cat up.
    cat.changeSleepiness(10);  // exactly 100 wakes the cat
    cat.increaseUserExp(100);
    EXPECT_FALSE(cat.getIsRoleSleeping());
    // Once the calls have returned nothing may wait for a later flush, or a reload would lose part
    // of the change.
    EXPECT_TRUE(store()->unflushedKeys().empty());
    EXPECT_EQ(store()->getIntegerForKey("KEY_CURRENT_LEVEL", -1), 1);
    EXPECT_EQ(seen.types.back(), kAttributeLevelUp);
    cat.removeDelegate(&seen);
}

TEST_F(CatTest, TheNextTargetIsTheTablesValueEvenWhenItIsNothing) {
    // Both rows ask for 0 experience. A lookup that treated 0 as "no such row" and fell back to
    // some other value would be caught here.
    testenv::addTable("configs/levelConfig.csv", "level,exp,get_coin,get_diamond,unlock_item\r\n1,0,0,0,\r\n2,0,0,0,\r\n");
    store()->setIntegerForKey("KEY_CURRENT_LEVEL", 1);
    store()->flush();
    RoleAttributeManager cat;
    EXPECT_EQ(cat.getNextLevelTargetExp(), 0);
}

// Level 2 needs 200: 199 is not enough, and one more point makes exactly 200, which is. Reaching
// the target therefore counts, and experience starts again at 0.
TEST_F(CatTest, LevelUpStopsAtTheTopOfTheTable) {
    store()->setIntegerForKey("KEY_CURRENT_LEVEL", 2);
    store()->flush();
    RoleAttributeManager cat;
    EXPECT_EQ(cat.getNextLevelTargetExp(), 200);
    cat.increaseUserExp(199);
    EXPECT_EQ(cat.getCurrentLevel(), 2);
    cat.increaseUserExp(1);  // exactly the target
    EXPECT_EQ(cat.getCurrentLevel(), 3);
    EXPECT_FLOAT_EQ(cat.getCurrentExp(), 0.0f);
    // No level 4: the target falls back to the last row instead of reading a missing one.
    EXPECT_EQ(cat.getNextLevelTargetExp(), 200);
    // 500 is well past the fallback target of 200, but there is no level to move to, so the level
    // stays 3 and the experience is kept and stored in full.
    cat.increaseUserExp(500);
    EXPECT_EQ(cat.getCurrentLevel(), 3);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("KEY_EXP_VALUE", -1), 500.0f);
    ASSERT_NE(cat.getLevelInfoByLevel(2), nullptr);
    EXPECT_EQ(cat.getLevelInfoByLevel(2)->getUnlockItems(), (std::vector<std::string>{"30101", "40299"}));
    // A level without a row gives a null pointer, so callers have to check the result before using
    // it.
    EXPECT_EQ(cat.getLevelInfoByLevel(4), nullptr);
}

// The unlocked state is one boolean per item, stored under a common prefix followed by the item's
// id.
TEST_F(CatTest, LevelUpUnlocksTheLevelsItems) {
    store()->setIntegerForKey("KEY_CURRENT_LEVEL", 1);
    store()->flush();
    RoleAttributeManager cat;
    cat.increaseUserExp(150);
    EXPECT_EQ(cat.getCurrentLevel(), 2);
    EXPECT_TRUE(store()->getBoolForKey("KEY_UNLOCKED_PREFIX_30101", false));
    // 40299 is no clothes item: nothing is unlocked or counted for it there.
    EXPECT_FALSE(store()->getBoolForKey("KEY_UNLOCKED_PREFIX_40299", false));
    EXPECT_EQ(AchievementManager::getInstance()->getAchievementOperationCount(AchievementManager::kClothesUnlocked), 2);
}

TEST_F(CatTest, NoExperienceWhileATutorialRuns) {
    RoleAttributeManager cat;
    cattest::Recorder seen;
    cat.addDelegate(&seen);
    // The flag sits on a singleton that outlives this test, so it is switched off again right
    // after the call. The 500 points would otherwise be plenty to leave level 0.
    GuidanceController::getInstance()->setProgramGuiding(true);
    cat.increaseUserExp(500);
    GuidanceController::getInstance()->setProgramGuiding(false);
    EXPECT_TRUE(seen.types.empty());
    EXPECT_EQ(cat.getCurrentLevel(), 0);
    cat.removeDelegate(&seen);
}

TEST_F(CatTest, TutorialEndTakesEffectAtTheNextStart) {
    {
        RoleAttributeManager cat;
        EXPECT_FALSE(cat.isGuidenceEnd());
        store()->setBoolForKey("key_init_guidance_configs/guidance_cfg.csv", true);
        // The end of the tutorial is seen at once by the running manager, but its level stays 0;
        // the two are not updated together.
        EXPECT_TRUE(cat.isGuidenceEnd());
        EXPECT_EQ(cat.getCurrentLevel(), 0);
    }
    store()->reload();
    // A manager built after the key is set begins at level 1, without any experience having been
    // earned.
    RoleAttributeManager restarted;
    EXPECT_EQ(restarted.getCurrentLevel(), 1);
    EXPECT_TRUE(restarted.isGuidenceEnd());
}

// The limit is strict and applies to each need: 29 four times falls ill, while a single 30 among
// them, whether mood or sleepiness, prevents the roll.
TEST_F(CatTest, SicknessIsRolledOnlyWhenAllNeedsAreLow) {
    struct Case { int mood, hunger, cleaness, sleepiness; bool ill; };
    const Case kCases[] = {{29, 29, 29, 30, false}, {30, 29, 29, 29, false}, {29, 29, 29, 29, true}};
    for (const auto& c : kCases) {
        SicknessManager::getInstance()->resetSicknessStatus();
        setNeeds(c.mood, c.hunger, c.cleaness, c.sleepiness);
        // The healthy rows make no draw and leave their scripted 3 behind, so the script is
        // emptied before the next value goes in.
        plat::Rng::clearScript();
        plat::Rng::script({3});
        attributes()->checkSickCondition();
        EXPECT_EQ(SicknessManager::getInstance()->isInIllStatus(), c.ill) << c.mood << c.hunger << c.cleaness << c.sleepiness;
    }
    // The illness still stands from the last row; the raw value 3 is what picks stomach trouble.
    EXPECT_EQ(SicknessManager::getInstance()->getCurrentSickStatus(), kIllStomachTrouble);
}

// The total stays between 0 and 5 and the golden count never passes it. With 4 droppings, 1
// golden, adding 3 golden ones cuts 7 to 5, raises golden to 4 and sends nothing; clearing sends
// nothing either.
TEST_F(CatTest, DroppingsCountsAndTheirNotifications) {
    struct Case { int total, golden, count; bool isGolden; int totalAfter, goldenAfter; std::vector<int> heard; };
    const Case kCases[] = {
        {3, 0, 1, true, 4, 1, {kAttributeGoldenShitAdded}},
        {3, 1, 1, false, 4, 1, {kAttributeShitAdded}},
        // Full: a golden draw still turns a waiting dropping golden, never more than the total.
        {5, 2, 1, true, 5, 3, {}},
        {5, 5, 1, true, 5, 5, {}},
        {4, 1, 3, true, 5, 4, {}},
        // Clearing normal droppings never leaves more golden ones than droppings.
        {2, 2, -1, false, 1, 1, {}},
        {2, 2, -1, true, 1, 1, {}},
        {1, 0, -3, false, 0, 0, {}},
    };
    listen();
    for (const auto& c : kCases) {
        attributes()->setShitCount(c.total);
        attributes()->setGoldenShitCount(c.golden);
        // Cleared after both setters, so the comparison below covers the events of changeShit
        // alone.
        recorder.types.clear();
        attributes()->changeShit(c.count, c.isGolden);
        EXPECT_EQ(attributes()->getShitCount(), c.totalAfter) << c.total << " + " << c.count;
        EXPECT_EQ(attributes()->getGoldenShitCount(), c.goldenAfter) << c.total << " + " << c.count;
        EXPECT_EQ(recorder.types, c.heard) << c.total << " + " << c.count;
    }
}

// The amount is multiplied by the time before dividing by the interval. With droppings,
// cleanliness changes by -6 * 3000 / 900 = -20 and ends at 40; counting whole intervals first
// would give 3 * -6 = -18 and 42.
TEST_F(CatTest, OfflineChangeIsOneComputationFromTheLeavingTime) {
    struct Case { int64_t away; bool sleeping; int shits; int mood, hunger, cleaness, sleepiness; };
    const Case kCases[] = {
        {0, false, 0, 60, 60, 60, 60},
        {599, false, 0, 60, 59, 60, 60},
        {3000, false, 0, 55, 50, 57, 58},
        // Droppings: mood {-4, 600} and cleanliness {-6, 900}.
        {3000, false, 2, 40, 50, 40, 58},
        // Asleep: the "Sleep" row for all four needs.
        {3000, true, 0, 58, 55, 59, 100},
        // A month away is still one step per need, clamped.
        {30 * 86400, false, 0, 0, 0, 0, 0},
        // A clock set back changes nothing.
        {-5000, false, 0, 60, 60, 60, 60},
    };
    for (const auto& c : kCases) {
        testenv::freshStore("cat");
        // The leaving time is set back from the clock's start, so a negative absence puts it in
        // the future, as after a clock that was turned back.
        storeLeaving(testenv::kStartSeconds - c.away, 60, c.shits, c.sleeping);
        RoleAttributeManager cat;
        EXPECT_EQ(cat.getMood(), c.mood) << c.away << (c.sleeping ? " asleep" : "") << " shits " << c.shits;
        EXPECT_EQ(cat.getHunger(), c.hunger) << c.away;
        EXPECT_EQ(cat.getCleaness(), c.cleaness) << c.away;
        EXPECT_EQ(cat.getSleepiness(), c.sleepiness) << c.away;
    }
}

TEST_F(CatTest, NoLeavingRecordMeansNoOfflineChange) {
    RoleAttributeManager cat;
    // One point per second is the most sensitive rate to ask about: if the missing time were taken
    // as 0, the result would be the whole clock reading instead of nothing.
    EXPECT_EQ(cat.calcLeavingChangeValue(StateVec2(-1, 1)), 0);
    EXPECT_EQ(cat.getMood(), 60);
}

// Only the hunger gain earns experience, hence 15. The clock does not move between the two
// managers, so the restart applies no absence and the values must come back unchanged.
TEST_F(CatTest, LeavingRecordSurvivesARestart) {
    {
        RoleAttributeManager cat;
        cat.changeMood(-20);
        cat.changeHunger(15);
        cat.changeShit(2, true);
        cat.setCatName("Mochi");
        cat.storeLeavingRecord();
    }
    store()->reload();  // only what was flushed is left
    RoleAttributeManager restarted;
    EXPECT_EQ(restarted.getMood(), 40);
    EXPECT_EQ(restarted.getHunger(), 75);
    EXPECT_EQ(restarted.getShitCount(), 2);
    EXPECT_EQ(restarted.getGoldenShitCount(), 2);
    EXPECT_EQ(restarted.getCatName(), "Mochi");
    EXPECT_FLOAT_EQ(restarted.getCurrentExp(), 15.0f);
    EXPECT_EQ(storedTimestamp("KEY_STORED_TIMESTAMP"), testenv::kStartSeconds);
}

// The draws depend on whole intervals of 7200 s since the stored stamp, not on how many ticks have
// run: 7199 s draws nothing, 14400 s draws two pairs in one tick.
TEST_F(CatTest, DroppingTimerDrawsOncePerWholeInterval) {
    RoleAttributeManager cat;  // schedules its dropping timer
    testenv::runFor(1);
    // The first tick only stamps the time.
    EXPECT_EQ(storedTimestamp("KEY_CREATE_SHIT_TIMESTAMP"), testenv::kStartSeconds + 1);
    EXPECT_EQ(cat.getShitCount(), 0);

    testenv::runFor(7199);  // 7199 s since the stamp
    EXPECT_EQ(cat.getShitCount(), 0);

    // 14400 s since the stamp at the next tick: two draw pairs. randomI(1, 100) = 1 + v % 100.
    plat::Clock::advance(14400 - 7199 - 1);
    plat::Rng::script({10, 10, 58, 80});  // (11, 11): golden; (59, 81): normal
    testenv::runFor(1);
    // An empty script shows that both pairs were really drawn; the counts alone could not tell.
    EXPECT_EQ(plat::Rng::scriptedLeft(), 0u);
    EXPECT_EQ(cat.getShitCount(), 2);
    EXPECT_EQ(cat.getGoldenShitCount(), 1);
    EXPECT_EQ(storedTimestamp("KEY_CREATE_SHIT_TIMESTAMP"), plat::Clock::nowSeconds());

    // Thresholds: 60 gives no dropping, 30 no golden one.
    plat::Clock::advance(7200);
    plat::Rng::script({59, 29});
    // This tick comes 7201 s after the stamp, still one whole interval, so one pair is drawn and
    // uses up both scripted values.
    testenv::runFor(1);
    EXPECT_EQ(cat.getShitCount(), 2);
}

// However long the absence, the counts, the notifications and every later draw are those of drawing each
// slot in turn; once the floor is full of golden droppings the rest are passed over without drawing.
TEST_F(CatTest, ALongAbsenceSettlesAsTheDrawsOneByOneAndFlushesOnce) {
    struct Case {
        int slots;  // whole 7200 s intervals away
        int shits, golden;
        long seed;
        std::deque<long> script;  // raw values the first draws take
    };
    // Three slots take six draws, so four scripted values leave the last pair to the seeded
    // generator. Three scripted values end inside a pair instead, so that slot takes one number
    // from each source.
    const std::vector<Case> kCases = {
        {12, 0, 0, 2024, {}},       // a day
        {4380, 0, 0, 2024, {}},     // a year
        {43800, 0, 0, 2024, {}},    // ten years
        {43800, 0, 0, 77, {}},
        {43800, 5, 3, 9, {}},       // a full floor still turns golden
        {43800, 5, 5, 9, {}},       // nothing left to change from the first slot
        {3, 0, 0, 1, {0, 0, 0, 0}}, // the script runs out in the middle
        {43800, 5, 5, 1, {0, 0, 0}},  // scripted values are passed over in order
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots from " << c.shits << "/" << c.golden << " seed " << c.seed);
        testenv::freshStore("cat");
        RoleAttributeManager cat;
        cat.setShitCount(c.shits);
        cat.setGoldenShitCount(c.golden);
        testenv::runFor(1);  // the first tick stamps the time
        // One second is held back because the runFor below adds it, which puts the tick exactly on
        // the last interval's end.
        plat::Clock::advance(int64_t{c.slots} * 7200 - 1);
        cattest::Recorder seen;
        cat.addDelegate(&seen);
        plat::Rng::srand48(c.seed);
        plat::Rng::script(c.script);
        const size_t flushesBefore = store()->flushCount();
        testenv::runFor(1);
        cat.removeDelegate(&seen);
        // One flush for the whole absence, even for 43800 slots; flushing per slot would fail
        // here.
        EXPECT_EQ(store()->flushCount() - flushesBefore, 1u);
        EXPECT_TRUE(store()->unflushedKeys().empty());
        EXPECT_EQ(storedTimestamp("KEY_CREATE_SHIT_TIMESTAMP"), plat::Clock::nowSeconds());
        EXPECT_EQ(plat::Rng::scriptedLeft(), 0u);
        // The next number reveals how far the generator has moved, passed-over slots included. It
        // has to be taken now, before the reference run seeds the generator again.
        const long nextDraw = plat::Rng::lrand48();

        // The same draws applied one slot at a time.
        RoleAttributeManager reference;
        // The reference is built on the store the first manager has just written to, so both
        // counts are put back to the row's start.
        reference.setShitCount(c.shits);
        reference.setGoldenShitCount(c.golden);
        cattest::Recorder expected;
        reference.addDelegate(&expected);
        plat::Rng::srand48(c.seed);
        plat::Rng::script(c.script);
        for (int i = 0; i < c.slots; ++i) {
            // Both numbers are drawn for every slot, even when no dropping falls, and in separate
            // statements because C++ does not fix the order in which arguments are evaluated.
            // Either change would shift the later draws.
            const int dropping = GameUtils::randomI(1, 100);
            const int golden = GameUtils::randomI(1, 100);
            reference.changeShit(dropping < 60 ? 1 : 0, golden < 30);
        }
        reference.removeDelegate(&expected);
        EXPECT_EQ(plat::Rng::lrand48(), nextDraw);
        EXPECT_EQ(cat.getShitCount(), reference.getShitCount());
        EXPECT_EQ(cat.getGoldenShitCount(), reference.getGoldenShitCount());
        EXPECT_EQ(seen.types, expected.types);
    }
}

// Raw 0 and 99 become 1 and 100: a dropping, not golden. It fills the floor at five and the timer
// is unscheduled; cleaning down to four must schedule it again, or no dropping would ever follow.
TEST_F(CatTest, DroppingTimerStopsAtFiveAndRestartsAfterCleaning) {
    RoleAttributeManager cat;
    cat.setShitCount(4);
    testenv::runFor(1);
    plat::Clock::advance(7200);
    plat::Rng::script({0, 99});
    testenv::runFor(1);
    EXPECT_EQ(cat.getShitCount(), 5);
    EXPECT_FALSE(services::scheduler()->isScheduled("KEY_SCHEDULE_SHIT", &cat));
    cat.changeShit(-1, false);
    EXPECT_TRUE(services::scheduler()->isScheduled("KEY_SCHEDULE_SHIT", &cat));
}

TEST_F(CatTest, GrowthPotionRaisesTheRateUntilItRunsOut) {
    RoleAttributeManager cat;
    EXPECT_FLOAT_EQ(cat.getExperienceRate(), 1.0f);
    cat.increaseGrowthPotionTime(86400);
    EXPECT_FLOAT_EQ(cat.getExperienceRate(), 1.1f);
    EXPECT_FALSE(cat.isGrowthPotionExpired());
    cat.increaseGrowthPotionTime(100);  // extends from the expiry, not from now
    EXPECT_EQ(storedTimestamp("KEY_GROWTH_POTION_EXPIRED_TIME"), testenv::kStartSeconds + 86500);
    // Lands exactly on the expiry second, which already counts as expired.
    plat::Clock::advance(86500);
    EXPECT_TRUE(cat.isGrowthPotionExpired());
    // The rate is recomputed before it is read, so nothing is claimed here about its value between
    // the expiry and this call.
    cat.flushExperienceRate();
    EXPECT_FLOAT_EQ(cat.getExperienceRate(), 1.0f);
}
