// A purchase or a reward as one durable step: a store that refuses it puts everything back, a delivery the
// disk refuses waits in its record for the next start, and a record from a damaged store cannot write
// outside the save folder.
#include <gtest/gtest.h>

#include "DressUp/DressDataManager.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "GameDataFixture.h"
#include "eng/DurableSteps.h"
#include "eng/NotificationCenter.h"
#include "eng/PropertyList.h"
#include "support/StoppedProcess.h"

namespace {

const char* const kStock = "OwnedFoodRecordFileName.mx";

// Fixture for a step that spans three places: coins in the store, the food stock file and the
// dress file. The managers are process-wide singletons, so a test sees their memory and the disk
// separately and can check that both agree.
class DurableStepTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        table("configs/food.csv", {"id,name,cost_coin,unlock_level,unlock_store_id,cooking", "20101,1,20,1,20100,0"});
        // Only a header, so there are no recipes. The tests need plain food alone.
        table("configs/food_cooking.csv", {"food_id,food_material"});
    }
    void TearDown() override {
        // The refusal setting belongs to the whole process. Left on, it would make the writes of
        // later tests fail, so it is lifted before the base class cleans up.
        eng::durableSteps::refuseFromForTests(0);
        GameDataTest::TearDown();
    }
    static VirtualCurrencyManager* purse() { return VirtualCurrencyManager::getInstance(); }
    static FoodInfoManager* foods() { return FoodInfoManager::getInstance(); }
    // The stock file's count of a food, read from disk.
    int stockOnDisk(const char* id) const {
        // An entry reads "time_count", and the count is what follows the last underscore: "1_5"
        // gives 5. Without an underscore, rfind returns npos, npos + 1 wraps to 0 and the whole
        // text is read.
        const eng::ValueMap stock = files()->getValueMapFromFile(savedPath(kStock));
        auto food = stock.find(id);
        if (food == stock.end()) return 0;
        const std::string text = food->second.asString();
        return std::stoi(text.substr(text.rfind('_') + 1));
    }
    // Pays 20 coins for two of food 20101 and wears hat 3 in one step.
    static bool buy() {
        // Opened before the payment, so that the coins, the food and the hat all belong to the
        // same step. Nothing counts as done until commit, whose answer is the function's result.
        DurableStep step("a test purchase");
        if (!purse()->costGold(20)) return false;
        foods()->updateOwnedFoodCount(20101, 2);
        DressDataManager::getInstance()->saveUserLatestDressData("hat", 3);
        return step.commit();
    }
};

TEST_F(DurableStepTest, AStepTheStoreRefusesPutsEveryCopyBackAndTellsTheDisplays) {
    purse()->setGoldValue(50);
    int posted = 0;
    // Only the address of this variable matters: it identifies the observer when it is added and
    // removed.
    int observer = 0;
    eng::NotificationCenter::getInstance()->addObserver(&observer, [&posted](eng::Ref*) { ++posted; },
                                                        kVirtualCurrencyValueChangedNotification, nullptr);
    // Refuses from the very first durable write, so the payment itself cannot be stored.
    eng::durableSteps::refuseFromForTests(1);
    eng::clearLog();
    EXPECT_FALSE(buy());
    // The callback refers to a local variable, so it has to be gone before the test returns.
    eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
    EXPECT_TRUE(eng::logContains("a test purchase could not be stored; nothing was taken or given"));
    // The managers had already changed their copies in memory. All three must be back at their old
    // values: 50 coins, no food, no hat.
    EXPECT_EQ(purse()->getGoldValue(), 50);
    EXPECT_EQ(foods()->getOwnedFoodCount(20101), 0);
    EXPECT_EQ(DressDataManager::getInstance()->getUserLatestDressData("hat"), 0);
    EXPECT_EQ(posted, 2) << "once for the payment, once for its undoing";
    EXPECT_FALSE(DurableStep::active());
}

TEST_F(DurableStepTest, AnInnerStepGivenUpSpoilsTheWholeStep) {
    purse()->setGoldValue(50);
    DurableStep outer("an outer step");
    // Raises the purse to 60 within the outer step. The 50 expected at the end shows that this was
    // undone too, although only the inner step was given up.
    purse()->addGold(10);
    {
        DurableStep inner("an inner step");
        foods()->updateOwnedFoodCount(20101, 1);
        inner.rollback();
    }
    // An outer step cannot commit once an inner one has rolled back: commit answers false and the
    // changes of both are withdrawn.
    EXPECT_FALSE(outer.commit());
    EXPECT_EQ(purse()->getGoldValue(), 50);
    EXPECT_EQ(foods()->getOwnedFoodCount(20101), 0);
    EXPECT_FALSE(DurableStep::active());
}

TEST_F(DurableStepTest, ADeliveryTheDiskRefusesIsWrittenAtTheNextStartAndALaterWriteIsNotUndone) {
    purse()->setGoldValue(50);
    // The store takes the payment with its record; the two files are refused.
    eng::durableSteps::refuseFromForTests(2);
    // Still a success: the first write stored the payment together with a record of what is owed,
    // and that record is enough to finish the delivery later.
    EXPECT_TRUE(buy());
    eng::durableSteps::refuseFromForTests(0);
    EXPECT_EQ(foods()->getOwnedFoodCount(20101), 2) << "paid and recorded, so shown as owned";
    // Memory says 2 while the file still says 0. The pending record bridges that difference.
    EXPECT_EQ(stockOnDisk("20101"), 0);
    EXPECT_TRUE(DurableStep::hasPendingDelivery(savedPath(kStock)));

    // The cat eats one before the next start: that write goes through the record too.
    foods()->updateOwnedFoodCount(20101, -1);
    // The new write carries the current count, 2 - 1 = 1, and settles the file's record. A
    // leftover record would put the 2 back at the next start.
    EXPECT_EQ(stockOnDisk("20101"), 1);
    EXPECT_FALSE(DurableStep::hasPendingDelivery(savedPath(kStock)));

    testsupport::restartFromDisk();
    EXPECT_EQ(purse()->getGoldValue(), 30);
    EXPECT_EQ(stockOnDisk("20101"), 1) << "the start must not write the older contents back";
    // Nothing wrote the dress file after it was refused, so hat 3 can only have come from the
    // record replayed at the start.
    const eng::ValueMap dress = files()->getValueMapFromFile(savedPath("DressDataFileName.plist"));
    ASSERT_TRUE(dress.count("defaultKey"));
    EXPECT_EQ(dress.at("defaultKey").asValueMap().at("hat").asInt(), 3);
    // With both files delivered, no record may remain to be replayed again.
    EXPECT_TRUE(store()->getStringForKey("KEY_PENDING_DELIVERIES").empty());
}

TEST_F(DurableStepTest, AKillAfterAnyStepLeavesAPurchaseWholeOrNotMade) {
    size_t steps = 0;
    // Each round stops the purchase one durable step later, until a round runs to its end. The 8
    // is only a bound: if no round finished, steps would stay 0 and the last check would fail.
    for (size_t n = 1; n <= 8 && steps == 0; ++n) {
        SCOPED_TRACE("killed after step " + std::to_string(n));
        // Every round begins with an empty store, so a purchase left by the round before cannot
        // pass for this one's.
        testsupport::freshStore();
        files()->setAssetRoot(assets.path);
        purse()->setGoldValue(50);
        const testsupport::Stopped end = testsupport::runStoppedAfter(n, [] { buy(); });
        ASSERT_NE(end, testsupport::Stopped::kCrashed);
        testsupport::restartFromDisk();
        const eng::ValueMap dress = files()->getValueMapFromFile(savedPath("DressDataFileName.plist"));
        const bool worn = dress.count("defaultKey") && dress.at("defaultKey").asValueMap().count("hat");
        const int coins = purse()->getGoldValue();
        const int stock = stockOnDisk("20101");
        // Checked after the restart, because a kill between the payment and the files is completed
        // only by replaying the record.
        const bool whole = coins == 30 && stock == 2 && worn;
        const bool none = coins == 50 && stock == 0 && !worn;
        EXPECT_TRUE(whole || none) << coins << " coins, " << stock << " in stock, hat worn " << worn;
        if (end == testsupport::Stopped::kFinished) {
            EXPECT_TRUE(whole);
            // The round that finishes was due to stop after a step that never came. Finishing at n
            // = 5 means there were 4 steps.
            steps = n - 1;
        }
    }
    // The payment with its record, the two files, the record cleared.
    EXPECT_EQ(steps, 4u);
}

TEST_F(DurableStepTest, ARecordNamingAFileOutsideTheSaveFolderIsDropped) {
    eng::ValueMap records;
    records["../escaped.plist"] = eng::Value(eng::ValueMap{{"20101", eng::Value("1_5")}});
    // A proper entry beside the bad one, which shows that dropping one does not stop the other
    // from being delivered.
    records[kStock] = eng::Value(eng::ValueMap{{"20101", eng::Value("1_5")}});
    store()->setStringForKey("KEY_PENDING_DELIVERIES", eng::plist::serialise(records));
    store()->flush();
    eng::clearLog();
    DurableStep::replayPendingDeliveries();
    EXPECT_TRUE(eng::logContains("names no file of the save folder: \"../escaped.plist\""));
    EXPECT_FALSE(files()->isFileExist(savedPath("../escaped.plist")));
    EXPECT_EQ(stockOnDisk("20101"), 5);
    // The dropped entry is cleared along with the delivered one, so it does not return at each
    // start.
    EXPECT_TRUE(store()->getStringForKey("KEY_PENDING_DELIVERIES").empty());
}

}  // namespace
