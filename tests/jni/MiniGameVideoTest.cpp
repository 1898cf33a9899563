// The mini-game result popup's doubling video against the Java ads host and the partner switches:
// the four queries behind "btn_double", the ad kinds that ask them again, the paid-out video and the
// banner that goes with the popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"
#include "JvmSupport.h"
#include "Scene/miniGame/MiniGameBase.h"
#include "eng/ui/Button.h"
#include "eng/ui/TextAtlas.h"
#include "Scene/MiniGameFixture.h"

namespace {

using Calls = std::vector<std::string>;

// The order matters, because the tests compare this list whole with what the host received.
const Calls kDoubleQueries = {"isRewardAdsAvailable(double)", "needShowAdsTips()", "getSwitchState(incentive_ad_2)"};

// Plays the result popup of a bare MiniGameBase against recorded Java hosts. Tests read the record
// through calls(), which hands out each call once, so a check also consumes what it has looked at.
class MiniGameVideo : public minigametest::MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // The base SetUp has already run, so after a skip TearDown can run in full; its release
        // loop then has no hosts to visit.
        SKIP_WITHOUT_JVM();
        jvmtest::clear();
        hosts_ = jvmtest::registerHosts({"com/moxeta/library/ovik/ads/MXAdsManager", "com/moxeta/library/ovik/MXOvik"});
        ads_ = hosts_[0];
        ZBAdsManager::getInstance()->setBroloPrepared(true);
        jvmtest::clear();
        // The answers must come after the clear, which drops them along with the calls made during
        // registration.
        answerAll(true);
    }
    void TearDown() override {
        // The engine is marked not ready before the hosts it talks to are released.
        ZBAdsManagerJNI::getInstance()->setEngineReady(false);
        jvmtest::releaseHosts(hosts_);
        MiniGameTest::TearDown();
    }
    static void answerAll(bool value) {
        const char* text = value ? "true" : "false";
        jvmtest::answer("isRewardAdsAvailable", text);
        jvmtest::answer("needShowAdsTips", text);
        // The key carries the switch name after a colon, so only this switch gets the answer.
        jvmtest::answer("getSwitchState:incentive_ad_2", text);
    }
    // The host calls since the last look (clearing the record would drop the answers too).
    Calls calls() {
        const Calls all = jvmtest::calls();
        // The min keeps the start inside the record if it was cleared meanwhile: with 5 seen and 2
        // left, it starts at 2 and returns an empty list.
        Calls fresh(all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end());
        seen_ = all.size();
        return fresh;
    }
    void fireLoaded(int kind) {
        jvmtest::callHost(ads_, "fireLoaded", "(I)V", kind);
        // The host only posts its event; without this tick the popup would not have heard of it
        // yet.
        jvmtest::runEngineQueue();
    }
    eng::ui::Button* doubleButton() {
        return dynamic_cast<eng::ui::Button*>(frame.getPopupRoot()->findByName("btn_double"));
    }
    std::string coinsLabel() {
        return dynamic_cast<eng::ui::TextAtlas*>(frame.getPopupRoot()->findByName("number_c"))->getString();
    }
    static bool contains(const Calls& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    MiniGameBase frame;
    std::vector<MiniGameBaseEventType> events;
    std::vector<jobject> hosts_;
    jobject ads_ = nullptr;
    size_t seen_ = 0;
};

TEST_F(MiniGameVideo, TheDoubleButtonNeedsAllFourAndAsksEveryQueryInOrder) {
    struct Case {
        const char* what;
        int coins, diamonds;
        const char* falseAnswer;  // null: every query says yes
        bool shown;
    };
    const Case kCases[] = {
        {"all four hold", 5, 0, nullptr, true},
        {"diamonds alone are something to double", 0, 1, nullptr, true},
        {"nothing to double", 0, 0, nullptr, false},
        {"no video ready", 5, 1, "isRewardAdsAvailable", false},
        {"the host wants no tips", 5, 1, "needShowAdsTips", false},
        {"the switch is off", 5, 1, "getSwitchState:incentive_ad_2", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        answerAll(true);
        if (c.falseAnswer) jvmtest::answer(c.falseAnswer, "false");
        // Called for its side effect: it drops everything before the popup, so the next look
        // starts with the popup's own calls.
        calls();
        frame.showGameEndUI(kGameTypeMemoryCard, 100, c.coins, c.diamonds, nullptr);
        const Calls seen = calls();
        // One interstitial and three queries make four; the assert also keeps seen.end() - 3
        // within the list.
        ASSERT_GE(seen.size(), 4u);
        EXPECT_EQ(seen.front(), "showInterstitialAds(success)");
        // All three queries are expected in every case, even when there is nothing to double or
        // the first answer is no, so the checks must not stop early.
        EXPECT_EQ(Calls(seen.end() - 3, seen.end()), kDoubleQueries);
        EXPECT_EQ(doubleButton()->isVisible(), c.shown);
    }
    frame.leaveMiniGameStage();
}

TEST_F(MiniGameVideo, OnlyAVideoLoadAsksAgain) {
    answerAll(false);
    frame.showGameEndUI(kGameTypeMemoryCard, 100, 5, 0, nullptr);
    EXPECT_FALSE(doubleButton()->isVisible());
    answerAll(true);
    // Drops the queries made when the popup opened, so an empty list below means that no new ones
    // were asked.
    calls();
    fireLoaded(kAdsTypeBanner);
    fireLoaded(kAdsTypeRewarded);
    EXPECT_TRUE(calls().empty());
    // The answers are already yes, but the button keeps its old state until a video load makes the
    // popup ask again.
    EXPECT_FALSE(doubleButton()->isVisible());
    fireLoaded(kAdsTypeVideo);
    EXPECT_EQ(calls(), kDoubleQueries);
    EXPECT_TRUE(doubleButton()->isVisible());
    frame.leaveMiniGameStage();
}

TEST_F(MiniGameVideo, AWatchedVideoDoublesThePayoutAndTheBannerLeavesWithThePopup) {
    purse()->setGoldValue(0);
    frame.showGameEndUI(kGameTypeMemoryCard, 3200, 3, 1, [this](MiniGameBaseEventType e) { events.push_back(e); });
    runFor(0.5);
    EXPECT_TRUE(contains(calls(), "showBannerAds(main)")) << "the banner comes with the standby loop";
    ASSERT_TRUE(tap("btn_double"));
    // The list must hold exactly this call, so the tap may not repeat the queries.
    EXPECT_EQ(calls(), Calls{"showRewardedAds(double)"});
    EXPECT_FALSE(doubleButton()->isVisible());
    EXPECT_TRUE(events.empty()) << "the popup stays for the video";

    // The final JNI_FALSE says that the video was not skipped.
    jvmtest::callHost(ads_, "fireRewarded", "(Ljava/lang/String;IZ)V", jvmtest::env()->NewStringUTF("double"), 1,
                      JNI_FALSE);
    jvmtest::runEngineQueue();
    EXPECT_TRUE(frame.isDoubled());
    // The label shows the doubled payout, 3 coins becoming 6, before anything reaches the purse.
    EXPECT_EQ(coinsLabel(), "/6");

    ASSERT_TRUE(tap("btn_replay"));
    EXPECT_EQ(events, std::vector<MiniGameBaseEventType>{kMiniGameRestart});
    // The purse started at 0 coins, so a result of 6 shows that the 3 were doubled and paid once;
    // the single diamond becomes 2 in the same way.
    EXPECT_EQ(purse()->getGoldValue(), 6);
    EXPECT_EQ(purse()->getDiamondValue(), 2);
    EXPECT_FALSE(contains(calls(), "removeBannerAds()")) << "the banner stays while \"out\" plays";
    runFor(1.0);
    // The check above consumed the earlier calls, so this one must have come during the last
    // second.
    EXPECT_EQ(calls(), Calls{"removeBannerAds()"});
}

TEST_F(MiniGameVideo, ASceneLeavingWithItsPopupUpTakesTheBanner) {
    frame.showSuspendUI(nullptr);
    runFor(0.5);
    // Drops the banner's own show call, leaving only what the leaving scene causes.
    calls();
    frame.leaveMiniGameStage();
    EXPECT_EQ(calls(), Calls{"removeBannerAds()"});
    // Without a popup up there is no banner of the frame to take.
    frame.showSuspendUI(nullptr);
    runFor(0.5);
    ASSERT_TRUE(tap("btn_play"));
    // Gives the popup time to close and remove its banner; the next line drops that call, so a
    // second removal by the scene would show up.
    runFor(1.0);
    calls();
    frame.leaveMiniGameStage();
    EXPECT_TRUE(calls().empty());
}

}  // namespace
