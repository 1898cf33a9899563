// The trip's find doubled by a video, against the Java ads host: the queries behind "btn_double",
// only this popup's "double" video counting, a skipped one leaving the find, and one payment.
#include <gtest/gtest.h>

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"
#include "Courtyard/ExplorationLayer.h"
#include "Courtyard/ExplorationRewardLayer.h"
#include "JvmSupport.h"
#include "eng/ui/TextAtlas.h"
#include "progression/PopupFixture.h"

namespace {

class ExplorationVideo : public progressiontest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        SKIP_WITHOUT_JVM();
        jvmtest::clear();
        for (const char* name : {"com/moxeta/library/ovik/ads/MXAdsManager", "com/moxeta/library/ovik/MXOvik"}) {
            jobject host = jvmtest::newHost(name);
            jvmtest::callHost(host, "register", "()V");
            hosts_.push_back(host);
        }
        ZBAdsManager::getInstance()->setBroloPrepared(true);
        jvmtest::clear();
        answer(true, true, true);
        jvmtest::answer("showRewardedAds", "true");
    }
    void TearDown() override {
        ZBAdsManagerJNI::getInstance()->setEngineReady(false);
        for (jobject host : hosts_) jvmtest::env()->DeleteGlobalRef(host);
        PopupTest::TearDown();
    }
    static void answer(bool ready, bool tips, bool on) {
        auto text = [](bool value) { return value ? "true" : "false"; };
        jvmtest::answer("isRewardAdsAvailable", text(ready));
        jvmtest::answer("needShowAdsTips", text(tips));
        jvmtest::answer("getSwitchState:incentive_ad_2", text(on));
    }
    void fireRewarded(const char* where, bool skipped) {
        jstring placement = jvmtest::env()->NewStringUTF(where);
        jvmtest::callHost(hosts_[0], "fireRewarded", "(Ljava/lang/String;IZ)V", placement, 1,
                          skipped ? JNI_TRUE : JNI_FALSE);
        jvmtest::env()->DeleteLocalRef(placement);
        jvmtest::runEngineQueue();
    }
    static ExplorationRewardLayer* popup() {
        auto popups = onStage<ExplorationRewardLayer>();
        return popups.empty() ? nullptr : popups.back();
    }
    static bool doubleShown() {
        eng::Node* button = eng::test::findInRunningScene("btn_double");
        return button && button->isVisible();
    }
    std::vector<jobject> hosts_;
};

TEST_F(ExplorationVideo, TheDoubleButtonNeedsAVideoConsentAndTheSwitch) {
    struct Case { bool ready, tips, on; };
    for (const Case& c : {Case{true, true, true}, Case{false, true, true}, Case{true, false, true},
                          Case{true, true, false}}) {
        answer(c.ready, c.tips, c.on);
        ExplorationRewardLayer::show();
        tick();
        EXPECT_EQ(doubleShown(), c.ready && c.tips && c.on) << c.ready << c.tips << c.on;
        popup()->removeFromParent();
    }
}

TEST_F(ExplorationVideo, OnlyItsOwnWatchedDoubleVideoPaysTwiceOnce) {
    setPurse(0, 0);
    ExplorationRewardLayer::show();
    tick();
    // Before any request, and for another placement, a paid video is not this popup's.
    fireRewarded("double", false);
    ASSERT_TRUE(tap("btn_double"));
    const auto calls = jvmtest::calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showRewardedAds(double)"), 1);
    fireRewarded("gift", false);
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 0);
    // A skipped video leaves the find to be taken.
    fireRewarded("double", true);
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 0);
    ASSERT_NE(popup(), nullptr);
    ASSERT_TRUE(tap("btn_double"));
    fireRewarded("double", false);
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 4);
    tap("btn_get");
    fireRewarded("double", false);
    // Past "out_get", before the fly-in ends.
    runFor(0.5);
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 4);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(find<eng::ui::TextAtlas*>("AtlasLabel_1")->getString(), "/4") << "twice the find flies in";
}

TEST_F(ExplorationVideo, EveryCloseOfTheGoOutPopupShowsTheFullScreenAd) {
    for (bool closeButton : {true, false}) {
        setPurse(20, 1);
        ExplorationLayer::show();
        tick();
        jvmtest::clear();
        if (!closeButton) {
            ASSERT_TRUE(tap("btn_yes"));
        }
        ASSERT_TRUE(tap(closeButton ? "btn_close" : "btn_finish_now"));
        const auto calls = jvmtest::calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "showInterstitialAds(main)"), 1) << closeButton;
        runFor(2);
        for (eng::Node* child : scene()->getChildren()) child->removeFromParent();
    }
}

}  // namespace
