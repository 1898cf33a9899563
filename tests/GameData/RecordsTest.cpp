/*
 * Checks how single table rows become records, and how unlock flags are decided and kept. The
 * first two tests call the cell parsers directly. The others write small tables into the file
 * overlay, parse them and hand a row to a record's initFromCSV, so columns are found by their
 * header names. The unlock tests also go through the store, where a flag outlives the record that
 * set it.
 */
#include <climits>

#include "BroloFramework/Utils/CSVParse.h"
#include "GameData/AchievementInfo.h"
#include "GameData/CatInfo.h"
#include "GameData/ClothesInfo.h"
#include "GameData/CookingFoodInfo.h"
#include "GameData/DecorateInfo.h"
#include "GameData/FoodInfo.h"
#include "GameData/LevelConfigInfo.h"
#include "GameData/SicknessInfo.h"
#include "GameData/StateInfo.h"
#include "GameData/TaskInfo.h"
#include "GameDataFixture.h"

namespace {

using Texts = std::vector<std::string>;

TEST(InfoBaseSplit, CutsListCellsLikeTheTableReader) {
    struct Case {
        const char* cell;
        Texts elements;
    };
    // Elements are one more than the separating commas, except that an empty cell gives none: "a,"
    // has two elements, "" has zero. Quotes group only at the start of an element, so in "x,y",z
    // the first comma belongs to the text.
    const Case kCases[] = {
        {"", {}},
        {",", {"", ""}},
        {"a,", {"a", ""}},
        {"a,,b", {"a", "", "b"}},
        {"\"x,y\",z", {"x,y", "z"}},
        // The one character after a closing quote is always skipped.
        {"\"ab\"c,e", {"ab", "", "e"}},
        // A doubled quote is no escape; a later quote stays in a plain element.
        {"\"a\"\"b\",c", {"a", "b\"", "c"}},
        // An unclosed quote gives an empty element, then the rest as plain elements.
        {"\"abc,d", {"", "abc", "d"}},
        {"1, 2", {"1", " 2"}},
    };
    for (const auto& c : kCases) {
        Texts out;
        InfoBase::split(out, c.cell);
        EXPECT_EQ(out, c.elements) << "cell [" << c.cell << "]";
    }
    // split appends to what the list already holds, so a caller that reuses a list must clear it
    // first.
    Texts out{"kept"};
    InfoBase::split(out, "x");
    EXPECT_EQ(out, (Texts{"kept", "x"}));
    // Leading blanks are skipped, text that does not start with a number gives 0, and a number too
    // large for an int stops at INT_MAX.
    EXPECT_EQ(InfoBase::parseInt(" 2"), 2);
    EXPECT_EQ(InfoBase::parseInt("x1"), 0);
    EXPECT_EQ(InfoBase::parseInt("99999999999"), INT_MAX);
}

TEST(StateInfoCells, NeedChangesNeedTwoElements) {
    struct Case {
        const char* cell;
        StateVec2 change;
    };
    // Fewer than two elements give {0, 0} and a third is ignored. The last cell still carries its
    // quotes, which makes "-1,600" a single element and so no change. In a table the reader has
    // already taken the quotes off, and the same text gives {-1, 600}.
    const Case kCases[] = {
        {"-3,60", {-3, 60}}, {"5", {0, 0}}, {"", {0, 0}}, {"1,2,3", {1, 2}}, {"\"-1,600\"", {0, 0}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(StateInfo::parseToStateVec2(c.cell), c.change) << "cell [" << c.cell << "]";
    }
}

class RecordsTest : public GameDataTest {
protected:
    // Row 0 is the header, so the first data row of such a table is row 1. The overlay file must
    // be in place before the parser opens the path.
    broloFramework::CSVParse* load(const std::string& path, const std::vector<std::string>& lines) {
        table(path, lines);
        return broloFramework::CSVParse::create(path.c_str(), false);
    }
};

TEST_F(RecordsTest, ItemRowsReadTheirColumns) {
    auto* decorations = load("configs/d.csv", {
        "id,name,cost_coin,cost_diamond,exp,unlock_level,type",
        "30101,999001,0,0,0.05,1,sofa",
        "30102,999001,10,-10,0,2,sofa",
        "30103,999001,300,0,0.5,3,lamp",
    });
    DecorateInfo freeSofa, balancedSofa, lamp;
    ASSERT_TRUE(freeSofa.initFromCSV(decorations, 1));
    balancedSofa.initFromCSV(decorations, 2);
    lamp.initFromCSV(decorations, 3);
    EXPECT_EQ(freeSofa.get_id(), 30101);
    EXPECT_FLOAT_EQ(freeSofa.get_exp(), 0.05f);
    EXPECT_EQ(freeSofa.get_type(), "sofa");
    EXPECT_TRUE(freeSofa.get_isFree());
    // The two prices are judged together: 10 coins and -10 diamonds cancel to 0, so the row counts
    // as free. The lamp's 300 coins do not.
    EXPECT_TRUE(balancedSofa.get_isFree());
    EXPECT_FALSE(lamp.get_isFree());
    EXPECT_FLOAT_EQ(lamp.get_exp(), 0.5f);

    // The same lamp row read as clothes: its exp of 0.5 becomes 0, while the decoration above
    // keeps the fraction.
    ClothesInfo hat;
    hat.initFromCSV(decorations, 3);
    EXPECT_EQ(hat.get_exp(), 0);  // whole numbers only

    auto* foods = load("configs/f.csv", {
        "id,name,cost_coin,video_ads,hunger,unlock_store_id",
        "20101,1,20,1,15,20100",
    });
    FoodInfo food;
    food.initFromCSV(foods, 1);
    EXPECT_EQ(food.get_hunger(), 15);
    EXPECT_EQ(food.get_shopid(), 20100);
    EXPECT_TRUE(food.get_video_ads());
    EXPECT_FALSE(food.get_is_cooking_food());  // no "cooking" column

    // The quotes keep the commas of the material list inside one cell. The second recipe's empty
    // cell must give an empty list, not a list with a 0 in it.
    auto* recipes = load("configs/r.csv", {"food_id,food_material", "20501,\"20102,20108,20301\"", "20502,"});
    CookingFoodInfo dish, plain;
    dish.initFromCSV(recipes, 1);
    plain.initFromCSV(recipes, 2);
    EXPECT_EQ(dish.get_food_materials(), (std::vector<int>{20102, 20108, 20301}));
    EXPECT_TRUE(plain.get_food_materials().empty());

    CatInfo cat;
    cat.initFromCSV(load("configs/c.csv", {"id,name,unlock_level", "10101,999999,0"}), 1);
    EXPECT_EQ(cat.get_id(), 10101);
    EXPECT_EQ(cat.get_name(), "");  // a string id the table lacks
}

TEST_F(RecordsTest, CareAndProgressionRowsReadTheirColumns) {
    auto* sickness = load("configs/s.csv", {
        "name,stepType,resource,responseBone",
        "cold,\"drag,click,drag\",\"a.png,b.png,c.png\",\"mouth,face,mouth\"",
    });
    SicknessInfo cold;
    cold.initFromCSV(sickness, 1);
    EXPECT_EQ(cold.get_name(), "cold");
    // The three lists run in parallel: element 1 of each belongs to the "click" step, with b.png
    // and "face".
    EXPECT_EQ(cold.get_stepType(), (Texts{"drag", "click", "drag"}));
    EXPECT_EQ(cold.get_resource()[2], "c.png");
    EXPECT_EQ(cold.get_responseBone()[1], "face");

    auto* states = load("configs/st.csv", {"behavior,mood,hunger,cleaness,sleepiness", "Idle,\"-1,600\",\"-2,480\",,5"});
    StateInfo idle;
    idle.initFromCSV(states, 1);
    EXPECT_EQ(idle.getStateName(), "Idle");
    EXPECT_EQ(idle.getMood(), StateVec2(-1, 600));
    EXPECT_EQ(idle.getHunger(), StateVec2(-2, 480));
    // An empty cell and the lone 5 both lack the second element and leave no change.
    EXPECT_EQ(idle.getCleaness(), StateVec2());
    EXPECT_EQ(idle.getSleepiness(), StateVec2());
    // This table has no id column, so the id stays 0.
    EXPECT_EQ(idle.getId(), 0);

    auto* levels = load("configs/l.csv", {"level,exp,get_coin,get_diamond,unlock_item", "2,60,140,5,\"30102,70102\"", "3,100,160,5,"});
    LevelConfigInfo two, three;
    two.initFromCSV(levels, 1);
    three.initFromCSV(levels, 2);
    EXPECT_EQ(two.getCoin(), 140);
    EXPECT_EQ(two.getDiamond(), 5);
    EXPECT_EQ(two.getUnlockItems(), (Texts{"30102", "70102"}));
    // Level 3 ends in an empty cell, which means that it unlocks nothing.
    EXPECT_TRUE(three.getUnlockItems().empty());

    AchievementInfo achievement;
    achievement.initFromCSV(load("configs/a.csv", {"id,name,des,coin,diamond,condition,conditiondes", "110302,1,2,100,10,200,200"}), 1);
    // An achievement id is the achievement times 100 plus its level: 110302 is level 2 of 1103.
    EXPECT_EQ(achievement.get_id(), 1103 * 100 + 2);
    EXPECT_EQ(achievement.get_condition(), 200);

    auto* tasks = load("configs/t.csv", {"id,description,name,operatecount,rewardcount", "90101,6001,eat,3,50"});
    // Progress set before the read must be gone after it, on a repeated read of the same row too.
    // initFromCSV therefore starts a task afresh, and saved progress has to be put back
    // afterwards.
    for (int read = 0; read < 2; ++read) {
        TaskInfo task;
        task.set_currentOperateCount(7);
        task.set_isFinished(true);
        task.initFromCSV(tasks, 1);
        EXPECT_EQ(task.get_name(), "eat");
        EXPECT_EQ(task.get_operatecount(), 3);
        EXPECT_EQ(task.get_currentOperateCount(), 0);
        EXPECT_FALSE(task.get_isFinished());
    }
}

TEST_F(RecordsTest, NullTableLeavesTheRecordUntouched) {
    TaskInfo task;
    // A value set beforehand shows that a failed read writes nothing, rather than resetting the
    // record to its defaults.
    task.set_id(5);
    EXPECT_FALSE(task.initFromCSV(nullptr, 1));
    EXPECT_EQ(task.get_id(), 5);
    StateInfo state;
    EXPECT_FALSE(state.initFromCSV(nullptr, 1));
    DecorateInfo decoration;
    EXPECT_FALSE(decoration.initFromCSV(nullptr, 1));
    EXPECT_EQ(decoration.get_id(), 0);
}

// The flag's key is the prefix plus the id alone, with no record type in it. Two catalogues using
// the same id would therefore unlock each other's items.
TEST_F(RecordsTest, UnlockFlagsShareOneIdSpaceAndPersist) {
    auto* items = load("configs/i.csv", {
        "id,name,cost_coin,cost_diamond,type",
        "30101,1,0,0,sofa",
        "30102,1,100,0,sofa",
    });
    DecorateInfo freeSofa, sofa;
    ClothesInfo sameIdClothes;
    freeSofa.initFromCSV(items, 1);
    sofa.initFromCSV(items, 2);
    sameIdClothes.initFromCSV(items, 2);
    // The free sofa is unlocked without any flag in the store; the priced one needs its flag.
    EXPECT_TRUE(freeSofa.isUnlock());
    EXPECT_FALSE(sofa.isUnlock());
    EXPECT_FALSE(sameIdClothes.isUnlock());

    size_t flushes = store()->flushCount();
    sofa.unlock();
    sofa.unlock();
    // unlock flushes on every call, also when the flag is already set.
    EXPECT_EQ(store()->flushCount(), flushes + 2);
    // The clothes record was read before the sofa was unlocked and still sees the change, so the
    // flag is looked up on asking and not kept from initFromCSV.
    EXPECT_TRUE(sameIdClothes.isUnlock());
    // A free item's unlock writes its flag as well, though isUnlock was true without it.
    freeSofa.unlock();
    EXPECT_TRUE(store()->getBoolForKey("KEY_UNLOCKED_PREFIX_30101"));

    eng::UserDefault::resetForTests();
    EXPECT_TRUE(store()->getBoolForKey("KEY_UNLOCKED_PREFIX_30102"));
}

TEST_F(RecordsTest, CatLooksUnlockByPriceLevelOrFlag) {
    auto* cats = load("configs/c.csv", {
        "id,unlock_level,cost_coin,cost_diamond",
        "10101,0,0,0",
        "10102,5,800,0",
        "10103,0,1500,0",
        "10104,5,0,0",
    });
    struct Case {
        int row, catLevel;
        bool flag, unlocked;
    };
    // A cat with an unlock level opens when that level is reached; a price only adds a second way,
    // through the flag. Row 2 is locked at level 4, open at 5, and open at 4 once bought. Without
    // a level, a cat is open if it is free and otherwise waits for its flag.
    const Case kCases[] = {
        {1, 1, false, true},   // free, no level
        {2, 4, false, false},  // priced, level not reached
        {2, 5, false, true},   // the level unlocks it whatever its price
        {2, 4, true, true},    // bought
        {3, 99, false, false}, // priced without level: only its flag
        {4, 4, false, false},  // free but asks for a level
        {4, 5, false, true},
    };
    for (const auto& c : kCases) {
        // The flag stays in the store after the cat is gone, so the bought case would open later
        // ones. Row 2 is the only row that sets a flag, so deleting this one key is enough.
        store()->deleteValueForKey("KEY_UNLOCKED_PREFIX_10102");
        CatInfo cat;
        cat.initFromCSV(cats, c.row);
        if (c.flag) cat.unlock();
        // The fixture's level source reads this member when it is asked, so it takes effect for
        // the isUnlock call below.
        level = c.catLevel;
        EXPECT_EQ(cat.isUnlock(), c.unlocked) << "row " << c.row << " at level " << c.catLevel;
    }
}

}  // namespace
