// Cooking: the once-only dish choice and its catalogue price, the materials into the pot, the 24
// taps with their stages and the one dish they make, and leaving.
#include <gtest/gtest.h>

#include "CareFixture.h"
#include "BroloFramework/LayerBase/View/MXAlertView.h"
#include "Care/FoodChooseLayer.h"
#include "Care/FoodMakeScene.h"
#include "GameData/FoodInfoManager.h"
#include "Common/ExchangePopup.h"
#include "eng/Touch.h"
#include "eng/ui/Button.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/UserDefault.h"
#include "support/StageQueries.h"
#include "support/StoppedProcess.h"

namespace {

// Dish 20501 takes three materials, 20502 none.
const char* const kFoodTable =
    "id,name,cost_coin,cost_diamond,video_ads,mood,hunger,cleaness,sleepiness,unlock_level,exp,unlock_store_id,cooking\r\n"
    "20102,a,10,0,0,0,10,0,0,1,1,20100,0\r\n"
    "20108,b,10,0,0,0,10,0,0,1,1,20100,0\r\n"
    "20301,c,10,0,0,0,10,0,0,1,1,20300,0\r\n"
    "20501,d,30,0,0,8,40,0,0,1,8,0,1\r\n"
    "20502,e,45,0,0,8,40,0,0,1,8,0,1\r\n";
// The quotes keep the commas inside one field, so the row has two columns and not four. The order
// of the ids is the order in which the cooking list shows them, which the tests rely on when they
// pick items by index.
const char* const kCookingTable =
    "food_id,food_material\r\n"
    "20501,\"20102,20108,20301\"\r\n";

// Set the purse with setPurse before calling open(), because the dish choice is already on offer
// when open() returns.
class FoodMakeTest : public caretest::CareTest {
protected:
    void addTables() override {
        testenv::addTable("configs/food.csv", kFoodTable);
        testenv::addTable("configs/food_cooking.csv", kCookingTable);
    }
    // Pushes the scene and ticks once, so that it is on stage before it is looked up. It uses
    // EXPECT and an early return because gtest's ASSERT macros only work in functions returning
    // void; callers get null on failure and assert on that themselves.
    FoodMakeScene* open() {
        eng::Scene* pushed = FoodMakeScene::createScene();
        EXPECT_TRUE(pushed);
        if (!pushed) return nullptr;
        eng::Director::getInstance()->pushScene(pushed);
        tick();
        auto found = onStage<FoodMakeScene>();
        return found.empty() ? nullptr : found.front();
    }
    // Searches below a named parent, since names such as "price" and "btn_buy" occur once per dish
    // and a search of the whole stage could return the wrong dish's node.
    static eng::Node* in(const std::string& parent, const char* name) {
        return broloFramework::findViewByName<eng::Node*>(find<eng::Node*>(parent), name);
    }
    // Drags the list's item to a point, as the list reports it once the item has left it.
    static void dropAt(FoodMakeScene* cook, eng::Node* item, const eng::Vec2& point) {
        // One touch serves for both calls, so the drag and its end report the same world point and
        // the drop is judged at that point.
        eng::Touch touch(1, point);
        cook->onItemDraged(item, &touch, nullptr);
        cook->onItemDragEnd(item, &touch, nullptr);
    }
    // World coordinates, to match the touch that dropAt builds. The centre is worked out from the
    // node's size, so moving or resizing the pot in the layout does not break the tests.
    static eng::Vec2 potCentre() {
        eng::Node* pot = find<eng::Node*>("food");
        return pot->convertToWorldSpace(eng::Vec2(pot->getContentSize().width / 2, pot->getContentSize().height / 2));
    }
    // The paid dish the store holds owed until it is cooked.
    static int owedDish() { return eng::UserDefault::getInstance()->getIntegerForKey("KEY_DISH_OWED", 0); }
    static DragScrollView* materials(FoodMakeScene* cook) { return testsupport::findOnStage<DragScrollView>(cook); }
    // Returns whether the tap landed. Tests assert on it where the tap must work and drop the
    // result where the tap may be refused.
    static bool tapIn(const std::string& parent, const char* name) { return eng::test::tapNode(in(parent, name)); }
    static eng::ui::Button* potButton() { return dynamic_cast<eng::ui::Button*>(in("food_20501", "btn_food")); }
};

TEST_F(FoodMakeTest, TheDishChoicePaysTheCataloguePriceOnce) {
    setPurse(100, 0);
    FoodMakeScene* cook = open();
    ASSERT_TRUE(cook);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(in("food_20502", "price"))->getString(), "45");
    // A label that says otherwise does not set the price.
    dynamic_cast<eng::ui::Text*>(in("food_20501", "price"))->setString("1");
    ASSERT_TRUE(tapIn("food_20501", "btn_buy"));
    // The table's price of 30 leaves 70 of the 100 coins. A price read from the altered label
    // would leave 99.
    EXPECT_EQ(purse()->getGoldValue(), 70);
    EXPECT_EQ(owedDish(), 20501);
    // Taps during "out" neither pay again nor leave the paid dish.
    tapIn("food_20502", "btn_buy");
    tap("btn_close");
    EXPECT_EQ(purse()->getGoldValue(), 70);
    EXPECT_EQ(owedDish(), 20501);
    // Lets "out" run to its end: the choice must then be gone while the scene under it stays for
    // the cooking.
    runFor(1);
    EXPECT_TRUE(onStage<FoodChooseLayer>().empty());
    EXPECT_FALSE(onStage<FoodMakeScene>().empty());
}

// The dish costs 30 and the purse holds 20, so nothing may be taken and no dish noted as owed.
TEST_F(FoodMakeTest, ShortOfCoinsTheExchangeOpensAndTheChoiceStays) {
    setPurse(20, 5);
    FoodMakeScene* cook = open();
    ASSERT_TRUE(tapIn("food_20501", "btn_buy"));
    EXPECT_EQ(purse()->getGoldValue(), 20);
    EXPECT_EQ(owedDish(), 0);
    EXPECT_EQ(onStage<ExchangePopup>().size(), 1u);
    runFor(1);
    EXPECT_FALSE(onStage<FoodChooseLayer>().empty() && cook->getChildren().empty());
}

TEST_F(FoodMakeTest, MaterialsGoIntoThePotThenTwentyFourTapsCookOneDish) {
    setPurse(100, 0);
    FoodMakeScene* cook = open();
    ASSERT_TRUE(tapIn("food_20501", "btn_buy"));
    runFor(1);
    DragScrollView* list = materials(cook);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItems()[0]->getName(), "20102");

    // A drop beside the pot leaves the material in the list.
    dropAt(cook, list->getItems()[0], eng::Vec2(5, 5));
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_FALSE(cook->findByName("makefood_icon"));

    // The second item goes in first, which shows that the materials need no fixed order.
    dropAt(cook, list->getItems()[1], potCentre());
    ASSERT_TRUE(cook->findByName("makefood_icon"));
    // The pot's own hint made way for the cooking node.
    EXPECT_EQ(find<eng::Node*>("food")->getChildren().size(), 1u);
    EXPECT_TRUE(find<eng::Node*>("food_20501")->isVisible());
    EXPECT_TRUE(in("food_20501", "material_20108")->isVisible());
    EXPECT_FALSE(in("food_20501", "material_20102")->isVisible());
    EXPECT_FALSE(potButton()->isVisible());
    // Index 0 serves twice because a dropped item leaves the list and the rest move up: with 20108
    // gone, the first is 20102, and after that 20301.
    dropAt(cook, list->getItems()[0], potCentre());
    dropAt(cook, list->getItems()[0], potCentre());
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_FALSE(in("food_20501", "food")->isVisible());
    // The button shows only after the last material, so tapping cannot start with the pot half
    // filled.
    ASSERT_TRUE(potButton()->isVisible());

    // Read before the first tap, so that the result is checked as a rise of one and not as an
    // absolute stock.
    const int owned = FoodInfoManager::getInstance()->getOwnedFoodCount(20501);
    struct Stage { int tap; const char* image; };
    // The rows sit on both sides of the stage edges. The image number is taps / 8 + 1 in whole
    // numbers: 7 taps give 1, 8 give 2, 16 give 3, 23 still give 3 and 24 give 4.
    const Stage stages[] = {{1, "_1.png"}, {7, "_1.png"}, {8, "_2.png"}, {16, "_3.png"}, {23, "_3.png"}, {24, "_4.png"}};
    int done = 0;
    for (const Stage& s : stages) {
        // `done` carries over between rows, so each row adds only the missing taps: the row for 16
        // taps eight more times after the row for 8.
        for (; done < s.tap; ++done) ASSERT_TRUE(tap("btn_food"));
        const std::string image = potButton()->getNormalFile();
        EXPECT_EQ(image.substr(image.size() - 6), s.image) << "tap " << s.tap;
        if (s.tap == 16) {
            // The bar moves by an action, so it needs a moment to arrive at its value: 16 of 24
            // taps is about 66.67 percent.
            runFor(0.2);
            EXPECT_NEAR(find<eng::ui::LoadingBar*>("plant")->getPercent(), 16 * 100.0 / 24, 0.01);
        }
    }
    EXPECT_EQ(FoodInfoManager::getInstance()->getOwnedFoodCount(20501), owned + 1);
    EXPECT_FALSE(potButton()->isTouchEnabled());
    // A further tap neither sounds nor moves the full bar on.
    runFor(0.2);
    auto* bar = find<eng::ui::LoadingBar*>("plant");
    // Throws away the sounds collected so far, so that the next call reports only those of the
    // extra tap.
    effects();
    tap("btn_food");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(FoodInfoManager::getInstance()->getOwnedFoodCount(20501), owned + 1);
    // With the dish made, the back button and its question are gone and "btn_ok" is the way out.
    EXPECT_FALSE(find<eng::Node*>("btn_back")->isVisible());
    ASSERT_TRUE(tap("btn_ok"));
    tick();
    EXPECT_TRUE(onStage<FoodMakeScene>().empty());
}

TEST_F(FoodMakeTest, ADishWithoutMaterialsGoesStraightToThePot) {
    setPurse(100, 0);
    FoodMakeScene* cook = open();
    ASSERT_TRUE(tapIn("food_20502", "btn_buy"));
    // No time is run after the purchase: the cooking node must be there as soon as the tap
    // returns.
    ASSERT_TRUE(cook->findByName("makefood_icon"));
    EXPECT_TRUE(in("food_20502", "btn_food")->isVisible());
}

TEST_F(FoodMakeTest, BackAsksFirstAndCancellingKeepsTheCooking) {
    setPurse(100, 0);
    FoodMakeScene* cook = open();
    tapIn("food_20501", "btn_buy");
    runFor(1);
    ASSERT_TRUE(tap("btn_back"));
    ASSERT_EQ(onStage<MXAlertView>().size(), 1u);
    ASSERT_TRUE(tap("btn_cancel"));
    runFor(1);
    ASSERT_TRUE(materials(cook));
    // All three materials are still waiting, so asking and cancelling did not restart or advance
    // the cooking.
    EXPECT_EQ(materials(cook)->getItems().size(), 3u);
    EXPECT_FALSE(onStage<FoodMakeScene>().empty());
    ASSERT_TRUE(tap("btn_back"));
    ASSERT_TRUE(tap("btn_confirm"));
    runFor(1);
    EXPECT_TRUE(onStage<FoodMakeScene>().empty());
}

// Dish 20502 paid for (45 coins), then the game killed while cooking, cooked to the end, or left by the
// player: the next start finds the dish given once, except when the player gave it up.
TEST_F(FoodMakeTest, APaidDishIsGivenOnceUnlessThePlayerLeavesIt) {
    enum class End { kKilledAfterPaying, kCooked, kLeft };
    // `dishes` is the stock of 20502 that the save file must show after the restart.
    struct Case { const char* name; End end; int dishes; };
    // The start's gift goes through this process's own stock, so the case that needs it comes last.
    const Case kCases[] = {
        {"cooked", End::kCooked, 1},
        {"left", End::kLeft, 0},
        {"killed after paying", End::kKilledAfterPaying, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testenv::freshStore();
        setPurse(100, 0);
        ASSERT_TRUE(open());
        // Puts the 100 coins on disk first, so that the steps counted below belong to the purchase
        // and what follows it.
        eng::UserDefault::getInstance()->flush();
        // One step stops the run right after the payment. 100 is meant to be out of reach, so the
        // other cases run to their end, which the check on `end` confirms.
        const size_t stopAfter = c.end == End::kKilledAfterPaying ? 1 : 100;
        const testsupport::Stopped end = testsupport::runStoppedAfter(stopAfter, [this, &c] {
            tapIn("food_20502", "btn_buy");
            runFor(1);
            if (c.end == End::kCooked) {
                for (int i = 0; i < FoodMakeScene::kTapsToCook; ++i) tapIn("food_20502", "btn_food");
            } else if (c.end == End::kLeft) {
                tap("btn_back");
                tap("btn_confirm");
                runFor(1);
            }
        });
        ASSERT_EQ(end, c.end == End::kKilledAfterPaying ? testsupport::Stopped::kAfterStep
                                                          : testsupport::Stopped::kFinished);
        testsupport::restartFromDisk();
        // Must follow the restart, since the gift depends on the owed dish as read back from disk.
        FoodMakeScene::giveOwedDish();
        // Reads the save file itself, so the count is what reached the disk and not what a manager
        // holds in memory.
        const eng::ValueMap stock = eng::FileUtils::getInstance()->getValueMapFromFile(
            testsupport::saveFolder() + "OwnedFoodRecordFileName.mx");
        auto dish = stock.find("20502");
        // The count is the number after the last underscore. A dish with no entry is read as
        // "0_0", which gives 0.
        const std::string text = dish == stock.end() ? "0_0" : dish->second.asString();
        // 100 - 45 in all three cases: a dish the player gives up is not refunded.
        EXPECT_EQ(purse()->getGoldValue(), 55);
        EXPECT_EQ(std::stoi(text.substr(text.rfind('_') + 1)), c.dishes);
        // Takes this case's scene off, so that the next open() does not find it instead of its
        // own.
        eng::Director::getInstance()->popScene();
        tick();
    }
}

// Nothing has been bought yet, so closing the choice ends the whole scene without a confirming
// tap.
TEST_F(FoodMakeTest, ClosingTheChoiceLeavesTheCooking) {
    open();
    ASSERT_TRUE(tap("btn_close"));
    tick();
    EXPECT_TRUE(onStage<FoodMakeScene>().empty());
}

}  // namespace
