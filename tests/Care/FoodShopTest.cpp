// The food store: pages per store, the card grid and lock, packed effects, the count menu, buying
// by currency and its refusals, selection and leaving.
#include <gtest/gtest.h>

#include "CareFixture.h"
#include "Care/FoodShop.h"
#include "GameData/FoodInfoManager.h"
#include "Common/ExchangePopup.h"
#include "Progression/TaskManager.h"
#include "GameData/TaskInfo.h"
#include "Role/RoleAttributeManager.h"
#include "support/StageQueries.h"
#include "support/StoppedProcess.h"
#include "eng/DurableSteps.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

// Store 1 holds ten foods (one too many for a page), store 2 needs level 5, store 3 has a diamond
// food and one priced in both currencies; 20105 has only mood and sleepiness.
const char* const kFoodTable =
    "id,name,cost_coin,cost_diamond,video_ads,mood,hunger,cleaness,sleepiness,unlock_level,exp,unlock_store_id,cooking\r\n"
    "20101,a,15,0,0,0,10,0,0,1,1,20100,0\r\n"
    "20102,b,20,0,0,1,10,0,0,1,1,20100,0\r\n"
    "20103,c,20,0,0,1,10,0,0,1,1,20100,0\r\n"
    "20104,d,20,0,0,1,10,0,0,1,1,20100,0\r\n"
    "20105,e,20,0,0,4,0,-2,6,1,1,20100,0\r\n"
    "20106,f,20,0,0,1,10,0,0,1,1,20100,0\r\n"
    "20107,g,20,0,0,1,10,0,0,1,1,20100,0\r\n"
    "20108,h,20,0,0,1,10,0,0,1,1,20100,0\r\n"
    "20109,i,20,0,0,1,10,0,0,1,1,20100,0\r\n"
    "20110,j,20,0,0,1,10,0,0,1,1,20100,0\r\n"
    "20201,k,30,0,0,1,10,0,0,5,1,20200,0\r\n"
    "20301,l,0,4,0,1,10,0,0,1,1,20300,0\r\n"
    "20302,m,10,3,0,1,10,0,0,1,1,20300,0\r\n";

// The task's id begins with 902, the group that addTables makes the current one, so purchases have
// a "buyfood" count to move.
const char* const kTaskTable =
    "id,description,name,operatecount,rewardcount\r\n"
    "90201,1,buyfood,10,10\r\n";

class FoodShopTest : public caretest::CareTest {
protected:
    // Writes to the store as well as adding tables, so it has to be called again after each
    // freshStore().
    void addTables() override {
        testenv::addTable("configs/food.csv", kFoodTable);
        testenv::addTable("configs/food_cooking.csv", "id,materials\r\n");
        testenv::addTable("configs/taskConfig.csv", kTaskTable);
        // Fixes the task group and the time of the last draw, so that "buyfood" is among the
        // tasks. buyfoodCount uses the task it looks up without a null check and depends on this.
        eng::UserDefault::getInstance()->setIntegerForKey("kCurrentTaskGroup", 902);
        eng::UserDefault::getInstance()->setStringForKey("kLatestRandomTaskTime", std::to_string(testsupport::kStartSeconds));
        // Level 2 is enough for the foods that ask for level 1 and too low for store 2, which asks
        // for 5.
        setStored("KEY_CURRENT_LEVEL", 2);
    }
    // `page` counts from 1 while the page view counts from 0: open(3) shows page index 2.
    FoodShop* open(int page = 1) {
        FoodShop::show(page, 100);
        tick();
        auto shops = onStage<FoodShop>();
        return shops.empty() ? nullptr : shops.front();
    }
    static eng::Node* card(int id) { return find<eng::Node*>("food_" + std::to_string(id)); }
    // Searches inside one card, because every card has nodes of the same names.
    static eng::Node* in(int id, const std::string& name) {
        return broloFramework::findViewByName<eng::Node*>(card(id), name);
    }
    // Gives "?" when the label is missing or of another type, so a comparison fails with a
    // readable value instead of a null access.
    static std::string text(int id, const std::string& name) {
        auto* label = dynamic_cast<eng::ui::Text*>(in(id, name));
        return label ? label->getString() : "?";
    }
    static bool press(int id, const std::string& name) { return eng::test::tapNode(in(id, name)); }
    static int buyfoodCount() { return TaskManager::getInstance()->getTaskByName("buyfood")->get_currentOperateCount(); }
    static int owned(int id) { return FoodInfoManager::getInstance()->getOwnedFoodCount(id); }
    // Counts the sprites lying directly on the UI layer at z-order 1, which is how an icon on its
    // way to the cart is told from the layer's other children.
    static size_t flyingIcons(FoodShop* shop) {
        size_t flying = 0;
        for (eng::Node* child : shop->getUILayer()->getChildren())
            if (child->getLocalZOrder() == 1 && dynamic_cast<eng::Sprite*>(child)) ++flying;
        return flying;
    }
};

// What a start finds on disk: the coins, the stock of food 20101 and the count of the "buyfood" task.
struct Saved {
    int coins, stock, task;
    bool operator==(const Saved& o) const { return coins == o.coins && stock == o.stock && task == o.task; }
};

// Lets gtest print a readable state when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Saved& s) {
    return out << s.coins << " coins, " << s.stock << " in stock, task at " << s.task;
}

// Drops the running state first and then reads the store and the stock file, so the result is what
// a new start would find and not what the managers still hold.
Saved savedAfterRestart() {
    testsupport::restartFromDisk();
    const eng::ValueMap stock =
        eng::FileUtils::getInstance()->getValueMapFromFile(testsupport::saveFolder() + "OwnedFoodRecordFileName.mx");
    auto food = stock.find("20101");
    // The stock is the number after the last underscore; a food with no entry counts as 0.
    const std::string text = food == stock.end() ? "0_0" : food->second.asString();
    auto* store = eng::UserDefault::getInstance();
    // The coins default to -1, so a purse that was never stored cannot pass for an empty one.
    return {store->getIntegerForKey("KEY_GOLD_VALUE", -1), std::stoi(text.substr(text.rfind('_') + 1)),
            store->getIntegerForKey("kTaskOperatePrefix90201", 0)};
}

TEST_F(FoodShopTest, PagesHoldNineCardsTopLeftFirstAndLockStoresAboveTheLevel) {
    FoodShop* shop = open();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getName(), "FoodShopName");
    eng::ui::PageView* pages = testsupport::findOnStage<eng::ui::PageView>(shop);
    ASSERT_EQ(pages->getPageCount(), 3);
    EXPECT_FLOAT_EQ(pages->getContentSize().width, 768);
    // A quarter of the page's width: 768 / 4 = 192.
    EXPECT_FLOAT_EQ(pages->getCustomScrollThreshold(), 192);
    EXPECT_FALSE(find<eng::Node*>("btn_previous")->isVisible());
    EXPECT_TRUE(find<eng::Node*>("btn_next")->isVisible());

    // Nine of store 1's ten foods, in rows from the top-left.
    EXPECT_TRUE(card(20109));
    EXPECT_FALSE(card(20110));
    struct Place { int id; int column, row; };
    const Place places[] = {{20101, 0, 0}, {20103, 2, 0}, {20104, 0, 1}, {20109, 2, 2}};
    // Places are compared with the first card's, so the test fixes the spacing and not where the
    // grid begins.
    const eng::Vec2 first = shop->getItemPanel(20101)->getPosition();
    for (const Place& p : places) {
        const eng::Vec2 at = shop->getItemPanel(p.id)->getPosition();
        // Cards are 200 apart across and 190 down, with y growing upwards. 20109 is the ninth
        // card, column 2 and row 2, so it sits 400 to the right of the first and 380 below it.
        EXPECT_NEAR(at.x - first.x, 200 * p.column, 0.01) << p.id;
        EXPECT_NEAR(first.y - at.y, 190 * p.row, 0.01) << p.id;
    }
    // Only the first card of store 1 carries the tutorial's targets.
    EXPECT_TRUE(broloFramework::findViewByName<eng::Node*>(shop->getItemPanel(20101), "guideFood"));
    EXPECT_TRUE(in(20101, "price_guide"));
    EXPECT_FALSE(in(20102, "price_guide"));

    // Store 2 needs level 5: its card takes no touch and the sign covers the page.
    EXPECT_FALSE(dynamic_cast<eng::ui::Widget*>(in(20201, "food_icon"))->isTouchEnabled());
    EXPECT_TRUE(dynamic_cast<eng::ui::Widget*>(in(20101, "food_icon"))->isTouchEnabled());
    auto* lock = pages->getPage(1)->getChildByName("store_lock");
    ASSERT_TRUE(lock);
    // The largest int, so that no card on the page can be drawn over the sign.
    EXPECT_EQ(lock->getLocalZOrder(), 2147483647);
    // The 5 in the text is the unlock_level of food 20201, the store's only food in the table.
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(lock->findByName("Text_1"))->getString(), "达到5级解锁该商店");
    EXPECT_FALSE(pages->getPage(2)->getChildByName("store_lock"));

    ASSERT_TRUE(tap("btn_next"));
    // A tick after each tap lets the page turn take effect before the next tap and before the
    // index is read.
    tick();
    ASSERT_TRUE(tap("btn_next"));
    tick();
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_FALSE(find<eng::Node*>("btn_next")->isVisible());
    EXPECT_TRUE(find<eng::Node*>("btn_previous")->isVisible());
}

TEST_F(FoodShopTest, CardsShowPositiveEffectsPackedAndTheirOwnCurrency) {
    // The cards of every store exist whichever page is shown, so the cards of store 1 can be read
    // here with page 3 open.
    ASSERT_TRUE(open(3));
    EXPECT_EQ(text(20105, "title"), FoodInfoManager::getInstance()->getFoodInfo(20105)->get_name());
    // Mood 4, cleanliness -2, sleepiness 6: two panels, mood then sleepiness.
    EXPECT_TRUE(in(20105, "attribute_panel_1")->isVisible());
    EXPECT_TRUE(in(20105, "attribute_panel_2")->isVisible());
    EXPECT_FALSE(in(20105, "attribute_panel_3")->isVisible());
    EXPECT_FALSE(in(20105, "attribute_panel_4")->isVisible());
    EXPECT_EQ(text(20105, "number_1"), "4");
    EXPECT_EQ(text(20105, "number_2"), "6");
    // Sleepiness takes slot 2 directly after mood: the zero hunger and the negative cleanliness
    // leave no gap.
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(in(20105, "attribute_2"))->getResourceName(),
              "ui_public/store/detailed/attribute_sleep.png");
    EXPECT_EQ(text(20101, "price"), "15");
    // 20301 has no coin price, so its card shows the 4 diamonds.
    EXPECT_EQ(text(20301, "price"), "4");
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(in(20301, "coin_icon"))->getResourceName(),
              "ui_public/public/currency/diamond/diamond_icon.png");
    // The page asked for is shown first.
    EXPECT_EQ(testsupport::findOnStage<eng::ui::PageView>(onStage<FoodShop>().front())->getCurrentPageIndex(), 2);
}

TEST_F(FoodShopTest, CountStaysWithinOneToNinetyNineAndPricesFollowIt) {
    ASSERT_TRUE(open());
    // At a count of 1 the button still takes the tap, but the count does not fall to 0.
    ASSERT_TRUE(press(20101, "btn_reduce"));
    EXPECT_EQ(text(20101, "count"), "1");
    EXPECT_EQ(text(20101, "price"), "15");
    for (int i = 0; i < 3; ++i) press(20101, "btn_plus");
    EXPECT_EQ(text(20101, "count"), "4");
    // The price shown is for the whole count: 4 x 15 = 60.
    EXPECT_EQ(text(20101, "price"), "60");
    // 95 taps take the count from 4 to 99, the upper limit. One more tap leaves it there, at 99 x
    // 15 = 1485.
    for (int i = 4; i < 99; ++i) press(20101, "btn_plus");
    EXPECT_EQ(text(20101, "count"), "99");
    press(20101, "btn_plus");
    EXPECT_EQ(text(20101, "count"), "99");
    EXPECT_EQ(text(20101, "price"), "1485");
    // Each card keeps its own count, and the count is the store's, not its label's.
    EXPECT_EQ(text(20102, "count"), "1");
    // "x" cannot be read as a number, so getting 98 from the next tap shows that 99 was kept apart
    // from the label.
    dynamic_cast<eng::ui::Text*>(in(20101, "count"))->setString("x");
    press(20101, "btn_reduce");
    EXPECT_EQ(text(20101, "count"), "98");
}

// A card priced in both currencies once showed its diamond price while buying took the sum in coins.
TEST_F(FoodShopTest, ACardShowsTheCurrencyAndPriceThatBuyingItCharges) {
    struct Case { int id; const char* price; bool diamonds; int coinsPaid, diamondsPaid; };
    // A food with a coin price is paid wholly in coins, with its diamond price added to the sum:
    // 20302 costs 10 + 3 = 13 coins and no diamonds. Only 20301, with a coin price of 0, takes
    // diamonds.
    const Case cases[] = {
        {20101, "15", false, 15, 0},
        {20301, "4", true, 0, 4},
        {20302, "13", false, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        setPurse(100, 20);
        // The page comes from the id's middle digits: 20301 / 100 = 203, and 203 % 100 = 3.
        FoodShop* shop = open(c.id / 100 % 100);
        ASSERT_TRUE(shop);
        EXPECT_EQ(text(c.id, "price"), c.price);
        const bool diamondIcon = dynamic_cast<eng::Sprite*>(in(c.id, "coin_icon"))->getResourceName() ==
                                 "ui_public/public/currency/diamond/diamond_icon.png";
        EXPECT_EQ(diamondIcon, c.diamonds);
        ASSERT_TRUE(press(c.id, "btn_buy"));
        EXPECT_EQ(owned(c.id), 1);
        EXPECT_EQ(purse()->getGoldValue(), 100 - c.coinsPaid);
        EXPECT_EQ(purse()->getDiamondValue(), 20 - c.diamondsPaid);
        shop->close();
        tick();
    }
}

TEST_F(FoodShopTest, BuyingPaysThenStocksAndCountsOnlyWhenThePursePays) {
    struct Case {
        const char* name;
        int id, count, coins, diamonds;
        int ownedRise, coinsAfter, diamondsAfter, taskRise;
        bool exchangeOffered;
    };
    // Two of 20101 cost 30 of the 40 coins and leave 10, while three cost 45 and are refused. Two
    // of 20301 cost 8 of the 9 diamonds and leave 1, while three cost 12 against 11. The exchange
    // is offered only when coins are short; short diamonds do not open it, even with 100 coins in
    // the purse.
    const Case cases[] = {
        {"coins enough", 20101, 2, 40, 0, 2, 10, 0, 2, false},
        {"coins short", 20101, 3, 40, 5, 0, 40, 5, 0, true},
        {"diamonds enough", 20301, 2, 0, 9, 2, 0, 1, 2, false},
        {"diamonds short", 20301, 3, 100, 11, 0, 100, 11, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPurse(c.coins, c.diamonds);
        FoodShop* shop = open(c.id / 100 % 100);
        ASSERT_TRUE(shop);
        // Starts at 1 because a newly opened card already has a count of 1.
        for (int i = 1; i < c.count; ++i) press(c.id, "btn_plus");
        // Stock and task count carry over from one case to the next, so both are checked as a rise
        // over the value before the tap.
        const int ownedBefore = owned(c.id);
        const int taskBefore = buyfoodCount();
        effects();
        ASSERT_TRUE(press(c.id, "btn_buy"));
        // The sound belongs to the tap and not to the outcome: the refused purchases must play it
        // too.
        EXPECT_TRUE(played(effects(), "sounds/ui/bt_shop_buy.mp3"));
        EXPECT_EQ(owned(c.id) - ownedBefore, c.ownedRise);
        EXPECT_EQ(purse()->getGoldValue(), c.coinsAfter);
        EXPECT_EQ(purse()->getDiamondValue(), c.diamondsAfter);
        EXPECT_EQ(buyfoodCount() - taskBefore, c.taskRise);
        EXPECT_EQ(onStage<ExchangePopup>().size(), c.exchangeOffered ? 1u : 0u);
        // One icon flies into the cart for a whole purchase.
        EXPECT_EQ(flyingIcons(shop), c.ownedRise ? 1u : 0u);
        // Reset for the next case.
        for (auto* popup : onStage<ExchangePopup>()) popup->removeFromParent();
        shop->close();
        tick();
    }
}

TEST_F(FoodShopTest, APurchaseKilledAfterAnyOfItsDurableStepsIsPaidAndDeliveredOrNeither) {
    // Two of 20101 at 15 each: either the 40 coins are untouched, or 10 are left with two in stock
    // and the task at 2.
    const Saved neither{40, 0, 0}, both{10, 2, 2};
    size_t steps = 0;
    // Each round lets the purchase get one step further, until a run finishes. The limit of 8
    // keeps the loop from going on if none does.
    for (size_t n = 1; n <= 8 && steps == 0; ++n) {
        SCOPED_TRACE("killed after step " + std::to_string(n));
        testenv::freshStore();
        // freshStore() also clears the level and the task group, so they are written again before
        // anything reads them.
        addTables();
        setPurse(40, 0);
        // Created ahead of the flush, so that anything it writes at its start is not counted as a
        // step of the purchase.
        TaskManager::getInstance();
        FoodShop* shop = open(1);
        ASSERT_TRUE(shop);
        press(20101, "btn_plus");
        // Puts the 40 coins on disk, so that a run stopped early has the "neither" state to fall
        // back to.
        eng::UserDefault::getInstance()->flush();
        const testsupport::Stopped end = testsupport::runStoppedAfter(n, [this] { press(20101, "btn_buy"); });
        ASSERT_NE(end, testsupport::Stopped::kCrashed);
        const Saved saved = savedAfterRestart();
        if (end == testsupport::Stopped::kFinished) {
            EXPECT_EQ(saved, both);
            // The first run that is not stopped shows that the purchase has one step fewer than
            // the limit n.
            steps = n - 1;
        } else {
            // A state in between, such as 10 coins with nothing in stock or 40 coins with two,
            // fails here.
            EXPECT_TRUE(saved == neither || saved == both) << saved;
        }
        shop->close();
        tick();
    }
    // The payment with its record, the delivery, and the record cleared.
    EXPECT_GE(steps, 1u);
    // More than three steps would mean that the purchase writes something beyond those named
    // above. A `steps` of 0, which the check before this one catches, also covers the case that no
    // run finished within the limit.
    EXPECT_LE(steps, 3u);
}

TEST_F(FoodShopTest, APurchaseTheStoreCannotTakeTakesNothingAndGivesNothing) {
    setPurse(40, 0);
    FoodShop* shop = open(1);
    ASSERT_TRUE(shop);
    // Emptied first, so that the message looked for below can only come from this purchase.
    eng::clearLog();
    // Refuses from the first step on; passing 0 lifts it again. It is lifted right after the tap,
    // so that the restart at the end of the test works with a normal store.
    eng::durableSteps::refuseFromForTests(1);
    ASSERT_TRUE(press(20101, "btn_buy"));
    eng::durableSteps::refuseFromForTests(0);
    // The managers in memory must be unchanged as well, or the screen would show a purchase that
    // the next start does not know.
    EXPECT_EQ(purse()->getGoldValue(), 40);
    EXPECT_EQ(owned(20101), 0);
    EXPECT_EQ(buyfoodCount(), 0);
    EXPECT_EQ(flyingIcons(shop), 0u);
    EXPECT_TRUE(onStage<ExchangePopup>().empty()) << "the purse had enough; only the disk refused";
    EXPECT_TRUE(eng::logContains("could not be stored; nothing was taken or given"));
    // What the screen showed is what a start reads.
    EXPECT_EQ(savedAfterRestart(), (Saved{40, 0, 0}));
    shop->close();
    tick();
}

TEST_F(FoodShopTest, SelectingMovesTheMarkAndReopeningClearsIt) {
    FoodShop* shop = open();
    auto marked = [shop](int id) {
        return broloFramework::findViewByName<eng::Node*>(shop->getItemPanel(id), "icon_select")->isVisible();
    };
    ASSERT_TRUE(press(20102, "food_icon"));
    EXPECT_TRUE(marked(20102));
    // The selected card is raised to z-order 100, above its neighbours, and goes back to 0 when
    // another is chosen.
    EXPECT_EQ(shop->getItemPanel(20102)->getLocalZOrder(), 100);
    effects();
    // A tap on the card already selected does nothing, which shows in that it makes no sound.
    press(20102, "food_icon");
    EXPECT_TRUE(effects().empty());

    ASSERT_TRUE(press(20104, "food_icon"));
    EXPECT_TRUE(marked(20104));
    EXPECT_FALSE(marked(20102));
    EXPECT_EQ(shop->getItemPanel(20102)->getLocalZOrder(), 0);
    EXPECT_EQ(shop->getItemTimeline(20104)->getStartFrame(), 61);  // "click"
    EXPECT_EQ(shop->getItemTimeline(20102)->getStartFrame(), 76);  // "out"

    // Off stage and back (as under a pushed scene): the pages are rebuilt with nothing selected.
    eng::RefPtr<FoodShop> keep(shop);
    // `keep` holds a reference, so the shop outlives its removal and the same object goes back on
    // stage.
    shop->removeFromParentAndCleanup(false);
    scene()->addChild(shop, 100);
    EXPECT_FALSE(marked(20102));
    EXPECT_FALSE(marked(20104));
    // Still three pages: the rebuild replaces the old ones and does not add to them.
    EXPECT_EQ(testsupport::findOnStage<eng::ui::PageView>(shop)->getPageCount(), 3);
}

TEST_F(FoodShopTest, BackButtonClosesAndTheBackKeyPassesOn) {
    FoodShop* shop = open();
    // False hands the key on to others. The shop stays open, as the tap on its own button right
    // after needs it.
    EXPECT_FALSE(shop->onBackKeyDown());
    ASSERT_TRUE(tap("btn_back"));
    EXPECT_TRUE(onStage<FoodShop>().empty());
}

}  // namespace
