// The phone services against the real JVM: calls, answers, the gallery save and the rating answer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <thread>

#include "BroloFramework/MoxetaLibrary/JNIHelper.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "JvmSupport.h"
#include "TestImage.h"
#include "support/TempFolder.h"
#include "eng/Clock.h"
#include "eng/UserDefault.h"

namespace {

using Calls = std::vector<std::string>;

// Gives each test a newly registered host. system_ is built before SetUp registers that host, so
// it has to find the host when a call is made, not in its constructor.
class SystemFunction : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_JVM();
        // Cleared before the registration, not after, so the exact lists below also rest on the
        // registration recording nothing.
        jvmtest::clear();
        host_ = jvmtest::newHost("com/common/android/systemfunction/ZBSystemFunction");
        jvmtest::callHost(host_, "register", "()V");
    }
    // The album test pins the clock, and a pinned time would carry over into later tests.
    void TearDown() override { plat::Clock::useRealTime(); }

    jobject host_ = nullptr;
    ZBSystemFunction system_;
};

TEST_F(SystemFunction, CallsReachTheHostWithTheirArguments) {
    system_.sendEmail("subject", "body");
    system_.sendEmailAndFilePic("s", "b", "/p.png");
    system_.popAlertDialog("确认退出游戏吗？", "取消");
    system_.showMoreGame();
    system_.showPrivacy();
    // Several names change on the way: the news blast goes out without its kind, and both rating
    // calls end in the same rating(). The website and toast calls at the end leave no record, so
    // 13 calls here give 11 at the host.
    system_.showNewsBlast(kNewsBlastLaunch);
    system_.rateUs();
    system_.goToStoreAndRateUs();
    system_.showPromotionDetail("promo");
    system_.contactUs();
    system_.setMultipleTouchEnabled(true);
    system_.showOfficalWebsite();
    system_.makeToast("ignored");
    EXPECT_EQ(jvmtest::calls(),
              (Calls{"sendMailByIntent(subject,body)", "sendEmailAndFilePic(s,b,/p.png)",
                     "popAlertDialog(确认退出游戏吗？,取消)", "showMoreGame()", "showPrivacy()", "newsBlast()",
                     "rating()", "rating()", "showPromotionDetail(promo)", "contactUs()",
                     "setMultipleTouchEnabled(true)"}));
}

TEST_F(SystemFunction, AnswersComeFromTheHostAndANullTextReadsEmpty) {
    // With a host that has no answer set, a yes/no query reads false and a null text becomes an
    // empty string.
    EXPECT_FALSE(system_.checkNetworkAvailable());
    EXPECT_EQ(system_.getAppVersionString(), "");
    jvmtest::answer("checkNetworkAvailable", "true");
    jvmtest::answer("isTabletAvailable", "true");
    jvmtest::answer("densityScale", "2.5");
    jvmtest::answer("listAssetFiles", "12");
    jvmtest::answer("getAppVersionString", "1.0.3");
    jvmtest::answer("getPackageName", "com.example.cat");
    EXPECT_TRUE(system_.checkNetworkAvailable());
    EXPECT_TRUE(system_.isTablet());
    EXPECT_FLOAT_EQ(system_.densityScale(), 2.5f);
    EXPECT_EQ(system_.listAssetFiles("sounds"), 12);
    EXPECT_EQ(system_.getAppVersionString(), "1.0.3");
    EXPECT_EQ(system_.getPackageName(), "com.example.cat");
    EXPECT_EQ(jvmtest::calls().back(), "getPackageName()");
}

TEST_F(SystemFunction, AThrowingQueryAnswersAsWithoutAHost) {
    jvmtest::throwIn("checkNetworkAvailable");
    jvmtest::throwIn("getPackageName");
    // True here is the bridge's own fallback, since an unanswered host gives false. The tablet
    // query afterwards shows that the Java exception was cleared and does not spoil the next call.
    EXPECT_TRUE(system_.checkNetworkAvailable());
    EXPECT_EQ(system_.getPackageName(), "");
    jvmtest::answer("isTabletAvailable", "true");
    EXPECT_TRUE(system_.isTablet());
}

TEST_F(SystemFunction, SaveToAlbumWritesTheFileStoresItsPathAndRefreshesAfterTheCallback) {
    testsupport::TempFolder card;
    std::string sdCard = card.path;
    jvmtest::answer("getSdCardPath", sdCard);
    // Past 2^31 seconds' worth of milliseconds: a 32-bit format would garble the name.
    plat::Clock::setNow(1766739554123LL);
    // Empties the list of unflushed keys, so that finding ShareAndroid there later can only come
    // from this save.
    eng::UserDefault::getInstance()->flush();
    eng::Image* image = test::makeImage();
    Calls seen;
    system_.saveToAlbum(image, [&](bool saved) {
        seen.push_back(saved ? "saved" : "failed");
        // Notes the latest host call at the moment the callback runs. It is still the folder
        // query, which proves that the gallery refresh comes after the callback.
        seen.push_back(jvmtest::calls().back());
    }, "default");
    std::string path = sdCard + "/default/1766739554123.png";
    EXPECT_EQ(seen, (Calls{"saved", "getSdCardPath()"}));
    EXPECT_EQ(jvmtest::calls().back(), "refreshDCIM(" + path + ")");
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("ShareAndroid"), path);
    // The gallery path is the one write the store does not flush.
    Calls pending = eng::UserDefault::getInstance()->unflushedKeys();
    EXPECT_NE(std::find(pending.begin(), pending.end(), "ShareAndroid"), pending.end());
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    test::releaseImage(image);
}

TEST_F(SystemFunction, SaveToAlbumWithoutAStoragePathOrImageFailsAtOnce) {
    eng::Image* image = test::makeImage();
    struct Case { const char* sdCard; bool withImage; };
    // No answer at all, an empty path, and a usable path without an image: each must report false
    // exactly once.
    const Case cases[] = {{nullptr, true}, {"", true}, {"/tmp", false}};
    for (const auto& c : cases) {
        jvmtest::clear();
        if (c.sdCard) jvmtest::answer("getSdCardPath", c.sdCard);
        // A marker value: if it is still there after the save, no path was recorded.
        eng::UserDefault::getInstance()->setStringForKey("ShareAndroid", "before");
        std::vector<bool> results;
        system_.saveToAlbum(c.withImage ? image : nullptr, [&](bool saved) { results.push_back(saved); }, "share");
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("ShareAndroid"), "before");
        for (const auto& call : jvmtest::calls()) EXPECT_EQ(call.rfind("refreshDCIM", 0), std::string::npos) << call;
    }
    struct stat info;
    // An empty card path joined with the folder name would give "/share" at the root of the file
    // system, so this checks that nothing was created there.
    EXPECT_NE(stat("/share", &info), 0);
    test::releaseImage(image);
}

TEST_F(SystemFunction, AFailedWriteStillRecordsThePathAndReportsFalse) {
    // The path is not empty, so the save gets past the early checks and fails at the write. Unlike
    // the early failures, it still stores the path and asks for the refresh.
    jvmtest::answer("getSdCardPath", "/proc/no-such-card");
    eng::Image* image = test::makeImage();
    std::vector<bool> results;
    system_.saveToAlbum(image, [&](bool saved) { results.push_back(saved); }, "default");
    EXPECT_EQ(results, std::vector<bool>{false});
    // The clock is not pinned here, so the file name varies and just the start of the path is
    // compared.
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("ShareAndroid").rfind("/proc/no-such-card/default/", 0),
              0u);
    EXPECT_EQ(jvmtest::calls().back().rfind("refreshDCIM(/proc/no-such-card/default/", 0), 0u);
    test::releaseImage(image);
}

TEST_F(SystemFunction, TheRatingAnswerRunsTheStoredCallbackOnTheHostThread) {
    std::vector<std::thread::id> runs;
    system_.go2MarketDetail([&] { runs.push_back(std::this_thread::get_id()); });
    system_.go2MarketDetail(nullptr);  // keeps the stored callback
    EXPECT_EQ(jvmtest::calls(), (Calls{"go2MarketDetail()", "go2MarketDetail()"}));
    jvmtest::callHost(host_, "fireRatingResult", "()V");
    // The callback is kept after it has run, unlike the privacy accept, so a second answer runs it
    // again.
    jvmtest::callHost(host_, "fireRatingResult", "()V");
    ASSERT_EQ(runs.size(), 2u);
    // The callback runs on a thread other than the caller's, so whatever it touches must allow for
    // that.
    EXPECT_NE(runs[0], std::this_thread::get_id());
}

TEST_F(SystemFunction, AfterDestroyTheBridgeHasNoHostAndNoCallback) {
    int runs = 0;
    system_.go2MarketDetail([&] { ++runs; });
    jvmtest::callHost(host_, "destroy", "()V");
    jvmtest::callHost(host_, "fireRatingResult", "()V");
    // Destroying the host also dropped the stored callback, so the late rating answer had nothing
    // to run.
    EXPECT_EQ(runs, 0);
    jvmtest::clear();
    // Without a host the query gives its fallback, true, and showPrivacy does nothing; no call is
    // recorded for either.
    EXPECT_TRUE(system_.checkNetworkAvailable());
    system_.showPrivacy();
    EXPECT_TRUE(jvmtest::calls().empty());
    // A new registration builds it again.
    jvmtest::callHost(host_, "register", "()V");
    system_.showPrivacy();
    EXPECT_EQ(jvmtest::calls(), (Calls{"showPrivacy()"}));
}

TEST_F(SystemFunction, CallsFromAThreadOutsideJavaAttachItAsNativeThread) {
    // A JNIEnv belongs to one thread, so the bridge cannot reuse the test's own and must attach
    // this thread before calling. The thread name seen on the Java side shows under which name it
    // did so.
    jvmtest::onNativeThread([&] { system_.showMoreGame(); });
    EXPECT_EQ(jvmtest::calls(), (Calls{"showMoreGame()"}));
    EXPECT_EQ(jvmtest::threads(), (Calls{"NativeThread"}));
}

}  // namespace
