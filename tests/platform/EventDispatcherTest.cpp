/*
 * Tests how touches and keys travel from simulated input through the dispatcher to listeners. Each
 * test builds a small tree of layers, attaches listeners that append to a shared log, sends input
 * and compares the log, so both the order of calls and the missing ones count. Asking order comes
 * from fixed priority and reverse draw order; a claim, a swallow, a stopped event or a removed
 * node then decides who hears the rest of a touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "support/EngineFixture.h"

namespace {

using eng::Director;
using eng::EventListenerTouchOneByOne;
using eng::Node;
using eng::Vec2;

class EventDispatcherTest : public testsupport::EngineTest {
protected:
    // The tick is needed because runWithScene only queues the scene. Without it scene() would have
    // no running scene to return, and addLayer would have no parent to attach to.
    void SetUp() override {
        EngineTest::SetUp();
        Director::getInstance()->runWithScene(eng::Scene::create());
        Director::getInstance()->tick();
    }
    eng::Scene* scene() { return Director::getInstance()->getRunningScene(); }
    eng::EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A listener that logs "<name>.<phase>", claims when asked and swallows when asked.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are captured by value because the listener lives on after listen() has
        // returned.
        l->onTouchBegan = [this, name, claim](eng::Touch*, eng::Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ".cancelled"); };
        // With a null node the listener stays unregistered, so that the caller can add it with a
        // fixed priority instead.
        if (node)
            dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Node* addLayer(int z, Node* parent = nullptr) {
        Node* layer = eng::Layer::create();
        (parent ? parent : scene())->addChild(layer, z);
        return layer;
    }

    // Shared by every listener of a test, which makes the order between listeners visible.
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, LaterLayerAtTheSameZIsAskedFirst) {
    Node* touchLayer = addLayer(0);
    Node* room = addLayer(0);
    listen(touchLayer, "touch");
    listen(room, "room");
    eng::input::tap(Vec2(10, 10));
    // With equal z the layer added later is drawn on top, so it is asked first. Both claim and
    // neither swallows, so both also hear the end, in the same order.
    EXPECT_EQ(log, (std::vector<std::string>{"room.began", "touch.began", "room.ended", "touch.ended"}));
}

TEST_F(EventDispatcherTest, OrderFollowsReverseDrawOrderAndFixedPriorities) {
    Node* parent = addLayer(0);
    Node* below = addLayer(-1, parent);
    Node* above = addLayer(3, parent);
    listen(below, "below");
    listen(parent, "parent");
    listen(above, "above");
    listen(parent, "parent2");  // later on the same node: first
    auto* early = listen(nullptr, "early");
    auto* late = listen(nullptr, "late");
    dispatcher()->addEventListenerWithFixedPriority(late, 1);
    dispatcher()->addEventListenerWithFixedPriority(early, -1);
    eng::input::touchBegin(0, 1, 1);
    // Negative fixed priorities come before the scene graph and positive ones after it. In
    // between, drawing goes below (-1), parent, above (3), and asking runs the other way.
    EXPECT_EQ(log, (std::vector<std::string>{"early.began", "above.began", "parent2.began", "parent.began",
                                             "below.began", "late.began"}));
}

TEST_F(EventDispatcherTest, SwallowingClaimHidesTheTouchFromLaterListeners) {
    // Swallowing works only together with a claim. In the third case the front listener declines,
    // so its swallow flag has no effect, the back one is still asked, and the front hears nothing
    // more of that touch.
    struct Case { bool claim, swallow; std::vector<std::string> expected; };
    const Case kCases[] = {
        {true, true, {"front.began", "front.moved", "front.ended"}},
        {true, false, {"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"}},
        {false, true, {"front.began", "back.began", "back.moved", "back.ended"}},
    };
    for (const auto& c : kCases) {
        log.clear();
        Node* back = addLayer(0);
        Node* front = addLayer(1);
        listen(back, "back");
        listen(front, "front", c.claim, c.swallow);
        eng::input::drag(Vec2(0, 0), Vec2(5, 5), 1, false);
        EXPECT_EQ(log, c.expected);
        // Both layers go, and their listeners with them, or the next case would hear this one's
        // listeners too.
        back->removeFromParent();
        front->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, SwallowIsReadAfterBeganReturns) {
    Node* back = addLayer(0);
    Node* front = addLayer(1);
    listen(back, "back");
    auto* l = listen(front, "front");
    l->onTouchBegan = [&, l](eng::Touch* t, eng::Event*) {
        log.push_back("front.began");
        // The flag is set while the touch is already being offered, yet it counts for this very
        // touch: x = 200 hides it from the back layer, while x = 50 clears the flag again and lets
        // it through.
        l->setSwallowTouches(t->getLocation().x > 100);
        return true;
    };
    eng::input::touchBegin(0, 200, 0);
    // Ends touch 0 before the same id begins anew below.
    eng::input::touchCancel(0, 200, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"front.began", "front.cancelled"}));
    log.clear();
    eng::input::touchBegin(0, 50, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"front.began", "back.began"}));
}

TEST_F(EventDispatcherTest, ListenerOnAnExitedNodeGetsNothingUntilItReturns) {
    Node* layer = addLayer(0);
    listen(layer, "layer");
    // Holds the layer while it has no parent; otherwise removal could destroy it before it is
    // added again.
    eng::RefPtr<Node> keep(layer);
    // Passing false skips cleanup, so the listener stays registered but silent until the layer is
    // back in the scene.
    layer->removeFromParentAndCleanup(false);
    eng::input::tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
    scene()->addChild(layer);
    eng::input::tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "layer.ended"}));

    layer->removeFromParent();  // cleanup removes the listener
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(layer), 0u);
}

TEST_F(EventDispatcherTest, RemovalAndAdditionDuringDispatch) {
    Node* a = addLayer(0);
    Node* b = addLayer(1);
    auto* victim = listen(a, "a");
    auto* killer = listen(b, "b");
    killer->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        log.push_back("b.began");
        // The victim sits lower and has not been asked yet, so removal takes effect within the
        // running dispatch and no a.began appears.
        dispatcher()->removeEventListener(victim);
        // A listener added during a dispatch waits for the next touch. It then comes before b,
        // being the later one on the same node.
        listen(b, "newcomer");
        return true;
    };
    eng::input::tap(Vec2(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"b.began", "b.ended"}));
    log.clear();
    eng::input::touchBegin(1, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"newcomer.began", "b.began"}));
}

TEST_F(EventDispatcherTest, StopPropagationAndDisabledListeners) {
    Node* a = addLayer(0);
    Node* b = addLayer(1);
    Node* c = addLayer(2);
    listen(a, "a");
    auto* stopper = listen(b, "b");
    stopper->onTouchBegan = [&](eng::Touch*, eng::Event* e) {
        log.push_back("b.began");
        // Unlike a swallow, this ends the dispatch at once whatever the flags say, so the listener
        // on a is never asked.
        e->stopPropagation();
        return true;
    };
    // c is topmost and would be asked first, but a disabled listener is passed over.
    listen(c, "c")->setEnabled(false);
    eng::input::touchBegin(0, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b.began"}));
}

TEST_F(EventDispatcherTest, TouchCarriesStartPreviousAndDelta) {
    Node* layer = addLayer(0);
    auto* l = listen(layer, "l");
    std::vector<Vec2> seen;
    l->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    eng::input::touchBegin(7, 10, 20);
    eng::input::touchMove(7, 15, 22);
    eng::input::touchMove(7, 25, 30);
    // Values from the last move: the start stays at (10, 20), the previous point is that of the
    // move before, and the delta is (25 - 15, 30 - 22) = (10, 8).
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {15, 22}, {25, 30}, {10, 8}}));
}

// A widget plugs in its own swallowing listener and tests the hit itself, through the
// node's camera projection: ended inside gives 2, outside 3.
TEST_F(EventDispatcherTest, WidgetStyleListenerReportsInsideAndOutsideRelease) {
    Node* button = Node::create();
    button->setContentSize(eng::Size(100, 40));
    button->setPosition(200, 200);
    scene()->addChild(button);
    std::vector<int> events;
    bool highlighted = false;
    auto hit = [this, button](eng::Touch* t) {
        // The projector maps the touch into the node's world first; only then is the point
        // converted to the button's own space, where the hit area starts at (0, 0).
        Vec2 p = button->convertToNodeSpace(dispatcher()->touchLocationForNode(button, t));
        return eng::Rect(0, 0, 100, 40).containsPoint(p);
    };
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        // Declining here means no move or end follows, so a touch outside the button leaves events
        // empty.
        if (!hit(t)) return false;
        highlighted = true;
        events.push_back(0);
        return true;
    };
    l->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
        highlighted = hit(t);
        events.push_back(1);
    };
    // The release does not test the hit again but uses the result of the last move.
    l->onTouchEnded = [&](eng::Touch*, eng::Event*) { events.push_back(highlighted ? 2 : 3); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, button);

    struct Case { Vec2 release; std::vector<int> expected; };
    // Each drag makes one move, hence a single 1. The second release lies 200 to the right of the
    // button's position, twice its width, and so counts as outside.
    const Case kCases[] = {{{250, 220}, {0, 1, 2}}, {{400, 220}, {0, 1, 3}}};
    for (const auto& c : kCases) {
        events.clear();
        eng::input::drag(Vec2(210, 210), c.release, 1);
        EXPECT_EQ(events, c.expected);
    }
    events.clear();
    eng::input::tap(Vec2(10, 10));
    EXPECT_TRUE(events.empty());

    // A camera that shifts the world: the same screen point now misses.
    dispatcher()->setTouchProjector([](const Node*, const eng::Touch* t) { return t->getLocation() + Vec2(1000, 0); });
    // The projector turns x = 210 into 1210, so the hit test fails although the same screen point
    // began the drags above.
    eng::input::tap(Vec2(210, 210));
    EXPECT_TRUE(events.empty());
}

TEST_F(EventDispatcherTest, BackKeyArrivesOnReleaseAtFixedPriority) {
    std::vector<std::string> keys;
    auto* l = eng::EventListenerKeyboard::create();
    l->onKeyPressed = [&](eng::EventKeyboard::KeyCode code, eng::Event*) {
        keys.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    l->onKeyReleased = [&](eng::EventKeyboard::KeyCode code, eng::Event*) {
        keys.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    eng::input::backKey();
    // A single backKey() call delivers both the press and the release, with the same key code.
    EXPECT_EQ(keys, (std::vector<std::string>{"pressed 6", "released 6"}));
    dispatcher()->removeEventListener(l);
    eng::input::backKey();
    // Still the two entries from before: the removed listener heard nothing of the second key.
    EXPECT_EQ(keys.size(), 2u);
}

}  // namespace
