/*
 * Pins down which observers a post reaches and in what order, on the shared centre that
 * getInstance returns. Addresses in the fixture's array serve as observer identities, and the ints
 * themselves are never read. Each test records its calls in locals that the lambdas capture by
 * reference, so teardown must empty the centre again.
 */
#include "eng/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/Ref.h"

namespace {

using eng::NotificationCenter;

constexpr const char* kCurrency = "VirtualCurrencyValueChangedNotification";

struct Sender : eng::Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Runs once the test body's locals are gone. An observer left behind would hold dangling
        // references and could be called by a later test.
        for (int& t : targets) center->removeAllObservers(&t);
        EXPECT_EQ(center->observerCount(), 0u);
    }
    NotificationCenter* center = NotificationCenter::getInstance();
    int targets[4] = {};
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderOverASnapshot) {
    std::string calls;
    center->addObserver(&targets[0], [&](eng::Ref*) {
        calls += 'a';
        center->removeObserver(&targets[2], kCurrency);  // later in this post: skipped
        center->addObserver(&targets[3], [&](eng::Ref*) { calls += 'd'; }, kCurrency);  // next post only
    }, kCurrency);
    center->addObserver(&targets[1], [&](eng::Ref*) {
        calls += 'b';
        center->removeAllObservers(&targets[1]);  // itself, mid-call
    }, kCurrency);
    center->addObserver(&targets[2], [&](eng::Ref*) { calls += 'c'; }, kCurrency);
    center->addObserver(&targets[2], [&](eng::Ref*) { calls += 'x'; }, "close_airport_photo");

    // First post: a removes c's entry and adds d, then b removes itself, which leaves "ab".
    center->postNotification(kCurrency);
    EXPECT_EQ(calls, "ab");
    calls.clear();
    center->postNotification(kCurrency);
    EXPECT_EQ(calls, "ad");  // a second registration of d by a is ignored
    calls.clear();
    // Still delivered, since removeObserver above named only the currency notification for this
    // target.
    center->postNotification("close_airport_photo");
    EXPECT_EQ(calls, "x");
}

TEST_F(NotificationCenterTest, SenderFilterPassesOnlyThatSender) {
    Sender mine, other;
    int filtered = 0, open = 0;
    eng::Ref* seen = nullptr;
    center->addObserver(&targets[0], [&](eng::Ref*) { ++filtered; }, kCurrency, &mine);
    center->addObserver(&targets[1], [&](eng::Ref* o) { ++open; seen = o; }, kCurrency);
    center->postNotification(kCurrency, &mine);
    center->postNotification(kCurrency, &other);
    center->postNotification(kCurrency);
    EXPECT_EQ(filtered, 1);
    EXPECT_EQ(open, 3);
    // The last post named no sender, so the unfiltered observer received null.
    EXPECT_EQ(seen, nullptr);
}

}  // namespace
