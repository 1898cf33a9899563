// The reward-received popups: what they show, the one answer before "out", the exclusive ad events
// of stacked popups and the back key left to the layers below.
#include <gtest/gtest.h>

#include "BroloFramework/LayerBase/View/KeypadDispatchCenter.h"
#include "PopupFixture.h"
#include "Progression/GetTipNode.h"
#include "Progression/MultRewardTipNode.h"
#include "eng/Sprite.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"

namespace {

using progressiontest::PopupTest;

// Longer than "in" plus "out".
constexpr double kPopupDone = 2.0;

// Stands for a listener registered before the popups open. Its counter shows whether it was kept
// out while they were up and reached again afterwards.
struct HouseListener : MXAdsDelegate {
    int rewards = 0;
    void onAdsRewarded(int, std::string, int, bool) override { ++rewards; }
};

class RewardTipTest : public PopupTest {
protected:
    void showTip(const std::string& smallIcon, const std::string& title, int count) {
        GetTipNode::show("ui_public/daily/award_diamond.png", smallIcon, title, count,
                         [this](bool doubled) { answers.push_back(doubled); });
        tick();
    }
    void showMult() {
        MultRewardTipNode::show([this](bool doubled) { answers.push_back(doubled); });
        tick();
    }
    // One entry per callback, true for doubled and false for plain, so comparing the whole vector
    // checks the number of answers as well as their kind.
    std::vector<bool> answers;
};

TEST_F(RewardTipTest, TheTitleTakesThePlaceOfTheIconAndCount) {
    // iconShown drives three checks: the icon and the number share one visibility and the title
    // has the opposite one. The number's text is filled in even while hidden, so the row with "A
    // new hat" and count 5 still expects "/5".
    struct Case { const char* smallIcon; const char* title; int count; bool iconShown; const char* number; };
    const Case kCases[] = {
        {"ui_public/public/lable_diamond.png", "", 1, true, "/1"},
        {"", "", 0, true, "/0"},
        {"", "A new hat", 5, false, "/5"},
    };
    for (const auto& c : kCases) {
        showTip(c.smallIcon, c.title, c.count);
        GetTipNode* tip = onStage<GetTipNode>().back();
        auto* number = tip->findViewByName<eng::ui::TextAtlas*>(tip->getRootNode(), "number_c");
        auto* icon = tip->findViewByName<eng::Sprite*>(tip->getRootNode(), "coin_icon");
        auto* title = tip->findViewByName<eng::ui::Text*>(tip->getRootNode(), "icon_title");
        ASSERT_TRUE(number && icon && title);
        EXPECT_EQ(number->getString(), c.number);
        EXPECT_EQ(number->isVisible(), c.iconShown) << c.title;
        EXPECT_EQ(icon->isVisible(), c.iconShown) << c.title;
        EXPECT_EQ(title->isVisible(), !c.iconShown) << c.title;
        EXPECT_EQ(title->getString(), c.title);
        // With no video to offer the double button stays hidden.
        EXPECT_FALSE(tip->findViewByName<eng::Node*>(tip->getRootNode(), "btn_double")->isVisible());
        tip->removeFromParent();
    }
}

TEST_F(RewardTipTest, BothPopupsAnswerOnceBeforeOutAndThenLeave) {
    struct Case { bool mult; bool byVideo; };
    // Covers both popup kinds with both ways of answering. The expected vector holds a single
    // value, byVideo itself: a panel tap gives {false}, a paid video gives {true}.
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        answers.clear();
        c.mult ? showMult() : showTip("", "", 3);
        runFor(0.5);
        effects();
        if (c.byVideo) {
            // A video that did not pay changes nothing; any paid one doubles, whatever its placement.
            reward(true);
            EXPECT_TRUE(answers.empty());
            reward(false, "gift");
        } else {
            ASSERT_TRUE(tap("Panel"));
        }
        EXPECT_EQ(answers, std::vector<bool>{c.byVideo}) << c.mult;
        // The sound of the panel belongs to the popup with the big picture.
        EXPECT_EQ(played(effects(), "sounds/ui/hd_fx_sys_newrecord.mp3"), !c.mult && !c.byVideo);
        // While "out" plays, touches and events are ignored.
        EXPECT_FALSE(scene()->getChildren().empty());
        // The result of this tap is not asserted, since the only concern is that neither it nor
        // the reward after it adds a second entry to answers.
        tap("Panel");
        reward(false);
        runFor(kPopupDone);
        EXPECT_EQ(answers, std::vector<bool>{c.byVideo});
        EXPECT_TRUE(scene()->getChildren().empty());
    }
}

TEST_F(RewardTipTest, StackedPopupsHoldTheAdEventsAndGiveTheHouseBackInEitherOrder) {
    // With newerFirst the top popup answers and leaves, which must hand the events to the older
    // one, so the second reward gives "older:x2". Otherwise the older popup is removed from
    // underneath: it never answers, the newer one keeps the events, and its departure must bring
    // back the house listener and not the removed popup.
    for (bool newerFirst : {true, false}) {
        HouseListener house;
        ZBAdsManager::getInstance()->addDelegate(&house);
        std::vector<std::string> order;
        GetTipNode::show("", "", "", 1, [&](bool d) { order.push_back(std::string("older:") + (d ? "x2" : "x1")); });
        GetTipNode::show("", "", "", 1, [&](bool d) { order.push_back(std::string("newer:") + (d ? "x2" : "x1")); });
        tick();
        auto tips = onStage<GetTipNode>();
        ASSERT_EQ(tips.size(), 2u);
        // Only the newest hears the video.
        EXPECT_EQ(ZBAdsManager::getInstance()->getStoredDelegates(), std::vector<MXAdsDelegate*>{tips[1]});
        if (newerFirst) {
            reward(false);
            // The newer popup needs its "out" to finish before the next reward; the older one
            // hears events only once the newer has given them back.
            runFor(kPopupDone);
            reward(false);
        } else {
            tips[0]->removeFromParent();
            reward(false);
        }
        runFor(kPopupDone);
        EXPECT_EQ(order, newerFirst ? (std::vector<std::string>{"newer:x2", "older:x2"})
                                    : (std::vector<std::string>{"newer:x2"}));
        EXPECT_EQ(ZBAdsManager::getInstance()->getStoredDelegates(), std::vector<MXAdsDelegate*>{&house});
        reward(false);
        // Exactly 1 also proves that the rewards sent while popups were up did not reach the
        // house; had they done so, the count would be higher.
        EXPECT_EQ(house.rewards, 1);
        // The manager holds a raw pointer to house, which is destroyed at the end of this pass, so
        // the list must be emptied before then.
        ZBAdsManager::getInstance()->clearDelegates();
    }
}

TEST_F(RewardTipTest, TheBackKeyGoesOnToTheLayerBelow) {
    struct Below : BFLayer {
        int asked = 0;
        // Returns true from the first call on, so this layer reports the key as handled, while
        // asked counts how often it was reached.
        bool onBackKeyDown() override { return ++asked > 0; }
    };
    auto* below = eng::createWithInit<Below>();
    scene()->addChild(below);
    showTip("", "", 1);
    showMult();
    // One press has to pass both popups and reach the layer once, without closing either popup or
    // producing an answer.
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_EQ(below->asked, 1);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(onStage<RewardTipPopup>().size(), 2u);
}

}  // namespace
