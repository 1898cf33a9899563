/*
 * Covers two building blocks: DelegateManager, which calls a listener method on every registered
 * object, and SingleTon, which builds an instance on first use and can tear all of them down
 * together. The delegate tests pin down what a handler may do to the list while a dispatch is
 * under way. The singleton tests record constructions and destructions in file-level variables,
 * since the instances outlive a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/SingleTon.h"

namespace {

struct Listener {
    virtual void onChanged(int value) = 0;
};

struct Notifier : DelegateManager<Listener> {};

// Logs each value before running the optional action, so a handler that changes the list or the
// argument cannot affect its own record.
struct Recorder : Listener {
    std::vector<int> seen;
    std::function<void(int)> action;
    void onChanged(int value) override {
        seen.push_back(value);
        if (action) action(value);
    }
};

TEST(DelegateManagerTest, RegistersOnceAndRemovesOnce) {
    Notifier notifier;
    Recorder a;
    notifier.addDelegate(&a);
    notifier.addDelegate(&a);
    // One removal undoes both additions: registrations are not counted.
    notifier.removeDelegate(&a);
    notifier.dispatchDelegateEvent(&Listener::onChanged, 1);
    EXPECT_TRUE(a.seen.empty());
    notifier.removeDelegate(&a);  // not registered: no-op
    EXPECT_EQ(notifier.delegateCount(), 0u);
}

TEST(DelegateManagerTest, DispatchesInAscendingAddressOrder) {
    Notifier notifier;
    Recorder pair[2];
    std::vector<const Recorder*> order;
    // Capturing r by reference refers to the array element itself, so &r is the listener's real
    // address and stays valid after the loop.
    for (auto& r : pair) r.action = [&order, &r](int) { order.push_back(&r); };
    // Added in reverse, so call order and registration order would give different results.
    notifier.addDelegate(&pair[1]);
    notifier.addDelegate(&pair[0]);
    notifier.dispatchDelegateEvent(&Listener::onChanged, 7);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &pair[0]);
    EXPECT_EQ(order[1], &pair[1]);
}

TEST(DelegateManagerTest, ChangesDuringDispatch) {
    Notifier notifier;
    Recorder pair[2];
    // Its address may lie before or after the pair, so the outcome must not depend on where it
    // sorts.
    Recorder late;
    // The lower address removes itself and the other one, then adds a newcomer.
    pair[0].action = [&](int) {
        notifier.removeDelegate(&pair[0]);
        notifier.removeDelegate(&pair[1]);
        notifier.addDelegate(&late);
    };
    notifier.addDelegate(&pair[0]);
    notifier.addDelegate(&pair[1]);
    notifier.dispatchDelegateEvent(&Listener::onChanged, 3);
    EXPECT_EQ(pair[0].seen, std::vector<int>{3});
    EXPECT_TRUE(pair[1].seen.empty()) << "a listener removed by an earlier handler must not be called";
    EXPECT_TRUE(late.seen.empty()) << "a listener added during the dispatch waits for the next one";
    notifier.dispatchDelegateEvent(&Listener::onChanged, 4);
    EXPECT_EQ(pair[0].seen, std::vector<int>{3});
    EXPECT_EQ(late.seen, std::vector<int>{4});
}

TEST(DelegateManagerTest, ArgumentsAreCopiedBeforeTheFirstCall) {
    Notifier notifier;
    Recorder pair[2];
    int value = 5;
    pair[0].action = [&](int) { value = 99; };
    pair[1].action = [&](int) { value = 99; };
    notifier.addDelegate(&pair[0]);
    notifier.addDelegate(&pair[1]);
    // Passing an lvalue reference is the point here: if the dispatcher forwarded it, the first
    // handler's write would make the second listener see 99 instead of 5.
    int& ref = value;
    notifier.dispatchDelegateEvent(&Listener::onChanged, ref);
    EXPECT_EQ(pair[0].seen, std::vector<int>{5});
    EXPECT_EQ(pair[1].seen, std::vector<int>{5});
}

TEST(DelegateManagerTest, SavedListIsRestoredAfterExclusiveListening) {
    Notifier notifier;
    Recorder a, b, popup;
    notifier.addDelegate(&a);
    notifier.addDelegate(&b);
    // Taken before clearDelegates, since this copy is the only record of who was listening.
    // Restoring gives an equal list because the order comes from the addresses, not from the time
    // of adding.
    std::vector<Listener*> saved = notifier.getStoredDelegates();
    notifier.clearDelegates();
    notifier.addDelegate(&popup);
    notifier.dispatchDelegateEvent(&Listener::onChanged, 1);
    notifier.removeDelegate(&popup);
    notifier.addDelegates(saved);
    EXPECT_EQ(notifier.getStoredDelegates(), saved);
    EXPECT_EQ(popup.seen, std::vector<int>{1});
    EXPECT_TRUE(a.seen.empty());
}

int gBuilt = 0;
struct Counted : SingleTon<Counted> {
    Counted() { ++gBuilt; }
};

TEST(SingleTonTest, BuildsOnceOnFirstUse) {
    Counted* first = SingleTon<Counted>::getInstance();
    EXPECT_EQ(first, SingleTon<Counted>::getInstance());
    EXPECT_EQ(gBuilt, 1);
}

}  // namespace

std::vector<std::string> gDestroyed;
struct Inner : SingleTon<Inner> {
    ~Inner() override { gDestroyed.push_back("inner"); }
};
struct Outer : SingleTon<Outer> {
    Outer() { Inner::getInstance(); }
    ~Outer() override {
        // Still there: it was built inside this constructor, so it goes after.
        gDestroyed.push_back(Inner::getInstance() == inner ? "outer" : "outer without its inner");
    }
    // Member initialisers run before the constructor body, so this call is the one that first asks
    // for Inner; the call in the body gets the same instance. Inner is therefore complete before
    // Outer is, and newest-first teardown destroys Outer while Inner still exists.
    Inner* inner = Inner::getInstance();
};

TEST(SingleTonTest, DestroyAllGoesNewestFirstAndTheNextUseBuildsAFreshOne) {
    Outer::getInstance();
    gBuilt = 0;
    Counted::getInstance();
    singletons::destroyAll();
    EXPECT_EQ(gDestroyed, (std::vector<std::string>{"outer", "inner"}));
    Counted::getInstance();
    EXPECT_EQ(gBuilt, 2);
}
