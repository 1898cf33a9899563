// Exploration trips: the paid trip and its count-down, the refusals, the first find, the finds by
// draw, and one payment per find whatever is tapped or heard afterwards.
#include <gtest/gtest.h>

#include "BroloFramework/LayerBase/View/KeypadDispatchCenter.h"
#include "Courtyard/ExplorationLayer.h"
#include "Courtyard/ExplorationRewardLayer.h"
#include "GameData/FoodInfoManager.h"
#include "Common/ExchangePopup.h"
#include "Common/PopupSupport.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "Progression/PopupFixture.h"
#include "support/StageQueries.h"
#include "support/StoppedProcess.h"

namespace {

// Two foods a new cat has unlocked and one it has not.
const char* const kFoodTable =
    "id,name,cost_coin,unlock_level,unlock_store_id,cooking\r\n"
    "20101,1,20,0,20100,0\r\n"
    "20102,1,45,0,20100,0\r\n"
    "20109,1,80,30,20100,0\r\n";
// The lone food opens at level 30, so a new cat has no unlocked food for a find to pick.
const char* const kLockedFoodTable =
    "id,name,cost_coin,unlock_level,unlock_store_id,cooking\r\n"
    "20109,1,80,30,20100,0\r\n";

// Longer than any of the popups' animations.
constexpr double kAnimationsDone = 2.0;
// Past "out_get", before the fly-in that follows it ends.
constexpr double kOutGetDone = 0.5;

// Drives the trip popup and the find popup by node name on the running scene. Tests can open
// either one directly, because the find popup needs no trip before it.
class ExplorationTest : public progressiontest::PopupTest {
protected:
    // The food table is added after the base set-up and before any test body runs. A test that
    // needs other foods adds its own table under the same path, as the one with no unlocked food
    // does.
    void SetUp() override {
        PopupTest::SetUp();
        testenv::addTable("configs/food.csv", kFoodTable);
    }
    // Stores the flag the way a first find leaves it. Without this the next find is the fixed two
    // diamonds, and a scripted draw would not decide it.
    static void laterTrip() {
        testenv::store()->setBoolForKey("Key_First_Explore", false);
        testenv::store()->flush();
    }
    // Opens the trip popup, runs a frame and looks it up on the stage. The result is null when
    // nothing opened, so callers assert on it before using it.
    ExplorationLayer* goOut() {
        ExplorationLayer::show();
        tick();
        auto popups = onStage<ExplorationLayer>();
        return popups.empty() ? nullptr : popups.back();
    }
    // Looks without running a frame. After ExplorationRewardLayer::show() the caller ticks first.
    ExplorationRewardLayer* findPopup() {
        auto popups = onStage<ExplorationRewardLayer>();
        return popups.empty() ? nullptr : popups.back();
    }
    // A missing label gives an empty string, so a comparison with "9s" fails as a plain mismatch
    // and not on a null pointer.
    static std::string countDown() {
        auto* label = find<eng::ui::Text*>("level_number_0");
        return label ? label->getString() : "";
    }
    // The find's picture on the reward popup; empty when it shows none.
    static std::string foundIcon(ExplorationRewardLayer* popup) {
        auto* icon = popup->findByName<eng::ui::ImageView*>("icon");
        return icon ? icon->getTextureFile() : "";
    }
    // Food maps to 20102 alone, so this fits only draws scripted to pick the second unlocked food.
    // Finding nothing has no picture and gives an empty string.
    static std::string iconOf(ExplorationRewardLayer::Kind kind) {
        switch (kind) {
            case ExplorationRewardLayer::kDiamonds: return popup::kAwardDiamondIcon;
            case ExplorationRewardLayer::kCoins: return popup::kAwardCoinIcon;
            case ExplorationRewardLayer::kFood: return "content/food/20102.png";
            case ExplorationRewardLayer::kNothing: break;
        }
        return "";
    }
    // A name missing from the scene counts as not shown. EXPECT_FALSE(shown(...)) therefore passes
    // for a hidden node and for an absent one alike.
    static bool shown(const std::string& name) {
        eng::Node* node = eng::test::findInRunningScene(name);
        return node && node->isVisible();
    }
};

// 25 coins less the price of 20 leave 5. The rest follows one trip from the offer through the
// count-down to the find, which closes the trip popup and opens the reward popup.
TEST_F(ExplorationTest, ATripCostsTwentyCoinsCountsDownNineSecondsAndEndsInTheFirstFind) {
    setPurse(25, 0);
    ExplorationLayer* trip = goOut();
    ASSERT_NE(trip, nullptr);
    EXPECT_TRUE(shown("ui"));
    EXPECT_TRUE(shown("btn_close"));
    EXPECT_FALSE(shown("expedition_ui"));
    EXPECT_EQ(find<eng::ui::Text*>("txt_number")->getString(), "20");
    ASSERT_NE(testsupport::findOnStage<eng::SkeletonAnimation>(trip), nullptr);
    // The cat's animation tells the two states apart: idle while the trip is offered, walking once
    // it is paid.
    EXPECT_EQ(testsupport::findOnStage<eng::SkeletonAnimation>(trip)->getCurrent(0)->animation->name, "1cat_idle");

    ASSERT_TRUE(tap("btn_yes"));
    EXPECT_EQ(purse()->getGoldValue(), 5);
    EXPECT_TRUE(shown("expedition_ui")) << "on the trip";
    EXPECT_EQ(testsupport::findOnStage<eng::SkeletonAnimation>(trip)->getCurrent(0)->animation->name, "1cat_walk");
    EXPECT_EQ(countDown(), "9s");
    EXPECT_FALSE(shown("ui"));
    EXPECT_FALSE(shown("btn_close"));
    EXPECT_TRUE(shown("expedition_ui"));
    EXPECT_TRUE(shown("level_number_0_0"));

    // The back key is kept from the layers below and does not end the trip.
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    // The label shows whole seconds. After 8.5 seconds eight have gone and it reads "1s"; the
    // further 0.6 passes the ninth second, at 9.1 in all, and ends the trip.
    runFor(8.5);
    EXPECT_EQ(countDown(), "1s");
    EXPECT_EQ(findPopup(), nullptr);
    runFor(0.6);
    EXPECT_TRUE(onStage<ExplorationLayer>().empty());
    ExplorationRewardLayer* popup = findPopup();
    ASSERT_NE(popup, nullptr);
    // The default passed here is true, so false can only come from a stored value. Opening the
    // first find has already used up the first-trip flag, before anything is taken.
    EXPECT_FALSE(testenv::store()->getBoolForKey("Key_First_Explore", true));
    EXPECT_EQ(foundIcon(popup), popup::kAwardDiamondIcon) << "two diamonds";
    EXPECT_EQ(find<eng::ui::TextAtlas*>("txt_count")->getString(), "/2");
    // No video is ready here, so the layout's double button is hidden.
    EXPECT_FALSE(shown("btn_double"));

    runFor(0.5);
    ASSERT_TRUE(tap("btn_get"));
    // The balance is read before any further time is run, so the payment belongs to the tap itself
    // and not to the end of the closing animation.
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 2);
    // During "out_get" neither a second tap nor a paid video pays again.
    tap("btn_get");
    reward(false);
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 2);
    // The wait has to fall between two ends: the popup must be gone while the fly-in is still on
    // the stage. A much longer wait would break the _tipNode check below.
    runFor(kOutGetDone);
    EXPECT_EQ(findPopup(), nullptr);
    EXPECT_NE(GameUtils::_tipNode, nullptr) << "the diamonds fly in";
    EXPECT_EQ(find<eng::ui::TextAtlas*>("AtlasLabel_1")->getString(), "/2");
}

// One popup goes through the refusals in turn, each leaving it usable: 19 coins do not start the
// trip, and a started trip without a diamond keeps counting. Only then does a diamond end it.
TEST_F(ExplorationTest, ShortCoinsOrDiamondsSpendNothingAndCloseLeavesWithoutAFind) {
    // Too few coins: the exchange is offered for the price and the trip does not start.
    setPurse(19, 5);
    ASSERT_TRUE(goOut());
    ASSERT_TRUE(tap("btn_yes"));
    EXPECT_FALSE(shown("expedition_ui")) << "not on the trip";
    EXPECT_EQ(purse()->getGoldValue(), 19);
    EXPECT_EQ(onStage<ExchangePopup>().size(), 1u);
    // The exchange offer is taken off by hand. The trip popup is still at its offer, and the next
    // tap on btn_yes relies on that.
    onStage<ExchangePopup>().back()->removeFromParent();

    // Without a diamond the finish-at-once button leaves the trip running.
    setPurse(20, 0);
    // Exactly the price is enough: 20 coins start the trip that 19 did not.
    ASSERT_TRUE(tap("btn_yes"));
    ASSERT_TRUE(tap("btn_finish_now"));
    EXPECT_TRUE(shown("expedition_ui")) << "on the trip";
    EXPECT_EQ(countDown(), "9s");
    // With one it ends the trip at once in a find.
    purse()->setDiamondValue(1);
    ASSERT_TRUE(tap("btn_finish_now"));
    // Finishing at once costs one diamond, so the balance goes from 1 to 0.
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 0);
    EXPECT_TRUE(onStage<ExplorationLayer>().empty());
    EXPECT_NE(findPopup(), nullptr);
    findPopup()->removeFromParent();
    // Ten seconds outlast the whole nine-second count-down, so a timer still running after the
    // early finish would open its find within this wait.
    runFor(10);
    EXPECT_EQ(findPopup(), nullptr) << "the stopped count-down opens no second find";

    ExplorationLayer* offer = goOut();
    ASSERT_NE(offer, nullptr);
    // Closing the unpaid offer must not go through the path that ends a trip, or a find would open
    // here for free.
    ASSERT_TRUE(tap("btn_close"));
    runFor(kAnimationsDone);
    EXPECT_TRUE(onStage<ExplorationLayer>().empty());
    EXPECT_EQ(findPopup(), nullptr);
}

// The rows stand on both sides of each edge of the draw: 9 gives diamonds, 10 and 199 coins, 200
// and 399 nothing, 400 and 999 food. Moving an edge by one breaks a row.
TEST_F(ExplorationTest, LaterTripsFindByTheDrawAndPayThatFindOnce) {
    // The amounts are the balances expected after taking the find, starting from zero. A null
    // count means the layout has no amount label at all.
    struct Case {
        long draw;
        ExplorationRewardLayer::Kind kind;
        int coins, diamonds, food20102;
        const char* count;
    };
    const Case kCases[] = {
        {9, ExplorationRewardLayer::kDiamonds, 0, 2, 0, "/2"},
        {10, ExplorationRewardLayer::kCoins, 10, 0, 0, "/10"},
        {199, ExplorationRewardLayer::kCoins, 10, 0, 0, "/10"},
        {200, ExplorationRewardLayer::kNothing, 0, 0, 0, nullptr},
        {399, ExplorationRewardLayer::kNothing, 0, 0, 0, nullptr},
        {400, ExplorationRewardLayer::kFood, 0, 0, 1, "/1"},
        {999, ExplorationRewardLayer::kFood, 0, 0, 1, "/1"},
    };
    // Needed once for all rows. With the first-trip flag still unset, the opening row would pass
    // for the wrong reason, since a first find is two diamonds too.
    laterTrip();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.draw);
        setPurse(0, 0);
        FoodInfoManager* foods = FoodInfoManager::getInstance();
        // Adding the negative of the stock brings it to zero. Otherwise the unit from draw 400
        // would remain and draw 999 would end at 2, not 1.
        foods->updateOwnedFoodCount(20102, -foods->getOwnedFoodCount(20102));
        // The second value picks the second unlocked food.
        plat::Rng::script({c.draw, 1});
        // The script is in place before the popup opens, because the find is already drawn when
        // its picture and amount are read below.
        ExplorationRewardLayer::show();
        tick();
        ExplorationRewardLayer* popup = findPopup();
        ASSERT_NE(popup, nullptr);
        if (c.kind != ExplorationRewardLayer::kNothing) {
            EXPECT_EQ(foundIcon(popup), iconOf(c.kind));
        }
        auto* count = find<eng::ui::TextAtlas*>("txt_count");
        // Compares presence with presence: the label must exist exactly when the row expects an
        // amount.
        EXPECT_EQ(count != nullptr, c.count != nullptr) << "the find of nothing has its own layout";
        if (count && c.count) {
            EXPECT_EQ(count->getString(), c.count);
        }
        if (c.kind == ExplorationRewardLayer::kFood) {
            auto* icon = popup->findByName<eng::ui::ImageView*>("icon");
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->getTextureFile(), "content/food/20102.png");
        }
        // Clears any earlier fly-in, so that _tipNode afterwards tells only about this row's find.
        GameUtils::resetOverlays();
        ASSERT_TRUE(tap("btn_get"));
        // The result of the second tap is not checked, as the button may no longer accept it. A
        // double payment would show below, as 20 coins instead of 10 for instance.
        tap("btn_get");
        runFor(kOutGetDone);
        EXPECT_EQ(purse()->getGoldValue(), c.coins);
        EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), c.diamonds);
        EXPECT_EQ(foods->getOwnedFoodCount(20102), c.food20102);
        EXPECT_EQ(findPopup(), nullptr);
        EXPECT_EQ(GameUtils::_tipNode != nullptr, c.kind != ExplorationRewardLayer::kNothing) << "fly-in";
        GameUtils::resetOverlays();
        for (eng::Node* child : scene()->getChildren()) child->removeFromParent();
    }
}

// The popup may count a find as taken only once it is stored. If the first tap marked it taken
// regardless, the second tap would pay nothing and the player would lose the find.
TEST_F(ExplorationTest, AFindTheDiskRefusesIsNotShownAsReceivedAndCanBeTakenAgain) {
    // One coin find and one food find, because the two are kept in different saves and each has to
    // survive a refusal.
    struct Case { long draw; int coins, food20101; };
    const Case kCases[] = {{10, 10, 0}, {400, 0, 1}};
    laterTrip();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.draw);
        setPurse(0, 0);
        // The second value 0 picks the first unlocked food, so draw 400 gives 20101 here and not
        // 20102.
        plat::Rng::script({c.draw, 0});
        ExplorationRewardLayer::show();
        tick();
        ASSERT_NE(findPopup(), nullptr);
        GameUtils::resetOverlays();
        eng::clearLog();
        // The refusal covers just this one tap. It is lifted before time runs on, so the later tap
        // can store the same find.
        eng::durableSteps::refuseFromForTests(1);
        ASSERT_TRUE(tap("btn_get"));
        eng::durableSteps::refuseFromForTests(0);
        // The same wait closes the popup after a successful take, so finding it still open means
        // that it never began to close.
        runFor(kOutGetDone);
        EXPECT_EQ(purse()->getGoldValue(), 0);
        EXPECT_EQ(FoodInfoManager::getInstance()->getOwnedFoodCount(20101), 0);
        EXPECT_NE(findPopup(), nullptr) << "the find is still to take";
        EXPECT_EQ(GameUtils::_tipNode, nullptr) << "no fly-in";
        EXPECT_TRUE(eng::logContains("the trip's find could not be stored"));

        ASSERT_TRUE(tap("btn_get"));
        runFor(kOutGetDone);
        EXPECT_EQ(findPopup(), nullptr);
        EXPECT_NE(GameUtils::_tipNode, nullptr);
        // The balances are then read back from disk, so a payment held only in memory would not
        // pass.
        testsupport::restartFromDisk();
        EXPECT_EQ(purse()->getGoldValue(), c.coins);
        const eng::ValueMap stock = eng::FileUtils::getInstance()->getValueMapFromFile(
            testsupport::saveFolder() + "OwnedFoodRecordFileName.mx");
        // The stock file is keyed by food id, so count() is 1 when 20101 was stored and 0 after
        // the coin find.
        EXPECT_EQ(stock.count("20101"), static_cast<size_t>(c.food20101));
        GameUtils::resetOverlays();
        for (eng::Node* child : scene()->getChildren()) child->removeFromParent();
    }
}

// Draw 500 lies in the food range, but there is no food to choose. The popup must fall back to the
// layout of an empty find, which the missing amount label shows.
TEST_F(ExplorationTest, AFoodFindWithNoFoodUnlockedFindsNothing) {
    testenv::addTable("configs/food.csv", kLockedFoodTable);
    laterTrip();
    plat::Rng::script({500});
    ExplorationRewardLayer::show();
    tick();
    ASSERT_NE(findPopup(), nullptr);
    EXPECT_EQ(find<eng::Node*>("txt_count"), nullptr) << "the find of nothing";
}

TEST_F(ExplorationTest, AVideoThisPopupDidNotAskForPaysNothingAndTheBackKeyGoesOn) {
    // Stands under the popup, counts the back keys that reach it and consumes each one, since
    // ++asked is above zero.
    struct Below : BFLayer {
        int asked = 0;
        bool onBackKeyDown() override { return ++asked > 0; }
    };
    auto* below = eng::createWithInit<Below>();
    scene()->addChild(below);
    setPurse(0, 0);
    ExplorationRewardLayer::show();
    tick();
    // Delivers a video reward without btn_double having been tapped. The popup must neither pay
    // nor close on it.
    reward(false);
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 0);
    EXPECT_NE(findPopup(), nullptr);
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_EQ(below->asked, 1);
    // The find is still whole after the stray video and the back key: as a first find it pays its
    // two diamonds.
    ASSERT_TRUE(tap("btn_get"));
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 2);
}

}  // namespace
