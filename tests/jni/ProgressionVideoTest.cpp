// The progression popups' doubling videos against the Java ads host and the partner switches: the
// queries behind "btn_double", the load kinds that ask again, and the paid, skipped and refused videos.
#include <gtest/gtest.h>

#include "ProgressionVideoFixture.h"
#include "Progression/GetTipNode.h"
#include "Progression/ModuleSettlementLayer.h"
#include "Progression/MultRewardTipNode.h"

namespace {

using jvmtest::ProgressionVideo;
using Calls = jvmtest::Calls;

TEST_F(ProgressionVideo, TheDoubleButtonNeedsAVideoConsentAndTheSwitch) {
    struct Case { bool ready, tips, edition, on; bool tipShows, rewardShows; };
    const Case kCases[] = {
        {true, true, true, true, true, true},
        {false, true, true, true, false, false},
        {true, false, true, true, false, true},   // the level reward asks the edition, not the tips
        {true, true, false, true, true, false},
        {true, true, true, false, false, false},
    };
    for (const auto& c : kCases) {
        jvmtest::clear();
        answer(c.ready, c.tips, c.edition, c.on);
        GetTipNode::show("", "", "", 1, nullptr);
        // All three are asked, whichever says no.
        const Calls asked = jvmtest::calls();
        for (const char* query : {"isRewardAdsAvailable(double)", "needShowAdsTips()", "getSwitchState(incentive_ad_2)"})
            EXPECT_GE(count(asked, query), 1u) << query;
        ModuleSettlementLayer* reward = ModuleSettlementLayer::showInNode(10, 0, nullptr);
        tick();
        EXPECT_EQ(doubleShown(onStage<GetTipNode>().back()), c.tipShows);
        EXPECT_EQ(doubleShown(reward), c.rewardShows);
        for (auto* tip : onStage<GetTipNode>()) tip->removeFromParent();
        reward->removeFromParent();
    }
}

TEST_F(ProgressionVideo, BannerLoadsLeaveTheSeventhDayOfferAlone) {
    answer(false, true, true, true);
    MultRewardTipNode::show(nullptr);
    GetTipNode::show("", "", "", 1, nullptr);
    tick();
    // The newest popup holds the events; the older hears them once the newer has gone.
    answer(true, true, true, true);
    onStage<GetTipNode>()[0]->removeFromParent();
    fireLoaded(kAdsTypeBanner);
    auto* mult = onStage<MultRewardTipNode>().at(0);
    EXPECT_FALSE(doubleShown(mult));
    fireLoaded(kAdsTypeVideo);
    EXPECT_TRUE(doubleShown(mult));
}

TEST_F(ProgressionVideo, APaidVideoDoublesTheTipAnswer) {
    std::vector<bool> answers;
    GetTipNode::show("", "", "", 1, [&](bool doubled) { answers.push_back(doubled); });
    tick();
    ASSERT_TRUE(tap("btn_double"));
    EXPECT_EQ(count(jvmtest::calls(), "showRewardedAds(double)"), 1u);
    fireRewarded(true);
    EXPECT_TRUE(answers.empty());
    fireRewarded(false);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ProgressionVideo, TheLevelRewardDoublesOnlyOnItsOwnVideoAndBringsTheMusicBack) {
    ZBAudioUtil::getInstance()->playBackGroundMusic("sounds/bg.mp3");
    setPurse(0, 0);
    int done = 0;
    ModuleSettlementLayer::showInNode(100, 2, [&] { ++done; });
    tick();
    ASSERT_TRUE(tap("bg"));
    eng::Node* get = ModuleSettlementLayer::m_pModuleSettlementLayer->findByName("btn_get");
    EXPECT_FALSE(get->isVisible());
    runFor(3.1);
    EXPECT_TRUE(get->isVisible());
    // Refused by the host: the music plays again at once.
    jvmtest::answer("showRewardedAds", "false");
    ASSERT_TRUE(tap("btn_double"));
    EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    fireRewarded(false);
    EXPECT_EQ(purse()->getGoldValue(), 0);
    // Its own video: skipped leaves it open, paid doubles both amounts.
    jvmtest::answer("showRewardedAds", "true");
    ASSERT_TRUE(tap("btn_double"));
    EXPECT_FALSE(eng::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    fireRewarded(true);
    EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(purse()->getGoldValue(), 0);
    ASSERT_TRUE(tap("btn_double"));
    fireRewarded(false);
    tick();
    EXPECT_EQ(purse()->getGoldValue(), 200);
    EXPECT_EQ(purse()->getDiamondValue(), 4);
    EXPECT_EQ(done, 1);
}

}  // namespace
