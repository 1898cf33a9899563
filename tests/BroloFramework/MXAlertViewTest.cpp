/*
 * Opens the alert popup over a running scene and works it with simulated taps, touches and the
 * back key. The callback given to show() appends to the fixture's answers, and the Director is
 * advanced by hand, so a test can look at the popup before, during and after its closing
 * animation. An answer arrives at the tap, while the node leaves the scene when the animation is
 * over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/MXAlertView.h"
#include "BroloFramework/ScreenGlobals.h"
#include "OverlayFixture.h"
#include "eng/TouchInput.h"
#include "eng/ui/TapHarness.h"
#include "eng/ui/Text.h"

namespace {

using overlaytest::OverlayTest;

class MXAlertViewTest : public OverlayTest {
protected:
    // Runs one frame after showing, so the popup has been through a tick before a test touches it.
    // The callback captures the fixture and may be used as long as the fixture lives.
    MXAlertView* open(bool cooking, const std::string& title = "") {
        MXAlertView* alert = MXAlertView::show("The cat is asleep.", title, cooking, [this](bool ok) {
            answers.push_back(ok);
        });
        eng::Director::getInstance()->tick();
        return alert;
    }
    // Compares addresses without dereferencing the alert, so it can be asked about one that has
    // already been removed and freed.
    static bool onStage(MXAlertView* alert) {
        for (eng::Node* child : scene()->getChildren())
            if (child == alert) return true;
        return false;
    }
    std::vector<bool> answers;
};

TEST_F(MXAlertViewTest, ConfirmAnswersOnceThenPlaysOutAndLeaves) {
    for (bool cooking : {false, true}) {
        answers.clear();
        MXAlertView* alert = open(cooking);
        ASSERT_NE(alert, nullptr);
        // This is the largest 32-bit int, so no sibling can have a higher order.
        EXPECT_EQ(alert->getLocalZOrder(), 2147483647);
        ASSERT_TRUE(eng::test::tapNode("btn_confirm"));
        // Pressed again during the closing animation: no second answer.
        ASSERT_TRUE(eng::test::tapNode("btn_confirm"));
        ASSERT_TRUE(eng::test::tapNode("btn_cancel"));
        EXPECT_EQ(answers, std::vector<bool>{true});
        // The answer is in, but the closing animation still holds the node in the scene; the
        // second run below lets it finish.
        EXPECT_TRUE(onStage(alert));
        eng::Director::getInstance()->runFor(1.0);
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(scene()->getChildrenCount(), 0u) << (cooking ? "pop_makefood.csb" : "pop_hint.csb");
    }
    const std::vector<std::string> played = effects();
    // One closing sound for each of the two alerts, although each was tapped three times.
    EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/ui/close.mp3"), 2);
}

TEST_F(MXAlertViewTest, CancelAndACancelledTouchNeverAnswer) {
    MXAlertView* alert = open(false);
    ASSERT_NE(alert, nullptr);
    const eng::Vec2 confirm = eng::test::worldCentre(eng::test::findInRunningScene("btn_confirm"));
    eng::input::touchBegin(0, confirm.x, confirm.y);
    // A touch that begins on the confirm button and is then cancelled is no press: the alert
    // neither answers nor closes.
    eng::input::touchCancel(0, confirm.x, confirm.y);
    EXPECT_FALSE(alert->isClosing());
    ASSERT_TRUE(eng::test::tapNode("btn_cancel"));
    eng::Director::getInstance()->runFor(1.0);
    // Cancelling closes the alert without running the callback at all; a caller is not told false.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(onStage(alert));
}

TEST_F(MXAlertViewTest, TitleAndMessageFillTheLayoutsTexts) {
    struct Case { std::string title, shown; };
    // An empty title is replaced by the default text; any other is shown as given.
    const Case kCases[] = {{"", "提示"}, {"Notice", "Notice"}};
    for (const auto& c : kCases) {
        MXAlertView* alert = open(false, c.title);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->findViewByName<eng::ui::Text*>(alert->getRootNode(), "setting_title")->getString(), c.shown);
        EXPECT_EQ(alert->findViewByName<eng::ui::Text*>(alert->getRootNode(), "Text_1")->getString(),
                  "The cat is asleep.");
        // Taken off directly, without the closing animation, so the next case does not stack on
        // this alert.
        alert->removeFromParent();
    }
}

TEST_F(MXAlertViewTest, TheBackKeyGoesToTheScreenBelow) {
    int asked = 0;
    BFLayer* screen = BFLayer::create();
    screen->setBackFunc([&] { return ++asked > 0; });
    scene()->addChild(screen);
    MXAlertView* alert = open(false);
    ASSERT_NE(alert, nullptr);
    // The alert lies on top, yet the key runs the screen's handler once and leaves the alert open.
    eng::input::backKey();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(alert->isClosing());
}

TEST_F(MXAlertViewTest, WithoutARunningSceneNothingIsShown) {
    // Leaves the Director without a running scene, so show() has nothing to attach to and returns
    // null.
    eng::Director::getInstance()->reset();
    EXPECT_EQ(MXAlertView::show("m", "", false, nullptr), nullptr);
}

}  // namespace
