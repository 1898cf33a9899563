/*
 * Checks layout loading, callback binding, margins, node geometry and delayed calls against a
 * small text layout held in an overlay file. A test loads a tree through the helper, looks nodes
 * up by name and then asks whether a listener was installed, or taps to see it fire. Trees have to
 * be added to the scene before timelines or taps reach them. The margin and geometry tests build
 * their nodes by hand, with values chosen so that a swapped side or axis shows.
 */
#include <gtest/gtest.h>

#include "Component/helper/BRHelper.h"
#include "eng/Actions.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/TouchInput.h"
#include "eng/ui/Button.h"
#include "eng/ui/Layout.h"
#include "eng/ui/LayoutParameter.h"
#include "Component/HelperFixture.h"

using namespace eng;

namespace {

// Indentation sets the nesting. The panel is a widget holding two buttons, whereas holder is a
// plain node around btn_c, which lets the tests see how callbacks spread past widgets and past
// plain nodes. The timeline named in spans 20 frames at 60 per second, about a third of a second.
constexpr const char* kDocument = R"(#layout 1
Node root size=640,960
  Panel panel size=300,300
    Button btn_a pos=50,50 size=80,80
    Button btn_b pos=200,50 size=80,80
  Node holder
    Button btn_c pos=400,400 size=80,80
  Node frame size=320,480
timeline fps=60
  anim in 0 20
)";

class BRHelperLayoutTest : public helperstest::HelperTest {
protected:
    void SetUp() override {
        HelperTest::SetUp();
        FileUtils::getInstance()->addOverlayFile("screen.csb", kDocument);
        // A tree without any timeline, for the case where an action is asked for and there is none
        // to run.
        FileUtils::getInstance()->addOverlayFile("still.csb", "#layout 1\nNode root size=10,10\n");
    }
    BRHelper* helper = BRHelper::getInstance();
};

TEST_F(BRHelperLayoutTest, LoadCSBTakesTheSizeNodesSize) {
    // The second argument names the node whose size the root takes over, here 320 by 480. With an
    // unknown name the root keeps its own 640 by 960, and a missing file gives null.
    Node* root = helper->loadCSB("screen.csb", "frame");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size(320, 480));
    EXPECT_EQ(helper->loadCSB("screen.csb", "nothing")->getContentSize(), Size(640, 960));
    EXPECT_EQ(helper->loadCSB("missing.csb", ""), nullptr);
}

TEST_F(BRHelperLayoutTest, TimelineCallbackRunsOnceEvenWhenLooping) {
    int calls = 0;
    Node* root = helper->loadRunCSBAction("screen.csb", "in", true, [&](Node* node, ui::Timeline*) {
        ++calls;
        EXPECT_NE(node, nullptr);
    });
    ASSERT_NE(root, nullptr);
    scene()->addChild(root);
    // Two seconds cover about six passes of the looping timeline, yet the callback may run just
    // once.
    runFor(2.0);
    EXPECT_EQ(calls, 1);
    // A file without a timeline still gives its tree, and says so.
    EXPECT_NE(helper->loadRunCSBAction("still.csb", "in", false, nullptr), nullptr);
    EXPECT_TRUE(logContains("still.csb"));
}

TEST_F(BRHelperLayoutTest, WidgetsGetTheCallbackAtTheFirstWidgetButtonsEverywhere) {
    Node* root = helper->loadCSB("screen.csb", "");
    scene()->addChild(root);
    auto* panel = helper->findViewByName<ui::Layout>(root, "panel");
    auto* a = helper->findViewByName<ui::Button>(root, "btn_a");
    auto* c = helper->findViewByName<ui::Button>(root, "btn_c");
    ASSERT_TRUE(panel && a && c);
    auto noop = [](Ref*, ui::Widget::TouchEventType) {};
    // The walk stops at the first widget on a branch. The panel gets the listener and shields
    // btn_a, while the plain holder is passed through and btn_c gets it.
    helper->setWidgetsEvent(root, noop);
    EXPECT_TRUE(panel->hasTouchEventListener());
    EXPECT_FALSE(a->hasTouchEventListener());
    EXPECT_TRUE(c->hasTouchEventListener());

    // A fresh tree is needed because the first one already carries listeners. setButtonsEvent goes
    // down through the panel without binding it and reaches the buttons inside.
    Node* fresh = helper->loadCSB("screen.csb", "");
    helper->setButtonsEvent(fresh, noop);
    EXPECT_FALSE(helper->findViewByName<ui::Layout>(fresh, "panel")->hasTouchEventListener());
    EXPECT_TRUE(helper->findViewByName<ui::Button>(fresh, "btn_a")->hasTouchEventListener());
    EXPECT_TRUE(helper->findViewByName<ui::Button>(fresh, "btn_b")->hasTouchEventListener());
}

TEST_F(BRHelperLayoutTest, LookupInstallsWidgetCallbacksOnly) {
    Node* root = helper->loadCSB("screen.csb", "");
    Sprite* sprite = Sprite::create();
    sprite->setName("pic");
    root->addChild(sprite);
    auto noop = [](Ref*, ui::Widget::TouchEventType) {};
    // A sprite is no widget and has no touch listener to set, so the lookup returns it and leaves
    // the callback aside.
    EXPECT_EQ(helper->findViewByName<Sprite>(root, "pic", noop), sprite);
    EXPECT_EQ(helper->findViewByName<ui::Button>(root, "missing", noop), nullptr);
    ui::Widget* b = helper->findViewByName(root, "btn_b", noop);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->hasTouchEventListener());

    int taps = 0;
    scene()->addChild(root);
    // Counts type 2, the end of a touch, so one full tap adds one. An unknown name returns null
    // and binds nothing.
    ASSERT_NE(helper->addCSBEvent(root, "btn_c", [&](BRHelper::_EventParams p) { taps += p.type == 2; }), nullptr);
    EXPECT_EQ(helper->addCSBEvent(root, "nothing", nullptr), nullptr);
    // Converts the button's anchor point to world coordinates, which are what the tap expects,
    // whatever parents lie between.
    input::tap(helper->findViewByName<Node>(root, "btn_c")->convertToWorldSpaceAR(Vec2::ZERO));
    EXPECT_EQ(taps, 1);
}

TEST_F(BRHelperLayoutTest, MarginsKeepTheMarkedComponents) {
    ui::Widget* widget = ui::Widget::create();
    // Margins are given as left, top, right, bottom. Four different numbers make a swapped side
    // visible.
    ui::LayoutParameter::bind(widget)->setMargin(ui::Margin(1, 2, 3, 4));
    // The marker means "leave this side alone", both when setting a margin and when adding to it.
    const float K = BRHelper::kKeepMargin;
    helper->widgetMarginTo(widget, K, K, K, K);
    EXPECT_EQ(ui::LayoutParameter::find(widget)->getMargin(), ui::Margin(1, 2, 3, 4));
    helper->widgetMarginTo(widget, 10, K, K, 5);
    EXPECT_EQ(ui::LayoutParameter::find(widget)->getMargin(), ui::Margin(10, 2, 3, 5));
    // Adds to the sides that aren't marked: 10 + 1 = 11, top stays 2, 3 - 3 = 0 and 5 + 1 = 6.
    helper->widgetMarginBy(widget, 1, K, -3, 1);
    EXPECT_EQ(ui::LayoutParameter::find(widget)->getMargin(), ui::Margin(11, 2, 0, 6));

    scene()->addChild(widget);
    widget->setPosition(100, 100);
    // With a duration of 0 the widget has already moved when the call returns, and running the
    // returned action must not add the offset a second time. The margin follows the move: left 11
    // + 20, top 2 - 10, right 0 - 20, bottom 6 + 10.
    Action* move = helper->widgetMoveBy(widget, 0, Vec2(20, 10));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(widget->getPosition(), Vec2(120, 110));
    widget->runAction(move);
    runFor(0.1);
    EXPECT_EQ(widget->getPosition(), Vec2(120, 110));
    EXPECT_EQ(ui::LayoutParameter::find(widget)->getMargin(), ui::Margin(31, -8, -20, 16));

    // Without a layout parameter nothing happens.
    ui::Widget* bare = ui::Widget::create();
    helper->widgetMarginTo(bare, 1, 1, 1, 1);
    // These calls neither create a layout parameter nor hand back an action, so callers have to
    // expect null here.
    EXPECT_EQ(helper->widgetMoveBy(bare, 1, Vec2(1, 1)), nullptr);
    EXPECT_EQ(ui::LayoutParameter::find(bare), nullptr);
}

TEST_F(BRHelperLayoutTest, NodeGeometryAndDelayedCalls) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    scene()->addChild(parent);
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setScale(3);
    node->setPosition(10, 10);
    parent->addChild(node);
    // The rectangle is in world coordinates, 100 + 10 and 50 + 10, but its size is the content
    // size: the scale of 3 is left out.
    const Rect rect = helper->getNodeRect(node);
    EXPECT_EQ(rect.origin, Vec2(110, 60));
    EXPECT_EQ(rect.size, Size(40, 20));
    // The point 110 + 40, 60 + 20 is the far corner and still counts as inside. One unit further
    // right is outside.
    EXPECT_TRUE(helper->isPointInNode(Vec2(150, 80), node));
    EXPECT_FALSE(helper->isPointInNode(Vec2(151, 80), node));
    helper->setPositionBy(node, 5, -5);
    EXPECT_EQ(node->getPosition(), Vec2(15, 5));

    int calls = 0;
    const std::string id = helper->delayInvoked(0.5f, [&] { ++calls; }, nullptr);
    EXPECT_EQ(id.size(), 36u);
    // Taken after the call, so it includes the node that carries the delay. That node must be gone
    // once the callback has run at 0.5 seconds, between the two runs below.
    const size_t children = scene()->getChildrenCount();
    runFor(0.4);
    EXPECT_EQ(calls, 0);
    runFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene()->getChildrenCount(), children - 1);

    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255));
    helper->setLayerColorCenterOfScreen(layer);
    // The layer is placed by its middle: with a width of 640, 320 - 320 = 0 puts its lower left
    // corner on the screen's origin.
    EXPECT_EQ(layer->getPosition(), Vec2(320, 480));
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(0, 0));
}

}  // namespace
