// The seven-day sign-in: the UTC day rule, the claim sequence and its wrap after day 7, doubled
// credits, rows the table lacks, and a claim that the back key or a vanished popup cannot upset.
#include <gtest/gtest.h>

#include "BroloFramework/LayerBase/View/KeypadDispatchCenter.h"
#include "GameData/FoodInfoManager.h"
#include "PopupFixture.h"
#include "Progression/DailyBoundsLayer.h"
#include "Progression/GetTipNode.h"
#include "Progression/MultRewardTipNode.h"
#include "support/StoppedProcess.h"
#include "eng/Clock.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"

namespace {

using progressiontest::PopupTest;

// Integer division drops the time of day, so this is the whole number of UTC days since 1970. The
// same unit is stored under KEY_LAST_DAY_GET_REWARD, which lets the tests compare the two
// directly.
constexpr int kToday = static_cast<int>(testsupport::kStartSeconds / 86400);
// Seconds handed to runFor after a popup is answered, long enough for it to leave the stage before
// the test counts what is there.
constexpr double kPopupDone = 2.0;

// Day 4 keeps its two food ids in quotes because the comma between them would otherwise start a
// new column. Day 7 is the one row with both coins and diamonds, which is what the two-icon tile
// and the seven-day popup are tested with.
const char* const kDailyTable =
    "day,coin,diamond,food\r\n"
    "1,100,0,\r\n"
    "2,0,2,\r\n"
    "3,150,0,\r\n"
    "4,0,0,\"20101,20201\"\r\n"
    "5,200,0,\r\n"
    "6,0,5,\r\n"
    "7,300,10,\r\n";

class DailyBoundsTest : public PopupTest {
protected:
    // The base set-up runs first and the table is added after it, so tests start from these seven
    // rows. A test that needs other rows adds a table under the same path, as
    // ADayTheTableLacksShowsAndPaysNothing does.
    void SetUp() override {
        PopupTest::SetUp();
        testenv::addTable("configs/dailyBoundsConfig.csv", kDailyTable);
    }
    // Writes the two values that a claim leaves behind: the UTC day it was made on and the
    // position it took in the cycle. The popup offers the position after the saved one, so
    // setSaved(kToday - 1, 6) makes day 7 due.
    static void setSaved(int lastDay, int cycle) {
        auto* store = eng::UserDefault::getInstance();
        store->setIntegerForKey("KEY_LAST_DAY_GET_REWARD", lastDay);
        store->setIntegerForKey("KEY_CURRENT_REWARD_DAY", cycle);
    }
    // The default of -1 keeps a key that was never written apart from a stored 0, which is a real
    // value here: the cycle position after the seventh claim.
    static int stored(const char* key) { return eng::UserDefault::getInstance()->getIntegerForKey(key, -1); }
    // Gives back null when kDailyShowWhenDue finds no claim due, so a caller that expects a popup
    // must assert the pointer before using it. The tick lets the new layer run once before its
    // tiles are read.
    DailyBoundsLayer* open(int type) {
        DailyBoundsLayer* layer = DailyBoundsLayer::showInNode(scene(), type, nullptr);
        tick();
        return layer;
    }
    // Days count from 1, matching the node names day_1 to day_7.
    static eng::ui::CheckBox* tile(DailyBoundsLayer* layer, int day) {
        return layer->findViewByName<eng::ui::CheckBox*>(layer->getRootNode(), "day_" + std::to_string(day));
    }
    // Searches below one given parent, because names such as "number" and "day" repeat in the
    // tiles. A search from the root could find another day's node.
    template <class T>
    static T child(eng::Node* parent, const char* name) {
        return broloFramework::findViewByName<T>(parent, name);
    }
};

TEST_F(DailyBoundsTest, AClaimIsDueOnAnyLaterUtcDay) {
    struct Case { int lastDay; long long nowSeconds; bool due; };
    // 00:00 UTC of kToday, so the offsets in the cases read as seconds into that day.
    const long long midnight = static_cast<long long>(kToday) * 86400;
    const Case kCases[] = {
        {0, midnight + 10, true},            // never claimed
        {kToday, midnight, false},           // 00:00 UTC of the claimed day
        {kToday, midnight + 86399, false},   // the last second of the day
        {kToday, midnight + 86400, true},    // 00:00 UTC the next day
        {kToday - 3, midnight + 5, true},    // days skipped still count as one claim due
        {kToday + 1, midnight + 5, false},   // a clock put back: nothing until today passes the stored day
        {kToday + 1, midnight + 86400 + 5, false},
        {kToday + 1, midnight + 2 * 86400, true},
    };
    // A claim is due when today's day number is greater than the stored one. With kToday + 1
    // stored, a clock at midnight + 86405 is on the stored day itself and nothing is due; at
    // midnight + 172800 the day is kToday + 2 and the claim opens. The saved position stays at 2
    // throughout, as it plays no part in the rule.
    for (const auto& c : kCases) {
        setSaved(c.lastDay, 2);
        plat::Clock::setNow(c.nowSeconds * 1000);
        EXPECT_EQ(DailyBoundsLayer::arriveRewardTime(), c.due) << c.lastDay << " at " << c.nowSeconds;
    }
}

// The clock moved back and forth over the claims: each later day claims once, a day already claimed or one
// before it claims nothing, and a clock before the install time or on day 0 claims and stores nothing.
TEST_F(DailyBoundsTest, AClockMovedBackAndForthClaimsOnceADay) {
    // Noon keeps the whole-day shifts below well away from midnight, so each move changes the day
    // number by exactly the days named.
    const long long noon = static_cast<long long>(kToday) * 86400 + 43200;
    // Ten days back leaves the ordinary moves after the install time; one move alone goes behind
    // it.
    const long long installed = noon - 10 * 86400;
    struct Move { const char* what; long long now; bool due; };
    const Move kMoves[] = {
        {"today, never claimed", noon, true},
        {"the day before", noon - 86400, false},
        {"today again", noon, false},
        {"the day before again", noon - 86400, false},
        {"tomorrow", noon + 86400, true},
        {"today, behind the claim", noon, false},
        {"before the install", installed - 86400, false},
        {"the day after tomorrow", noon + 2 * 86400, true},
    };
    auto* store = eng::UserDefault::getInstance();
    // The install time is stored as text and in seconds, while Clock::setNow takes milliseconds.
    store->setStringForKey("KEY_INSTALL_TIME", std::to_string(installed));
    setPurse(0, 0);
    const DailyBoundsInfo row{1, 100, 0, ""};
    int claims = 0;
    // The order of the moves matters, since each starts from the day the earlier ones stored. The
    // claims fall on kToday, kToday + 1 and kToday + 2, and a move to a day at or behind the last
    // claim is refused.
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.what);
        plat::Clock::setNow(m.now * 1000);
        const int lastBefore = stored("KEY_LAST_DAY_GET_REWARD");
        EXPECT_EQ(DailyBoundsLayer::arriveRewardTime(), m.due);
        if (!m.due) continue;
        // The row always pays 100 coins, while the second argument is the position to store, here
        // 1, 2 and 3. The call credits by itself, with no popup to tap, so three claims must leave
        // 300 coins.
        DailyBoundsLayer::showReward(row, ++claims, false);
        // Strictly greater: a claim that stored the same day again would be due once more on that
        // day.
        EXPECT_GT(stored("KEY_LAST_DAY_GET_REWARD"), lastBefore);
    }
    EXPECT_EQ(claims, 3);
    EXPECT_EQ(purse()->getGoldValue(), 300);
    EXPECT_TRUE(eng::logContains("lies ahead of today"));

    // A clock before the install time pays nothing even when asked directly, and stores no day.
    plat::Clock::setNow((installed - 86400) * 1000);
    // Read after the clock is moved but before the claim is asked for, so the comparison below
    // covers showReward alone.
    const int last = stored("KEY_LAST_DAY_GET_REWARD");
    DailyBoundsLayer::showReward(row, 4, false);
    EXPECT_EQ(purse()->getGoldValue(), 300);
    EXPECT_EQ(stored("KEY_LAST_DAY_GET_REWARD"), last);
}

TEST_F(DailyBoundsTest, AClockThatWasNeverSetClaimsNothing) {
    // A device clock on the first day of 1970 would store day 0, which reads as never claimed.
    for (int start = 0; start < 3; ++start) {
        // These are milliseconds, so the clock stands 5, 6 and 7 seconds into 1970, and the day
        // number is 0 in the three rounds.
        plat::Clock::setNow(5000 + start * 1000);
        EXPECT_FALSE(DailyBoundsLayer::arriveRewardTime()) << start;
        EXPECT_EQ(open(kDailyShowWhenDue), nullptr) << start;
    }
    EXPECT_EQ(purse()->getGoldValue(), 0);
}

// A claim killed after each of its durable steps: the restart has the day stored with its whole reward, or
// neither.
TEST_F(DailyBoundsTest, AClaimKilledAfterAnyOfItsDurableStepsIsWholeOrNotMade) {
    // The values one claim changes, compared together so that a mix, such as the day stored
    // without its coins, matches neither of the two allowed states.
    struct Saved {
        int lastDay, cycle, coins, diamonds, food;
        bool operator==(const Saved& o) const {
            return lastDay == o.lastDay && cycle == o.cycle && coins == o.coins && diamonds == o.diamonds &&
                   food == o.food;
        }
    };
    // Before the claim, position 3 was taken yesterday and nothing is owned. After it, position 4
    // is stored for today with 50 coins, 1 diamond and one piece of food 20101.
    const Saved neither{kToday - 1, 3, 0, 0, 0}, whole{kToday, 4, 50, 1, 1};
    size_t steps = 0;
    // Each round stops the claim one durable step later, until a round runs to its end. A claim
    // with two durable steps is stopped at n = 1 and n = 2, finishes at n = 3 and sets steps to 2.
    for (size_t n = 1; n <= 8 && steps == 0; ++n) {
        SCOPED_TRACE("killed after step " + std::to_string(n));
        // A stopped round may have stored part or all of a claim, so the next one needs an empty
        // store and its own starting values.
        testenv::freshStore();
        setSaved(kToday - 1, 3);
        setPurse(0, 0);
        const testsupport::Stopped end = testsupport::runStoppedAfter(
            n, [] { DailyBoundsLayer::showReward(DailyBoundsInfo{4, 50, 1, "20101"}, 4, false); });
        ASSERT_NE(end, testsupport::Stopped::kCrashed);
        // Memory is dropped and the state read again from disk, so the checks see what a real
        // restart would find, not values still held by the singletons.
        testsupport::restartFromDisk();
        // The food count is taken from the saved file itself, without going through
        // FoodInfoManager.
        const eng::ValueMap stock = eng::FileUtils::getInstance()->getValueMapFromFile(
            testsupport::saveFolder() + "OwnedFoodRecordFileName.mx");
        auto food = stock.find("20101");
        // The count is the number after the last underscore: "0_1" gives 1. A food that was never
        // stored has no entry and reads as "0_0", which gives 0.
        const std::string text = food == stock.end() ? "0_0" : food->second.asString();
        const Saved saved{stored("KEY_LAST_DAY_GET_REWARD"), stored("KEY_CURRENT_REWARD_DAY"),
                          purse()->getGoldValue(), purse()->getDiamondValue(),
                          std::stoi(text.substr(text.rfind('_') + 1))};
        // A claim that was not stopped has no excuse to be missing, so here the whole reward is
        // required and "neither" is not accepted.
        if (end == testsupport::Stopped::kFinished) {
            EXPECT_TRUE(saved == whole);
            steps = n - 1;
        } else {
            EXPECT_TRUE(saved == neither || saved == whole)
                << saved.lastDay << " " << saved.cycle << " " << saved.coins << " " << saved.diamonds << " "
                << saved.food;
        }
    }
    // At least one step proves that a stop really happened inside the claim; with none, the loop
    // would have tested nothing. The upper bound makes a claim that spreads over more writes fail
    // here.
    EXPECT_GE(steps, 1u);
    EXPECT_LE(steps, 3u);
}

// Follows one claim from the open popup to the reward, the stored keys and the popup's end, then
// opens it again on the same day. It relies on an empty store, where the first position due is 1.
TEST_F(DailyBoundsTest, TheFirstClaimTakesDayOneAndCreditsOnce) {
    setPurse(0, 0);
    DailyBoundsLayer* layer = open(kDailyShowWhenDue);
    ASSERT_TRUE(layer);
    EXPECT_EQ(DailyBoundsLayer::m_pDBLayer, layer);
    EXPECT_EQ(DailyBoundsLayer::showInNode(scene(), kDailyShowAlways, nullptr), layer) << "one popup at a time";
    for (int day = 1; day <= DailyBoundsLayer::kDaysInCycle; ++day)
        EXPECT_EQ(tile(layer, day)->isTouchEnabled(), day == 1) << day;
    EXPECT_TRUE(child<eng::Node*>(tile(layer, 1), "today")->isVisible());
    EXPECT_EQ(child<eng::ui::Text*>(tile(layer, 2), "day")->getString(), "Day 2");
    // The slash is part of the atlas string and stands before the amount: day 2 pays 2 diamonds,
    // so the text is "/2".
    EXPECT_EQ(child<eng::ui::TextAtlas*>(tile(layer, 2), "number")->getString(), "/2");
    auto* seventh = tile(layer, 7);
    // Day 7 uses two icons, with the 10 diamonds under icon_small and the 300 coins under
    // icon_small_2. That is the reverse of the table's column order.
    EXPECT_EQ(child<eng::ui::TextAtlas*>(child<eng::Node*>(seventh, "icon_small"), "number")->getString(), "/10");
    EXPECT_EQ(child<eng::ui::TextAtlas*>(child<eng::Node*>(seventh, "icon_small_2"), "number")->getString(), "/300");
    // The food day shows its first food's name in place of the currency icon.
    auto* foodTile = tile(layer, 4);
    EXPECT_TRUE(child<eng::Node*>(foodTile, "icon_title")->isVisible());
    EXPECT_FALSE(child<eng::Node*>(foodTile, "icon_small")->isVisible());

    ASSERT_TRUE(tap("day_1"));
    // The popup is hidden, not removed, while the reward shows. It leaves the stage after the
    // reward has been collected.
    EXPECT_FALSE(layer->isVisible());
    ASSERT_EQ(onStage<GetTipNode>().size(), 1u);
    // A second touch on the tile while the reward shows claims nothing more.
    layer->onCheckBoxClick(tile(layer, 1), eng::ui::CheckBox::EventType::UNSELECTED);
    EXPECT_EQ(onStage<GetTipNode>().size(), 1u);
    ASSERT_TRUE(tap("Panel"));
    // One hundred coins, not two hundred: neither the second touch nor the two requests for a
    // popup added a credit.
    EXPECT_EQ(purse()->getGoldValue(), 100);
    EXPECT_EQ(stored("KEY_LAST_DAY_GET_REWARD"), kToday);
    EXPECT_EQ(stored("KEY_CURRENT_REWARD_DAY"), 1);
    runFor(kPopupDone);
    EXPECT_TRUE(onStage<DailyBoundsLayer>().empty());
    // The static pointer must be cleared when the layer goes, because showInNode hands it back in
    // place of a new popup while it is set.
    EXPECT_EQ(DailyBoundsLayer::m_pDBLayer, nullptr);

    // The same day: nothing on its own, and the side button shows the claimed day with no tile to take.
    EXPECT_EQ(open(kDailyShowWhenDue), nullptr);
    DailyBoundsLayer* again = open(kDailyShowAlways);
    ASSERT_TRUE(again);
    EXPECT_TRUE(child<eng::Node*>(tile(again, 1), "day_p")->isVisible());
    for (int day = 1; day <= DailyBoundsLayer::kDaysInCycle; ++day) EXPECT_FALSE(tile(again, day)->isTouchEnabled());
}

TEST_F(DailyBoundsTest, TheSeventhClaimOpensTheSevenDayPopupAndStartsTheCycleAgain) {
    // Six positions are taken and the last claim was yesterday, so day 7 is due now.
    setSaved(kToday - 1, 6);
    setPurse(0, 0);
    DailyBoundsLayer* layer = open(kDailyShowWhenDue);
    ASSERT_TRUE(layer);
    EXPECT_TRUE(tile(layer, 7)->isTouchEnabled());
    ASSERT_TRUE(tap("day_7"));
    // Day 7 pays coins and diamonds together and shows MultRewardTipNode, where the first day
    // shows GetTipNode.
    ASSERT_EQ(onStage<MultRewardTipNode>().size(), 1u);
    ASSERT_TRUE(tap("Panel"));
    EXPECT_EQ(purse()->getGoldValue(), 300);
    EXPECT_EQ(purse()->getDiamondValue(), 10);
    // The seventh claim stores 0 instead of 7, so the next one due is day 1 again and no day 8 is
    // ever looked up.
    EXPECT_EQ(stored("KEY_CURRENT_REWARD_DAY"), 0);
    EXPECT_EQ(stored("KEY_LAST_DAY_GET_REWARD"), kToday);
}

TEST_F(DailyBoundsTest, ADoubledClaimCreditsTwiceEachPart) {
    struct Case { DailyBoundsInfo row; bool doubled; int coins, diamonds, food20101, food20201; };
    // Doubling applies to whatever the row holds: 2 diamonds become 4, and each listed food is
    // given twice. The last row is not doubled and shows that coins and diamonds of one row are
    // both paid.
    const Case kCases[] = {
        {{2, 0, 2, ""}, true, 0, 4, 0, 0},
        {{4, 0, 0, "20101,20201"}, true, 0, 0, 2, 2},
        {{7, 300, 10, ""}, false, 300, 10, 0, 0},
    };
    FoodInfoManager* foods = FoodInfoManager::getInstance();
    // The three claims share one clock day and are all expected to credit. The once-a-day rule is
    // therefore asked through arriveRewardTime before showReward is called.
    for (const auto& c : kCases) {
        setPurse(0, 0);
        // Food is compared by its growth because, unlike the purse, the stock is not set back to
        // zero between the cases.
        const int before101 = foods->getOwnedFoodCount(20101);
        const int before201 = foods->getOwnedFoodCount(20201);
        DailyBoundsLayer::showReward(c.row, c.row.day, c.doubled);
        EXPECT_EQ(purse()->getGoldValue(), c.coins) << c.row.day;
        EXPECT_EQ(purse()->getDiamondValue(), c.diamonds) << c.row.day;
        EXPECT_EQ(foods->getOwnedFoodCount(20101) - before101, c.food20101) << c.row.day;
        EXPECT_EQ(foods->getOwnedFoodCount(20201) - before201, c.food20201) << c.row.day;
    }
}

TEST_F(DailyBoundsTest, ADayTheTableLacksShowsAndPaysNothing) {
    testenv::addTable("configs/dailyBoundsConfig.csv", "day,coin,diamond,food\r\n1,100,0,\r\n");
    // Position 4 is taken, so day 5 is due, and this table has no row for it.
    setSaved(kToday - 1, 4);
    setPurse(0, 0);
    DailyBoundsLayer* layer = open(kDailyShowWhenDue);
    ASSERT_TRUE(layer);
    EXPECT_EQ(child<eng::ui::TextAtlas*>(tile(layer, 5), "number")->getString(), "/0");
    ASSERT_TRUE(tap("day_5"));
    ASSERT_TRUE(tap("Panel"));
    EXPECT_EQ(purse()->getGoldValue(), 0);
    // The position still moves on to 5 although nothing was paid, so a missing row cannot hold the
    // cycle at the same day.
    EXPECT_EQ(stored("KEY_CURRENT_REWARD_DAY"), 5);
}

TEST_F(DailyBoundsTest, TheBackKeyDuringAClaimLeavesTheSignInForTheCredit) {
    setPurse(0, 0);
    DailyBoundsLayer* layer = open(kDailyShowWhenDue);
    ASSERT_TRUE(layer);
    ASSERT_TRUE(tap("day_1"));
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    runFor(kPopupDone);
    // The hidden sign-in layer must still be there two seconds after the back key, since the
    // reward has not been collected yet.
    EXPECT_EQ(onStage<DailyBoundsLayer>().size(), 1u);
    ASSERT_TRUE(tap("Panel"));
    EXPECT_EQ(purse()->getGoldValue(), 100);
    runFor(kPopupDone);
    // Once the credit is made the layer closes by itself, so the ignored back key does not leave
    // it behind.
    EXPECT_TRUE(onStage<DailyBoundsLayer>().empty());
}

TEST_F(DailyBoundsTest, TheCreditOfAClaimWhosePopupWentStillPays) {
    setPurse(0, 0);
    DailyBoundsLayer* layer = open(kDailyShowWhenDue);
    ASSERT_TRUE(layer);
    ASSERT_TRUE(tap("day_1"));
    // The layer goes between the claim and its credit. The reward popup has to finish the payment
    // without reaching back into the removed layer.
    layer->removeFromParent();
    EXPECT_EQ(DailyBoundsLayer::m_pDBLayer, nullptr);
    ASSERT_TRUE(tap("Panel"));
    runFor(kPopupDone);
    EXPECT_EQ(purse()->getGoldValue(), 100);
    EXPECT_EQ(stored("KEY_CURRENT_REWARD_DAY"), 1);
}

TEST_F(DailyBoundsTest, TheBackKeyClosesTheWaitingPopup) {
    // kDailyShowAlways opens the popup whether or not a claim is due. Nothing has been claimed
    // here, so the back key may close it.
    ASSERT_TRUE(open(kDailyShowAlways));
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    runFor(kPopupDone);
    EXPECT_TRUE(onStage<DailyBoundsLayer>().empty());
    EXPECT_EQ(stored("KEY_CURRENT_REWARD_DAY"), -1) << "closing claims nothing";
}

}  // namespace
