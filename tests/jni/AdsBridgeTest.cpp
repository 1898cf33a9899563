// The ads bridge against the real JVM: host calls, events gated by the engine's readiness and
// dispatched on the engine's thread, and hosts that lack methods or throw.
#include <gtest/gtest.h>

#include <thread>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"
#include "JvmSupport.h"
#include "eng/Director.h"
#include "eng/Scheduler.h"
#include "eng/Log.h"

// Declared by hand so that a test can pass the native entry point a host object of its own
// choosing. The symbol is bound by name, so the spelling here has to stay exactly as the library
// exports it or the link fails.
extern "C" void Java_com_moxeta_library_ovik_ads_MXAdsManager_navtiveInit(JNIEnv*, jobject);

namespace {

using Calls = std::vector<std::string>;

// Turns each event into one line of text, in order of arrival, so a test can compare kind,
// arguments, order and count in a single vector comparison.
struct Listener : MXAdsDelegate {
    std::vector<std::string> events;
    std::thread::id thread;
    // Runs inside the dispatch, after the event is noted, which lets a test change the delegate
    // list while the manager is still going through it.
    std::function<void()> onReward;
    void onAdsLoaded(int kind) override { note("loaded " + std::to_string(kind)); }
    void onAdsLoadFailed(int kind, std::string error) override { note("failed " + std::to_string(kind) + " " + error); }
    void onAdsClicked(int kind) override { note("clicked " + std::to_string(kind)); }
    void onAdsExpanded(int kind) override { note("expanded " + std::to_string(kind)); }
    void onAdsCollapsed(int kind) override { note("collapsed " + std::to_string(kind)); }
    void onAdsRewarded(int kind, std::string placement, int amount, bool skipped) override {
        note("rewarded " + std::to_string(kind) + " " + placement + " " + std::to_string(amount) +
             (skipped ? " skipped" : " earned"));
        if (onReward) onReward();
    }
    // Only the thread of the latest event is kept, so a check on it speaks for the last delivery.
    void note(const std::string& event) {
        events.push_back(event);
        thread = std::this_thread::get_id();
    }
};

class AdsBridge : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_JVM();
        jvmtest::clear();
        // flavour() is virtual and is asked here rather than in a constructor, so a derived
        // fixture's host class is the one created.
        host_ = jvmtest::newHost(flavour());
        // Registration is what ties this Java object to the native bridge; the calls in the tests
        // reach the host through it.
        jvmtest::callHost(host_, "register", "()V");
        // The manager is a singleton that outlives each fixture, so the list is emptied first and
        // listener_ is then its only delegate.
        ads()->clearDelegates();
        ads()->addDelegate(&listener_);
    }
    void TearDown() override {
        // listener_ dies with the fixture while the manager holds its address. It is taken out
        // before the queue is drained, so events still waiting are used up here without reaching
        // it or leaking into the next test.
        ads()->clearDelegates();
        jvmtest::runEngineQueue();
    }
    virtual const char* flavour() const { return "com/moxeta/library/ovik/ads/MXAdsManager"; }
    static ZBAdsManager* ads() { return ZBAdsManager::getInstance(); }
    // Fits only the host methods that take a single int; failures and rewards carry more arguments
    // and go through callHost with their own signatures.
    void fire(const char* method, const char* signature, int kind) { jvmtest::callHost(host_, method, signature, kind); }

    jobject host_ = nullptr;
    Listener listener_;
};

TEST_F(AdsBridge, FacadeCallsReachTheHostWithTheirArguments) {
    ZBAdsManager::getInstance()->setDebugMode(false);
    ads()->preload();
    ads()->showBannerAds("main");
    ads()->showFullAds("pause");
    ads()->showNativeAds(7, 9, "level");
    ads()->setBannerVisibility(true);
    ads()->removeBannerAds();
    ads()->setLayout(kLayoutBottom);
    ads()->setAdsActive(true);
    ads()->hideNativeAds();
    ads()->showCrosspromoAds();
    // The host's names and arguments differ from the facade's: showFullAds arrives as
    // showInterstitialAds, kLayoutBottom as 1, and showNativeAds(7, 9, "level") gains 600 and 640
    // between its position and its placement.
    EXPECT_EQ(jvmtest::calls(), (Calls{"setDebugMode(false)", "preloadAllAds()", "showBannerAds(main)",
                                       "showInterstitialAds(pause)", "showNative(7,9,600,640,level)",
                                       "setBannerAdsVisibility(true)", "removeBannerAds()", "setLayout(1)",
                                       "setAdsActive(true)", "hideNative()", "showCrosspromoAds()"}));
    EXPECT_TRUE(eng::logContains(" ZBAdsManager --------------------> preload"));
}

TEST_F(AdsBridge, BooleanAnswersComeFromTheHost) {
    struct Case { const char* method; std::function<bool()> ask; };
    const Case cases[] = {
        {"showRewardedAds", [] { return ads()->showRewardAds("double"); }},
        {"isRewardAdsAvailable", [] { return ads()->isRewardAvailable("gift"); }},
        {"needShowAdsTips", [] { return ads()->needShowAdsTips(); }},
        {"isAdsVersionPack", [] { return ZBAdsManager::isAdsVersionPack(); }},
    };
    for (const auto& c : cases) {
        // Asked once before an answer is set and once after, so the false comes from the host's
        // default and the true from the answer just given.
        EXPECT_FALSE(c.ask()) << c.method;
        jvmtest::answer(c.method, "true");
        EXPECT_TRUE(c.ask()) << c.method;
    }
    EXPECT_EQ(jvmtest::calls()[0], "showRewardedAds(double)");
    // Every query is asked twice, so entries 0 and 1 belong to the first case and entry 2 is the
    // first question of the second.
    EXPECT_EQ(jvmtest::calls()[2], "isRewardAdsAvailable(gift)");
}

TEST_F(AdsBridge, EventsBeforeTheEngineIsReadyAreLost) {
    // The gate is shut when the event arrives and opened only afterwards. Draining the queue on
    // both sides of the opening shows that the event was dropped on arrival and not kept for
    // later.
    ZBAdsManagerJNI::getInstance()->setEngineReady(false);
    fire("fireLoaded", "(I)V", 3569);
    jvmtest::runEngineQueue();
    ads()->setBroloPrepared(true);
    jvmtest::runEngineQueue();
    EXPECT_TRUE(listener_.events.empty());
}

TEST_F(AdsBridge, EventsFromTheHostThreadReachListenersOnTheEngineThread) {
    ads()->setBroloPrepared(true);
    std::vector<std::string> callbackEvents;
    // The callback is a second route beside the delegates, and it captures a local vector by
    // reference. The manager outlives this test, so the callback is cleared at the end, before
    // that vector is gone.
    ads()->onAdsLoadedCallback = [&](int kind) { callbackEvents.push_back("loaded " + std::to_string(kind)); };
    fire("fireLoaded", "(I)V", 3569);
    fire("fireClicked", "(I)V", 1);
    fire("fireExpanded", "(I)V", 2);
    fire("fireCollapsed", "(I)V", 3);
    // A null error message reaches the listener as empty text, which is why the expected line
    // "failed 3568 " ends in a space.
    jvmtest::callHost(host_, "fireFailed", "(ILjava/lang/String;)V", 3568, nullptr);
    // Nothing runs on the host's thread: the events wait for the engine's loop.
    EXPECT_TRUE(listener_.events.empty());
    jvmtest::runEngineQueue();
    EXPECT_EQ(listener_.events, (Calls{"loaded 3569", "clicked 1", "expanded 2", "collapsed 3", "failed 3568 "}));
    EXPECT_EQ(listener_.thread, std::this_thread::get_id());
    EXPECT_EQ(callbackEvents, (Calls{"loaded 3569"}));
    ads()->onAdsLoadedCallback = nullptr;
}

TEST_F(AdsBridge, RewardsCarryTheRewardedKindAndTheSkippedFlag) {
    ads()->setBroloPrepared(true);
    Listener second;
    // Whichever runs first removes itself; the other is still called in the same dispatch.
    listener_.onReward = [&] { ads()->removeDelegate(&listener_); };
    second.onReward = [&] { ads()->removeDelegate(&second); };
    ads()->addDelegate(&second);
    JNIEnv* e = jvmtest::env();
    jstring placement = e->NewStringUTF("double");
    jvmtest::callHost(host_, "fireRewarded", "(Ljava/lang/String;IZ)V", placement, 50, JNI_TRUE);
    e->DeleteLocalRef(placement);
    jvmtest::runEngineQueue();
    // The host passes only placement, amount and flag; the kind 3571 is added on the way. One
    // entry in each listener also shows that removal during the dispatch neither repeats nor loses
    // a delivery.
    EXPECT_EQ(listener_.events, (Calls{"rewarded 3571 double 50 skipped"}));
    EXPECT_EQ(second.events, (Calls{"rewarded 3571 double 50 skipped"}));
}

TEST_F(AdsBridge, AnEngineLoopOnItsOwnThreadHearsEventsThereAndCallsJavaAsNativeThread) {
    ads()->setBroloPrepared(true);
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    // Queued from the host while no engine loop is running; it is delivered by the tick on the
    // other thread below.
    fire("fireLoaded", "(I)V", 42);
    bool onEngineThread = false;
    jvmtest::onNativeThread([&] {
        // The scheduler has to know its new thread before the tick, since isEngineThread() is
        // asked from there right after it.
        scheduler->setEngineThread(std::this_thread::get_id());
        eng::Director::getInstance()->tick();
        onEngineThread = listener_.thread == std::this_thread::get_id() && scheduler->isEngineThread();
        ads()->showBannerAds("main");
    });
    // Hands the engine's role back to the test's own thread, on which the other tests drain the
    // queue.
    scheduler->setEngineThread(std::this_thread::get_id());
    EXPECT_EQ(listener_.events, (Calls{"loaded 42"}));
    EXPECT_TRUE(onEngineThread);
    EXPECT_EQ(jvmtest::calls(), (Calls{"showBannerAds(main)"}));
    EXPECT_EQ(jvmtest::threads(), (Calls{"NativeThread"}));
}

TEST_F(AdsBridge, CallsStaySafeWhileTheHostRegistersAgainOnItsThread) {
    JNIEnv* e = jvmtest::env();
    jclass cls = e->GetObjectClass(host_);
    jmethodID repeat = e->GetMethodID(cls, "registerRepeatedly", "(I)Ljava/lang/Thread;");
    e->DeleteLocalRef(cls);
    jobject thread = e->CallObjectMethod(host_, repeat, 300);
    // With a Java exception pending, most JNI calls are not allowed, so this is checked before the
    // thread object is used.
    ASSERT_FALSE(e->ExceptionCheck());
    jvmtest::onNativeThread([] {
        for (int i = 0; i < 300; ++i) ads()->showBannerAds("main");
    });
    jclass threadClass = e->GetObjectClass(thread);
    // Waits for the registering thread to end, so no registration is in progress when the calls
    // are counted and the final banner is asked for.
    e->CallVoidMethod(thread, e->GetMethodID(threadClass, "join", "()V"));
    ASSERT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(threadClass);
    e->DeleteLocalRef(thread);
    // Calls that met a registration in progress found no host; the others reached it.
    EXPECT_LE(jvmtest::calls().size(), 300u);
    jvmtest::clear();
    // With the race over, a single call has to get through: the last registration left a usable
    // host behind.
    ads()->showBannerAds("main");
    EXPECT_EQ(jvmtest::calls(), (Calls{"showBannerAds(main)"}));
}

TEST_F(AdsBridge, AThrowingHostMethodFailsThatCallOnly) {
    // The answer is set to true so that the false below can only come from the exception, not from
    // the host's default.
    jvmtest::answer("showRewardedAds", "true");
    jvmtest::throwIn("showRewardedAds");
    EXPECT_FALSE(ads()->showRewardAds("double"));
    // The exception must be cleared after the failed call, or this one could not go through JNI.
    // The throwing method is recorded too, so it was reached.
    ads()->showBannerAds("main");
    EXPECT_EQ(jvmtest::calls(), (Calls{"showRewardedAds(double)", "showBannerAds(main)"}));
}

TEST_F(AdsBridge, AHostLackingAMethodKeepsTheMethodsFoundBeforeIt) {
    eng::clearAndroidLog();
    jobject incomplete = jvmtest::newHost("catgame/test/IncompleteHost");
    // Takes over from the host registered in SetUp, so the calls below go to the incomplete one.
    Java_com_moxeta_library_ovik_ads_MXAdsManager_navtiveInit(jvmtest::env(), incomplete);
    ads()->preload();
    ads()->showBannerAds("main");
    ads()->showFullAds("pause");
    EXPECT_FALSE(ads()->showRewardAds("double"));
    // The lookups stop at showNative, the first method missing. What was found earlier still
    // works, while the full ad is dropped and the rewarded ad answers false.
    EXPECT_EQ(jvmtest::calls(), (Calls{"preloadAllAds()", "showBannerAds(main)"}));
    // The object is kept before the lookups, so its line comes before the missing method's.
    std::vector<std::string> lines;
    // Other entries share the tag, so only the lookup and caching lines are kept, in the order
    // they were written.
    for (const auto& entry : eng::androidLogEntries())
        if (entry.tag == "from jni" &&
            (entry.text.rfind("JNI get", 0) == 0 || entry.text.rfind("Cache JNI", 0) == 0))
            lines.push_back(entry.text);
    EXPECT_EQ(lines, (Calls{"Cache JNI jobject Java _adsJava", "JNI get Java method showNative Failed!"}));
    jvmtest::env()->DeleteGlobalRef(incomplete);
}

class VelmoAdsBridge : public AdsBridge {
protected:
    const char* flavour() const override { return "com/moxeta/libvelmo/ads/MXAdsManager"; }
};

TEST_F(VelmoAdsBridge, TheSecondFlavourFeedsTheSameBridgeAndAnswersTheExitPrompt) {
    ads()->setBroloPrepared(true);
    ads()->showFullAds("success");
    fire("fireLoaded", "(I)V", 5);
    jvmtest::runEngineQueue();
    EXPECT_EQ(jvmtest::calls(), (Calls{"showInterstitialAds(success)"}));
    EXPECT_EQ(listener_.events, (Calls{"loaded 5"}));

    std::vector<bool> answers;
    std::thread::id answeredOn;
    // The callback captures locals by reference, so it has to be answered before the test returns,
    // as it is by fireExit below.
    ads()->showExit([&](bool exit) {
        answers.push_back(exit);
        answeredOn = std::this_thread::get_id();
    });
    jvmtest::callHost(host_, "fireExit", "(Z)V", JNI_TRUE);
    // Not gated and not handed over: the answer runs on the host's thread.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

}  // namespace
