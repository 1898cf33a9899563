/*
 * Checks how the cat, courtyard and clothes managers turn CSV tables into ordered catalogues, and
 * how level, purchases and stored times decide what is open or ready. Each test writes its tables
 * first and then builds its own managers, so a second manager in the same test stands for the game
 * after a restart. The fixture's level, store and clock are shared, and changing them must show in
 * managers that already exist. Plant readiness is asked of PlantNode directly as well as through
 * the courtyard manager.
 */
#include "Courtyard/PlantNode.h"
#include "GameData/CatInfoManager.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/CourtyardInfoManager.h"
#include "GameDataFixture.h"

namespace {

// Keeps the order of the records, so comparing the result checks the sorting as well as the
// contents.
template <class Record>
std::vector<int> idsOf(const std::vector<Record*>& records) {
    std::vector<int> ids;
    for (Record* record : records) ids.push_back(record->get_id());
    return ids;
}

class CatalogueManagersTest : public GameDataTest {};

// The rows are out of order and one id is repeated, yet the catalogue comes out by rising id and
// 10102 keeps its first row, with 0.05 and level 3. With nothing chosen yet, 10101 is the current
// cat.
TEST_F(CatalogueManagersTest, CatLooksAndTheChosenLook) {
    table("configs/cat_data.csv", {
        "id,name,description,unlock_level,cost_coin,cost_diamond,exp",
        "10102,1,1,3,800,0,0.05",
        "10101,1,1,0,0,0,0",
        "10102,1,1,0,0,0,0.5",  // a repeated id: the first row stays
        "10103,1,1,0,1500,0,0",
    });
    CatInfoManager cats;
    EXPECT_EQ(cats.getCurrentCatInfo()->get_id(), 10101);
    EXPECT_FLOAT_EQ(cats.getCatInfo(10102)->get_exp(), 0.05f);
    EXPECT_EQ(idsOf(cats.getAllCatInfo()), (std::vector<int>{10101, 10102, 10103}));

    // At level 2 the cat 10102 is still closed, as it needs 3. 10103 asks for no level but costs
    // 1500 coins, so it stays locked until it is bought, whatever the level.
    level = 2;
    EXPECT_EQ(idsOf(cats.getUnlockedCats()), (std::vector<int>{10101}));
    EXPECT_EQ(idsOf(cats.getLockedCats()), (std::vector<int>{10102, 10103}));
    // The same manager answers for the new level, so the unlocked list may not be kept from an
    // earlier call.
    level = 3;
    EXPECT_EQ(idsOf(cats.getUnlockedCats()), (std::vector<int>{10101, 10102}));
    cats.unlockCat(10103);
    // An id missing from the table is ignored: the count below is 3, not 4.
    cats.unlockCat(555);
    EXPECT_EQ(cats.getUnlockedCatNum(), 3);
    EXPECT_TRUE(cats.getLockedCats().empty());

    cats.setCurrentSeletCatID(10102);
    // The choice must already be flushed at this point, because the reset that follows drops what
    // the store holds in memory.
    EXPECT_TRUE(store()->unflushedKeys().empty());
    eng::UserDefault::resetForTests();
    CatInfoManager restarted;
    EXPECT_EQ(restarted.getCurrentCatInfo()->get_id(), 10102);
    restarted.setCurrentSeletCatID(777);
    // An id without a record can be chosen, and the current cat is then null. Callers have to
    // allow for that.
    EXPECT_EQ(restarted.getCurrentCatInfo(), nullptr);
}

TEST_F(CatalogueManagersTest, PlantsAreReadyStrictlyAfterTheirInterval) {
    table("configs/courtyardConfig.csv", {
        "id,name,description,get_coin,get_food_id,interval_time,armature_file,animation_name,positionx,positiony,"
        "click_animation,reward_animation",
        "1001,apple tree,,20,20201,60,apple_tree,standby,120.5,520,shake,drop",
        "1002,carrot patch,,10,20203,60,carrot_plant,standby,300,300,shake,pop",
        "1003,catnip pot,,30,20204,60,catnip_plant,standby,220,250,sway,pop",
    });
    CourtyardInfoManager courtyard;
    CourtyardInfo* apple = courtyard.getCourtyardInfo(1001);
    ASSERT_NE(apple, nullptr);
    EXPECT_FLOAT_EQ(apple->get_positionx(), 120.5f);
    EXPECT_EQ(apple->get_armature_file(), "apple_tree");
    EXPECT_EQ(courtyard.getCourtyardInfo(9), nullptr);

    // Never harvested: ready at once.
    EXPECT_TRUE(PlantNode::canGetReward(apple));
    // A null record is answered as not ready and is not read.
    EXPECT_FALSE(PlantNode::canGetReward(nullptr));

    // The clock constant is in milliseconds, while harvest times are stored in seconds.
    const long long now = kNowMillis / 1000;
    struct Case {
        long long secondsAgo;
        bool ready;
    };
    for (const Case& c : {Case{59, false}, Case{60, false}, Case{61, true}}) {
        store()->setStringForKey("PLANT_NODE_PREFIX_1001", std::to_string(now - c.secondsAgo));
        EXPECT_EQ(PlantNode::canGetReward(apple), c.ready) << c.secondsAgo << " s ago";
    }
    // Both texts are too large for a long long. The negative one must still count as long ago and
    // the positive one as ahead of the clock, so neither may wrap round to the other side.
    store()->setStringForKey("PLANT_NODE_PREFIX_1001", "-99999999999999999999");
    EXPECT_TRUE(PlantNode::canGetReward(apple));
    store()->setStringForKey("PLANT_NODE_PREFIX_1001", "99999999999999999999");
    EXPECT_FALSE(PlantNode::canGetReward(apple));

    // Against an interval of 60 the ages are 0, 10 and 100 seconds, so only 1002 is ready.
    store()->setStringForKey("PLANT_NODE_PREFIX_1001", std::to_string(now));
    store()->setStringForKey("PLANT_NODE_PREFIX_1003", std::to_string(now - 10));
    store()->setStringForKey("PLANT_NODE_PREFIX_1002", std::to_string(now - 100));
    EXPECT_TRUE(courtyard.isCollectionRewardAvailable());
    EXPECT_EQ(idsOf(courtyard.getRewardAvailableInfos()), (std::vector<int>{1002}));
    store()->setStringForKey("PLANT_NODE_PREFIX_1002", std::to_string(now));
    EXPECT_FALSE(courtyard.isCollectionRewardAvailable());
    // After 61 more seconds the ages are 61, 71 and 61, all past 60.
    plat::Clock::advance(61);
    EXPECT_EQ(courtyard.getRewardAvailableInfos().size(), 3u);
}

TEST_F(CatalogueManagersTest, ClothesByPartAndTheirUnlocking) {
    table("configs/clothes.csv", {
        "id,name,cost_coin,cost_diamond,exp,unlock_level,type",
        "70102,1,350,0,1,2,hat",
        "70101,1,0,0,1,1,hat",
        "70201,1,150,0,1,1,glasses",
        "10101,1,0,0,0,0,skin",
        "10102,1,800,0,0,3,skin",
    });
    ClothesInfoManager clothes;
    // Skins are left out of this list, although the unlocked and locked lists below do hold them.
    EXPECT_EQ(idsOf(clothes.getAllClothesInfo()), (std::vector<int>{70101, 70102, 70201}));
    EXPECT_EQ(idsOf(clothes.getClothes("hat")), (std::vector<int>{70101, 70102}));
    EXPECT_TRUE(clothes.getClothes("Hat").empty());
    EXPECT_TRUE(clothes.getClothes("hat ").empty());

    struct Case {
        int index, id;
    };
    // Indexes start at 1 and follow the ids, not the rows: 1 is 70101 although 70102 comes first
    // in the table. Zero, negative and too large indexes give null, written as 0 here.
    for (const Case& c : {Case{1, 70101}, Case{2, 70102}, Case{3, 0}, Case{0, 0}, Case{-1, 0}}) {
        ClothesInfo* item = clothes.getClothesInfo("hat", c.index);
        EXPECT_EQ(item ? item->get_id() : 0, c.id) << "index " << c.index;
    }

    // Only the free items whose level is reached are open. 70201 has its level but costs 150
    // coins, so it is locked along with 70102 and 10102.
    EXPECT_EQ(idsOf(clothes.getUnlockedClothes()), (std::vector<int>{10101, 70101}));
    EXPECT_EQ(clothes.getLockedClothes().size(), 3u);
    int counted = achievementCount(AchievementManager::kClothesUnlocked);
    clothes.unlockClothes(70102);
    clothes.unlockClothes(70102);
    clothes.unlockClothes(70101);  // free items count as well
    clothes.unlockClothes(99999);
    // The tally and the number of open items are different things that both come to three here.
    // The four calls add 3 to the tally, while the open items are 10101, 70101 and 70102.
    EXPECT_EQ(achievementCount(AchievementManager::kClothesUnlocked), counted + 3);
    EXPECT_EQ(clothes.getUnlockedClothesNum(), 3);

    ClothesInfoManager restarted;
    EXPECT_TRUE(restarted.getClothesInfo(70102)->isUnlock());
}

// No table is written, so each manager starts empty. Lookups give null, zero or an empty list, and
// unlocking an id in an empty catalogue must simply do nothing.
TEST_F(CatalogueManagersTest, MissingTablesGiveEmptyCatalogues) {
    CatInfoManager cats;
    CourtyardInfoManager courtyard;
    ClothesInfoManager clothes;
    EXPECT_EQ(cats.getCurrentCatInfo(), nullptr);
    EXPECT_EQ(cats.getUnlockedCatNum(), 0);
    EXPECT_FALSE(courtyard.isCollectionRewardAvailable());
    EXPECT_TRUE(clothes.getAllClothesInfo().empty());
    clothes.unlockClothes(70101);
    EXPECT_TRUE(eng::logContains("configs/cat_data.csv"));
    EXPECT_TRUE(eng::logContains("configs/courtyardConfig.csv"));
}

}  // namespace
