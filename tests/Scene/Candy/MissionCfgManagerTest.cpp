// Levels: row n is level n, the stored progress and its cycle, the custom level, and damaged tables.
#include <gtest/gtest.h>

#include "CandyFixture.h"
#include "Scene/miniGame/Candy/GuidePopup.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace candytest {
namespace {

// Feeds level tables to the manager as overlay text and reads the levels back through its single
// instance. A table has to be in place before the manager is first asked for a level. Which level
// is played depends on two things, a custom level and the stored progress, and the custom one goes
// first. Damaged input is judged by the values that come out and by what is logged.
class MissionCfgManagerTest : public CandyTest {
protected:
    static MissionCfgManager* levels() { return MissionCfgManager::getInstance(); }
    static void useTable(const std::string& text) { overlay(kLevelFolder + "mission.csv", text); }
};

TEST_F(MissionCfgManagerTest, RowNIsLevelNWhateverItsLevelCellSays) {
    useTable(
        "level,score,moves,mission1,mission2,mission3\r\n"
        "9,100,5,\"1,1\",\"2,2\",\"3,3\"\r\n"
        "5,2000,15,\"6,7\",\"4,12\",\"2,9\"\r\n");
    EXPECT_EQ(levels()->getMissionLevel(), 1) << "no key_level stored";
    const MissionCfg* second = levels()->getMissionCfgByLevel(2);
    ASSERT_NE(second, nullptr);
    // The cell's own 5 is kept as the level's number, but it plays no part in finding the row:
    // level 2 is the second row after the header.
    EXPECT_EQ(second->getLevel(), 5);
    EXPECT_EQ(second->getThreeStarsScore(), 2000);
    EXPECT_EQ(second->getMoves(), 15);
    std::vector<MissonItem> missions = second->getMissions();
    ASSERT_EQ(missions.size(), 3u);
    // A mission cell is kind, then count: "4,12" is 12 candies of kind 4.
    EXPECT_EQ(missions[1].kind, 4);
    EXPECT_EQ(missions[1].count, 12);
    missions[1].count = 0;
    EXPECT_EQ(second->getMissions()[1].count, 12) << "callers get a copy";
}

TEST_F(MissionCfgManagerTest, ACustomLevelWinsAndKeepsTheStoredLevelUntilItIsCleared) {
    levels()->saveMissionLevel(7);
    CustomLevelConfig custom;
    custom.level = 3;
    levels()->setCustomLevelConfig(custom);
    EXPECT_EQ(levels()->getMissionLevel(), 3);
    // Saving while a custom level is set must not reach the store, or a custom game would
    // overwrite the player's progress.
    levels()->saveMissionLevel(4);
    // Asks the store directly, because the manager would answer with the custom level 3.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey(KEY_MISSION_LEVEL, 0), 7);
    levels()->setCustomLevelConfig(CustomLevelConfig());
    EXPECT_EQ(levels()->getMissionLevel(), 7);
    CustomLevelConfig none;
    // The scene returned is of no interest here; only the level in force afterwards is checked.
    CandyGameScene::createSceneWithCustomConfig(none);
    EXPECT_EQ(levels()->getMissionLevel(), 7) << "a config of level 0 sets nothing";
}

TEST_F(MissionCfgManagerTest, DamagedRowsAndLevelsOutsideTheTableAreLoggedAndReadSanely) {
    useTable(
        "level,score,moves,mission1,mission2,mission3\r\n"
        "1,900,12,\"1,4\",\"7\",\"9,6\"\r\n");
    const MissionCfg* first = levels()->getMissionCfgByLevel(1);
    ASSERT_NE(first, nullptr);
    const std::vector<MissonItem> missions = first->getMissions();
    EXPECT_EQ(missions[0].count, 4);
    // The damaged cells keep their places as missions with nothing to collect, so the sound first
    // mission is unaffected and the level can still be won.
    EXPECT_EQ(missions[1].count, 0) << "one piece: a mission of 0";
    EXPECT_EQ(missions[2].count, 0) << "kind 9 has no candy";
    EXPECT_TRUE(eng::logContains("mission2"));
    EXPECT_TRUE(eng::logContains("kind 9"));

    // The table has a single row, so a stored level of 6 points past its end.
    levels()->saveMissionLevel(6);
    eng::clearLog();
    // The pointers are compared: the fallback hands out the very row of level 1.
    EXPECT_EQ(levels()->getMissionCfg(), first) << "level 6 has no row: level 1 is played";
    EXPECT_TRUE(eng::logContains("level 6 has no row"));
}

TEST_F(MissionCfgManagerTest, WithoutLevelsOrCandiesTheGameRefusesToOpen) {
    struct Case {
        const char* emptied;
        const char* logged;
    };
    for (const Case& c : {Case{"mission.csv", "has no levels"}, Case{"candy.plist", "has no candies"}}) {
        SCOPED_TRACE(c.emptied);
        // Puts the good table back, since the first case emptied it. In the second case the candy
        // sheet alone is then at fault.
        useTable(kLevels);
        overlay(kLevelFolder + c.emptied, "");
        // An instance that has read its table would go on using it; the next one reads the files
        // as they are now.
        MissionCfgManager::destroyInstance();
        // The guide is made due, so that an opening that marks it as shown before it fails would
        // be noticed below.
        eng::UserDefault::getInstance()->setBoolForKey(GuidePopup::kShowGuideKey, true);
        eng::clearLog();
        EXPECT_EQ(CandyGameScene::create(), nullptr);
        EXPECT_EQ(CandyGameScene::createScene(), nullptr);
        EXPECT_TRUE(eng::logContains(c.logged));
        // Gives anything the failed openings may have put off the time to run before the guide's
        // key is checked.
        director()->runFor(1);
        // Nothing was pushed, so the guide is still there for the first game that opens.
        EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey(GuidePopup::kShowGuideKey, true));
    }
}

}  // namespace
}  // namespace candytest
