/*
 * Loads a small screen document through StudioLayer and checks what the layer builds from it: the
 * node tree, the timeline, the touch wiring, lookups by name and the background sprite. A
 * recording subclass turns the virtual click handlers into a list of strings, so taps sent by the
 * test harness can be compared in order. The document and images come from the FileUtils overlay,
 * and the layout depends on the global SCREEN_SIZE, so both must be in place before a screen is
 * created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "BroloFramework/ScreenGlobals.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "eng/ui/TapHarness.h"
#include "eng/ui/Timeline.h"
#include "support/ScreenFixture.h"

namespace {

using eng::ui::Button;
using eng::ui::CheckBox;
using eng::ui::Text;

// The name twin appears twice on purpose, first as a text nested in a panel and later as a button
// directly under the root. The footer's width of 10 is there to be replaced by the stretch rule.
const char* kScreen = R"(#layout 1
Layer screen size=640,960
  Panel first size=100,100 pos=0,800
    Text twin text=first pos=10,10
  Button btn_top pos=100,100 size=80,40 touch=true
  Panel panel size=300,300 pos=300,300
    Panel inner size=200,200
      Button btn_nested pos=50,50 size=60,40 touch=true
  CheckBox cb_light pos=500,100 size=40,40 touch=true
  Text label_title text=hi pos=300,900
  Sprite pic pos=10,10
  Button twin pos=600,600 size=20,20 touch=true
  Node footer stretch=width size=10,20
timeline fps=60
  anim in 0 10
)";

class RecordingScreen : public StudioLayer {
public:
    static RecordingScreen* create(const std::string& file) {
        auto* screen = new RecordingScreen();
        // The object has not entered the autorelease pool yet, so a failed init has to delete it
        // here.
        if (!screen->initWithCSBFile(file)) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    void onButtonClick(eng::Ref* sender, TouchType type) override {
        // Entries read name:type, where the touch types are 0 for began, 1 for moved and 2 for
        // ended. A plain tap therefore leaves "btn_top:0" and "btn_top:2".
        events.push_back(static_cast<eng::Node*>(sender)->getName() + ":" + std::to_string(static_cast<int>(type)));
    }
    void onCheckBoxClick(eng::Ref* sender, CheckBoxType type) override {
        events.push_back(static_cast<eng::Node*>(sender)->getName() + ":" + std::to_string(static_cast<int>(type)));
    }
    std::vector<std::string> events;
};

class StudioLayerTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The height differs from the document's 960, so a root that kept its authored size would
        // be noticed.
        broloFramework::SCREEN_SIZE = eng::Size(640, 1000);
        eng::FileUtils::getInstance()->addOverlayFile("screen.csb", kScreen);
        scene_ = scene();
        screen_ = RecordingScreen::create("screen.csb");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use screen_
        // without checking it.
        ASSERT_NE(screen_, nullptr);
        scene_->addChild(screen_);
        eng::Director::getInstance()->tick();
    }
    eng::RefPtr<eng::Scene> scene_;
    RecordingScreen* screen_ = nullptr;
};

TEST_F(StudioLayerTest, TheDocumentFillsTheScreenInTheUiBandWithItsTimeline) {
    eng::Node* root = screen_->getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), screen_->getUILayer());
    EXPECT_EQ(root->getLocalZOrder(), 100);
    EXPECT_EQ(root->getTag(), 0);
    EXPECT_EQ(root->getContentSize(), eng::Size(640, 1000));
    // The layout pass ran against the screen size.
    EXPECT_FLOAT_EQ(root->findByName("footer")->getContentSize().width, 640);
    ASSERT_NE(screen_->getTimeline(), nullptr);
    EXPECT_EQ(screen_->getTimeline()->getTarget(), root);
    // Loading attaches the timeline to the root but does not start it.
    EXPECT_FALSE(screen_->getTimeline()->isPlaying());
}

TEST_F(StudioLayerTest, ButtonsAtAnyDepthReportEveryTouchAndCheckBoxesBothStates) {
    ASSERT_TRUE(eng::test::tapNode("btn_top"));
    ASSERT_TRUE(eng::test::tapNode("btn_nested"));
    // The drag moves in two steps, which is where the two "btn_top:1" entries come from.
    ASSERT_TRUE(eng::test::dragNode("btn_top", {3, 0}, 2));
    ASSERT_TRUE(eng::test::tapNode("cb_light"));
    ASSERT_TRUE(eng::test::tapNode("cb_light"));
    EXPECT_EQ(screen_->events, (std::vector<std::string>{
                                   "btn_top:0", "btn_top:2", "btn_nested:0", "btn_nested:2",
                                   "btn_top:0", "btn_top:1", "btn_top:1", "btn_top:2",
                                   "cb_light:0", "cb_light:1"}));
}

TEST_F(StudioLayerTest, FindViewByNameFollowsTypesAndTouchCallbackRules) {
    eng::Node* root = screen_->getRootNode();
    EXPECT_EQ(screen_->findViewByName<Button*>(root, "label_title"), nullptr);
    EXPECT_NE(screen_->findViewByName<Text*>(root, "label_title"), nullptr);
    EXPECT_EQ(screen_->findViewByName<Button*>(root, "no_such_node"), nullptr);
    EXPECT_EQ(screen_->findViewByName<Button*>(nullptr, "btn_top"), nullptr);
    // The first of two equal names in depth-first order wins, and its type decides.
    EXPECT_NE(screen_->findViewByName<Text*>(root, "twin"), nullptr);
    // The search stops at the first match by name. That one is a text, so the cast fails and the
    // later button called twin is not tried.
    EXPECT_EQ(screen_->findViewByName<Button*>(root, "twin"), nullptr);

    int own = 0;
    // Counts only the end of a touch, so one tap adds exactly 1 although the callback also runs
    // when the touch begins.
    auto count = [&](eng::Ref*, StudioLayer::TouchType type) { own += type == StudioLayer::TouchType::ENDED; };
    // A sprite is no widget: the callback is not attached, and nothing breaks.
    EXPECT_NE(screen_->findViewByName<eng::Sprite*>(root, "pic", count), nullptr);
    // A node lookup attaches to a widget; the button leaves onButtonClick.
    eng::Node* top = screen_->findViewByName<eng::Node*>(root, "btn_top", count);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(eng::test::tapNode("btn_top"));
    EXPECT_EQ(own, 1);
    // A callback given to the lookup replaces the screen's handler instead of running beside it.
    EXPECT_TRUE(screen_->events.empty());
    // Buttons wired again later go back to the screen's handler.
    screen_->setClickForBtns(top, nullptr);
    ASSERT_TRUE(eng::test::tapNode("btn_top"));
    EXPECT_EQ(screen_->events.size(), 2u);
}

TEST_F(StudioLayerTest, AMissingDocumentStillInitialisesAnEmptyScreen) {
    eng::clearLog();
    RecordingScreen* empty = RecordingScreen::create("no_such_screen.csb");
    // Init succeeds even without a document, so callers get a usable layer whose root and timeline
    // are null. The lookup below accepts that null root.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getRootNode(), nullptr);
    EXPECT_EQ(empty->getTimeline(), nullptr);
    EXPECT_EQ(empty->findViewByName<Button*>(empty->getRootNode(), "btn_top"), nullptr);
    EXPECT_TRUE(eng::logContains("no_such_screen.csb"));
    EXPECT_EQ(StudioLayer::createWithCSB("no_such_screen.csb")->getUILayer()->getChildrenCount(), 0u);
}

TEST_F(StudioLayerTest, ASecondBackgroundSwapsTheImageOfTheOneSprite) {
    for (const auto& [name, width] : {std::pair<const char*, int>{"bg/day.png", 8}, {"bg/night.png", 16}}) {
        // Four rows of width pixels at four bytes each, so 8 * 4 * 4 = 128 bytes for the day
        // image. The two widths differ so that the final check can tell which image is shown.
        const std::vector<unsigned char> pixels(static_cast<size_t>(width) * 4 * 4, 200);
        std::string png;
        ASSERT_TRUE(eng::Image::encodePng(pixels.data(), width, 4, false, png));
        eng::FileUtils::getInstance()->addOverlayFile(name, png);
    }
    screen_->setBackground("bg/day.png");
    eng::Sprite* background = screen_->getBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), screen_->getBgLayer());
    // The centre of the 640x1000 screen set in SetUp, not of the 640x960 document.
    EXPECT_EQ(background->getPosition(), eng::Vec2(320, 500));
    screen_->setBackground("bg/night.png");
    // The sprite is reused, so a pointer obtained earlier from getBackground still refers to the
    // one on display.
    EXPECT_EQ(screen_->getBackground(), background);
    EXPECT_EQ(screen_->getBgLayer()->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(background->getContentSize().width, 16);
}

}  // namespace
