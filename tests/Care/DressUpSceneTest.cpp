// Dressing up and choosing the look: where browsing starts and wraps, the details panel, buying by
// currency and its refusals, wearing and taking off, and the once-per-look switch of the skins.
#include <gtest/gtest.h>

#include "CareFixture.h"
#include "Care/DressUpScene.h"
#include "Care/SkinChooseScene.h"
#include "DressUp/DressDataManager.h"
#include "GameData/CatInfoManager.h"
#include "GameData/ClothesInfo.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/TaskInfo.h"
#include "Common/ExchangePopup.h"
#include "Progression/TaskManager.h"
#include "Role/RoleAttributeManager.h"
#include "support/StoppedProcess.h"
#include "eng/FileUtils.h"
#include "eng/Sprite.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Text.h"

namespace {

// Coats: a coin item, a diamond item, a free one, one for level 8; a single headwear.
const char* const kClothesTable =
    "id,name,cost_coin,cost_diamond,exp,unlock_level,type\r\n"
    "10201,1,50,0,1,1,headwear\r\n"
    "10301,2,300,0,1,1,coat\r\n"
    "10302,3,0,12,2,1,coat\r\n"
    "10303,4,0,0,0,1,coat\r\n"
    "10304,5,100,0,1,8,coat\r\n";

// At the stored level 3 the looks cover three cases: 10101 is free, 10102 is held back by level 5,
// and 10103 has no level limit and costs 50 diamonds. The last column is a fraction, 0.15 being
// shown as 15%.
const char* const kCatTable =
    "id,name,description,unlock_level,cost_coin,cost_diamond,exp\r\n"
    "10101,1,1,0,0,0,0\r\n"
    "10102,2,2,5,800,0,0.15\r\n"
    "10103,3,3,0,0,50,0.08\r\n";

// dressTask() reads the counter of this row by its id, so the two have to agree.
const char* const kTaskTable =
    "id,description,name,operatecount,rewardcount\r\n"
    "90105,1,dress,10,10\r\n";

// Pushes a dressing or skin scene on the stage, works it through taps and compares widgets, purse,
// worn items and the dress task's counter with the small tables above.
class DressTest : public caretest::CareTest {
protected:
    void addTables() override {
        testenv::addTable("configs/clothes.csv", kClothesTable);
        testenv::addTable("configs/cat_data.csv", kCatTable);
        testenv::addTable("configs/taskConfig.csv", kTaskTable);
        // These two writes are not flushed themselves; the flush inside setStored below saves them
        // too, so they stay before it.
        eng::UserDefault::getInstance()->setIntegerForKey("kCurrentTaskGroup", 901);
        eng::UserDefault::getInstance()->setStringForKey("kLatestRandomTaskTime", std::to_string(testsupport::kStartSeconds));
        // Level 3 opens the coats that need level 1 and keeps 10304, which needs 8, and the look
        // that needs 5 locked.
        setStored("KEY_CURRENT_LEVEL", 3);
    }
    template <class T>
    T* push() {
        eng::Scene* pushed = T::createScene();
        // The ASSERT macros need a void function, so this one records the failure and returns
        // null; callers assert on the result.
        EXPECT_TRUE(pushed);
        if (!pushed) return nullptr;
        // The earlier scene stays underneath, so a test that pushes in a loop pops at the end of
        // each round.
        eng::Director::getInstance()->pushScene(pushed);
        tick();
        auto found = onStage<T>();
        return found.empty() ? nullptr : found.front();
    }
    static std::string text(const char* name) {
        auto* label = find<eng::ui::Text*>(name);
        return label ? label->getString() : "?";
    }
    static std::string lockText() {
        // Searched below class_lock, so a label called "number" elsewhere in the scene is not
        // taken.
        auto* label = broloFramework::findViewByName<eng::ui::Text*>(find<eng::Node*>("class_lock"), "number");
        return label ? label->getString() : "?";
    }
    // The name has to belong to a widget on the stage, as the result of the search is used
    // directly.
    static bool shown(const char* name) { return find<eng::Node*>(name)->isVisible(); }
    static int dressTask() { return TaskManager::getInstance()->getTaskByTaskID(90105)->get_currentOperateCount(); }
    static float exp() { return RoleAttributeManager::getInstance()->getCurrentExp(); }
    // 0 means that nothing is worn on this part.
    static long worn(const char* part) { return DressDataManager::getInstance()->getUserLatestDressData(part); }
    // 0 stands for no item on display, which is the state before a part is chosen.
    static int shownId(DressUpScene* dress) {
        ClothesInfo* item = dress->getCurrentDisplayClothesInfo();
        return item ? item->get_id() : 0;
    }
    static void unlock(int id) { ClothesInfoManager::getInstance()->getClothesInfo(id)->unlock(); }
};

TEST_F(DressTest, BrowsingStartsAtTheWornItemAndWrapsAround) {
    struct Case {
        const char* name;
        long worn;
        std::vector<const char*> taps;
        std::vector<int> shownIds;
    };
    // The coats are 10301 to 10304. Worn 10304 is shown first and "next" wraps to 10301; with
    // nothing worn, "previous" wraps from 10301 to 10304, and tapping the tab again starts over.
    // 10399 is in no row, so browsing falls back to the first coat.
    const Case cases[] = {
        {"worn fourth", 10304, {"btn_coat", "btn_next"}, {10304, 10301}},
        {"not worn", 0, {"btn_coat", "btn_previous", "btn_coat"}, {10301, 10304, 10301}},
        {"worn id past the list", 10399, {"btn_coat"}, {10301}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved before the scene is pushed and the tab tapped, since the worn item decides where
        // browsing starts.
        DressDataManager::getInstance()->saveUserLatestDressData("coat", c.worn);
        DressUpScene* dress = push<DressUpScene>();
        ASSERT_TRUE(dress);
        for (size_t i = 0; i < c.taps.size(); ++i) {
            ASSERT_TRUE(tap(c.taps[i]));
            EXPECT_EQ(shownId(dress), c.shownIds[i]) << "after " << c.taps[i];
        }
        // Holds for the second row too, where the selected tab is tapped again: that must not
        // clear it.
        EXPECT_TRUE(find<eng::ui::CheckBox*>("btn_coat")->isSelected());
        eng::Director::getInstance()->popScene();
        tick();
    }
}

TEST_F(DressTest, ChoosingAnotherTabLeavesOnlyItSelected) {
    push<DressUpScene>();
    tap("btn_coat");
    tap("btn_headwear");
    EXPECT_FALSE(find<eng::ui::CheckBox*>("btn_coat")->isSelected());
    EXPECT_TRUE(find<eng::ui::CheckBox*>("btn_headwear")->isSelected());
}

TEST_F(DressTest, DetailsShowPriceCurrencyBonusAndLevelLock) {
    DressUpScene* dress = push<DressUpScene>();
    ASSERT_TRUE(dress);
    // The details stay hidden until a part is chosen.
    EXPECT_FALSE(shown("details_bg"));
    tap("btn_coat");
    tap("btn_next");  // 10302: 12 diamonds, exp 2
    EXPECT_TRUE(shown("details_bg"));
    EXPECT_EQ(text("price"), "12");
    EXPECT_EQ(find<eng::Sprite*>("coin_icon")->getResourceName(), "ui_public/public/currency/diamond/diamond_icon.png");
    // An exp value of 2 is shown as a percentage, 200%.
    EXPECT_EQ(text("rate_number"), "200%");
    EXPECT_TRUE(shown("btn_buy"));
    EXPECT_FALSE(shown("switch"));
    EXPECT_FALSE(shown("class_lock"));
    tap("btn_next");  // 10303: free, so unlocked, no bonus
    EXPECT_FALSE(shown("btn_buy"));
    EXPECT_TRUE(shown("switch"));
    EXPECT_FALSE(shown("rate_bg"));
    // The level lock hides both the buy button and the switch, although this coat has a price.
    tap("btn_next");  // 10304: needs level 8
    EXPECT_TRUE(shown("class_lock"));
    EXPECT_EQ(lockText(), "8级解锁");
    EXPECT_FALSE(shown("btn_buy"));
    EXPECT_FALSE(shown("switch"));
}

TEST_F(DressTest, BuyingPaysInTheItemsCurrencyThenWearsAndCounts) {
    struct Case {
        const char* name;
        int nexts;  // from the first coat
        int coins, diamonds;
        bool bought;
        int coinsAfter, diamondsAfter;
        bool exchangeOffered;
    };
    // For each coat the short row comes before the paying one: a bought coat stays unlocked in the
    // rows after it and has no buy button. The short rows lack 50 coins and 1 diamond, the paying
    // ones hold the exact price.
    const Case cases[] = {
        {"coins short", 0, 250, 5, false, 250, 5, true},
        {"coins enough", 0, 300, 0, true, 0, 0, false},
        {"diamonds short", 1, 100, 11, false, 100, 11, false},
        {"diamonds enough", 1, 0, 12, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPurse(c.coins, c.diamonds);
        // With nothing worn, the tab opens on the first coat, so nexts counts from a known place.
        DressDataManager::getInstance()->saveUserLatestDressData("coat", 0);
        DressUpScene* dress = push<DressUpScene>();
        ASSERT_TRUE(dress);
        tap("btn_coat");
        for (int i = 0; i < c.nexts; ++i) tap("btn_next");
        const int id = shownId(dress);
        // Experience and task counter carry over from row to row, so their change is compared, not
        // their value.
        const float expBefore = exp();
        const int taskBefore = dressTask();
        ASSERT_TRUE(tap("btn_buy"));
        EXPECT_EQ(ClothesInfoManager::getInstance()->getClothesInfo(id)->isUnlock(), c.bought);
        EXPECT_EQ(worn("coat"), c.bought ? id : 0);
        EXPECT_EQ(purse()->getGoldValue(), c.coinsAfter);
        EXPECT_EQ(purse()->getDiamondValue(), c.diamondsAfter);
        // One point, raised by the bonuses worn.
        if (c.bought) EXPECT_GE(exp() - expBefore, 1);
        else EXPECT_FLOAT_EQ(exp(), expBefore);
        EXPECT_EQ(dressTask() - taskBefore, c.bought ? 1 : 0);
        // A lack of coins offers the exchange; a lack of diamonds does not.
        EXPECT_EQ(onStage<ExchangePopup>().size(), c.exchangeOffered ? 1u : 0u);
        if (c.bought) {
            EXPECT_FALSE(shown("btn_buy"));
            EXPECT_TRUE(find<eng::ui::CheckBox*>("switch")->isSelected());
        }
        // A popup left on the stage would be counted in the next row.
        for (auto* popup : onStage<ExchangePopup>()) popup->removeFromParent();
        eng::Director::getInstance()->popScene();
        tick();
    }
}

// The coat bought for 300 coins, killed after each durable step of the purchase and what follows it: the
// restart has it paid, unlocked and worn, or none of these.
TEST_F(DressTest, ACoatPurchaseKilledAfterAnyDurableStepIsWholeOrNotMade) {
    bool finished = false;
    // n is the number of durable steps the purchase may make before it is stopped. The loop ends
    // with the first run that gets through; if 12 steps are not enough, the check after the loop
    // fails.
    for (size_t n = 1; n <= 12 && !finished; ++n) {
        SCOPED_TRACE("killed after step " + std::to_string(n));
        // Each round starts from an empty store, so the tables, the level and the purse have to be
        // set again.
        testenv::freshStore();
        addTables();
        setPurse(300, 0);
        DressUpScene* dress = push<DressUpScene>();
        ASSERT_TRUE(dress);
        tap("btn_coat");
        ASSERT_EQ(shownId(dress), 10301);
        // Writes out what the setup left pending, so that the steps counted next belong to the
        // purchase.
        eng::UserDefault::getInstance()->flush();
        const testsupport::Stopped end = testsupport::runStoppedAfter(n, [] { tap("btn_buy"); });
        ASSERT_NE(end, testsupport::Stopped::kCrashed);
        finished = end == testsupport::Stopped::kFinished;
        // From here on the state comes from the disk, so nothing held in memory can hide a lost
        // write.
        testsupport::restartFromDisk();
        const eng::ValueMap file =
            eng::FileUtils::getInstance()->getValueMapFromFile(testsupport::saveFolder() + "DressDataFileName.plist");
        // Each count() guards the at() behind it: a file without the key or the part reads as not
        // worn.
        const bool worn = file.count("defaultKey") && file.at("defaultKey").asValueMap().count("coat") &&
                          file.at("defaultKey").asValueMap().at("coat").asInt() == 10301;
        const bool unlocked = ClothesInfoManager::getInstance()->getClothesInfo(10301)->isUnlock();
        const int coins = purse()->getGoldValue();
        // Any mixture fails, for instance 0 coins with the coat still locked, or a coat worn but
        // not paid for.
        EXPECT_TRUE((coins == 0 && unlocked && worn) || (coins == 300 && !unlocked && !worn))
            << coins << " coins, unlocked " << unlocked << ", worn " << worn;
        // "None of these" would satisfy the check above as well, so the completed run has to show
        // the payment.
        if (finished) {
            EXPECT_EQ(coins, 0);
        }
        eng::Director::getInstance()->popScene();
        tick();
    }
    EXPECT_TRUE(finished);
}

TEST_F(DressTest, SwitchWearsAndTakesOffAndTheNextBrowseStartsOver) {
    DressUpScene* dress = push<DressUpScene>();
    ASSERT_TRUE(dress);
    tap("btn_coat");
    tap("btn_next");
    tap("btn_next");  // the free coat
    ASSERT_EQ(shownId(dress), 10303);
    const float expBefore = exp();
    auto* wear = find<eng::ui::CheckBox*>("switch");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(tap("switch"));
        EXPECT_TRUE(wear->isSelected());
        EXPECT_EQ(worn("coat"), 10303);
        ASSERT_TRUE(tap("switch"));
        EXPECT_EQ(worn("coat"), 0);
        // Gives the taking off time to finish before browsing goes on.
        runFor(0.5);
        // Checked in the first round; the two further taps lead from 10301 back to 10303, which
        // the second round wears again.
        if (round == 0) {
            // After "out" the part starts from its first item again.
            tap("btn_next");
            EXPECT_EQ(shownId(dress), 10301);
            tap("btn_next");
            tap("btn_next");
        }
    }
    // One point each time, the free coat bringing no bonus.
    EXPECT_FLOAT_EQ(exp() - expBefore, 2);
    // Putting on counts, taking off does not: four switches make two.
    EXPECT_EQ(dressTask(), 2);
}

TEST_F(DressTest, WithoutAPartBrowsingBuyingAndTheSwitchDoNothing) {
    setPurse(1000, 100);
    DressUpScene* dress = push<DressUpScene>();
    ASSERT_TRUE(dress);
    tap("btn_next");
    // The handlers are called directly, so the check holds whether or not the buttons could be
    // tapped without a part.
    dress->onButtonClick(find<eng::Node*>("btn_buy"), StudioLayer::TouchType::ENDED);
    dress->onCheckBoxClick(find<eng::Node*>("switch"), StudioLayer::CheckBoxType::SELECTED);
    EXPECT_EQ(shownId(dress), 0);
    EXPECT_EQ(purse()->getGoldValue(), 1000);
    EXPECT_TRUE(DressDataManager::getInstance()->getLatestDressData().empty());
}

TEST_F(DressTest, SkinsBrowseFromTheCurrentLookAndTheOwnLookStaysOn) {
    SkinChooseScene* skins = push<SkinChooseScene>();
    ASSERT_TRUE(skins);
    auto* wear = find<eng::ui::CheckBox*>("switch");
    EXPECT_TRUE(wear->isSelected());
    // The look already worn cannot be switched off; another one has to be chosen instead.
    EXPECT_FALSE(wear->isTouchEnabled());
    // Browsing starts at the current look 10101, the first in the table, so one step back wraps to
    // the last.
    tap("btn_previous");
    EXPECT_EQ(skins->getCurrentDisplayCatInfo()->get_id(), 10103);
    // Locked with level 0: buyable; 50 diamonds, no level lock.
    EXPECT_TRUE(shown("btn_buy"));
    EXPECT_FALSE(shown("class_lock"));
    EXPECT_EQ(text("rate_number"), "8%");
    tap("btn_previous");
    EXPECT_EQ(skins->getCurrentDisplayCatInfo()->get_id(), 10102);
    // Level 5 at level 3: the level lock, no buy button; 0.15 shows 15 %.
    EXPECT_TRUE(shown("class_lock"));
    EXPECT_EQ(lockText(), "5级解锁");
    EXPECT_FALSE(shown("btn_buy"));
    EXPECT_EQ(text("rate_number"), "15%");
    // Two steps forward from 10102 pass 10103 and wrap to 10101.
    tap("btn_next");
    tap("btn_next");
    EXPECT_EQ(skins->getCurrentDisplayCatInfo()->get_id(), 10101);
}

TEST_F(DressTest, BuyingALookMakesItTheCatsOwn) {
    setPurse(0, 60);
    SkinChooseScene* skins = push<SkinChooseScene>();
    ASSERT_TRUE(skins);
    tap("btn_previous");  // 10103, 50 diamonds
    ASSERT_TRUE(tap("btn_buy"));
    EXPECT_EQ(purse()->getDiamondValue(), 10);
    EXPECT_EQ(CatInfoManager::getInstance()->getCurrentCatInfo()->get_id(), 10103);
    // The choice is also written to the user defaults, not just held by the manager.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("SELETED_CAT_ID", 0), 10103);
    EXPECT_TRUE(find<eng::ui::CheckBox*>("switch")->isSelected());
    // The first look, free, is chosen with the switch and brings one experience point.
    const float expBefore = exp();
    tap("btn_next");
    ASSERT_TRUE(tap("switch"));
    EXPECT_EQ(CatInfoManager::getInstance()->getCurrentCatInfo()->get_id(), 10101);
    // The bought look's bonus already counts for this point.
    EXPECT_FLOAT_EQ(exp() - expBefore, 1.08f);
}

}  // namespace
