// Exclusive ads listening: holders that stack, leave in either order, and listeners that go meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"

namespace {

// Writes its name into a log owned by the fixture, so several listeners together show who heard an
// event. The log has to outlive the listener.
struct Listener : MXAdsDelegate {
    explicit Listener(std::string n, std::vector<std::string>* heard) : name(std::move(n)), log(heard) {}
    void onAdsRewarded(int, std::string, int, bool) override { log->push_back(name); }
    std::string name;
    std::vector<std::string>* log;
};

class AdsExclusiveListening : public ::testing::Test {
protected:
    // The manager is a singleton, so it is emptied before and after each test to keep one test's
    // listeners out of the next.
    void SetUp() override { ads()->clearDelegates(); }
    void TearDown() override { ads()->clearDelegates(); }
    static ZBAdsManager* ads() { return ZBAdsManager::getInstance(); }
    // Who hears one reward event, in address order.
    std::vector<std::string> hearers() {
        heard.clear();
        // The conversions to int and std::string give the arguments the handler's own parameter
        // types in place of an enum value and a character array.
        ads()->dispatchDelegateEvent(&MXAdsDelegate::onAdsRewarded, int(kAdsTypeRewarded), std::string("double"), 1,
                                     false);
        // Sorting by name makes the expected lists independent of the order in which the manager
        // calls its listeners.
        std::sort(heard.begin(), heard.end());
        return heard;
    }
    std::vector<std::string> heard;
};

TEST_F(AdsExclusiveListening, StackedHoldersGiveBackTheHouseInEitherOrderOfLeaving) {
    for (bool newerLeavesFirst : {true, false}) {
        ads()->clearDelegates();
        Listener house("house", &heard), room("room", &heard), older("older", &heard), newer("newer", &heard);
        ads()->addDelegate(&house);
        ads()->addDelegate(&room);
        // Taking sets the house and the room aside; the older holder alone hears events until
        // another one takes over.
        ads()->takeExclusiveListening(&older);
        EXPECT_EQ(hearers(), std::vector<std::string>{"older"});
        ads()->takeExclusiveListening(&newer);
        EXPECT_EQ(hearers(), std::vector<std::string>{"newer"});
        if (newerLeavesFirst) {
            // The current holder leaves, so the one it had set aside is back in charge, and the
            // house has to wait for that one too.
            ads()->releaseExclusiveListening(&newer);
            EXPECT_EQ(hearers(), std::vector<std::string>{"older"});
            ads()->releaseExclusiveListening(&older);
        } else {
            ads()->releaseExclusiveListening(&older);
            // The newer popup keeps the events; the older one is not brought back.
            EXPECT_EQ(hearers(), std::vector<std::string>{"newer"});
            ads()->releaseExclusiveListening(&newer);
        }
        // Both orders end alike: the ordinary listeners return once no holder is left, and neither
        // holder remains registered.
        EXPECT_EQ(hearers(), (std::vector<std::string>{"house", "room"})) << newerLeavesFirst;
        EXPECT_FALSE(ads()->isHoldingExclusive(&older));
        EXPECT_FALSE(ads()->isHoldingExclusive(&newer));
    }
}

TEST_F(AdsExclusiveListening, AHolderTakingTwiceNeverSetsItselfAside) {
    Listener house("house", &heard), popup("popup", &heard);
    ads()->addDelegate(&house);
    ads()->addDelegate(&popup);
    ads()->takeExclusiveListening(&popup);
    // If the second call set the popup aside as one more listener, the release would bring it back
    // and it would still hear events.
    ads()->takeExclusiveListening(&popup);
    EXPECT_EQ(hearers(), std::vector<std::string>{"popup"});
    ads()->releaseExclusiveListening(&popup);
    // The popup was an ordinary listener before it took over, but releasing unregisters it
    // altogether, so the house alone returns.
    EXPECT_EQ(hearers(), std::vector<std::string>{"house"});
}

TEST_F(AdsExclusiveListening, ListenersThatGoWhileSetAsideAreNotGivenBack) {
    Listener house("house", &heard), popup("popup", &heard);
    auto removed = std::make_unique<Listener>("removed", &heard);
    auto destroyed = std::make_unique<Listener>("destroyed", &heard);
    ads()->addDelegate(&house);
    ads()->addDelegate(removed.get());
    ads()->addDelegate(destroyed.get());
    ads()->takeExclusiveListening(&popup);
    ads()->removeDelegate(removed.get());
    // Destroyed while set aside and without removeDelegate(). Giving its pointer back on release
    // would leave the manager calling a dead object.
    destroyed.reset();
    ads()->releaseExclusiveListening(&popup);
    EXPECT_EQ(hearers(), std::vector<std::string>{"house"});
    // Counts the registrations as well, since an entry left behind would not show in the list of
    // hearers.
    EXPECT_EQ(ads()->delegateCount(), 1u);
}

TEST_F(AdsExclusiveListening, AHolderDestroyedWithoutReleasingGivesTheEventsBack) {
    Listener house("house", &heard);
    auto popup = std::make_unique<Listener>("popup", &heard);
    ads()->addDelegate(&house);
    ads()->takeExclusiveListening(popup.get());
    // No release call is made: destroying the holder is enough to end its hold and return the
    // house.
    popup.reset();
    EXPECT_EQ(hearers(), std::vector<std::string>{"house"});
    // Releasing one that never held only unregisters it.
    Listener stray("stray", &heard);
    ads()->addDelegate(&stray);
    ads()->releaseExclusiveListening(&stray);
    EXPECT_EQ(hearers(), std::vector<std::string>{"house"});
}

}  // namespace
