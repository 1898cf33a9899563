// The free-reward store: stored counts and drawn products, re-drawn clothes, panels by count and
// target, payouts once even from two popups, the wait between videos, and rewards it did not ask for.
#include <gtest/gtest.h>

#include "BroloFramework/LayerBase/View/KeypadDispatchCenter.h"
#include "GameData/ClothesInfo.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoManager.h"
#include "PopupFixture.h"
#include "Progression/AdsRewardDataManager.h"
#include "Progression/AdsRewardLayer.h"
#include "eng/ui/Text.h"

namespace {

using progressiontest::PopupTest;

// The rows fix the numbers used below: the target is the count of videos an item needs, and the
// last column is what it pays. Row order is also the order in which the names are returned.
const char* const kStoreTable =
    "name,namecn,description,target,referenceIapID,rewardcount\r\n"
    "FreeGold,a,b,3,,300\r\n"
    "FreeDiamond,a,b,5,,10\r\n"
    "FreeFood,a,b,4,,3\r\n"
    "FreeDress,a,b,8,,1\r\n";

// The fixture clock's starting second. Stored times are given relative to it, so waits come out as
// exact numbers.
const long long kNow = testsupport::kStartSeconds;

class AdsRewardTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        testenv::addTable("configs/AdsRewardConfig.csv", kStoreTable);
    }
    static AdsRewardDataManager* data() { return AdsRewardDataManager::getInstance(); }
    // Writes the stored count directly, bypassing the manager. The key must match the manager's
    // letter for letter, including the spelling SUFIX.
    static void setCount(const std::string& name, int count) {
        eng::UserDefault::getInstance()->setIntegerForKey(("ADS_REWARD_ITEM_PREFIX_" + name + "_COUNT_SUFIX").c_str(),
                                                          count);
    }
    // The default tells a key never written from one that holds an empty product.
    static std::string storedProduct(const std::string& name) {
        return eng::UserDefault::getInstance()->getStringForKey(
            ("ADS_REWARD_ITEM_PREFIX_" + name + "_REWARD_ID_SUFIX").c_str(), "<none>");
    }
    // Sets the state that decides the wait for the next video: when the counting window began, how
    // many videos it has seen and when the last one was. Both times are seconds stored as decimal
    // text.
    static void setBudget(long long start, int count, long long stamp) {
        auto* store = eng::UserDefault::getInstance();
        store->setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", std::to_string(start));
        store->setIntegerForKey("CLICK_ADS_COUNT_KEY", count);
        store->setStringForKey("LAST_CLICK_ADS_TIME_KEY", std::to_string(stamp));
    }
    // Returns the store on top. Opening twice leaves two on stage, which the payout test relies
    // on.
    AdsRewardLayer* open() {
        AdsRewardLayer::show(nullptr);
        tick();
        return onStage<AdsRewardLayer>().back();
    }
    // Looks up the item's panel first and the child inside it second, because names such as
    // btn_get and number repeat from panel to panel.
    static eng::Node* panelNode(AdsRewardLayer* store, const std::string& item, const char* name) {
        return broloFramework::findViewByName<eng::Node*>(store->findViewByName<eng::Node*>(store->getRootNode(), item),
                                                          name);
    }
    // Leaves FreeDress without any product to draw, the one way here in which an item becomes
    // unavailable whatever its count.
    static void unlockEveryClothes() {
        for (ClothesInfo* clothes : ClothesInfoManager::getInstance()->getLockedClothes())
            ClothesInfoManager::getInstance()->unlockClothes(clothes->get_id());
    }
};

TEST_F(AdsRewardTest, CountsAndProductsAreStoredUntilThePayout) {
    EXPECT_EQ(data()->getRewardItemName(), (std::vector<std::string>{"FreeGold", "FreeDiamond", "FreeFood", "FreeDress"}));
    EXPECT_EQ(data()->getRewardItem("Nothing"), nullptr);
    EXPECT_EQ(data()->getItemCurrentCount("FreeGold"), 0);
    for (int i = 0; i < 3; ++i) data()->increaseItemSuccessCount("FreeGold", 1);
    EXPECT_EQ(data()->getItemCurrentCount("FreeGold"), 3);

    // Gold is paid as an amount and has no product: the answer is empty, and asking stores
    // nothing.
    EXPECT_EQ(data()->getRewardProductID("FreeGold"), "");
    EXPECT_EQ(storedProduct("FreeGold"), "<none>");
    // The first request draws a food and stores it; later requests must return the stored one.
    const std::string food = data()->getRewardProductID("FreeFood");
    FoodInfo* info = FoodInfoManager::getInstance()->getFoodInfo(InfoBase::parseInt(food));
    ASSERT_TRUE(info) << food;
    EXPECT_EQ(info->get_shopid(), AdsRewardDataManager::kFoodShop);
    EXPECT_EQ(storedProduct("FreeFood"), food);
    // Repeated, because a fresh draw could match the first by chance once but hardly five times in
    // a row.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(data()->getRewardProductID("FreeFood"), food);

    data()->increaseItemSuccessCount("FreeFood", 2);
    data()->clearCurrentRewardItemData("FreeFood");
    EXPECT_EQ(data()->getItemCurrentCount("FreeFood"), 0);
    // The payout resets the count to 0 but still leaves a product in the store for the next round.
    EXPECT_NE(storedProduct("FreeFood"), "<none>");
}

TEST_F(AdsRewardTest, AClothesProductBoughtMeanwhileIsDrawnAgain) {
    const std::string first = data()->getRewardProductID("FreeDress");
    ASSERT_FALSE(first.empty());
    // Unlocking the drawn clothes makes the stored product worthless as a reward, so the next
    // request must replace it with one still locked.
    ClothesInfoManager::getInstance()->unlockClothes(InfoBase::parseInt(first));
    const std::string second = data()->getRewardProductID("FreeDress");
    EXPECT_NE(second, first);
    EXPECT_FALSE(ClothesInfoManager::getInstance()->getClothesInfo(InfoBase::parseInt(second))->isUnlock());

    unlockEveryClothes();
    // With no clothes left the item is refused and its product is empty, although one was stored
    // before. Gold does not depend on the clothes and stays available.
    EXPECT_FALSE(data()->canGetItemReward("FreeDress"));
    EXPECT_EQ(data()->getRewardProductID("FreeDress"), "");
    EXPECT_TRUE(data()->canGetItemReward("FreeGold"));
}

TEST_F(AdsRewardTest, PanelsShowTheButtonByCountAndTarget) {
    setCount("FreeGold", 3);
    setCount("FreeDiamond", 2);
    unlockEveryClothes();
    AdsRewardLayer* store = open();
    ASSERT_TRUE(store);
    struct Case { const char* item; bool get, watch; const char* number; };
    // btn_get needs the count to have reached the target (3 of 3), and btn_watch shows below it (2
    // of 5). FreeDress shows neither, since watching could not earn anything.
    const Case kCases[] = {
        {"FreeGold", true, false, "3/3"},
        {"FreeDiamond", false, true, "2/5"},
        {"FreeFood", false, true, "0/4"},
        {"FreeDress", false, false, "0/8"},  // nothing left to unlock
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(panelNode(store, c.item, "btn_get")->isVisible(), c.get) << c.item;
        EXPECT_EQ(panelNode(store, c.item, "btn_watch")->isVisible(), c.watch) << c.item;
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(panelNode(store, c.item, "number"))->getString(), c.number) << c.item;
    }
    // Without a video ready the watch buttons stay off.
    EXPECT_FALSE(dynamic_cast<eng::ui::Widget*>(panelNode(store, "FreeDiamond", "btn_watch"))->isEnabled());
}

TEST_F(AdsRewardTest, AnItemPaysOnceEvenFromTwoStores) {
    setPurse(0, 0);
    setCount("FreeGold", 3);
    setCount("FreeFood", 4);
    // Read before the payout, which may replace the stored product, so that the food owned before
    // and after is the same one.
    const std::string food = data()->getRewardProductID("FreeFood");
    const int owned = FoodInfoManager::getInstance()->getOwnedFoodCount(InfoBase::parseInt(food));
    AdsRewardLayer* first = open();
    AdsRewardLayer* second = open();
    // The handlers are called directly because the second store covers the first and would take
    // its touches. Both stores were built while the count stood at 3, so both still offer the
    // button.
    first->onButtonClick(panelNode(first, "FreeGold", "btn_get"), StudioLayer::TouchType::ENDED);
    second->onButtonClick(panelNode(second, "FreeGold", "btn_get"), StudioLayer::TouchType::ENDED);
    // 300 and not 600: the first payout set the count to 0, and the second store has to check the
    // stored count again instead of relying on its visible button.
    EXPECT_EQ(purse()->getGoldValue(), 300);
    EXPECT_EQ(data()->getItemCurrentCount("FreeGold"), 0);
    EXPECT_FALSE(panelNode(first, "FreeGold", "btn_get")->isVisible());

    first->onButtonClick(panelNode(first, "FreeFood", "btn_get"), StudioLayer::TouchType::ENDED);
    // The table pays 3 of the drawn food, added to whatever was owned before.
    EXPECT_EQ(FoodInfoManager::getInstance()->getOwnedFoodCount(InfoBase::parseInt(food)), owned + 3);
}

TEST_F(AdsRewardTest, CollectingTheClothesUnlocksItAndDrawsAnother) {
    setCount("FreeDress", 8);
    // Drawn before the store opens, so the test knows which clothes the button is going to unlock.
    const std::string product = data()->getRewardProductID("FreeDress");
    AdsRewardLayer* store = open();
    store->onButtonClick(panelNode(store, "FreeDress", "btn_get"), StudioLayer::TouchType::ENDED);
    ClothesInfo* clothes = ClothesInfoManager::getInstance()->getClothesInfo(InfoBase::parseInt(product));
    EXPECT_TRUE(clothes->isUnlock());
    auto* name = dynamic_cast<eng::ui::Text*>(eng::test::findInRunningScene("Text_8"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getString(), clothes->get_name());
    // The next product is drawn as part of the payout, since the one just unlocked cannot be given
    // again.
    EXPECT_NE(storedProduct("FreeDress"), product);
    runFor(2.0);
    EXPECT_EQ(eng::test::findInRunningScene("Text_8"), nullptr) << "the prize goes when its animation ends";
}

TEST_F(AdsRewardTest, TheWaitAfterAnEvenVideoCountsDownAndClears) {
    // Two videos in the window, the last at this very second, so the whole 60 seconds are still
    // ahead.
    setBudget(kNow - 100, 2, kNow);
    AdsRewardLayer* store = open();
    EXPECT_EQ(store->getNextAdsTime(), 60);
    // Half a second past a tick, so the labels are not read right at the moment they change. About
    // 50 seconds remain.
    runFor(10.5);
    auto* wait = store->findViewByName<eng::Node*>(store->getRootNode(), "Panel_2");
    EXPECT_TRUE(wait->isVisible());
    auto shown = [&](const char* name) {
        return InfoBase::parseInt(dynamic_cast<eng::ui::Text*>(panelNode(store, "Panel_2", name))->getString());
    };
    EXPECT_EQ(shown("time"), 0);
    // The last tick's reading: at most a second behind the wait now.
    const int left = shown("minute") * 60 + shown("sec");
    EXPECT_GE(left, store->getNextAdsTime());
    EXPECT_LE(left, store->getNextAdsTime() + 1);
    EXPECT_LT(left, 55);
    // 10.5 + 51 = 61.5 seconds in all, past the 60, so the panel must have hidden itself.
    runFor(51);
    EXPECT_FALSE(wait->isVisible());
}

TEST_F(AdsRewardTest, TheNextVideoWaitsByTheBudget) {
    struct Case { long long start; int count; long long stampAgo; int wait; };
    // Below the budget the wait is what is left of 60 seconds: 60 - 30 = 30, and nothing after 61.
    // With the budget spent it is a day counted from the last video, 86400 - 1000 = 85400;
    // counting from the window's start, 100 seconds ago, would give 86300.
    const Case kCases[] = {
        {kNow - 100, 3, 30, 30},
        {kNow - 100, 2, 61, 0},
        {kNow - 100, 21, 1000, 86400 - 1000},  // the budget is spent
        {kNow + 90000, 21, 0, 0},              // a window in the future starts again
    };
    for (const auto& c : kCases) {
        setBudget(c.start, c.count, kNow - c.stampAgo);
        // The layer is only created, not shown: the wait is worked out from the stored budget, so
        // no tick is needed.
        AdsRewardLayer* store = AdsRewardLayer::create();
        EXPECT_EQ(store->getNextAdsTime(), c.wait) << c.count << " " << c.stampAgo;
    }
}

TEST_F(AdsRewardTest, AVideoNobodyAskedForCountsNothing) {
    // The last video is 1000 seconds back, so no wait is running that could explain why nothing is
    // counted.
    setBudget(kNow - 100, 3, kNow - 1000);
    AdsRewardLayer* store = open();
    // A reward arrives although no panel has asked for a video; neither an item nor the budget may
    // move.
    reward(false, "gift");
    EXPECT_EQ(data()->getItemCurrentCount("FreeGold"), 0);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("CLICK_ADS_COUNT_KEY", 0), 3);
    // Without a host the video is refused, and nothing is left waiting for it.
    store->onButtonClick(panelNode(store, "FreeGold", "btn_watch"), StudioLayer::TouchType::ENDED);
    // If the refused tap had left FreeGold noted as waiting, this reward would be counted for it.
    reward(false, "gift");
    EXPECT_EQ(data()->getItemCurrentCount("FreeGold"), 0);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("CLICK_ADS_COUNT_KEY", 0), 3);
}

TEST_F(AdsRewardTest, TheBackKeyClosesTheStore) {
    open();
    // Goes through the key dispatcher rather than the layer's own handler, so it also covers the
    // store being registered there.
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    runFor(2.0);
    EXPECT_TRUE(onStage<AdsRewardLayer>().empty());
}

}  // namespace
