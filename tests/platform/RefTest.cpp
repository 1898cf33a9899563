/*
 * Checks object lifetime through the global live count, and the log through searches of its
 * captured text. Counts are compared with a base taken as each test starts, so objects alive
 * before it do not matter.
 */
#include <gtest/gtest.h>

#include "eng/Log.h"
#include "eng/Ref.h"

namespace {

struct Thing : eng::Ref {
    bool init(bool ok) { return ok; }
};

TEST(Ref, CreateAutoreleasesOrDeletes) {
    long base = eng::Ref::liveCount();
    Thing* t = eng::createWithInit<Thing>(true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(eng::createWithInit<Thing>(false), nullptr);
    EXPECT_EQ(eng::Ref::liveCount(), base + 1);
    eng::drainPool();
    EXPECT_EQ(eng::Ref::liveCount(), base);
}

TEST(Ref, EraseWhileIteratingSnapshotIsSafe) {
    long base = eng::Ref::liveCount();
    {
        eng::RefVector<Thing> v;
        for (int i = 0; i < 4; ++i) {
            auto* t = new Thing();
            v.pushBack(t);
            // Drops the reference held since new, leaving the vector as owner; otherwise the count
            // could not return to base.
            t->release();
        }
        for (Thing* t : v.snapshot()) v.eraseObject(t);
        EXPECT_TRUE(v.empty());
    }
    EXPECT_EQ(eng::Ref::liveCount(), base);
}

TEST(Log, CapturesFormattedLinesAndAsserts) {
    eng::clearLog();
    eng::log("open %s failed", "configs/x.csv");
    ENG_ASSERT(1 == 2, "one is two");
    EXPECT_TRUE(eng::logContains("open configs/x.csv failed"));
    EXPECT_TRUE(eng::logContains("Assert failed: one is two"));
}

}  // namespace
