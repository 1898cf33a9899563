// The journal's screens against the real Java hosts: the rating prompt and its store result, saving
// and sharing a photo or a diary page, and the settings' pages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "JvmSupport.h"
#include "Journal/CollectionPage.h"
#include "Journal/DiaryItem.h"
#include "Journal/PhotoPreviewLayer.h"
#include "Journal/RatingGuideLayer.h"
#include "Journal/SettingLayer.h"
#include "Common/VirtualCurrencyLayer.h"
#include "Journal/JournalFixture.h"
#include "support/TempFolder.h"

namespace {

using Calls = std::vector<std::string>;

// Each test gets four freshly registered Java hosts and a temporary folder that stands in for the
// phone's storage. SetUp ends by forgetting the calls made while registering, so a test sees only
// the calls it causes itself.
class JournalHosts : public journaltest::JournalTest {
protected:
    void SetUp() override {
        // A skip returns from here before the base SetUp has run, yet gtest still calls TearDown,
        // which uses the empty hosts_ to tell that case.
        SKIP_WITHOUT_JVM();
        JournalTest::SetUp();
        // Whether the prompt was closed is remembered outside any one prompt, so without this a
        // test that closed it would keep it hidden in the next one.
        RatingGuideLayer::resetForTests();
        for (const char* host : {"com/moxeta/library/ovik/MXOvik", "com/common/android/systemfunction/ZBSystemFunction",
                                 "com/common/android/social_network/SocialNetworkCenter", "com/moxeta/privacy/MXPrivacyManager"}) {
            hosts_.push_back(jvmtest::newHost(host));
            jvmtest::callHost(hosts_.back(), "register", "()V");
        }
        // Index 1 is ZBSystemFunction, so the order of the list above matters: rate() fires the
        // rating result on this object.
        systemHost_ = hosts_[1];
        clearCalls();
    }
    void TearDown() override {
        RatingGuideLayer::resetForTests();
        for (jobject host : hosts_) jvmtest::env()->DeleteGlobalRef(host);
        // With no hosts the base SetUp never ran, so its TearDown must not run either.
        if (!hosts_.empty()) JournalTest::TearDown();
    }
    static bool called(const std::string& call) {
        const Calls calls = jvmtest::calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Forgets the calls; the answers go with them, so the storage path is given again.
    void clearCalls() {
        jvmtest::clear();
        jvmtest::answer("getSdCardPath", card_.path);
    }
    void rate() { jvmtest::callHost(systemHost_, "fireRatingResult", "()V"); }
    static int coins() { return VirtualCurrencyManager::getInstance()->getGoldValue(); }

    std::vector<jobject> hosts_;
    jobject systemHost_ = nullptr;
    testsupport::TempFolder card_;
};

TEST_F(JournalHosts, TheRatingPromptShowsOnlyWhenAllowedUnratedAndNotClosedThisRun) {
    EXPECT_EQ(RatingGuideLayer::showInNode(scene(), 0), nullptr);  // the partner says no
    jvmtest::answer("showRatingentrance", "true");
    // The RefPtr keeps the prompt alive after it leaves the scene, so its parent can still be
    // asked for at the end.
    eng::RefPtr<RatingGuideLayer> prompt = RatingGuideLayer::showInNode(scene(), 0);
    ASSERT_NE(prompt.get(), nullptr);
    // This is the largest 32-bit int, so no sibling can have a higher order than the prompt.
    EXPECT_EQ(prompt->getLocalZOrder(), 2147483647);
    tick();
    ASSERT_TRUE(tap("btn_close"));
    runFor(1.0);
    EXPECT_EQ(prompt->getParent(), nullptr);
    // The partner still says yes and nothing is rated, so only the close a moment ago can hold the
    // prompt back.
    EXPECT_EQ(RatingGuideLayer::showInNode(scene(), 0), nullptr);
    // A new run asks again; a stored rating never does.
    RatingGuideLayer::resetForTests();
    EXPECT_NE(RatingGuideLayer::showInNode(scene(), 0), nullptr);
    // The flag is stored inverted: false means already rated, and the default of true used when
    // reading it means not rated yet.
    store()->setBoolForKey(KEY_RATED_FLAG, false);
    EXPECT_EQ(RatingGuideLayer::showInNode(scene(), 0), nullptr);
}

TEST_F(JournalHosts, TheRatingPaysTwoHundredCoinsOnceOnTheEngineThread) {
    jvmtest::answer("showRatingentrance", "true");
    VirtualCurrencyLayer* display = VirtualCurrencyLayer::create();
    ASSERT_NE(display, nullptr);
    scene()->addChild(display);
    eng::RefPtr<RatingGuideLayer> prompt = RatingGuideLayer::showInNode(scene(), 0);
    ASSERT_NE(prompt.get(), nullptr);
    tick();
    const int before = coins();
    ASSERT_TRUE(tap("btn_reputation"));
    EXPECT_TRUE(called("go2MarketDetail()"));
    // The host answers on its own thread, twice: nothing happens until the engine's next frame.
    rate();
    // The second result must not pay again: both are waiting when the queue runs, and the total
    // may rise by 200, not 400.
    rate();
    EXPECT_EQ(coins(), before);
    // The stored flag has to wait for the engine thread just as the coins do, so neither can
    // change without the other before the tick.
    EXPECT_TRUE(store()->getBoolForKey(KEY_RATED_FLAG, true));
    jvmtest::runEngineQueue();
    EXPECT_EQ(coins(), before + 200);
    EXPECT_FALSE(store()->getBoolForKey(KEY_RATED_FLAG, true));
    // The flag must be flushed together with the payment; if it stayed only in memory, a killed
    // process could forget the rating and ask again.
    EXPECT_TRUE(store()->unflushedKeys().empty());
    EXPECT_TRUE(prompt->isClosing());
    // The fly-in only shows coins already paid.
    runFor(2.0);
    // Were the animation to add coins itself, the total would now be above before + 200.
    EXPECT_EQ(coins(), before + 200);
    EXPECT_EQ(prompt->getParent(), nullptr);
}

TEST_F(JournalHosts, ARatingAfterThePromptLeftStillPaysWithoutADisplay) {
    jvmtest::answer("showRatingentrance", "true");
    eng::RefPtr<RatingGuideLayer> prompt = RatingGuideLayer::showInNode(scene(), 0);
    ASSERT_NE(prompt.get(), nullptr);
    tick();
    ASSERT_TRUE(tap("btn_reputation"));
    prompt->removeFromParent();
    prompt.reset();  // gone for good before the store answers
    // Draining the pool releases references still held by autorelease, so the result below arrives
    // with no prompt left to call back into.
    eng::drainPool();
    const int before = coins();
    rate();
    jvmtest::runEngineQueue();
    EXPECT_EQ(coins(), before + 200);
    // The rating was stored although the prompt was gone, so even an allowed prompt stays away.
    EXPECT_EQ(RatingGuideLayer::showInNode(scene(), 0), nullptr);
}

TEST_F(JournalHosts, SavingARevealedDiaryPageWritesTheFileAndTellsThePlayer) {
    diary()->viewDiary(journaltest::kDayZeroPage);
    ASSERT_NE(CollectionPage::showCollectionPage(kCollectionDiary, 100, nullptr), nullptr);
    tick();
    ASSERT_TRUE(tap("btn_save"));
    EXPECT_TRUE(called("popAlertDialog(保存成功!,)"));
    const std::string saved = store()->getStringForKey("ShareAndroid", "");
    struct stat info;
    // rfind with position 0 matches only at the start of the string, so this checks that the path
    // begins with the card's "default" folder.
    EXPECT_EQ(saved.rfind(card_.path + "/default/", 0), 0u) << saved;
    // The success message alone is not enough: stat returns 0 only if the file really exists at
    // the stored path.
    EXPECT_EQ(stat(saved.c_str(), &info), 0);

    clearCalls();
    ASSERT_TRUE(tap("btn_share"));
    // The path is read again after the tap, so the check holds whether sharing reuses the saved
    // file or stores the path of a new one.
    EXPECT_TRUE(called("shareWithImage(" + store()->getStringForKey("ShareAndroid", "") + ")"));

    // Without the phone's storage the save fails and says nothing.
    jvmtest::clear();
    // Plain clear() is used above instead of clearCalls(), which would hand the temporary folder
    // back as the storage path.
    jvmtest::answer("getSdCardPath", "");
    ASSERT_TRUE(tap("btn_save"));
    for (const auto& call : jvmtest::calls()) EXPECT_EQ(call.rfind("popAlertDialog", 0), std::string::npos) << call;
}

TEST_F(JournalHosts, ThePhotoPreviewSavesAndSharesTheStampedPhotoWithoutPaying) {
    auto* photo = new eng::Image();
    auto* stamped = new eng::Image();
    // Four bytes per pixel make 32 * 32 * 4 = 4096 bytes, the size that initWithRawData is given
    // for a 32 by 32 image.
    const std::vector<unsigned char> pixels(32 * 32 * 4, 90);
    photo->initWithRawData(pixels.data(), pixels.size(), 32, 32);
    stamped->initWithRawData(pixels.data(), pixels.size(), 32, 32);
    ASSERT_NE(PhotoPreviewLayer::showPhotoPreviewLayer(scene(), photo, stamped), nullptr);
    tick();
    const int coinsBefore = coins();
    const int diamondsBefore = VirtualCurrencyManager::getInstance()->getDiamondValue();
    ASSERT_TRUE(tap("btn_save"));
    EXPECT_TRUE(called("popAlertDialog(保存成功!,)"));
    clearCalls();
    ASSERT_TRUE(tap("btn_share"));
    const std::string shared = store()->getStringForKey("ShareAndroid", "");
    // Sharing writes under "share", while saving the diary page went to "default".
    EXPECT_EQ(shared.rfind(card_.path + "/share/", 0), 0u) << shared;
    EXPECT_TRUE(called("shareWithImage(" + shared + ")"));
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(VirtualCurrencyManager::getInstance()->getDiamondValue(), diamondsBefore);
}

TEST_F(JournalHosts, TheSettingsButtonsOpenTheHostsPages) {
    ASSERT_NE(SettingLayer::showInNode(scene()), nullptr);
    tick();
    for (const char* button : {"btn_rateus", "btn_visitus", "user_protocol", "privacy_policy", "kids_user_protocol",
                               "kids_privacy_policy", "user_center"})
        ASSERT_TRUE(tap(button)) << button;
    // Seven taps leave six records, none of them named after "btn_visitus". The lists are compared
    // whole, so an extra call or a changed order fails too.
    EXPECT_EQ(jvmtest::calls(), (Calls{"rating()", "showUserProtocolDetail()", "showPrivacyDetail()",
                                       "showKidsUserProtocolDetail()", "showKidsPrivacyDetail()", "showUserCenter()"}));
}

}  // namespace
