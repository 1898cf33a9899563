// The trip's find doubled by a video, against the Java ads host: the queries behind "btn_double",
// only this popup's "double" video counting, a skipped one leaving the find, and one payment.
#include <gtest/gtest.h>

#include "Courtyard/ExplorationLayer.h"
#include "Courtyard/ExplorationRewardLayer.h"
#include "ProgressionVideoFixture.h"
#include "eng/ui/TextAtlas.h"

namespace {

class ExplorationVideo : public jvmtest::ProgressionVideo {
protected:
    static ExplorationRewardLayer* popup() {
        auto popups = onStage<ExplorationRewardLayer>();
        return popups.empty() ? nullptr : popups.back();
    }
};

TEST_F(ExplorationVideo, TheDoubleButtonNeedsAVideoConsentAndTheSwitch) {
    struct Case { bool ready, tips, on; };
    for (const Case& c : {Case{true, true, true}, Case{false, true, true}, Case{true, false, true},
                          Case{true, true, false}}) {
        answer(c.ready, c.tips, true, c.on);
        ExplorationRewardLayer::show();
        tick();
        EXPECT_EQ(doubleShown(popup()), c.ready && c.tips && c.on) << c.ready << c.tips << c.on;
        popup()->removeFromParent();
    }
}

TEST_F(ExplorationVideo, OnlyItsOwnWatchedDoubleVideoPaysTwiceOnce) {
    setPurse(0, 0);
    ExplorationRewardLayer::show();
    tick();
    // Before any request, and for another placement, a paid video is not this popup's.
    fireRewarded(false);
    ASSERT_TRUE(tap("btn_double"));
    EXPECT_EQ(count(jvmtest::calls(), "showRewardedAds(double)"), 1u);
    fireRewarded(false, "gift");
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 0);
    // A skipped video leaves the find to be taken.
    fireRewarded(true);
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 0);
    ASSERT_NE(popup(), nullptr);
    ASSERT_TRUE(tap("btn_double"));
    fireRewarded(false);
    EXPECT_EQ(purse()->getVitrualCurrencyValue(kCurrencyDiamond), 4);
    tap("btn_get");
    fireRewarded(false);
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
        EXPECT_EQ(count(jvmtest::calls(), "showInterstitialAds(main)"), 1u) << closeButton;
        runFor(2);
        for (eng::Node* child : scene()->getChildren()) child->removeFromParent();
    }
}

}  // namespace
