/*
 * Scripts the random draws and checks how a sickness is caught, stored, voiced and cured. Each
 * sickness is one bit of a status, which randomSick() saves under KEY_ILL_STATUS and a newly built
 * manager reads back. Because an ill cat refuses further draws, a test that needs several
 * sicknesses has to reset the status between them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CatFixture.h"
#include "GameData/SicknessInfo.h"

using cattest::CatTest;
using testenv::store;

namespace {

SicknessManager* sickness() { return SicknessManager::getInstance(); }

// Counts over the whole recorded call list, so the number never drops when the voice stops.
size_t sickVoices() {
    const auto calls = eng::SimpleAudioEngine::getInstance()->calls();
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [](const std::string& line) {
        return line.find("sounds/ui/hunger.mp3") != std::string::npos;
    }));
}

}  // namespace

TEST_F(CatTest, EveryDrawIsExactlyOneSickness) {
    struct Case { long raw; int status; const char* name; };
    // The draw is taken modulo 5 and selects a bit: 3 gives 8, and 7 leaves 2, which gives 4.
    const Case kCases[] = {{0, 1, "cold"},           {1, 2, "tetter"},          {2, 4, "unhappy"},
                           {3, 8, "stomachtrouble"}, {4, 16, "eyeinflammation"}, {7, 4, "unhappy"}};
    for (const auto& c : kCases) {
        sickness()->resetSicknessStatus();
        // Drops unused draws, so the next one taken is this row's.
        plat::Rng::clearScript();
        plat::Rng::script({c.raw});
        sickness()->randomSick();
        EXPECT_EQ(sickness()->getCurrentSickStatus(), c.status) << c.raw;
        EXPECT_EQ(store()->getIntegerForKey("KEY_ILL_STATUS", 0), c.status) << c.raw;
        ASSERT_NE(sickness()->getCurrentSicknessInfo(), nullptr) << c.raw;
        EXPECT_EQ(sickness()->getCurrentSicknessInfo()->get_name(), c.name);
    }
}

TEST_F(CatTest, AnIllCatCatchesNothingMore) {
    plat::Rng::script({1});
    sickness()->randomSick();
    const size_t flushes = store()->flushCount();
    plat::Rng::script({4});
    sickness()->randomSick();
    EXPECT_EQ(sickness()->getCurrentSickStatus(), kIllTetter);
    // An equal flush count shows that the refused draw did not even write to the store.
    EXPECT_EQ(store()->flushCount(), flushes);
}

TEST_F(CatTest, StomachTroubleComplainsEveryFiveSecondsUntilCured) {
    EXPECT_EQ(sickness()->getCurrentSicknessInfo(), nullptr);
    plat::Rng::script({3});
    sickness()->randomSick();
    testenv::runFor(10);
    EXPECT_EQ(sickVoices(), 2u);
    sickness()->resetSicknessStatus();
    EXPECT_FALSE(sickness()->isInIllStatus());
    testenv::runFor(10);
    EXPECT_EQ(sickVoices(), 2u);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store()->getIntegerForKey("KEY_ILL_STATUS", -1), 0);
}

TEST_F(CatTest, StoredSicknessIsRestoredAtStart) {
    struct Case { int stored; int current; bool ill; bool voice; };
    // 12 is 4 + 8: the lower bit becomes current and the voice of 8 stays off. 64 matches no
    // sickness, yet the cat still counts as ill.
    const Case kCases[] = {{0, 0, false, false}, {8, 8, true, true}, {12, 4, true, false}, {64, 0, true, false}};
    for (const auto& c : kCases) {
        store()->setIntegerForKey("KEY_ILL_STATUS", c.stored);
        store()->flush();
        // Stands for a restart: a new manager reads the stored value while it is constructed.
        SicknessManager restarted;
        EXPECT_EQ(restarted.getCurrentSickStatus(), c.current) << c.stored;
        EXPECT_EQ(restarted.isInIllStatus(), c.ill) << c.stored;
        EXPECT_EQ(services::scheduler()->isScheduled("KEY_SICK_VOICE_SCHEDULER", &restarted), c.voice) << c.stored;
    }
}

TEST_F(CatTest, PausingAnIllCatKeepsItsSickness) {
    plat::Rng::script({2});
    sickness()->randomSick();
    attributes()->storeLeavingRecord();
    attributes()->parseLeavingRecord();
    EXPECT_TRUE(sickness()->isInIllStatus());
    EXPECT_EQ(store()->getIntegerForKey("KEY_ILL_STATUS", 0), kIllUnhappy);
}
