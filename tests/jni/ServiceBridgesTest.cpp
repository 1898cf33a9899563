// Analytics, privacy pages, sharing, the more-games wall and the partner SDK against the real JVM.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "BroloFramework/MoxetaLibrary/JNIHelper.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/moregame/ZBMGManager.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/MoxetaLibrary/privacy/MXPrivacyManager.h"
#include "BroloFramework/MoxetaLibrary/social/ZBSocialNetwork.h"
#include "JvmSupport.h"
#include "TestImage.h"
#include "support/TempFolder.h"
#include "eng/Clock.h"
#include "eng/Log.h"

// Declared here by its exported name, so a test can hand the bridge a host of its own choice
// instead of going through the host's Java register method.
extern "C" void Java_com_moxeta_library_analyticssdk_ZBAnalytics_nativeInit(JNIEnv*, jobject);

namespace {

using Calls = std::vector<std::string>;

// Hosts made through host() are registered and stay referenced until TearDown, so the Java side
// can still fire events at any point in a test.
class Bridges : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_JVM();
        jvmtest::clear();
    }
    void TearDown() override {
        plat::Clock::useRealTime();
        // TearDown also runs when SetUp has skipped; hosts_ is empty then, so env() is not asked
        // for without a JVM.
        for (jobject host : hosts_) jvmtest::env()->DeleteGlobalRef(host);
    }
    jobject host(const char* className) {
        jobject object = jvmtest::newHost(className);
        jvmtest::callHost(object, "register", "()V");
        hosts_.push_back(object);
        // Drops whatever the registration recorded, so the exact call lists below start with the
        // test's own calls.
        jvmtest::clear();
        return object;
    }
    std::vector<jobject> hosts_;
};

TEST_F(Bridges, AnalyticsSendsEventsWithAndWithoutParameters) {
    host("com/moxeta/library/analyticssdk/ZBAnalytics");
    ZBAnalysis* analysis = ZBAnalysis::getInstance();
    analysis->sendEvent("Click_Food", "");
    analysis->sendEvent("Buy_Dress", "3", {});
    // Passing a map picks the map call, even an empty one as for Buy_Dress; without one the plain
    // call goes out with an empty third text. The entries go in as b, a and are expected as a, b,
    // and the Chinese value checks that text beyond ASCII survives the crossing.
    analysis->sendEvent("Raffle_Free", "", {{"b", "小猫"}, {"a", "1"}});
    analysis->setDebugMode(true);
    analysis->endSession();
    EXPECT_EQ(jvmtest::calls(), (Calls{"sendEvent(Click_Food,,)", "sendEventMap(Buy_Dress,3,java.util.HashMap,{})",
                                       "sendEventMap(Raffle_Free,,java.util.HashMap,{a=1, b=小猫})",
                                       "setDebugMode(true)", "endSession()"}));
    jvmtest::answer("getDebugMode", "true");
    EXPECT_TRUE(analysis->getDebugMode());
}

TEST_F(Bridges, TimedEventsMeasureFromTheLatestBegin) {
    host("com/moxeta/library/analyticssdk/ZBAnalytics");
    ZBAnalysis* analysis = ZBAnalysis::getInstance();
    plat::Clock::setNow(1000000000LL * 1000);
    analysis->beginEvent("first");
    plat::Clock::advance(30);
    analysis->beginEvent("second");
    plat::Clock::advance(12.5);
    // One start time serves all names: ending "first" measures from the begin of "second". That
    // gives 12.5 seconds, sent as 12 with the fraction dropped; a start kept per name would give
    // 42.5.
    analysis->endEvent("first");
    EXPECT_EQ(jvmtest::calls(), (Calls{"sendEvent(first,12,)"}));
}

TEST_F(Bridges, AnalyticsHostLackingMethodsStillSendsPlainEvents) {
    jobject incomplete = jvmtest::newHost("catgame/test/IncompleteHost");
    // This host does not come from host(), so it is added by hand for TearDown to release.
    hosts_.push_back(incomplete);
    Java_com_moxeta_library_analyticssdk_ZBAnalytics_nativeInit(jvmtest::env(), incomplete);
    jvmtest::clear();
    ZBAnalysis::getInstance()->sendEvent("NoviceGuide_9", "");
    // An event with a map leaves no call on this host, while the plain one before it still
    // arrives; the debug query falls back to false.
    ZBAnalysis::getInstance()->sendEvent("NoviceGuide_9", "", {{"k", "v"}});
    EXPECT_FALSE(ZBAnalysis::getInstance()->getDebugMode());
    EXPECT_EQ(jvmtest::calls(), (Calls{"sendEvent(NoviceGuide_9,,)"}));
}

TEST_F(Bridges, PrivacyPagesAndTheAcceptCallbackThatRunsOnce) {
    jobject privacy = host("com/moxeta/privacy/MXPrivacyManager");
    MXPrivacyManager* manager = MXPrivacyManager::getInstance();
    int accepted = 0;
    jvmtest::answer("showLoginPrivacyDialog", "true");
    EXPECT_TRUE(manager->showLoginPrivacyDialog([&] { ++accepted; }));
    EXPECT_TRUE(manager->showLoginPrivacyDialog(nullptr));  // keeps the earlier callback
    manager->showPrivacyDetail();
    manager->showUserProtocolDetail();
    manager->showKidsPrivacyDetail();
    manager->showKidsUserProtocolDetail();
    EXPECT_EQ(jvmtest::calls(), (Calls{"showLoginPrivacyDialog()", "showLoginPrivacyDialog()", "showPrivacyDetail()",
                                       "showUserProtocolDetail()", "showKidsPrivacyDetail()",
                                       "showKidsUserProtocolDetail()"}));
    // The first accept uses up the stored callback, so the second finds nothing to run and the
    // count stays at 1.
    jvmtest::callHost(privacy, "fireAccept", "()V");
    jvmtest::callHost(privacy, "fireAccept", "()V");
    EXPECT_EQ(accepted, 1);
}

TEST_F(Bridges, SharingSavesToTheShareFolderAndHandsThePathToTheHost) {
    // The share folder is asked of the system function host, so this test needs both hosts
    // registered.
    host("com/common/android/systemfunction/ZBSystemFunction");
    jobject social = host("com/common/android/social_network/SocialNetworkCenter");
    testsupport::TempFolder card;
    std::string sdCard = card.path;
    jvmtest::answer("getSdCardPath", sdCard);
    plat::Clock::setNow(1700000000000LL);
    eng::Image* image = test::makeImage();
    ZBSocialNetwork::getInstance()->shareWithImage(image);
    std::string path = sdCard + "/share/1700000000000.png";
    Calls calls = jvmtest::calls();
    // Has to stop the test here: with fewer than two calls the unsigned size() - 2 below would
    // wrap to a huge index.
    ASSERT_GE(calls.size(), 2u);
    // The host gets the path before the gallery refresh; earlier calls, such as the folder query,
    // are left open.
    EXPECT_EQ(calls[calls.size() - 2], "shareWithImage(" + path + ")");
    EXPECT_EQ(calls.back(), "refreshDCIM(" + path + ")");

    std::vector<int> codes;
    ZBSocialNetwork::getInstance()->setOnSocialNeworkResult([&](int code) {
        // The code is stored before the callback replaces itself, because the replacement may
        // destroy this lambda and its captures while it still runs. Result 2 then finds no
        // callback, which leaves just 1 in the list.
        codes.push_back(code);
        ZBSocialNetwork::getInstance()->setOnSocialNeworkResult(nullptr);  // clearing itself is safe
    });
    jvmtest::callHost(social, "fireResult", "(I)V", 1);
    jvmtest::callHost(social, "fireResult", "(I)V", 2);
    EXPECT_EQ(codes, std::vector<int>{1});

    // A failed save hands nothing to the host.
    jvmtest::clear();
    // Folders cannot be created under /proc, so the save fails whatever rights the test runs with.
    jvmtest::answer("getSdCardPath", "/proc/no-such-card");
    ZBSocialNetwork::getInstance()->shareWithImage(image);
    // rfind with position 0 can match only at the start, so npos means the call does not begin
    // with that name.
    for (const auto& call : jvmtest::calls()) EXPECT_EQ(call.rfind("shareWithImage", 0), std::string::npos);
    test::releaseImage(image);
}

struct WallListener : MXMoreGameDelegate {
    std::vector<std::string> rewards;
    // A default id stands for no thread, so it equals the test's thread only after a reward has
    // been delivered there.
    std::thread::id thread;
    void onIntegralWallRewarded(const std::string& amount) override {
        rewards.push_back(amount);
        thread = std::this_thread::get_id();
    }
};

TEST_F(Bridges, MoreGamesWallSendsTheIconAsWidthHeightXYAndRewardsOnTheEngineThread) {
    jobject wall = host("com/moxeta/libvelmo/moregame/MXMoreGame");
    ZBMGManager manager;
    WallListener listener;
    manager.addDelegate(&listener);
    // Position comes first here but last at the host, and the size of 99 by 99 is not passed on:
    // the host is told 60 by 60.
    manager.showMoreGameIcon(10, 20, 99, 99);
    jvmtest::answer("hasMoreGame", "true");
    EXPECT_TRUE(manager.hasMoreGame());
    EXPECT_FALSE(manager.hasIntegralWall());
    manager.showIntegralWall();
    EXPECT_EQ(jvmtest::calls(),
              (Calls{"showMoreGameIcon(60,60,10,20)", "hasMoreGame()", "hasIntegralWall()", "showIntegralWall()"}));
    jvmtest::callHost(wall, "fireReward", "(I)V", 120);
    // The host's call merely queues the reward; the listener hears it when the engine queue runs,
    // on the thread that runs it.
    EXPECT_TRUE(listener.rewards.empty());
    jvmtest::runEngineQueue();
    EXPECT_EQ(listener.rewards, Calls{"120"});
    EXPECT_EQ(listener.thread, std::this_thread::get_id());
    // The listener is declared after the manager and so dies first; removing it keeps the manager
    // from holding a dead pointer.
    manager.removeDelegate(&listener);
}

TEST_F(Bridges, AWallRewardAfterItsManagerIsGoneIsDropped) {
    jobject wall = host("com/moxeta/libvelmo/moregame/MXMoreGame");
    WallListener listener;
    {
        auto manager = std::make_unique<ZBMGManager>();
        manager->addDelegate(&listener);
        manager->showIntegralWall();
        // Amount 5 is queued while the manager lives, but the queue runs after its end; amount 6
        // arrives when it is already gone. Neither may reach the listener, which sits outside the
        // block so it can still be read.
        jvmtest::callHost(wall, "fireReward", "(I)V", 5);
    }
    jvmtest::callHost(wall, "fireReward", "(I)V", 6);
    jvmtest::runEngineQueue();
    EXPECT_TRUE(listener.rewards.empty());
}

TEST_F(Bridges, PartnerSwitchesAreAskedAnewOnEveryCall) {
    host("com/moxeta/library/ovik/MXOvik");
    PartnerSdkBridge* partner = PartnerSdkBridge::getInstance();
    // The answer is bound to one argument, so the other switch stays unanswered and reads false.
    // Changing it to false below shows that no earlier answer is cached.
    jvmtest::answer("getSwitchState:MutualPush", "true");
    EXPECT_TRUE(partner->getSwitchState(kSwitchMutualPush));
    EXPECT_FALSE(partner->getSwitchState(kSwitchIncentiveAd));
    jvmtest::answer("getSwitchState:MutualPush", "false");
    EXPECT_FALSE(partner->getSwitchState(kSwitchMutualPush));
    // The C++ name and the Java name are spelled differently; the expected list holds the Java
    // spelling.
    EXPECT_FALSE(partner->showRatingntrance());
    partner->showUserCenter();
    partner->showChannelMoreGames();
    EXPECT_EQ(jvmtest::calls(), (Calls{"getSwitchState(MutualPush)", "getSwitchState(incentive_ad_2)",
                                       "getSwitchState(MutualPush)", "showRatingentrance()", "showUserCenter()",
                                       "showChannelMoreGames()"}));
}

TEST(JniHelper, AttachesOnceAndHandlesNullReferences) {
    // This test has no fixture, so it must make the JVM check itself.
    SKIP_WITHOUT_JVM();
    JNIHelper* helper = JNIHelper::getInstance();
    helper->init(jvmtest::env());
    EXPECT_EQ(helper->getJNIEnv(), jvmtest::env());
    EXPECT_EQ(helper->getJNIEnv(), helper->getJNIEnv());
    EXPECT_EQ(helper->makeGlobalRef(nullptr), nullptr);
    helper->deleteGlobalRef(nullptr);
    jobject made = helper->getJObject(std::string("catgame/test/IncompleteHost"));
    EXPECT_NE(made, nullptr);
    helper->deleteGlobalRef(made);
    EXPECT_EQ(helper->getJObject(std::string("no/such/Class")), nullptr);
    // A failed class lookup raises a Java exception, and most JNI calls are not allowed while one
    // is pending, so the helper has to clear it before returning null.
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
}

}  // namespace
