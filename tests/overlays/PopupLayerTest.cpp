// The popup base: one answer, "out" before removal, the close sound once, ad events only on stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "OverlayFixture.h"
#include "eng/ui/Timeline.h"

namespace {

// At 60 frames a second each part lasts about a sixth of a second, so the one-second runs below go
// well past the end of "in" or "out".
const char* kAnimated = R"(#layout 1
Layer popup size=640,960
  Button btn_close pos=300,300 size=80,40 touch=true
timeline fps=60
  anim in 0 10
  anim standby 11 20
  anim out 21 30
)";

// Has no timeline, so closing has no "out" to wait for.
const char* kStill = R"(#layout 1
Layer popup size=640,960
  Button btn_close pos=300,300 size=80,40 touch=true
)";

class TestPopup : public PopupLayer {
public:
    static TestPopup* create(const std::string& file, AdListening listening) {
        return eng::createWith<TestPopup>([&](TestPopup& popup) {
            // The listening mode is set before the layout loads and well before the popup enters
            // the stage, where it takes effect.
            popup.setAdListening(listening);
            return popup.initWithCSBFile(file);
        });
    }
    void onAdsRewarded(int, std::string, int, bool) override { ++rewards; }
    int rewards = 0;
};

// Stands for a listener that was there before the popup, to show whether a popup shares events or
// keeps them to itself.
struct OtherListener : MXAdsDelegate {
    void onAdsRewarded(int, std::string, int, bool) override { ++rewards; }
    int rewards = 0;
};

class PopupLayerTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        eng::FileUtils::getInstance()->addOverlayFile("animated.csb", kAnimated);
        eng::FileUtils::getInstance()->addOverlayFile("still.csb", kStill);
        ZBAdsManager::getInstance()->clearDelegates();
    }
    void TearDown() override {
        ZBAdsManager::getInstance()->clearDelegates();
        OverlayTest::TearDown();
    }
    static void reward() {
        ZBAdsManager::getInstance()->dispatchDelegateEvent(&MXAdsDelegate::onAdsRewarded, int(kAdsTypeRewarded),
                                                          std::string("double"), 1, false);
    }
    static void runFor(float seconds) {
        // Goes in steps of one frame, so a timeline that ends partway can start its next part or
        // remove the popup as it would in play.
        for (float t = 0; t < seconds; t += 1.0f / 60) eng::Director::getInstance()->tick(1.0f / 60);
    }
};

TEST_F(PopupLayerTest, TheFirstCloseAnswersAndPlaysOutBeforeLeaving) {
    TestPopup* popup = TestPopup::create("animated.csb", PopupLayer::AdListening::None);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->showOnRunningScene());
    EXPECT_EQ(popup->getLocalZOrder(), PopupLayer::kTopZ);
    // Throws away the sounds of the opening, so the list after closing holds the close sound
    // alone.
    effects();

    EXPECT_TRUE(popup->close());
    EXPECT_FALSE(popup->close());
    // close() and beginClosing() share one latch: whichever comes first wins, and later calls
    // return false without a second sound.
    EXPECT_FALSE(popup->beginClosing());
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(effects(), std::vector<std::string>{PopupLayer::kCloseSound});
    // Still there while "out" plays, gone after its last frame.
    EXPECT_EQ(popup->getParent(), scene());
    runFor(1.0f);
    // Nothing here keeps the popup alive after it leaves, so the scene is asked instead of the
    // popup pointer.
    EXPECT_EQ(scene()->getChildren().size(), 0u);
}

TEST_F(PopupLayerTest, WithoutAnOutAnimationThePopupLeavesAtOnce) {
    // Held by a RefPtr because close() removes it at once and its parent is read afterwards.
    eng::RefPtr<TestPopup> popup(TestPopup::create("still.csb", PopupLayer::AdListening::None));
    ASSERT_TRUE(popup->showOnRunningScene());
    EXPECT_TRUE(popup->close());
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupLayerTest, TheEntryPlaysInThenLoopsStandby) {
    TestPopup* popup = TestPopup::create("animated.csb", PopupLayer::AdListening::None);
    ASSERT_TRUE(popup->showOnRunningScene());
    popup->playEntry();
    EXPECT_EQ(popup->getTimeline()->getStartFrame(), 0);
    runFor(1.0f);
    EXPECT_EQ(popup->getTimeline()->getStartFrame(), 11);
    // "standby" is much shorter than the second that has passed, so a timeline still playing must
    // be looping.
    EXPECT_TRUE(popup->getTimeline()->isPlaying());
}

TEST_F(PopupLayerTest, AdEventsReachThePopupOnlyWhileOnStage) {
    struct Case {
        PopupLayer::AdListening listening;
        int popupHears;
        int othersHear;
    };
    const Case cases[] = {
        {PopupLayer::AdListening::None, 0, 1},
        {PopupLayer::AdListening::Shared, 1, 1},
        {PopupLayer::AdListening::Exclusive, 1, 0},
    };
    for (const Case& c : cases) {
        OtherListener house;
        ZBAdsManager::getInstance()->addDelegate(&house);
        eng::RefPtr<TestPopup> popup(TestPopup::create("still.csb", c.listening));
        reward();
        EXPECT_EQ(popup->rewards, 0) << "off stage";
        ASSERT_TRUE(popup->showOnRunningScene());
        reward();
        EXPECT_EQ(popup->rewards, c.popupHears) << int(c.listening);
        // The house heard the first reward, sent while the popup was off stage. For Exclusive it
        // misses the second and hears the third, so its count goes 1, 1, 2; for Shared it goes 1,
        // 2, 3.
        EXPECT_EQ(house.rewards, 1 + c.othersHear) << int(c.listening);
        // The still layout leaves the stage at once; with an "out" animation the next reward would
        // find the popup still there.
        popup->close();
        reward();
        EXPECT_EQ(popup->rewards, c.popupHears) << "after leaving";
        EXPECT_EQ(house.rewards, 2 + c.othersHear) << "the house hears again";
        // house is local to this round of the loop, so its pointer must leave the manager before
        // it dies.
        ZBAdsManager::getInstance()->clearDelegates();
    }
}

}  // namespace
