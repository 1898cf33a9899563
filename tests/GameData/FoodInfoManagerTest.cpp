/*
 * Tests FoodInfoManager in its two roles: a catalogue built from two CSV tables, and a stock of
 * owned food kept in a file. Each change of stock updates the memory, tells the listeners and then
 * rewrites the file, and the tests pin that order as well as the values. A second manager stands
 * for a restart and shows what was really stored. The clock is moved by hand, so the time saved
 * with each count can be checked exactly.
 */
#include <climits>

#include "GameData/FoodInfoManager.h"
#include "GameDataFixture.h"
#include "eng/DurableSteps.h"

namespace {

const char* const kStock = "OwnedFoodRecordFileName.mx";

// Records the flag of each call in order. With a manager set, it also reads a count from inside
// the callback, so the manager has to allow such calls while it is telling its listeners.
struct Listener : FoodInfoDelegate {
    std::vector<bool> heard;
    FoodInfoManager* manager = nullptr;
    int countAtCall = -1;
    void onUserFoodNumChanged(bool added) override {
        heard.push_back(added);
        if (manager) countAtCall = manager->getOwnedFoodCount(20109);
    }
};

class FoodInfoManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // 20109 stands before 20101 on purpose: only then does a list in row order differ from one
        // sorted by id.
        table("configs/food.csv", {
            "id,name,cost_coin,unlock_level,unlock_store_id,cooking",
            "20109,1,80,3,20100,0",
            "20101,1,20,1,20100,0",
            "20201,1,20,2,20200,0",
            "20501,1,0,2,0,1",
            "20101,1,25,1,20200,0",  // a repeated id still joins its shop
            "20502,1,0,9,0,1",
        });
        // The quotes keep the comma inside one field. The second row for 20501 is there to show
        // that the first one wins.
        table("configs/food_cooking.csv", {"food_id,food_material", "20501,\"20101,20201\"", "20501,\"20109\""});
    }
};

TEST_F(FoodInfoManagerTest, CatalogueByIdShopLevelAndRecipe) {
    FoodInfoManager foods;
    // Shops are 20100 and 20200. The dishes carry shop id 0, which is not counted as a shop.
    EXPECT_EQ(foods.getFoodShopCount(), 2);
    EXPECT_EQ(foods.getFoodInfo(20101)->get_cost_coin(), 20);  // first row of a repeated id
    EXPECT_EQ(foods.getFoodInfo(424242), nullptr);
    auto shop1 = foods.getFoodsByShopID(20100);
    ASSERT_EQ(shop1.size(), 2u);
    EXPECT_EQ(shop1[0]->get_id(), 20109);  // table row order
    auto shop2 = foods.getFoodsByShopID(20200);
    ASSERT_EQ(shop2.size(), 2u);
    // The repeated row keeps its own price of 25 in this shop, while a lookup by id gives the
    // first row's 20.
    EXPECT_EQ(shop2[1]->get_cost_coin(), 25);
    EXPECT_TRUE(foods.getFoodsByShopID(20300).empty());

    auto dishes = foods.getAllCookingFoodInfo();
    // Both dishes are listed whatever their unlock level, and 20502 is included although it has no
    // recipe.
    ASSERT_EQ(dishes.size(), 2u);
    EXPECT_EQ(dishes[0]->get_id(), 20501);
    EXPECT_EQ(foods.getCookingFoodMaterials(20501), (std::vector<int>{20101, 20201}));
    EXPECT_TRUE(foods.getCookingFoodMaterials(20502).empty());

    // Level 2 admits foods that unlock at 1 or 2. That leaves out 20109 (level 3) and 20502 (level
    // 9).
    level = 2;
    std::vector<int> unlocked;
    for (FoodInfo* food : foods.getAllUnlockedFoodInfo()) unlocked.push_back(food->get_id());
    EXPECT_EQ(unlocked, (std::vector<int>{20101, 20201, 20501}));
    // Six rows but five different ids: the repeated 20101 is counted once.
    EXPECT_EQ(foods.getAllFoodInfo().size(), 5u);
}

TEST_F(FoodInfoManagerTest, StockCountsNotifyAndPersist) {
    FoodInfoManager foods;
    Listener listener;
    listener.manager = &foods;
    foods.addDelegate(&listener);

    struct Case {
        int foodId, delta, count;
        bool added;
    };
    // The rows build on each other. 20109 goes from 3 to 3 and then to INT_MAX, where 3 + INT_MAX
    // stops at the limit instead of overflowing. 20101 goes from 0 to 2, and 2 - 5 removes it.
    const Case kCases[] = {
        {20109, 3, 3, true},
        {20109, 0, 3, false},    // renews the time only
        {20101, -1, 0, false},   // not owned: nothing stored, still told
        {20101, 2, 2, true},
        {20101, -5, 0, false},   // below 0 removes the entry
        {20109, INT_MAX, INT_MAX, true},
    };
    for (const auto& c : kCases) {
        // One second passes before each change, so every row would store a different time.
        plat::Clock::advance(1);
        foods.updateOwnedFoodCount(c.foodId, c.delta);
        EXPECT_EQ(foods.getOwnedFoodCount(c.foodId), c.count) << c.foodId << " by " << c.delta;
        ASSERT_FALSE(listener.heard.empty());
        EXPECT_EQ(listener.heard.back(), c.added) << c.foodId << " by " << c.delta;
    }
    // Exactly one call per change, also when the count stayed the same.
    EXPECT_EQ(listener.heard.size(), std::size(kCases));
    // Removing the entry removes its time as well, so the time reads 0 again.
    EXPECT_EQ(foods.getFoodLastObtainTimestamp(20101), 0);
    EXPECT_EQ(foods.getOwnedFoodRecord(), (std::map<std::string, int>{{"20109", INT_MAX}}));
    // The manager outlives the listener, which was declared after it, so it must not keep the
    // pointer.
    foods.removeDelegate(&listener);

    FoodInfoManager restarted;
    EXPECT_EQ(restarted.getOwnedFoodCount(20109), INT_MAX);
    EXPECT_EQ(restarted.getOwnedFoodCount(20101), 0);
    // 20109 was last changed by the sixth row, after six steps of one second: 6000 milliseconds.
    EXPECT_EQ(restarted.getFoodLastObtainTimestamp(20109), kNowMillis + 6000);
}

TEST_F(FoodInfoManagerTest, ListenersHearBeforeTheFileIsWritten) {
    FoodInfoManager foods;
    struct FileReader : FoodInfoDelegate {
        std::string path;
        // Starts as true, so the test also fails if the callback never runs.
        bool existedAtCall = true;
        void onUserFoodNumChanged(bool) override { existedAtCall = eng::FileUtils::getInstance()->isFileExist(path); }
    } reader;
    reader.path = savedPath(kStock);
    foods.addDelegate(&reader);
    foods.updateOwnedFoodCount(20109, 1);
    EXPECT_FALSE(reader.existedAtCall);
    EXPECT_TRUE(files()->isFileExist(savedPath(kStock)));
    foods.removeDelegate(&reader);
}

TEST_F(FoodInfoManagerTest, SeveralChangesAreHeardInOrderAndStoredInOneRewrite) {
    FoodInfoManager foods;
    // Done before the listener is added, so this change is not among the three heard below.
    foods.updateOwnedFoodCount(20101, 2);
    Listener listener;
    foods.addDelegate(&listener);
    const size_t before = eng::durableSteps::count();
    // Three changes in one call must cost a single durable write, yet each is told on its own.
    // Taking 2 from the 2 owned of 20101 empties it, which is heard as false.
    foods.updateOwnedFoodCounts({{20109, 1}, {20201, 1}, {20101, -2}});
    EXPECT_EQ(eng::durableSteps::count(), before + 1);
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, true, false}));
    foods.removeDelegate(&listener);

    FoodInfoManager restarted;
    EXPECT_EQ(restarted.getOwnedFoodRecord(), (std::map<std::string, int>{{"20109", 1}, {"20201", 1}}));
    // The time has to survive the restart too, not only the count.
    EXPECT_EQ(restarted.getFoodLastObtainTimestamp(20109), foods.getFoodLastObtainTimestamp(20109));
}

TEST_F(FoodInfoManagerTest, ShelfOrderFollowsTheLastChange) {
    FoodInfoManager foods;
    foods.updateOwnedFoodCount(20101, 2);
    // Without this step both changes could carry the same time, and the strict comparison would
    // fail.
    plat::Clock::advance(5);
    foods.updateOwnedFoodCount(20109, 2);
    EXPECT_GT(foods.getFoodLastObtainTimestamp(20109), foods.getFoodLastObtainTimestamp(20101));
    plat::Clock::advance(5);
    foods.updateOwnedFoodCount(20101, -1);  // eating moves it to the front
    EXPECT_GT(foods.getFoodLastObtainTimestamp(20101), foods.getFoodLastObtainTimestamp(20109));
    // Without an id the call gives the total over all foods: 1 + 2 = 3.
    EXPECT_EQ(foods.getOwnedFoodCount(), 3);
}

TEST_F(FoodInfoManagerTest, OlderAndDamagedStockFiles) {
    // Four forms an entry can take: a plain integer without a time, a time and a count, a string
    // without an underscore, and a count below zero.
    save.write(kStock,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>20109</key><integer>4</integer>"
               "<key>3</key><string>1699999999000_7</string>"
               "<key>10101</key><string>12</string>"
               "<key>20201</key><string>1699999999000_-3</string>"
               "</dict></plist>\n");
    {
        FoodInfoManager foods;
        EXPECT_EQ(foods.getOwnedFoodCount(20109), 4);
        EXPECT_EQ(foods.getFoodLastObtainTimestamp(20109), 0);
        EXPECT_EQ(foods.getOwnedFoodCount(3), 7);
        EXPECT_EQ(foods.getFoodLastObtainTimestamp(3), 1699999999000);
        EXPECT_EQ(foods.getOwnedFoodCount(10101), 12);  // no "_": read whole
        EXPECT_EQ(foods.getOwnedFoodCount(20201), 0);   // a negative count never shows
        auto record = foods.getOwnedFoodRecord();
        std::vector<std::string> keys;
        for (const auto& entry : record) keys.push_back(entry.first);
        // The keys are strings and sort as text, so "3" comes last. 20201 keeps its key although
        // its count reads as 0.
        EXPECT_EQ(keys, (std::vector<std::string>{"10101", "20109", "20201", "3"}));

        // Adds to the older integer entry, 4 + 1 = 5, and gives it a time, which it did not have
        // before.
        foods.updateOwnedFoodCount(20109, 1);
        EXPECT_EQ(foods.getOwnedFoodCount(20109), 5);
        EXPECT_EQ(foods.getFoodLastObtainTimestamp(20109), kNowMillis);
    }

    // The file breaks off inside the only entry, so nothing can be read from it. The stock starts
    // empty, and the next change replaces the file.
    save.write(kStock, "<plist><dict><key>20109</key><string>1_");
    FoodInfoManager damaged;
    EXPECT_EQ(damaged.getOwnedFoodCount(), 0);
    EXPECT_TRUE(eng::logContains(kStock));
    damaged.updateOwnedFoodCount(20101, 2);
    FoodInfoManager restarted;
    EXPECT_EQ(restarted.getOwnedFoodRecord(), (std::map<std::string, int>{{"20101", 2}}));
}

TEST_F(FoodInfoManagerTest, MissingTablesGiveAnEmptyCatalogue) {
    // Removes both tables before the manager is built.
    files()->clearOverlay();
    FoodInfoManager foods;
    EXPECT_EQ(foods.getFoodShopCount(), 0);
    EXPECT_TRUE(foods.getAllFoodInfo().empty());
    EXPECT_TRUE(eng::logContains("configs/food.csv"));
    // Stock does not depend on the catalogue: a food with no catalogue row can still be owned and
    // counted.
    foods.updateOwnedFoodCount(20101, 1);
    EXPECT_EQ(foods.getOwnedFoodCount(20101), 1);
}

}  // namespace
