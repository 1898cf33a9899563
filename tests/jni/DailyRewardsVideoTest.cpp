// The daily rewards' videos against the Java ads host: the wheel's video spin, its wait and its owed prize, the
// balloon's conditions and its paid and unpaid videos, and the store's counted videos and budget.
#include <gtest/gtest.h>

#include "GameData/TaskInfo.h"
#include "ProgressionVideoFixture.h"
#include "support/StoppedProcess.h"
#include "Progression/AdsRewardDataManager.h"
#include "Progression/AdsRewardLayer.h"
#include "Progression/FortuneWheel.h"
#include "Progression/GetTipNode.h"
#include "Progression/LivingRoomRewardLayer.h"
#include "Progression/TaskManager.h"
#include "eng/Clock.h"
#include "eng/DurableSteps.h"
#include "eng/Rng.h"
#include "eng/ui/Text.h"

namespace {

using jvmtest::ProgressionVideo;

constexpr double kSpinDone = 6.1;
constexpr double kPopupDone = 2.0;

class DailyRewardsVideo : public ProgressionVideo {
protected:
    static bool musicPlaying() { return eng::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying(); }
    static eng::ui::Widget* widget(eng::Node* parent, const char* name) {
        return broloFramework::findViewByName<eng::ui::Widget*>(parent, name);
    }
};

TEST_F(DailyRewardsVideo, TheWheelSpinsOnItsOwnVideoThenWaitsThreeMinutes) {
    startTasks(903);
    ZBAudioUtil::getInstance()->playBackGroundMusic("sounds/bg.mp3");
    FortuneWheel::show(nullptr);
    runFor(1.0);
    FortuneWheel* wheel = onStage<FortuneWheel>().at(0);
    auto* video = widget(wheel->getRootNode(), "btn_video");
    EXPECT_TRUE(video->isEnabled());

    // Refused by the host: the music comes back and the button with it.
    jvmtest::answer("showRewardedAds", "false");
    ASSERT_TRUE(tap("btn_video"));
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(video->isEnabled());
    // Skipped: no spin, the music back.
    jvmtest::answer("showRewardedAds", "true");
    ASSERT_TRUE(tap("btn_video"));
    EXPECT_EQ(count(jvmtest::calls(), "showRewardedAds(spinwin)"), 2u);
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(video->isEnabled());
    fireRewarded(true, "spinwin");
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(TaskManager::getInstance()->getTaskByTaskID(90301)->get_currentOperateCount(), 0);

    setPurse(0, 0);
    ASSERT_TRUE(tap("btn_video"));
    plat::Rng::script({48});  // slot 1: 100 coins
    fireRewarded(false, "spinwin");
    EXPECT_EQ(TaskManager::getInstance()->getTaskByTaskID(90301)->get_currentOperateCount(), 1);
    runFor(kSpinDone);
    ASSERT_EQ(onStage<GetTipNode>().size(), 1u);
    // The prize popup's own video is not the wheel's: the doubled prize, and no second spin.
    ASSERT_TRUE(tap("btn_double"));
    fireRewarded(false, "double");
    const long long collected = plat::Clock::nowMillis() / 1000;
    runFor(kPopupDone);
    EXPECT_EQ(purse()->getGoldValue(), 200);
    EXPECT_TRUE(onStage<GetTipNode>().empty());
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("KEY_VIDEO_TIME", ""), std::to_string(collected));
    runFor(0.6);
    EXPECT_FALSE(video->isEnabled());
    auto* left = broloFramework::findViewByName<eng::ui::Text*>(wheel->getRootNode(), "video_time");
    EXPECT_EQ(left->getString(), FortuneWheel::getTimeString(180 - (plat::Clock::nowMillis() / 1000 - collected)));
    runFor(181);
    EXPECT_TRUE(video->isEnabled());
}

// A video spin cut short at each of its durable steps. A forked child cannot call the JVM, so the disk
// refuses every step from the nth on instead: what it holds then is what a kill after step n - 1 leaves.
TEST_F(DailyRewardsVideo, AVideoSpinCutShortAtAnyDurableStepPaysItsPrizeOnceAtTheNextStart) {
    // Spins, collects and starts again; the steps the spin took, the coins after the start and whether the
    // video's wait was stored.
    bool waitStored = false;
    auto spin = [this, &waitStored](size_t refuseFrom, size_t& steps) {
        testenv::freshStore();
        startTasks(903);
        setPurse(0, 0);
        FortuneWheel::show(nullptr);
        runFor(1.0);
        FortuneWheel* wheel = onStage<FortuneWheel>().at(0);
        EXPECT_TRUE(tap("btn_video"));
        const size_t before = eng::durableSteps::count();
        eng::durableSteps::refuseFromForTests(refuseFrom);
        plat::Rng::script({48});  // slot 1: 100 coins
        fireRewarded(false, "spinwin");
        runFor(kSpinDone);
        tap("Panel");
        runFor(kPopupDone);
        eng::durableSteps::refuseFromForTests(0);
        steps = eng::durableSteps::count() - before;
        testsupport::restartFromDisk();
        FortuneWheel::payOwedPrize();
        FortuneWheel::payOwedPrize();
        waitStored = !eng::UserDefault::getInstance()->getStringForKey("KEY_VIDEO_TIME", "").empty();
        wheel->removeFromParent();
        for (auto* tip : onStage<GetTipNode>()) tip->removeFromParent();
        runFor(kPopupDone);
        return purse()->getGoldValue();
    };
    size_t all = 0;
    EXPECT_EQ(spin(0, all), 100);
    ASSERT_GE(all, 2u);
    for (size_t n = 1; n <= all; ++n) {
        SCOPED_TRACE("steps refused from step " + std::to_string(n));
        size_t steps = 0;
        // Nothing is stored before the owed prize, the first step; from there the prize is paid once, and
        // the video's wait starts with it, on the wheel or at the start.
        EXPECT_EQ(spin(n, steps), n == 1 ? 0 : 100);
        EXPECT_EQ(steps, n - 1);
        EXPECT_EQ(waitStored, n != 1);
    }
}

// Cut short right after the spin's step (the disk refuses every later one, as a kill there would leave it):
// the next start pays the prize and the wheel then waits its three minutes before the next video spin.
TEST_F(DailyRewardsVideo, AVideoSpinPaidAtTheNextStartStillWaitsThreeMinutes) {
    startTasks(903);
    setPurse(0, 0);
    FortuneWheel::show(nullptr);
    runFor(1.0);
    FortuneWheel* wheel = onStage<FortuneWheel>().at(0);
    ASSERT_TRUE(tap("btn_video"));
    eng::durableSteps::refuseFromForTests(2);
    plat::Rng::script({48});  // slot 1: 100 coins
    fireRewarded(false, "spinwin");
    runFor(kSpinDone);
    tap("Panel");
    runFor(kPopupDone);
    eng::durableSteps::refuseFromForTests(0);
    wheel->removeFromParent();
    for (auto* tip : onStage<GetTipNode>()) tip->removeFromParent();
    runFor(kPopupDone);

    testsupport::restartFromDisk();
    const long long paidAt = plat::Clock::nowMillis() / 1000;
    FortuneWheel::payOwedPrize();
    EXPECT_EQ(purse()->getGoldValue(), 100);
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("KEY_VIDEO_TIME", ""), std::to_string(paidAt));
    FortuneWheel::show(nullptr);
    runFor(1.0);
    wheel = onStage<FortuneWheel>().at(0);
    auto* video = widget(wheel->getRootNode(), "btn_video");
    EXPECT_FALSE(video->isEnabled());
    auto* left = broloFramework::findViewByName<eng::ui::Text*>(wheel->getRootNode(), "video_time");
    EXPECT_EQ(left->getString(), FortuneWheel::getTimeString(180 - (plat::Clock::nowMillis() / 1000 - paidAt)));
    runFor(181);
    EXPECT_TRUE(video->isEnabled());
}

TEST_F(DailyRewardsVideo, TheBalloonNeedsTheTutorialAVideoConsentAndTheSwitch) {
    struct Case { bool tutorialOver, ready, tips, on, shows; };
    const Case kCases[] = {
        {true, true, true, true, true},
        {false, true, true, true, false},
        {true, false, true, true, false},
        {true, true, false, true, false},
        {true, true, true, false, false},
    };
    for (const auto& c : kCases) {
        eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", c.tutorialOver);
        answer(c.ready, c.tips, true, c.on);
        LivingRoomRewardLayer::showInNode(scene());
        LivingRoomRewardLayer::showInNode(scene());
        EXPECT_EQ(onStage<LivingRoomRewardLayer>().size(), c.shows ? 1u : 0u) << c.tutorialOver << c.ready << c.tips;
        LivingRoomRewardLayer::remove();
        EXPECT_TRUE(onStage<LivingRoomRewardLayer>().empty());
    }
}

TEST_F(DailyRewardsVideo, TheBalloonsPaidVideoOffersCoinsAndItsUnpaidOneTakesItAway) {
    eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", true);
    struct HouseListener : MXAdsDelegate {
        int rewards = 0;
        void onAdsRewarded(int, std::string, int, bool) override { ++rewards; }
    } house;
    ZBAdsManager::getInstance()->addDelegate(&house);
    setPurse(0, 0);
    LivingRoomRewardLayer::showInNode(scene());
    runFor(9);
    ASSERT_TRUE(tap("btn_video_gift"));
    EXPECT_EQ(count(jvmtest::calls(), "showRewardedAds(gift)"), 1u);
    fireRewarded(false, "gift");
    EXPECT_EQ(house.rewards, 0) << "the balloon hears its video alone";
    ASSERT_TRUE(tap("Panel"));
    EXPECT_EQ(purse()->getGoldValue(), 100);
    runFor(kPopupDone);
    ASSERT_EQ(onStage<LivingRoomRewardLayer>().size(), 1u) << "a paid video leaves the balloon";

    // Coins the disk refuses are not shown as received.
    ASSERT_TRUE(tap("btn_video_gift"));
    fireRewarded(false, "gift");
    GameUtils::resetOverlays();
    eng::durableSteps::refuseFromForTests(1);
    ASSERT_TRUE(tap("Panel"));
    eng::durableSteps::refuseFromForTests(0);
    EXPECT_EQ(purse()->getGoldValue(), 100);
    EXPECT_EQ(GameUtils::_tipNode, nullptr) << "no fly-in";
    runFor(kPopupDone);

    ASSERT_TRUE(tap("btn_video_gift"));
    fireRewarded(true, "gift");
    EXPECT_TRUE(onStage<LivingRoomRewardLayer>().empty());
    EXPECT_EQ(purse()->getGoldValue(), 100);
    // Gone from the stage, it gives the events back.
    fireRewarded(false, "gift");
    EXPECT_EQ(house.rewards, 1);
    ZBAdsManager::getInstance()->removeDelegate(&house);
}

TEST_F(DailyRewardsVideo, EachWatchedVideoCountsForItsItemAndTheBudget) {
    testenv::addTable("configs/AdsRewardConfig.csv",
                      "name,namecn,description,target,referenceIapID,rewardcount\r\nFreeGold,a,b,3,,300\r\n");
    AdsRewardLayer::show(nullptr);
    tick();
    AdsRewardLayer* store = onStage<AdsRewardLayer>().at(0);
    auto* watch = widget(store->findViewByName<eng::Node*>(store->getRootNode(), "FreeGold"), "btn_watch");
    ASSERT_TRUE(watch->isEnabled());
    const long long now = plat::Clock::nowMillis() / 1000;

    store->onButtonClick(watch, StudioLayer::TouchType::ENDED);
    EXPECT_EQ(count(jvmtest::calls(), "showRewardedAds(gift)"), 1u);
    fireRewarded(false, "gift");
    fireRewarded(false, "gift");  // a second answer with nothing watched counts nothing
    EXPECT_EQ(AdsRewardDataManager::getInstance()->getItemCurrentCount("FreeGold"), 1);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("CLICK_ADS_COUNT_KEY", 0), 1);
    EXPECT_TRUE(watch->isEnabled()) << "no wait after an odd count";

    store->onButtonClick(watch, StudioLayer::TouchType::ENDED);
    fireRewarded(false, "gift");
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("CLICK_ADS_COUNT_KEY", 0), 2);
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("LAST_CLICK_ADS_TIME_KEY", ""),
              std::to_string(plat::Clock::nowMillis() / 1000));
    EXPECT_FALSE(watch->isEnabled()) << "a minute's wait after every second video";
    EXPECT_FALSE(AdsRewardLayer::isRewardAdsReady());
    runFor(62);
    EXPECT_TRUE(watch->isEnabled());
    EXPECT_TRUE(AdsRewardLayer::isRewardAdsReady());
    EXPECT_GE(plat::Clock::nowMillis() / 1000, now + 62);
}

}  // namespace
