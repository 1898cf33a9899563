// The fortune wheel: sector labels and spin angles, countdown texts, the free, diamond and video
// spins with their stored keys, the day reset, prizes that outlive the wheel, and the entry's badge.
#include <gtest/gtest.h>

#include <cmath>

#include "GameData/TaskInfo.h"
#include "PopupFixture.h"
#include "Progression/FortuneWheel.h"
#include "Progression/FortuneWheelUI.h"
#include "Progression/GetTipNode.h"
#include "Progression/TaskManager.h"
#include "eng/Clock.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "support/StoppedProcess.h"

namespace {

using progressiontest::PopupTest;

// The same whole UTC day number that the wheel stores under key_last_get_day.
constexpr int kToday = static_cast<int>(testsupport::kStartSeconds / 86400);
// Seconds that outlast the wheel's turn, so the prize popup is on the stage when runFor returns.
constexpr double kSpinDone = 6.1;
constexpr double kPopupDone = 2.0;

// Raw draws that land on a slot: r = raw % 100 + 1.
constexpr long kDrawSlot1 = 48;  // r = 49, the last number of slot 1
constexpr long kDrawSlot3 = 69;  // r = 70, slot 3's only number

class FortuneWheelTest : public PopupTest {
protected:
    // Group 903 contains task 90301, whose operation count the tests read to learn whether a spin
    // was counted.
    void SetUp() override {
        PopupTest::SetUp();
        startTasks(903);
    }
    // Gives back the newest wheel, or null when none opened, after one second for the opening to
    // settle.
    FortuneWheel* open() {
        FortuneWheel::show(nullptr);
        runFor(1.0);
        auto wheels = onStage<FortuneWheel>();
        return wheels.empty() ? nullptr : wheels.back();
    }
    static eng::Node* node(FortuneWheel* wheel, const char* name) {
        return wheel->findViewByName<eng::Node*>(wheel->getRootNode(), name);
    }
    static std::string text(FortuneWheel* wheel, const char* name) {
        auto* label = wheel->findViewByName<eng::ui::Text*>(wheel->getRootNode(), name);
        return label ? label->getString() : "<none>";
    }
    static std::string stored(const char* key) { return eng::UserDefault::getInstance()->getStringForKey(key, ""); }
    static int storedInt(const char* key) { return eng::UserDefault::getInstance()->getIntegerForKey(key, -1); }
    static int spinsCounted() { return TaskManager::getInstance()->getTaskByTaskID(90301)->get_currentOperateCount(); }
    // One spin with a scripted draw, its prize collected without a video.
    void spin(long draw) {
        // The draw is scripted before the tap because the tap is what starts the spin. The helper
        // returns void, as ASSERT macros require, and a failed one leaves the helper but not the
        // test that called it.
        plat::Rng::script({draw});
        ASSERT_TRUE(tap("btn_diamond"));
        runFor(kSpinDone);
        ASSERT_FALSE(onStage<GetTipNode>().empty());
        ASSERT_TRUE(tap("Panel"));
        runFor(kPopupDone);
    }
};

// Uses plain TEST without the fixture, because these functions are static and need no stage, purse
// or store.
TEST(FortuneWheelRules, SlotsSectorsAndAngles) {
    struct Case { int slot; int sector; FortuneWheel::PrizeKind kind; int amount; };
    const Case kCases[] = {
        {0, 3, FortuneWheel::kPrizeDiamond, 15}, {1, 2, FortuneWheel::kPrizeCoin, 100},
        {2, 1, FortuneWheel::kPrizeFood, 1},     {3, 6, FortuneWheel::kPrizeDiamond, 50},
        {4, 5, FortuneWheel::kPrizeCoin, 200},   {5, 4, FortuneWheel::kPrizeFood, 1},
    };
    for (const auto& c : kCases) {
        // Slots and sectors run in opposite directions within each half of the wheel: slots 0, 1,
        // 2 are sectors 3, 2, 1, and slots 3, 4, 5 are sectors 6, 5, 4. Sectors count from 1,
        // hence the minus one for the label.
        EXPECT_EQ(FortuneWheel::sectorOfSlot(c.slot), c.sector) << c.slot;
        EXPECT_EQ(FortuneWheel::kindOfSlot(c.slot), c.kind) << c.slot;
        EXPECT_EQ(FortuneWheel::kAmounts[c.slot], c.amount) << c.slot;
        // The sector drawn under the pointer carries the slot's amount.
        EXPECT_EQ(FortuneWheel::kSectorLabels[c.sector - 1], c.amount) << c.slot;
    }
    // The second argument is the wheel's present rotation, which the spin makes up for. Slot 3
    // from 0 ends at 3420, nine turns and 180 degrees. Slot 1 from 180 turns 3120 and ends at
    // 3300, nine turns and 60 degrees, so a slot rests at the same angle wherever the wheel
    // started.
    EXPECT_EQ(FortuneWheel::spinDegrees(3, 0), 3420);
    EXPECT_EQ(FortuneWheel::spinDegrees(1, 180), 3120);
}

TEST(FortuneWheelRules, TimeTexts) {
    struct Case { int64_t seconds; const char* text; };
    // 3661 seconds is one hour, one minute and one second, and checks that each unit carries over.
    // A negative remainder shows as zero.
    const Case kCases[] = {{10800, "03:00:00"}, {179, "00:02:59"}, {0, "00:00:00"}, {3661, "01:01:01"}, {-5, "00:00:00"}};
    for (const auto& c : kCases) EXPECT_EQ(FortuneWheel::getTimeString(c.seconds), c.text);
}

TEST_F(FortuneWheelTest, AFreeSpinThenDiamondSpinsUntilThePurseIsShort) {
    setPurse(0, 5);
    FortuneWheel* wheel = open();
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(node(wheel, "number_diamond")->isVisible()) << "a new player's first spin is free";
    const int before = spinsCounted();

    // Taken before the spin because the stored time is that of the tap, while the clock may have
    // moved on by the time the prize is collected.
    const long long spunAt = plat::Clock::nowMillis() / 1000;
    spin(kDrawSlot1);
    EXPECT_EQ(purse()->getGoldValue(), 100);
    EXPECT_EQ(stored("key_timer"), std::to_string(spunAt));
    EXPECT_EQ(storedInt("key_last_get_day"), kToday);
    EXPECT_EQ(spinsCounted(), before + 1);
    // The full turns are taken off to leave the resting angle, 60 degrees for slot 1.
    EXPECT_FLOAT_EQ(std::fmod(node(wheel, "raffle")->getRotation(), 360.0f), 60.0f);
    EXPECT_TRUE(node(wheel, "number_diamond")->isVisible());
    // The countdown is three hours less the time since the spin, so the expected text is worked
    // out from the clock as it stands now.
    EXPECT_EQ(text(wheel, "time"), FortuneWheel::getTimeString(10800 - (plat::Clock::nowMillis() / 1000 - spunAt)));

    spin(kDrawSlot3);
    // The paid spin costs 2 of the 5 diamonds, and slot 3 pays 50, which leaves 53.
    EXPECT_EQ(purse()->getDiamondValue(), 5 - 2 + 50);
    EXPECT_EQ(storedInt("key_diamond_index"), 1);
    EXPECT_FLOAT_EQ(std::fmod(node(wheel, "raffle")->getRotation(), 360.0f), 180.0f);
    // Three diamonds pay for one more spin at 2 and leave 1, which is too little for the tap that
    // follows.
    purse()->setDiamondValue(3);
    spin(kDrawSlot1);
    EXPECT_EQ(storedInt("key_diamond_index"), 2);
    EXPECT_EQ(purse()->getDiamondValue(), 1);

    // One diamond short: nothing happens, not even a sound.
    effects();
    ASSERT_TRUE(tap("btn_diamond"));
    runFor(kSpinDone);
    EXPECT_TRUE(onStage<GetTipNode>().empty());
    // The call to effects() before the tap cleared away the sounds of the earlier spins, so a
    // sound found here could come from the refused tap alone.
    EXPECT_TRUE(effects().empty());
}

TEST_F(FortuneWheelTest, TheFreeSpinComesBackAfterThreeHoursAndTheDiamondIndexResetsNextDay) {
    setPurse(0, 10);
    ASSERT_TRUE(open());
    // The first spin is the free one and starts the timer. The second costs diamonds and moves the
    // index to 1, the value the cases start from.
    spin(kDrawSlot1);
    spin(kDrawSlot1);
    ASSERT_EQ(storedInt("key_diamond_index"), 1);
    onStage<FortuneWheel>().back()->removeFromParent();

    // The offset counts from the test's start time, not from the second stored by the free spin.
    struct Case { long long later; bool free; int index; };
    const Case kCases[] = {
        {10800, false, 1},        // the countdown's last second
        {10801, true, 1},         // free again the same day
        {86400, true, 0},         // a new day puts the diamond spins back to the first cost
    };
    for (const auto& c : kCases) {
        plat::Clock::setNow((testsupport::kStartSeconds + c.later) * 1000);
        FortuneWheel* wheel = open();
        ASSERT_TRUE(wheel);
        EXPECT_EQ(!node(wheel, "number_diamond")->isVisible(), c.free) << c.later;
        // Opening the wheel is what checks the day, so the index is already back at 0 in the store
        // before anything is tapped.
        EXPECT_EQ(storedInt("key_diamond_index"), c.index) << c.later;
        wheel->removeFromParent();
    }
}

TEST_F(FortuneWheelTest, APrizeCollectedAfterTheWheelWentStillPays) {
    setPurse(0, 0);
    FortuneWheel* wheel = open();
    ASSERT_TRUE(wheel);
    plat::Rng::script({kDrawSlot1});
    ASSERT_TRUE(tap("btn_diamond"));
    runFor(kSpinDone);
    // The spin has ended and its prize is waiting in the popup when the wheel goes, so the tap on
    // the panel has to pay without it.
    wheel->removeFromParent();
    ASSERT_TRUE(tap("Panel"));
    runFor(kPopupDone);
    EXPECT_EQ(purse()->getGoldValue(), 100);
}

// A spin killed after each durable step of the spin and its prize: the next start has the prize paid once
// (with the diamonds of a paid spin spent), or nothing spent, paid or used up.
TEST_F(FortuneWheelTest, ASpinKilledAfterAnyDurableStepPaysItsPrizeOnceOrCostsNothing) {
    struct Case { const char* spin; bool paid; };
    const Case kCases[] = {{"paid", true}, {"free", false}};
    for (const Case& c : kCases) {
        bool finished = false;
        // The stop moves one durable step further in each round until a round finishes; ten rounds
        // are the limit for one kind of spin.
        for (size_t n = 1; n <= 10 && !finished; ++n) {
            SCOPED_TRACE(std::string(c.spin) + " spin killed after step " + std::to_string(n));
            testenv::freshStore();
            startTasks(903);
            setPurse(0, 5);
            auto* store = eng::UserDefault::getInstance();
            if (c.paid) {
                // The free spin of the day is used: the button pays 2 diamonds.
                store->setStringForKey("key_timer", std::to_string(testsupport::kStartSeconds));
                store->setIntegerForKey("key_last_get_day", kToday);
            }
            // The starting state must be on disk before the run, because the restart afterwards
            // reads nothing else.
            store->flush();
            FortuneWheel* wheel = open();
            ASSERT_TRUE(wheel);
            ASSERT_EQ(node(wheel, "number_diamond")->isVisible(), c.paid);
            plat::Rng::script({kDrawSlot1});
            // The stopped run covers the tap, the turn, the popup and the credit, so a stop can
            // fall before the spin is stored, while the prize is owed, or around its payment.
            const testsupport::Stopped end = testsupport::runStoppedAfter(n, [this] {
                tap("btn_diamond");
                runFor(kSpinDone);
                tap("Panel");
                runFor(kPopupDone);
            });
            ASSERT_NE(end, testsupport::Stopped::kCrashed);
            finished = end == testsupport::Stopped::kFinished;
            testsupport::restartFromDisk();
            // Called twice on purpose: the first call pays a prize that is still owed, and the
            // second must find nothing left to pay.
            FortuneWheel::payOwedPrize();
            FortuneWheel::payOwedPrize();
            const int coins = purse()->getGoldValue();
            const int diamonds = purse()->getDiamondValue();
            if (c.paid) {
                // Two outcomes are allowed: 2 diamonds spent with the 100 coins paid, or the purse
                // as it was. Diamonds spent without coins, or coins without the cost, would fail.
                EXPECT_TRUE((diamonds == 3 && coins == 100) || (diamonds == 5 && coins == 0))
                    << diamonds << " diamonds, " << coins << " coins";
            } else {
                // A free spin that stored nothing is still due.
                EXPECT_EQ(diamonds, 5);
                EXPECT_TRUE(coins == 100 || (coins == 0 && stored("key_timer").empty())) << coins << " coins";
            }
            if (finished) {
                // The untouched state is accepted above, so a run that finished needs this
                // stricter check that the prize was paid.
                EXPECT_EQ(coins, 100);
            }
            wheel->removeFromParent();
            for (auto* tip : onStage<GetTipNode>()) tip->removeFromParent();
            runFor(kPopupDone);
        }
        // If no round reached the end within the limit, the later steps were never tried and the
        // test must not pass.
        EXPECT_TRUE(finished) << c.spin;
    }
}

// A full disk: a free spin it refuses does not turn and stays offered; a prize it refuses is not shown as
// received and stays owed for the next start.
TEST_F(FortuneWheelTest, ASpinOrPrizeTheDiskRefusesIsNotShownAsReceived) {
    setPurse(0, 0);
    FortuneWheel* wheel = open();
    ASSERT_TRUE(wheel);
    const int before = spinsCounted();
    eng::clearLog();
    // Refuses durable steps from the first one on; the 0 after the tap lets them through again.
    // The spin stores itself within the tap, so the refusal need not last through the turn.
    eng::durableSteps::refuseFromForTests(1);
    plat::Rng::script({kDrawSlot1});
    ASSERT_TRUE(tap("btn_diamond"));
    eng::durableSteps::refuseFromForTests(0);
    runFor(kSpinDone);
    EXPECT_TRUE(onStage<GetTipNode>().empty());
    EXPECT_EQ(spinsCounted(), before);
    EXPECT_TRUE(eng::logContains("a free spin could not be stored"));
    EXPECT_FALSE(node(wheel, "number_diamond")->isVisible()) << "the free spin is still offered";
    EXPECT_EQ(stored("key_timer"), "");

    // The same spin is tried again with the disk working, which shows that the refused one left
    // the wheel usable.
    plat::Rng::script({kDrawSlot1});
    ASSERT_TRUE(tap("btn_diamond"));
    runFor(kSpinDone);
    ASSERT_FALSE(onStage<GetTipNode>().empty());
    // Clears overlays left from before, so that a _tipNode found after the refused prize could
    // only be a new fly-in.
    GameUtils::resetOverlays();
    eng::durableSteps::refuseFromForTests(1);
    ASSERT_TRUE(tap("Panel"));
    eng::durableSteps::refuseFromForTests(0);
    runFor(kPopupDone);
    EXPECT_EQ(purse()->getGoldValue(), 0);
    EXPECT_EQ(GameUtils::_tipNode, nullptr) << "no fly-in";
    EXPECT_TRUE(eng::logContains("a wheel prize could not be stored"));
    // The refused credit left the owed record on disk, so after a restart payOwedPrize pays the
    // 100 coins of slot 1.
    testsupport::restartFromDisk();
    FortuneWheel::payOwedPrize();
    EXPECT_EQ(purse()->getGoldValue(), 100);
}

// An owed prize paid at the start: a video spin's record restarts the video wait; a record stored before the
// record told video spins apart holds the slot alone and pays as any spin.
TEST_F(FortuneWheelTest, AnOwedVideoSpinPaidAtStartRestartsTheVideoWaitAndAnOldRecordStillPays) {
    // The flagged field tells whether the video key is written at all. The record with the slot
    // alone leaves it out, which has to read the same as a spin without a video.
    struct Case { const char* record; bool video; bool flagged; };
    const Case kCases[] = {{"slot alone", false, false}, {"video spin", true, true}, {"other spin", false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.record);
        testenv::freshStore();
        setPurse(0, 0);
        auto* store = eng::UserDefault::getInstance();
        // The record holds the slot number, not an amount: slot 1 pays 100 coins.
        store->setIntegerForKey("KEY_WHEEL_PRIZE_OWED", 1);
        if (c.flagged) store->setBoolForKey("KEY_WHEEL_PRIZE_OWED_VIDEO", c.video);
        store->flush();
        testsupport::restartFromDisk();
        FortuneWheel::payOwedPrize();
        EXPECT_EQ(purse()->getGoldValue(), 100);
        EXPECT_EQ(stored("KEY_VIDEO_TIME"), c.video ? std::to_string(testsupport::kStartSeconds) : "");
        // The default coming back shows that the record was removed with the payment, so another
        // start would not pay it again.
        EXPECT_EQ(storedInt("KEY_WHEEL_PRIZE_OWED"), -1);
        EXPECT_FALSE(store->getBoolForKey("KEY_WHEEL_PRIZE_OWED_VIDEO", false));
    }
}

TEST_F(FortuneWheelTest, AFoodSlotWithNoFoodInTheShopGivesTheButtonsBack) {
    testenv::addTable("configs/food.csv",
                      "id,name,cost_coin,cost_diamond,video_ads,mood,hunger,cleaness,sleepiness,unlock_level,exp,"
                      "unlock_store_id,cooking\r\n20101,2001,20,0,0,0,15,0,0,1,2,20100,0\r\n");
    FortuneWheel* wheel = open();
    ASSERT_TRUE(wheel);
    plat::Rng::script({55});  // r = 56: slot 2, a food
    ASSERT_TRUE(tap("btn_diamond"));
    runFor(kSpinDone);
    EXPECT_TRUE(onStage<GetTipNode>().empty());
    // No popup comes to end the spin in this case, so the wheel must enable its buttons by itself
    // or the player could not leave it.
    EXPECT_TRUE(dynamic_cast<eng::ui::Widget*>(node(wheel, "btn_previous"))->isTouchEnabled());
}

TEST_F(FortuneWheelTest, AnotherScreensVideoDoesNotSpinTheWheel) {
    ASSERT_TRUE(open());
    const int before = spinsCounted();
    // Both calls report a rewarded video under names that belong to other screens. The wheel is
    // open and hears them, and must not take them for its own.
    reward(false, "spinwin");
    reward(false, "gift");
    runFor(kSpinDone);
    EXPECT_EQ(spinsCounted(), before);
    EXPECT_TRUE(onStage<GetTipNode>().empty());
}

TEST_F(FortuneWheelTest, TheBackKeyIsNotTheWheels) {
    ASSERT_TRUE(open());
    // False means the key was not used here, which leaves it to be handled elsewhere.
    EXPECT_FALSE(onStage<FortuneWheel>().back()->onBackKeyDown());
}

TEST_F(FortuneWheelTest, TheEntryShowsItsBadgeFourHoursAfterTheLastFreeSpin) {
    struct Case { long long since; bool badge; };
    // The badge needs more than 14400 seconds since the last free spin; exactly four hours is not
    // enough. The case with the badge stands last because its tap leaves a wheel on the stage,
    // which would upset the count in a later one.
    const Case kCases[] = {{14400, false}, {14401, true}};
    for (const auto& c : kCases) {
        eng::UserDefault::getInstance()->setStringForKey("key_timer",
                                                         std::to_string(testsupport::kStartSeconds - c.since));
        FortuneWheelUI* entry = FortuneWheelUI::create();
        ASSERT_TRUE(entry);
        scene()->addChild(entry);
        runFor(0.6);  // the first check, still in the start's second
        auto* lock = entry->findViewByName<eng::Node*>(entry->getRootNode(), "lock_getfree");
        EXPECT_EQ(lock->isVisible(), c.badge) << c.since;
        if (c.badge) {
            ASSERT_TRUE(tap("btn_raffle"));
            EXPECT_FALSE(lock->isVisible());
            EXPECT_EQ(onStage<FortuneWheel>().size(), 1u);
        }
        entry->removeFromParent();
    }
}

}  // namespace
