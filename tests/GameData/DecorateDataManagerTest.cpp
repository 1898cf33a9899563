/*
 * Runs DecorateDataManager against small CSV tables supplied by SetUp and against the two plist
 * files it keeps in the save folder. Constructing a manager reads or creates those files, so a
 * test must put its tables and damaged files in place before it declares one. A second manager in
 * the same test stands for a restart: what it returns must have come from disk. The tests follow
 * the player's choices and the defaults separately, then look at the item catalogue and the rules
 * that tie ids and names to rooms.
 */
#include <algorithm>
#include <filesystem>

#include "GameData/DecorateDataManager.h"
#include "GameDataFixture.h"

namespace {

using broloFramework::SceneType;
// The player's choices and the defaults live in separate files. They start out equal, and a saved
// choice then changes only the first.
const char* const kUserFile = "DecorateDataFileName.plist";
const char* const kDefaultFile = "DefaultDecorateDataFileName.plist";

class DecorateDataManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The rug 30199 appears in none of the catalogue tables below, yet it is expected as a
        // default: defaults are not checked against the catalogue.
        table("configs/defaultDeco.csv", {
            "scene,type,itemId",
            "livingroom,sofa,30101",
            "livingroom,lamp,30111",
            "bedroom,bed,60101",
            "attic,rug,30199",  // an unknown room falls back to the living room
        });
        const char* header = "id,name,cost_coin,cost_diamond,exp,unlock_level,type";
        // The lamp 40199 is listed in this table although ids starting with 4 belong to the dining
        // room. The catalogue test depends on that mismatch, so keep the id.
        table("configs/decorate_livingroom.csv", {header, "30101,1,0,0,0,1,sofa", "30102,1,300,0,0.02,2,sofa",
                                                  "30111,1,0,0,0,1,lamp", "40199,1,0,10,0,1,lamp"});
        table("configs/decorate_bedroom.csv", {header, "60101,1,0,0,0,1,bed", "60102,1,0,30,0.05,5,bed"});
        // There is no bathroom table, so that room's catalogue stays empty. The rows of the three
        // tables add up to 4 + 2 + 1 = 7 items.
        table("configs/decorate_diningroom.csv", {header, "40101,1,0,0,0,1,bowl"});
    }
};

TEST_F(DecorateDataManagerTest, FreshInstallTakesTheDefaultTable) {
    DecorateDataManager decorations;
    EXPECT_TRUE(files()->isFileExist(savedPath(kUserFile)));
    EXPECT_TRUE(files()->isFileExist(savedPath(kDefaultFile)));
    // Both files are compared as whole maps, so an extra or missing room in either would show.
    EXPECT_EQ(files()->getValueMapFromFile(savedPath(kUserFile)), files()->getValueMapFromFile(savedPath(kDefaultFile)));

    struct Case {
        SceneType room;
        const char* type;
        long item;
    };
    // 0 is the answer for nothing chosen. It covers a type the room lacks (a sofa in the bedroom),
    // a room without entries (the bathroom) and a number that is no room (5).
    const Case kCases[] = {
        {broloFramework::SceneType_LivingRoom, "sofa", 30101},
        {broloFramework::SceneType_LivingRoom, "lamp", 30111},
        {broloFramework::SceneType_LivingRoom, "rug", 30199},
        {broloFramework::SceneType_BedRoom, "bed", 60101},
        {broloFramework::SceneType_BedRoom, "sofa", 0},
        {broloFramework::SceneType_BathRoom, "bathtub", 0},
        {static_cast<SceneType>(5), "sofa", 0},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(decorations.getUserDecorateData(c.room, c.type), c.item) << c.room << " " << c.type;
        EXPECT_EQ(decorations.getDefaultDecorateData(c.room, c.type), c.item) << c.room << " " << c.type;
    }
    // Sorted first, so the check does not depend on the order in which rooms and types are
    // gathered.
    auto all = decorations.getUserAllDecorateData();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<long>{30101, 30111, 30199, 60101}));
}

TEST_F(DecorateDataManagerTest, ChoicesPersistAndDefaultsStay) {
    {
        // The block ends this manager's life before the next one is built, so the two share
        // nothing but the files.
        DecorateDataManager decorations;
        decorations.saveUserDecorateData(broloFramework::SceneType_LivingRoom, "sofa", 30102);
        // The default table has no dining room row, so this save has to create the room's entry as
        // well as the type's.
        decorations.saveUserDecorateData(broloFramework::SceneType_DiningRoom, "bowl", 40101);
        decorations.saveUserDecorateData(static_cast<SceneType>(9), "sofa", 30102);  // refused, logged
        EXPECT_TRUE(eng::logContains("no room 9"));
    }
    DecorateDataManager restarted;
    auto living = restarted.getDecorateDataBySceneName("livingroom");
    // Only the sofa was saved. The lamp and the rug must survive from the defaults, which shows
    // that saving one type does not replace the room's whole map.
    EXPECT_EQ(living, (std::map<std::string, long>{{"lamp", 30111}, {"rug", 30199}, {"sofa", 30102}}));
    EXPECT_EQ(restarted.getDecorateDataBySceneType(broloFramework::SceneType_DiningRoom),
              (std::map<std::string, long>{{"bowl", 40101}}));
    // The sofa's default is still 30101 and the bowl's still 0: neither save reached the default
    // file.
    EXPECT_EQ(restarted.getDefaultDecorateData(broloFramework::SceneType_LivingRoom, "sofa"), 30101);
    EXPECT_EQ(restarted.getDefaultDecorateData(broloFramework::SceneType_DiningRoom, "bowl"), 0);
    EXPECT_TRUE(restarted.getDecorateDataBySceneName("").empty());

    // Losing only the default file makes it a copy of the current choices.
    std::filesystem::remove(savedPath(kDefaultFile));
    // The user file still holds sofa 30102, so the rebuilt default is 30102 and not the 30101 of
    // the table.
    DecorateDataManager again;
    EXPECT_EQ(again.getDefaultDecorateData(broloFramework::SceneType_LivingRoom, "sofa"), 30102);
}

TEST_F(DecorateDataManagerTest, CatalogueAndItemsByRoomOfTheirId) {
    DecorateDataManager decorations;
    EXPECT_EQ(decorations.getAllDecorateData().size(), 7u);
    auto living = decorations.getDecorateData(broloFramework::SceneType_LivingRoom);
    ASSERT_EQ(living["sofa"].size(), 2u);
    // Grouping goes by the table an item is listed in, not by its id, and keeps row order: 30111
    // is at index 0 and 40199 at index 1.
    EXPECT_EQ(living["lamp"][1]->get_id(), 40199);
    EXPECT_TRUE(decorations.getDecorateData(broloFramework::SceneType_BathRoom).empty());
    EXPECT_TRUE(decorations.getDecorateData(static_cast<SceneType>(5)).empty());
    EXPECT_EQ(decorations.getDecorateData("bedroom")["bed"].size(), 2u);

    // The lookup derives the room from the id first and then searches that room only: 60102 leads
    // to the bedroom, where the item costs 30 diamonds.
    EXPECT_EQ(decorations.getDecorateInfo(60102)->get_cost_diamond(), 30);
    // Listed in the living room, but its id names the dining room.
    EXPECT_EQ(decorations.getDecorateInfo(40199), nullptr);
    // Counted from a starting value, so the checks hold whatever the counter stood at before.
    int unlocked = achievementCount(AchievementManager::kDecorationsUnlocked);
    // 40199 cannot be found by id, so this call must leave the achievement count alone.
    decorations.unlockDecorateComponent(40199);
    EXPECT_EQ(achievementCount(AchievementManager::kDecorationsUnlocked), unlocked);
    decorations.unlockDecorateComponent(30102);
    decorations.unlockDecorateComponent(30102);
    // Each call for an item that is found counts, also a repeated one: two calls for 30102 add 2.
    EXPECT_EQ(achievementCount(AchievementManager::kDecorationsUnlocked), unlocked + 2);
    EXPECT_TRUE(decorations.getDecorateInfo(30102)->isUnlock());
}

TEST_F(DecorateDataManagerTest, RoomNamesAndIds) {
    DecorateDataManager decorations;
    struct IdCase {
        long id;
        SceneType room;
    };
    // The ten-thousands digit picks the room: 49999 gives 4, the dining room. Ids outside the
    // known ranges fall back to the living room, such as 101 (digit 0), 70101 (digit 7) and any
    // negative id tried here.
    const IdCase kIds[] = {
        {30101, broloFramework::SceneType_LivingRoom}, {49999, broloFramework::SceneType_DiningRoom},
        {50101, broloFramework::SceneType_BathRoom},   {60101, broloFramework::SceneType_BedRoom},
        {101, broloFramework::SceneType_LivingRoom},   {70101, broloFramework::SceneType_LivingRoom},
        {-40101, broloFramework::SceneType_LivingRoom},
    };
    for (const auto& c : kIds) EXPECT_EQ(decorations.sceneTypeFromComponentID(c.id), c.room) << c.id;

    EXPECT_EQ(decorations.parseSceneTypeToString(broloFramework::SceneType_DiningRoom), "diningroom");
    // The two directions fail differently: an unknown room number has an empty name, while an
    // unknown name becomes the living room. Matching is case-sensitive, so "Bedroom" is unknown
    // too.
    EXPECT_EQ(decorations.parseSceneTypeToString(static_cast<SceneType>(5)), "");
    EXPECT_EQ(decorations.parseStringToSceneType("bathroom"), broloFramework::SceneType_BathRoom);
    EXPECT_EQ(decorations.parseStringToSceneType("Bedroom"), broloFramework::SceneType_LivingRoom);
}

TEST_F(DecorateDataManagerTest, OnlyTheWallpaperAndTheNestHaveFrontParts) {
    struct Case { const char* type; const char* front; };
    // Names must match exactly. "Nest" comes back unchanged, and "nest_front" does not gain a
    // second suffix.
    for (const Case& c : {Case{"wallpaper", "wallpaper_front"}, Case{"nest", "nest_front"}, Case{"window", "window"},
                          Case{"Nest", "Nest"}, Case{"nest_front", "nest_front"}, Case{"", ""}})
        EXPECT_EQ(DecorateDataManager::frontPartName(c.type), c.front) << c.type;
}

TEST_F(DecorateDataManagerTest, DamagedFilesKeepWholeEntriesAndTheTableFurnishesTheRest) {
    // The bedroom entry is whole; the living room's is cut off by the end of the file after its sofa.
    save.write(kUserFile, "<plist><dict><key>bedroom</key><dict><key>bed</key><integer>60102</integer></dict>"
                          "<key>livingroom</key><dict><key>sofa</key><integer>30102</integer>");
    // This file is well formed, but its bedroom holds a number where a map of types belongs, so
    // the entry is unusable and the bed's default has to come from the table, 60101.
    save.write(kDefaultFile, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>bedroom</key>"
                             "<integer>x</integer></dict></plist>");
    {
        DecorateDataManager decorations;
        EXPECT_EQ(decorations.getUserDecorateData(broloFramework::SceneType_BedRoom, "bed"), 60102);
        EXPECT_EQ(decorations.getUserDecorateData(broloFramework::SceneType_LivingRoom, "sofa"), 30102);
        // The cut-off file never reached a lamp, so 30111 is filled in from the default table,
        // beside the sofa 30102 that was read.
        EXPECT_EQ(decorations.getUserDecorateData(broloFramework::SceneType_LivingRoom, "lamp"), 30111);
        // The defaults come back from the table, not from the player's choices.
        EXPECT_EQ(decorations.getDefaultDecorateData(broloFramework::SceneType_BedRoom, "bed"), 60101);
        // The unreadable original is kept under a second name, so the player's data is not lost
        // when the file is written anew.
        EXPECT_TRUE(files()->isFileExist(savedPath(std::string(kUserFile) + ".damaged")));
        // The value equals the one already held. After this save, a restart must still find the
        // recovered bed and sofa.
        decorations.saveUserDecorateData(broloFramework::SceneType_LivingRoom, "sofa", 30102);
    }
    DecorateDataManager restarted;
    EXPECT_EQ(restarted.getUserDecorateData(broloFramework::SceneType_BedRoom, "bed"), 60102);
    EXPECT_EQ(restarted.getUserDecorateData(broloFramework::SceneType_LivingRoom, "sofa"), 30102);
    EXPECT_EQ(restarted.getDefaultDecorateData(broloFramework::SceneType_BedRoom, "bed"), 60101);
}

TEST_F(DecorateDataManagerTest, MissingDefaultTableLeavesNoChoicesAndRetries) {
    // Takes away the tables that SetUp added, before any manager is built.
    files()->clearOverlay();
    {
        DecorateDataManager decorations;
        EXPECT_TRUE(decorations.getUserAllDecorateData().empty());
        // With no table to copy, no user file may be written. Its absence is what makes the next
        // start try the table again.
        EXPECT_FALSE(files()->isFileExist(savedPath(kUserFile)));
    }
    table("configs/defaultDeco.csv", {"scene,type,itemId", "bathroom,tub,50101"});
    DecorateDataManager later;
    EXPECT_EQ(later.getUserDecorateData(broloFramework::SceneType_BathRoom, "tub"), 50101);
    EXPECT_EQ(later.getDefaultDecorateData(broloFramework::SceneType_BathRoom, "tub"), 0);  // written empty before
}

}  // namespace
