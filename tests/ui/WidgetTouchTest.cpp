#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "eng/Camera.h"
#include "eng/EventDispatcher.h"
#include "eng/TouchInput.h"
#include "eng/ui/Button.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Layout.h"
#include "eng/ui/PageView.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Slider.h"
#include "eng/ui/TapHarness.h"

namespace {

using eng::Size;
using eng::Vec2;
using eng::ui::Button;
using eng::ui::Layout;
using Strings = std::vector<std::string>;
namespace input = eng::input;

class WidgetTouchTest : public uitest::SceneTest {
protected:
    // A 100 x 100 button centred at (x, y).
    Button* button(const std::string& name, float x, float y, eng::Node* parent = nullptr) {
        Button* b = Button::create();
        b->setName(name);
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(Size(100, 100));
        b->setPosition(x, y);
        (parent ? parent : scene())->addChild(b);
        record(b);
        return b;
    }
    Layout* panel(const std::string& name, const eng::Rect& box, eng::Node* parent = nullptr) {
        Layout* p = Layout::create();
        p->setName(name);
        p->setContentSize(box.size);
        p->setPosition(box.origin);
        (parent ? parent : scene())->addChild(p);
        return p;
    }
};

TEST_F(WidgetTouchTest, InsideReleaseEndsAndClicksOutsideReleaseCancels) {
    button("btn", 100, 100);
    input::touchBegin(0, 100, 100);
    input::touchMove(0, 110, 100);
    input::touchEnd(0, 110, 100);
    EXPECT_EQ(events, (Strings{"btn:0", "btn:1", "btn:2", "btn:click"}));

    events.clear();
    input::touchBegin(0, 100, 100);
    input::touchMove(0, 300, 300);
    input::touchEnd(0, 300, 300);
    EXPECT_EQ(events, (Strings{"btn:0", "btn:1", "btn:3"}));

    // Coming back inside before the release counts as inside again.
    events.clear();
    input::touchBegin(0, 100, 100);
    input::touchMove(0, 300, 300);
    input::touchMove(0, 100, 120);
    input::touchEnd(0, 100, 120);
    EXPECT_EQ(events, (Strings{"btn:0", "btn:1", "btn:1", "btn:2", "btn:click"}));
}

TEST_F(WidgetTouchTest, SwallowingWidgetHidesTheTouchFromWidgetsBelow) {
    button("below", 100, 100);
    Button* above = button("above", 100, 100);
    eng::test::tapNode("above");
    EXPECT_EQ(events, (Strings{"above:0", "above:2", "above:click"}));

    events.clear();
    above->setSwallowTouches(false);
    eng::test::tapNode("above");
    EXPECT_EQ(events, (Strings{"above:0", "below:0", "above:2", "above:click", "below:2", "below:click"}));
}

TEST_F(WidgetTouchTest, ExitedWidgetGetsNothing) {
    Button* b = button("btn", 100, 100);
    eng::RefPtr<Button> keep(b);
    b->removeFromParentAndCleanup(false);
    input::tap(Vec2(100, 100));
    EXPECT_TRUE(events.empty());
    // Back on stage it takes touches again, even after a cleanup dropped its listener.
    scene()->addChild(b);
    b->removeFromParent();
    scene()->addChild(b);
    input::tap(Vec2(100, 100));
    EXPECT_EQ(events, (Strings{"btn:0", "btn:2", "btn:click"}));
}

TEST_F(WidgetTouchTest, HitRulesCoverTheWidgetAndEveryAncestor) {
    struct Case {
        const char* what;
        void (*setUp)(Layout* outer, Layout* clip, Button* b);
        Vec2 point;
        bool hit;
    };
    const Case kCases[] = {
        {"plain hit", [](Layout*, Layout*, Button*) {}, {300, 300}, true},
        {"outside the box", [](Layout*, Layout*, Button*) {}, {360, 300}, false},
        {"edge counts as inside", [](Layout*, Layout*, Button*) {}, {350, 300}, true},
        {"widget hidden", [](Layout*, Layout*, Button* b) { b->setVisible(false); }, {300, 300}, false},
        {"widget disabled", [](Layout*, Layout*, Button* b) { b->setEnabled(false); }, {300, 300}, false},
        {"widget not touch-enabled", [](Layout*, Layout*, Button* b) { b->setTouchEnabled(false); }, {300, 300}, false},
        {"ancestor hidden", [](Layout* o, Layout*, Button*) { o->setVisible(false); }, {300, 300}, false},
        {"ancestor disabled", [](Layout* o, Layout*, Button*) { o->setEnabled(false); }, {300, 300}, false},
        // Panels take no touches themselves; their children still do.
        {"ancestor not touch-enabled", [](Layout* o, Layout*, Button*) { o->setTouchEnabled(false); }, {300, 300}, true},
        {"inside the box, outside the clip", [](Layout*, Layout* c, Button*) { c->setClippingEnabled(true); }, {330, 300}, false},
        {"inside the clip", [](Layout*, Layout* c, Button*) { c->setClippingEnabled(true); }, {310, 300}, true},
        {"scaled ancestor", [](Layout* o, Layout*, Button*) { o->setScale(0.5f); }, {150, 150}, true},
        {"scaled ancestor, old spot", [](Layout* o, Layout*, Button*) { o->setScale(0.5f); }, {300, 300}, false},
    };
    for (const Case& c : kCases) {
        scene()->removeAllChildren();
        events.clear();
        Layout* outer = panel("outer", eng::Rect(0, 0, 640, 960));
        // The clip panel covers x 200..320 around the button at 250..350.
        Layout* clip = panel("clip", eng::Rect(200, 200, 120, 200), outer);
        Button* b = button("btn", 100, 100, clip);
        c.setUp(outer, clip, b);
        input::tap(c.point);
        EXPECT_EQ(!events.empty(), c.hit) << c.what;
    }
}

TEST_F(WidgetTouchTest, CameraProjectionDecidesTheHit) {
    button("btn", 100, 100);
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->setTouchProjector([](const eng::Node*, const eng::Touch* t) { return t->getLocation() + Vec2(500, 0); });
    input::tap(Vec2(100, 100));
    EXPECT_TRUE(events.empty());
    input::tap(Vec2(-400, 100));
    EXPECT_EQ(events, (Strings{"btn:0", "btn:2", "btn:click"}));
}

TEST_F(WidgetTouchTest, WidgetsInACameraWorldAreHitWhereTheCameraShowsThem) {
    // The courtyard's set-up: a world drawn by a USER3 camera that rides on a moving node,
    // and a fixed UI drawn by the default camera.
    eng::Node* holder = eng::Node::create();
    scene()->addChild(holder);
    auto* camera = eng::Camera::createOrthographic(640, 960, 0, 1);
    camera->setCameraFlag(eng::CameraFlag::USER3);
    holder->addChild(camera);
    Layout* world = panel("world", eng::Rect(0, 0, 2000, 960));
    // The clip covers world x 1100..1400; the button's box is 1070..1170.
    Layout* clip = panel("clip", eng::Rect(1100, 0, 300, 300), world);
    clip->setClippingEnabled(true);
    button("go", 20, 100, clip);
    button("ui", 500, 800);
    world->setCameraMask(8, true);

    struct Case { const char* what; float cameraX; Vec2 tap; Strings expected; };
    const Case kCases[] = {
        {"the UI stays put", 0, {500, 800}, {"ui:0", "ui:2", "ui:click"}},
        {"the UI stays put while the world scrolls", 1000, {500, 800}, {"ui:0", "ui:2", "ui:click"}},
        {"scrolled: the world button where it shows", 1000, {120, 100}, {"go:0", "go:2", "go:click"}},
        {"scrolled: its world spot on screen shows something else", 1000, {1120, 100}, {}},
        {"unscrolled: the world button is off screen", 0, {120, 100}, {}},
        {"scrolled: inside the box but outside the clip", 1000, {80, 100}, {}},
    };
    for (const Case& c : kCases) {
        holder->setPosition(c.cameraX, 0);
        events.clear();
        input::tap(c.tap);
        EXPECT_EQ(events, c.expected) << c.what;
    }
    // Tapping by name aims where the camera shows the widget.
    holder->setPosition(1000, 0);
    events.clear();
    EXPECT_TRUE(eng::test::tapNode("go"));
    EXPECT_EQ(events, (Strings{"go:0", "go:2", "go:click"}));
}

TEST_F(WidgetTouchTest, CallbackMayRemoveTheWidget) {
    Button* b = button("btn", 100, 100);
    b->addTouchEventListener([&](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        events.push_back("touch:" + std::to_string(static_cast<int>(type)));
        if (type == eng::ui::Widget::TouchEventType::ENDED) b->removeFromParent();
    });
    eng::test::tapNode("btn");
    EXPECT_EQ(events, (Strings{"touch:0", "touch:2", "btn:click"}));
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(WidgetTouchTest, CheckBoxTogglesOnReleaseOnly) {
    auto* box = eng::ui::CheckBox::create();
    box->setName("box");
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize(Size(50, 50));
    box->setPosition(100, 100);
    scene()->addChild(box);
    std::vector<int> changes;
    box->addEventListener([&](eng::Ref*, eng::ui::CheckBox::EventType t) { changes.push_back(static_cast<int>(t)); });

    box->setSelected(true);
    EXPECT_TRUE(changes.empty());
    eng::test::tapNode("box");
    eng::test::tapNode("box");
    input::touchBegin(0, 100, 100);
    input::touchEnd(0, 400, 400);  // released outside: no toggle
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    EXPECT_TRUE(box->isSelected());
}

TEST_F(WidgetTouchTest, SliderFollowsTheFingerAndClamps) {
    auto* slider = eng::ui::Slider::create();
    slider->ignoreContentAdaptWithSize(false);
    slider->setContentSize(Size(200, 20));
    slider->setPosition(200, 100);  // spans x 100..300
    scene()->addChild(slider);
    std::vector<int> seen;
    slider->addEventListener([&](eng::Ref* s, eng::ui::Slider::EventType t) {
        if (t == eng::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)
            seen.push_back(static_cast<eng::ui::Slider*>(s)->getPercent());
    });
    input::touchBegin(0, 150, 100);
    input::touchMove(0, 250, 100);
    input::touchMove(0, 900, 100);
    input::touchEnd(0, 900, 100);
    EXPECT_EQ(seen, (std::vector<int>{25, 75, 100}));
}

class ScrollTest : public WidgetTouchTest {
protected:
    eng::ui::ScrollView* scrollView() {
        auto* view = eng::ui::ScrollView::create();
        view->setContentSize(Size(400, 400));
        view->setInnerContainerSize(Size(400, 1200));
        scene()->addChild(view);  // shows container y -800..0 at the start
        return view;
    }
};

// A press on a list's cell that moves on becomes the list's scroll, whether the cell's button sits in
// the view's container or inside a plain node of a cell there; nothing has to switch the hand-off on.
TEST_F(ScrollTest, AChildsMoveBeyondTenPointsScrollsTheViewAndCancelsItsPress) {
    for (bool insideACell : {false, true}) {
        SCOPED_TRACE(insideACell ? "inside a cell's node" : "in the container");
        auto* view = scrollView();
        eng::Node* parent = view;
        if (insideACell) {
            parent = eng::Node::create();
            view->addChild(parent);
        }
        button("item", 200, 1000, parent);
        events.clear();
        // The item sits at y 1000 - 800 = 200 on screen.
        input::touchBegin(0, 200, 200);
        tick();
        input::touchMove(0, 200, 208);  // within ten points: still a press, and no scroll
        tick();
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -800);
        // Still inside the item, but far enough to scroll: the view takes the press away.
        input::touchMove(0, 200, 240);
        input::touchEnd(0, 200, 240);
        EXPECT_EQ(events, (Strings{"item:0", "item:1", "item:1", "item:3"}));
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -800 + 40);

        events.clear();
        eng::test::tapNode("item");
        EXPECT_EQ(events, (Strings{"item:0", "item:2", "item:click"}));
        view->removeFromParent();
    }
}

TEST_F(ScrollTest, InertiaIsTickDrivenAndNeedsElapsedTime) {
    auto* view = scrollView();
    // Moves without ticks in between span no time: no inertia, and no division by zero.
    input::drag(Vec2(200, 100), Vec2(200, 200), 5, false);
    EXPECT_FALSE(view->isInertiaRunning());
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -700);

    // 100 points over 5 frames: 1200 points per second, then slowing down to a stop.
    input::drag(Vec2(200, 100), Vec2(200, 200), 5, true);
    EXPECT_TRUE(view->isInertiaRunning());
    EXPECT_NEAR(view->getInertiaVelocity().y, 1200, 1);
    const float released = view->getInnerContainerPosition().y;
    tick(120);
    EXPECT_FALSE(view->isInertiaRunning());
    const float travelled = view->getInnerContainerPosition().y - released;
    EXPECT_GT(travelled, 300);
    EXPECT_LT(travelled, 400);  // v^2 / 2a = 360

    // The bound stops it.
    input::drag(Vec2(200, 100), Vec2(200, 300), 2, true);
    tick(120);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(ScrollTest, PageViewTurnsOnTheNextTickWithOneEvent) {
    auto* pages = eng::ui::PageView::create();
    pages->setContentSize(Size(300, 200));
    pages->setPosition(100, 100);
    scene()->addChild(pages);
    for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
    std::vector<long> turns;
    pages->addEventListener([&](eng::Ref*, eng::ui::PageView::EventType) { turns.push_back(pages->getCurrentPageIndex()); });

    pages->scrollToPage(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    tick();
    EXPECT_EQ(turns, (std::vector<long>{2}));
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -600);

    pages->setCurrentPageIndex(7);  // ignored
    pages->setCurrentPageIndex(1);  // no event
    tick();
    EXPECT_EQ(turns.size(), 1u);

    // A short drag stays below half the width; with a threshold of 0.35 points any drag turns.
    input::drag(Vec2(250, 200), Vec2(200, 200), 5, true);
    tick();
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    pages->setCustomScrollThreshold(0.35f);
    input::drag(Vec2(250, 200), Vec2(240, 200), 5, true);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    tick();
    EXPECT_EQ(turns, (std::vector<long>{2, 2}));
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -600);

    pages->removeAllPages();
    EXPECT_EQ(pages->getPageCount(), 0);
    EXPECT_EQ(pages->getPage(0), nullptr);
}

}  // namespace
