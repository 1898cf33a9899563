// The player's property-list saves (dress, decorations, foods) cut short or garbled: each keeps every entry
// that was whole, logs the file and keeps the damaged bytes aside.
#include <cstring>
#include <filesystem>
#include <functional>

#include "DressUp/DressDataManager.h"
#include "GameData/DecorateDataManager.h"
#include "GameData/FoodInfoManager.h"
#include "GameDataFixture.h"

namespace {

using broloFramework::SceneType_BedRoom;
using broloFramework::SceneType_LivingRoom;

const char* const kDressFile = "DressDataFileName.plist";
const char* const kDecorationFile = "DecorateDataFileName.plist";
// Also a property list in spite of its ending, so it takes the same kinds of damage as the other
// two.
const char* const kFoodFile = "OwnedFoodRecordFileName.mx";

// The managers are built anew for writing and for each reading, so what a check sees has come from
// the files and not from objects left over from play().
class DamagedSavesTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The default furniture is what a room falls back to when its saved entry is lost: 30101
        // for the sofa, 30111 for the lamp and 60101 for the bed.
        table("configs/defaultDeco.csv", {"scene,type,itemId", "livingroom,sofa,30101", "livingroom,lamp,30111",
                                          "bedroom,bed,60101"});
        const char* header = "id,name,cost_coin,cost_diamond,exp,unlock_level,type";
        table("configs/decorate_livingroom.csv", {header, "30101,1,0,0,0,1,sofa", "30102,1,300,0,0.02,2,sofa",
                                                  "30111,1,0,0,0,1,lamp"});
        table("configs/decorate_bedroom.csv", {header, "60101,1,0,0,0,1,bed", "60102,1,0,30,0.05,5,bed"});
        table("configs/food.csv", {"id,name,cost_coin,unlock_level,unlock_store_id,cooking", "20101,1,20,1,20100,0",
                                   "20109,1,80,3,20100,0", "20201,1,20,2,20200,0"});
    }

    // Three worn items, a bought sofa and bed, three foods in stock.
    static void play() {
        // The bought sofa 30102 and bed 60102 differ from the defaults, so a check can tell a kept
        // entry from one that was lost and furnished again. The lamp is never bought and reads
        // 30111 either way.
        DressDataManager dress;
        dress.saveUserLatestDressData("hat", 70101);
        dress.saveUserLatestDressData("glasses", 70201);
        dress.saveUserLatestDressData("shoes", 70301);
        DecorateDataManager decorations;
        decorations.saveUserDecorateData(SceneType_LivingRoom, "sofa", 30102);
        decorations.saveUserDecorateData(SceneType_BedRoom, "bed", 60102);
        FoodInfoManager foods;
        foods.updateOwnedFoodCount(20101, 2);
        foods.updateOwnedFoodCount(20109, 4);
        foods.updateOwnedFoodCount(20201, 1);
    }
};

// Zero stands for an item that is not worn, which is also how a lost entry reads.
struct Worn {
    long hat, glasses, shoes;
};
struct Furnished {
    long sofa, lamp, bed;
};
// plain is food 20101, fish is 20109 and milk is 20201. That is also their order in the file, so
// damage in the middle puts the later ones at risk.
struct Stock {
    int plain, fish, milk;
};

// A new manager each time makes the damaged file be loaded within the check. The log line and the
// copy put aside are looked for only after that.
Worn worn() {
    DressDataManager dress;
    return {dress.getUserLatestDressData("hat"), dress.getUserLatestDressData("glasses"),
            dress.getUserLatestDressData("shoes")};
}
Furnished furnished() {
    DecorateDataManager decorations;
    return {decorations.getUserDecorateData(SceneType_LivingRoom, "sofa"),
            decorations.getUserDecorateData(SceneType_LivingRoom, "lamp"),
            decorations.getUserDecorateData(SceneType_BedRoom, "bed")};
}
Stock stock() {
    FoodInfoManager foods;
    return {foods.getOwnedFoodCount(20101), foods.getOwnedFoodCount(20109), foods.getOwnedFoodCount(20201)};
}

// Two kinds of damage cost different amounts. A bad value between sound tags loses its own entry
// only, while a broken tag or a cut loses that entry and all that follows, since the reader can no
// longer tell where the next one starts.
TEST_F(DamagedSavesTest, EachDamagedSaveKeepsEveryWholeEntry) {
    // kReplace swaps the matched text, kCutBefore drops it and the rest of the file, and kCutAfter
    // keeps it and drops only the rest.
    enum Edit { kReplace, kCutBefore, kCutAfter };
    // The first match of from in the file is the one edited, so it has to be unique enough to hit
    // the entry meant. to matters for kReplace alone.
    struct Case {
        const char* name;
        const char* file;
        Edit edit;
        const char* from;
        const char* to;
        std::function<void()> check;
    };
    const Case kCases[] = {
        {"dress: one bad item", kDressFile, kReplace, "<integer>70201<", "<integer>7020l<",
         [] {
             // The value has a letter l in place of its last digit. It must be refused as a whole
             // and not read as 7020, and the entries around it stay.
             const Worn w = worn();
             EXPECT_EQ(w.hat, 70101);
             EXPECT_EQ(w.glasses, 0);
             EXPECT_EQ(w.shoes, 70301);
         }},
        {"dress: cut inside the last item", kDressFile, kCutBefore, "70301</integer>", "",
         [] {
             // The cut leaves an opened integer with no digits, so the shoes count as lost and not
             // as some partial number.
             const Worn w = worn();
             EXPECT_EQ(w.hat, 70101);
             EXPECT_EQ(w.glasses, 70201);
             EXPECT_EQ(w.shoes, 0);
         }},
        {"dress: cut after the last item", kDressFile, kCutAfter, "70301</integer>", "",
         [] {
             // Only the closing tags of the list itself are gone. The last entry was complete, so
             // nothing is lost, yet the file is still reported as bad.
             const Worn w = worn();
             EXPECT_EQ(w.hat, 70101);
             EXPECT_EQ(w.glasses, 70201);
             EXPECT_EQ(w.shoes, 70301);
         }},
        {"dress: garbled tag", kDressFile, kReplace, "<key>hat</key>", "<key>hat</kex>",
         [] {
             // The keys are stored in the order glasses, hat, shoes. The tag breaks at the hat, so
             // the glasses before it survive and the shoes after it go too.
             const Worn w = worn();
             EXPECT_EQ(w.hat, 0);
             EXPECT_EQ(w.glasses, 70201);
             EXPECT_EQ(w.shoes, 0);
         }},
        {"decorations: cut inside the sofa", kDecorationFile, kCutBefore, "30102</integer>", "",
         [] {
             const Furnished f = furnished();
             EXPECT_EQ(f.bed, 60102);
             EXPECT_EQ(f.lamp, 30111);
             EXPECT_EQ(f.sofa, 30101);  // the table furnishes what was lost
         }},
        {"decorations: cut after the sofa", kDecorationFile, kCutAfter, "30102</integer>", "",
         [] {
             // The room and the list are never closed here, but a sofa that was whole inside its
             // unclosed room must still count.
             const Furnished f = furnished();
             EXPECT_EQ(f.bed, 60102);
             EXPECT_EQ(f.sofa, 30102);
         }},
        {"decorations: bad bed", kDecorationFile, kReplace, "<integer>60102</integer>", "<real>60102.x</real>",
         [] {
             // The tags are sound and only the number is bad, so the loss stops at the bed: the
             // living room, which follows it in the file, keeps the bought sofa.
             const Furnished f = furnished();
             EXPECT_EQ(f.bed, 60101);
             EXPECT_EQ(f.lamp, 30111);
             EXPECT_EQ(f.sofa, 30102);
         }},
        {"decorations: garbled room tag", kDecorationFile, kReplace, "<key>bedroom</key>", "<kye>bedroom</key>",
         [] {
             // The bedroom is the first room in the file. With its tag broken nothing after it can
             // be read, and both rooms go back to the defaults.
             const Furnished f = furnished();
             EXPECT_EQ(f.bed, 60101);
             EXPECT_EQ(f.sofa, 30101);
         }},
        {"foods: cut inside the last count", kFoodFile, kCutBefore, "_1</string>", "",
         [] {
             // A stock entry is a number, an underscore and the count, as in "1767614400000_4".
             // The cut takes the underscore and the count, and the number that is left must not be
             // taken for a stock.
             const Stock s = stock();
             EXPECT_EQ(s.plain, 2);
             EXPECT_EQ(s.fish, 4);
             EXPECT_EQ(s.milk, 0);
         }},
        {"foods: garbled middle tag", kFoodFile, kReplace, "_4</string>", "_4</strong>",
         [] {
             // The broken closing tag costs the fish and also the milk behind it, in contrast to
             // the next case, where the tags are sound.
             const Stock s = stock();
             EXPECT_EQ(s.plain, 2);
             EXPECT_EQ(s.fish, 0);
             EXPECT_EQ(s.milk, 0);
         }},
        {"foods: a value of an unknown kind", kFoodFile, kReplace, "<string>1767614400000_4</string>", "<data>4</data>",
         [] {
             // A well-formed value of a kind the reader does not know is skipped alone, so the
             // milk after it is still found.
             const Stock s = stock();
             EXPECT_EQ(s.plain, 2);
             EXPECT_EQ(s.fish, 0);
             EXPECT_EQ(s.milk, 1);
         }},
    };
    play();
    // The whole saves are kept in memory, as the cases overwrite the files and a manager may write
    // to them again while it is read.
    const std::string saved[] = {savedFile(kDressFile), savedFile(kDecorationFile), savedFile(kFoodFile)};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the whole save.
        save.write(kDressFile, saved[0]);
        save.write(kDecorationFile, saved[1]);
        save.write(kFoodFile, saved[2]);
        std::string bytes = savedFile(c.file);
        const size_t at = bytes.find(c.from);
        // Stops the test when the text to damage is not there, for otherwise the case would run on
        // a whole save. The bytes are printed to show what the file holds now.
        ASSERT_NE(at, std::string::npos) << bytes;
        if (c.edit == kReplace) bytes.replace(at, std::strlen(c.from), c.to);
        if (c.edit == kCutBefore) bytes.resize(at);
        if (c.edit == kCutAfter) bytes.resize(at + std::strlen(c.from));
        save.write(c.file, bytes);
        // Drops the messages of earlier cases, several of which name the same file, so the line
        // checked below has to come from this load.
        eng::clearLog();
        c.check();
        EXPECT_TRUE(eng::logContains("bad property list " + savedPath(c.file)));
        // The copy must equal the damaged bytes exactly, not what was rescued from them.
        EXPECT_EQ(save.read(std::string(c.file) + ".damaged"), bytes);
        // Without this, a later case on the same file would find the copy of the one before it.
        std::filesystem::remove(save.file(std::string(c.file) + ".damaged"));
    }
}

}  // namespace
