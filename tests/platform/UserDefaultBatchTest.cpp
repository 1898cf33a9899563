// Several changes that reach the store's file together or not at all, and the count of durable steps the
// kill tests stop at.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "eng/AtomicFile.h"
#include "eng/DurableSteps.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "support/TempFolder.h"

namespace {

using eng::UserDefault;

class UserDefaultBatchTest : public ::testing::Test {
protected:
    // The refusal setting lives outside the fixture, so if a case left it on, commits in the next
    // case would be refused too.
    void TearDown() override { eng::durableSteps::refuseFromForTests(0); }
    // What a new session reads from the file.
    std::map<std::string, std::string> onDisk() {
        // The reset drops everything held in memory, pending changes included, so the entries
        // returned can come only from the file. A case that calls this goes on in a new session.
        UserDefault::resetForTests();
        return ud->rawEntries();
    }

    // Members are built in this order, so the case's folder is in place before the store is first
    // asked for.
    const testsupport::Folder save = testsupport::caseFolder();
    UserDefault* ud = UserDefault::getInstance();
};

TEST_F(UserDefaultBatchTest, ABatchCommitsEveryChangeInOneStepAndItsFlushesWait) {
    ud->setIntegerForKey("KEY_GOLD_VALUE", 100);
    ud->flush();
    const size_t before = eng::durableSteps::count();
    ud->beginBatch();
    ud->setIntegerForKey("KEY_GOLD_VALUE", 60);
    ud->flush();
    ud->setStringForKey("record", "food 20101");
    ud->flush();
    EXPECT_EQ(eng::durableSteps::count(), before) << "a flush inside a batch commits nothing";
    EXPECT_EQ(ud->unflushedKeys().size(), 2u);
    EXPECT_TRUE(ud->commitBatch());
    EXPECT_EQ(eng::durableSteps::count(), before + 1);
    EXPECT_EQ(onDisk(), (std::map<std::string, std::string>{{"KEY_GOLD_VALUE", "60"}, {"record", "food 20101"}}));
}

TEST_F(UserDefaultBatchTest, ABatchTheDiskRefusesDropsItsOwnChangesAndKeepsWhatWasPendingBefore) {
    ud->setIntegerForKey("KEY_GOLD_VALUE", 100);
    ud->flush();
    ud->setStringForKey("BgVolume", "0.5");  // set before the batch, not flushed
    ud->beginBatch();
    ud->setIntegerForKey("KEY_GOLD_VALUE", 60);
    // The batch deletes a key that was itself still pending, so undoing it has to bring back the
    // unflushed "0.5"; going back to the file's state would lose it.
    ud->deleteValueForKey("BgVolume");
    // With 1 the very next durable step is refused, here the batch's commit; 0 lets steps through
    // again.
    eng::durableSteps::refuseFromForTests(1);
    eng::clearLog();
    EXPECT_FALSE(ud->commitBatch());
    EXPECT_TRUE(eng::logContains("flush to"));
    EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE"), 100) << "what is read follows what was stored";
    EXPECT_EQ(ud->getStringForKey("BgVolume"), "0.5");
    eng::durableSteps::refuseFromForTests(0);
    // This flush has only BgVolume to carry, pending since before the batch, so gold stays at the
    // 100 of the first flush.
    ud->flush();
    EXPECT_EQ(onDisk(), (std::map<std::string, std::string>{{"BgVolume", "0.5"}, {"KEY_GOLD_VALUE", "100"}}));
}

TEST_F(UserDefaultBatchTest, ADiscardedBatchLeavesTheStoreAsBefore) {
    ud->setIntegerForKey("KEY_GOLD_VALUE", 100);
    ud->flush();
    ud->beginBatch();
    ud->setIntegerForKey("KEY_GOLD_VALUE", 60);
    ud->discardBatch();
    EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE"), 100);
    EXPECT_TRUE(ud->unflushedKeys().empty());
    // The batch is over: flushes commit again.
    ud->setIntegerForKey("KEY_GOLD_VALUE", 70);
    ud->flush();
    EXPECT_EQ(onDisk().at("KEY_GOLD_VALUE"), "70");
}

TEST_F(UserDefaultBatchTest, AWholeFileWriteIsOneStepAndARefusedOneLeavesTheOldFile) {
    const std::string path = save.file("DressDataFileName.plist");
    const size_t before = eng::durableSteps::count();
    ASSERT_TRUE(eng::writeFileAtomically(path, "first"));
    EXPECT_EQ(eng::durableSteps::count(), before + 1);
    eng::durableSteps::refuseFromForTests(1);
    EXPECT_FALSE(eng::writeFileAtomically(path, "second"));
    EXPECT_EQ(save.read("DressDataFileName.plist"), "first");
    // A refused step is not counted, so the count still stands one above the start, for the first
    // write alone.
    EXPECT_EQ(eng::durableSteps::count(), before + 1);
}

}  // namespace
