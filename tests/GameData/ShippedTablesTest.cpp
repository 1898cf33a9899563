/*
 * Reads the real asset tables and checks that they agree with one another and with the id rules
 * the code builds on. The first test loads the catalogue managers and follows references between
 * them: shops to foods, recipes to materials, rooms to furniture, levels to the items they unlock.
 * The other two open tables row by row, to match display texts against the string table and to
 * check states, sicknesses, tasks and achievements. Most checks name the offending id or row, so a
 * failure points at the data to look at.
 */
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "BroloFramework/Utils/CSVParse.h"
#include "GameData/CatInfoManager.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/CourtyardInfoManager.h"
#include "GameData/DecorateDataManager.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/InfoBase.h"
#include "GameDataFixture.h"

namespace {

// The tables the phone ships, read through the same managers.
class ShippedTablesTest : public GameDataTest {
protected:
    // The base setup points the asset root at an empty test folder, so the real folder has to be
    // set after it.
    void SetUp() override {
        GameDataTest::SetUp();
        files()->setAssetRoot(CATGAME_ASSETS_DIR);
    }
    // A table with nothing but its header is reported, since the row loops would otherwise pass
    // without checking a thing. The returned RefPtr keeps the reader alive while the test walks
    // its rows.
    eng::RefPtr<broloFramework::CSVParse> open(const char* path) {
        eng::RefPtr<broloFramework::CSVParse> reader = broloFramework::CSVParse::create(path, false);
        EXPECT_TRUE(reader && reader->getRows() > 1) << path;
        return reader;
    }
    std::string cell(broloFramework::CSVParse* t, int row, const char* column) {
        return InfoBase::readText(t, row, column);
    }
};

TEST_F(ShippedTablesTest, CataloguesFollowTheIdConventions) {
    CatInfoManager cats;
    // Stops the test here, because the next lines use the pointer.
    ASSERT_NE(cats.getCurrentCatInfo(), nullptr);
    EXPECT_EQ(cats.getCurrentCatInfo()->get_id(), 10101);
    EXPECT_TRUE(cats.getCurrentCatInfo()->isUnlock());

    FoodInfoManager foods;
    ASSERT_GT(foods.getFoodShopCount(), 0);
    // Shop pages count from 1 and their ids go up in hundreds: page 1 is 20100, page 2 is 20200.
    for (int page = 1; page <= foods.getFoodShopCount(); ++page) {
        EXPECT_FALSE(foods.getFoodsByShopID(20000 + 100 * page).empty()) << "shop page " << page;
    }
    // Checked by itself, so that this shop must have foods even if the page count above ends
    // before it.
    EXPECT_FALSE(foods.getFoodsByShopID(20400).empty());
    for (FoodInfo* dish : foods.getAllCookingFoodInfo()) {
        // A dish needs at least one material, and a material that is not in the food catalogue
        // could never be found by its id.
        auto materials = foods.getCookingFoodMaterials(dish->get_id());
        EXPECT_FALSE(materials.empty()) << dish->get_id();
        for (int material : materials) EXPECT_NE(foods.getFoodInfo(material), nullptr) << material;
    }

    DecorateDataManager decorations;
    for (auto room : {broloFramework::SceneType_LivingRoom, broloFramework::SceneType_BedRoom,
                      broloFramework::SceneType_DiningRoom, broloFramework::SceneType_BathRoom}) {
        auto types = decorations.getDecorateData(room);
        EXPECT_FALSE(types.empty()) << room;
        for (const auto& type : types) {
            for (DecorateInfo* item : type.second) {
                // The way back from id to room must agree with the table the item was listed in.
                EXPECT_EQ(decorations.sceneTypeFromComponentID(item->get_id()), room) << item->get_id();
            }
            // Every slot of a room starts furnished with a free item of that room.
            long chosen = decorations.getDefaultDecorateData(room, type.first);
            // The default is only an id, so it is looked up again to prove that the item exists,
            // is free and belongs to this very slot.
            DecorateInfo* item = decorations.getDecorateInfo(chosen);
            ASSERT_NE(item, nullptr) << room << " " << type.first;
            EXPECT_TRUE(item->get_isFree());
            EXPECT_EQ(item->get_type(), type.first);
        }
    }

    ClothesInfoManager clothes;
    EXPECT_FALSE(clothes.getAllClothesInfo().empty());
    // One skin for each cat: a cat added to its table needs a skin in the clothes table too.
    EXPECT_EQ(clothes.getClothes("skin").size(), cats.getAllCatInfo().size());
    // Clothes are worn in the accessory slots named after their part: 1PPNN, numbered from 01 in each part.
    const std::pair<const char*, int> kParts[] = {{"headwear", 102}, {"coat", 103}, {"taillace", 104}};
    // Adds up the items of the three parts. The sum must equal the whole clothes list, so an item
    // whose part is not listed above makes the numbers differ.
    size_t worn = 0;
    for (const auto& part : kParts) {
        std::vector<ClothesInfo*> items = clothes.getClothes(part.first);
        EXPECT_FALSE(items.empty()) << part.first;
        // For headwear the first id is 102 * 100 + 1 + 0 = 10201 and the next 10202. A gap or a
        // changed order within a part fails here.
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->get_id(), part.second * 100 + 1 + static_cast<int>(i));
        worn += items.size();
    }
    EXPECT_EQ(worn, clothes.getAllClothesInfo().size()) << "a part without slots";
    CourtyardInfoManager courtyard;
    for (CourtyardInfo* plant : courtyard.getCourtyardInfos()) {
        // What a plant yields has to be a known food.
        EXPECT_NE(foods.getFoodInfo(plant->get_get_food_id()), nullptr) << plant->get_id();
        EXPECT_GT(plant->get_interval_time(), 0);
        // 801xx, standing inside the yard's walkable part: above the fences, right of the house.
        EXPECT_EQ(plant->get_id() / 100, 801) << plant->get_id();
        EXPECT_GE(plant->get_positionx(), 484) << plant->get_id();
        EXPECT_LE(plant->get_positionx(), 2304) << plant->get_id();
        EXPECT_GT(plant->get_positiony(), 540) << plant->get_id();
        EXPECT_LT(plant->get_positiony(), 2100) << plant->get_id();
    }

    auto levels = open("configs/levelConfig.csv");
    for (int row = 1; row < levels->getRows(); ++row) {
        // The row number is the level, starting at 1. A missing, doubled or misplaced level shifts
        // the rows and fails from there on.
        EXPECT_EQ(InfoBase::readInt(levels.get(), row, "level"), row);
        // An unlocked item may come from either catalogue, but it has to be in one of them.
        for (int itemId : InfoBase::readIntList(levels.get(), row, "unlock_item")) {
            EXPECT_TRUE(clothes.getClothesInfo(itemId) || decorations.getDecorateInfo(itemId)) << itemId;
        }
    }
}

TEST_F(ShippedTablesTest, EveryDisplayTextIsInTheStringTable) {
    auto strings = open("configs/strings.csv");
    std::set<int> ids;
    // Collected once as a set, as the loops below look up an id for each text cell.
    for (int row = 1; row < strings->getRows(); ++row) ids.insert(InfoBase::readInt(strings.get(), row, "id"));
    struct Localised {
        const char* table;
        std::vector<const char*> columns;
    };
    // The listed columns hold string ids, not text. A new table or column with display text has to
    // be added here to be covered.
    const Localised kTables[] = {
        {"configs/cat_data.csv", {"name", "description"}}, {"configs/food.csv", {"name"}},
        {"configs/clothes.csv", {"name"}},                 {"configs/decorate_livingroom.csv", {"name"}},
        {"configs/decorate_bedroom.csv", {"name"}},        {"configs/decorate_diningroom.csv", {"name"}},
        {"configs/decorate_bathroom.csv", {"name"}},       {"configs/taskConfig.csv", {"description"}},
        {"configs/achievementConfig.csv", {"name", "des"}},
    };
    for (const auto& t : kTables) {
        auto rows = open(t.table);
        for (int row = 1; row < rows->getRows(); ++row) {
            for (const char* column : t.columns) {
                EXPECT_TRUE(ids.count(InfoBase::readInt(rows.get(), row, column))) << t.table << " row " << row;
            }
        }
    }
}

TEST_F(ShippedTablesTest, CareAndProgressionTablesHoldWhatTheCatNeeds) {
    auto states = open("configs/state.csv");
    std::set<std::string> behaviours;
    for (int row = 1; row < states->getRows(); ++row) behaviours.insert(cell(states.get(), row, "behavior"));
    // Only presence is asked for: the table may hold further behaviours without failing.
    for (const char* state : {"Idle", "Sleep", "Eat", "Courtyard", "PlayGame", "Clean", "Fondle", "Decorate"}) {
        EXPECT_TRUE(behaviours.count(state)) << state;
    }

    auto sickness = open("configs/sickness.csv");
    std::set<std::string> names, branches;
    // The cure's tools aim at slots of the cat's skeleton.
    std::ifstream skeletonFile(std::string(CATGAME_ASSETS_DIR) + "/animations/cat/skeleton.json");
    // With exceptions turned off, a missing or broken file gives a discarded value. That is no
    // object, so the loop below is skipped and the empty slot set is reported as a failure. The
    // contains check is needed because a const object must not be indexed with a key it lacks.
    const nlohmann::json skeleton = nlohmann::json::parse(skeletonFile, nullptr, false);
    std::set<std::string> slots;
    if (skeleton.is_object() && skeleton.contains("slots"))
        for (const auto& slot : skeleton["slots"]) slots.insert(slot.value("name", ""));
    EXPECT_FALSE(slots.empty());
    for (int row = 1; row < sickness->getRows(); ++row) {
        names.insert(cell(sickness.get(), row, "name"));
        // Type, resource and bone lists are read side by side, one element per step. A list of
        // another length would leave a step without its picture or its target.
        size_t steps = InfoBase::readTextList(sickness.get(), row, "stepType").size();
        EXPECT_GT(steps, 0u);
        EXPECT_EQ(InfoBase::readTextList(sickness.get(), row, "resource").size(), steps);
        const std::vector<std::string> bones = InfoBase::readTextList(sickness.get(), row, "responseBone");
        EXPECT_EQ(bones.size(), steps);
        for (const std::string& bone : bones) EXPECT_TRUE(slots.count(bone)) << cell(sickness.get(), row, "name") << ": " << bone;
        const std::string name = cell(sickness.get(), row, "name");
        const std::vector<std::string> kinds = InfoBase::readTextList(sickness.get(), row, "stepType");
        // Bounded by both lists, since a length mismatch reported above does not stop the test.
        // Only "animationtool" is split by sickness: for "unhappy" it is recorded as
        // "animationtool unhappy", for any other name as "animationtool other".
        for (size_t i = 0; i < kinds.size() && i < bones.size(); ++i) {
            // The feather plays for the unhappy cat alone; every other sickness gets the eye drops.
            branches.insert(kinds[i] == "animationtool" ? kinds[i] + (name == "unhappy" ? " unhappy" : " other") : kinds[i]);
            // A shown slot is the step's own dressing, not the bib that every shown slot brings along.
            if (kinds[i] == "showSlot") {
                EXPECT_NE(bones[i], "necklace_1") << name;
            }
        }
    }
    // An exact comparison: a sickness added to the table fails here just like one that went
    // missing.
    EXPECT_EQ(names, (std::set<std::string>{"cold", "tetter", "unhappy", "stomachtrouble", "eyeinflammation"}));
    // Likewise exact, so the table must use all six kinds of step and no other.
    EXPECT_EQ(branches, (std::set<std::string>{"click", "drag", "showSlot", "smeartool", "animationtool unhappy",
                                               "animationtool other"}));

    auto tasks = open("configs/taskConfig.csv");
    std::set<int> groups;
    // The last two digits number the task within its group: 90101 / 100 = 901.
    for (int row = 1; row < tasks->getRows(); ++row) groups.insert(InfoBase::readInt(tasks.get(), row, "id") / 100);
    EXPECT_EQ(groups, (std::set<int>{901, 902, 903}));

    auto achievements = open("configs/achievementConfig.csv");
    int previousId = 0;
    int previousCondition = 0;
    for (int row = 1; row < achievements->getRows(); ++row) {
        int id = InfoBase::readInt(achievements.get(), row, "id");
        int condition = InfoBase::readInt(achievements.get(), row, "condition");
        // Level 1 opens a new achievement, so its condition is not compared with the row before.
        // Any later level must directly follow its predecessor: 110302 is accepted only after
        // 110301, and with a higher condition. As previousId starts at 0, the table's first row
        // has to be a level 1.
        if (id % 100 == 1) {
            EXPECT_GE(id / 100, 1101);
        } else {
            EXPECT_EQ(id, previousId + 1) << "levels without gaps";
            EXPECT_GT(condition, previousCondition) << id;
        }
        previousId = id;
        previousCondition = condition;
    }
}

}  // namespace
