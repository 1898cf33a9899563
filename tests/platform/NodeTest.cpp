/*
 * Exercises the scene graph: transforms, tree building, draw order, enter and exit callbacks,
 * inherited opacity and camera masks, and the sizes that sprites and nine-slice panels take from
 * their images. Tests about drawing or time start from a running scene, step the Director by hand,
 * then read the names recorded in the renderer's last frame, or counters and positions. Transforms
 * are checked against worked numbers or against a transform computed separately. Small Node
 * subclasses record or disturb the calls they receive, and run the base method first so that the
 * normal behaviour stays in place. The images come from real PNG files written during the test.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <functional>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/Scale9Sprite.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "support/EngineFixture.h"

namespace {

using eng::Node;
using eng::Rect;
using eng::Size;
using eng::Vec2;

class NodeTest : public testsupport::EngineTest {
protected:
    // A running scene to hang nodes on.
    eng::Scene* runScene() {
        // The tick comes before the return, so the scene has been entered by the time a test adds
        // to it. The lifecycle test relies on this: it expects a child's enter events straight
        // after addChild, with no further frame.
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->tick();
        return scene;
    }

    // A real PNG of the given size in the writable folder; returns its absolute path.
    std::string writePng(const std::string& name, int w, int h) {
        std::string path = writablePath() + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Four bytes per pixel, one for each 8-bit RGBA channel, all 200. The rows are identical,
        // so one buffer serves for every png_write_row call; a width of 30 gives 120 bytes.
        std::vector<unsigned char> row(static_cast<size_t>(w) * 4, 200);
        for (int y = 0; y < h; ++y) png_write_row(png, row.data());
        png_write_end(png, nullptr);
        // The PNG structures go first, since they still refer to the FILE. The close then flushes
        // what stdio has buffered, so the file is complete before a test hands its path to a
        // sprite.
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return path;
    }
};

// Each case places a 100 by 50 node at (200, 300), converts one local point to world space, then
// converts the result back. The way back needs an invertible transform, so the scales here are
// non-zero.
TEST_F(NodeTest, WorldPointsFollowAnchorScaleRotationAndChain) {
    struct Case {
        const char* what;
        Vec2 anchor;
        bool ignoreAnchor;
        float scale, rotation;
        bool chained;  // under a parent at (100, 50), scale 2, rotated 90 degrees
        Vec2 local, world;
    };
    // Middle anchor: the origin lies half the size before the position, 200 - 50 and 300 - 25,
    // giving (150, 275); scale 2 doubles that offset to (100, 250). A clockwise turn of 90 degrees
    // sends (x, y) to (y, -x), so (10, 0) lands at (200, 290). In the chain, (1, 0) is (201, 300)
    // in the parent, (402, 600) after its scale, (600, -402) after its turn and (700, -352) after
    // its position.
    const Case kCases[] = {
        {"anchor middle", {0.5f, 0.5f}, false, 1, 0, false, {0, 0}, {150, 275}},
        {"anchor ignored", {0.5f, 0.5f}, true, 1, 0, false, {0, 0}, {200, 300}},
        {"scaled about the anchor", {0.5f, 0.5f}, false, 2, 0, false, {0, 0}, {100, 250}},
        {"clockwise rotation", {0, 0}, false, 1, 90, false, {10, 0}, {200, 290}},
        {"chain", {0, 0}, false, 1, 0, true, {1, 0}, {700, -352}},
        {"chain with anchor and scale", {0.5f, 0.5f}, false, 0.5f, 0, true, {50, 25}, {700, -350}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        eng::RefPtr<Node> parent = Node::create();
        parent->setPosition(100, 50);
        parent->setScale(2);
        parent->setRotation(90);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        // An unchained node keeps no parent, so its world space is simply the space its position
        // is given in, and the parent's settings have no effect.
        if (c.chained) parent->addChild(node);
        Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
        Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

// The box is the upright rectangle around the turned node, in the parent's coordinates. Turned 90
// degrees about its centre (200, 300), a 100 by 50 node covers 50 by 100, so it runs from (175,
// 250) to (225, 350).
TEST_F(NodeTest, BoundingBoxIsTheRotatedRectInTheParent) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 175, 1e-3);
    EXPECT_NEAR(box.origin.y, 250, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    EXPECT_TRUE(box.containsPoint(Vec2(175, 250)));  // edges count
    // This rectangle only touches the box at its far corner (225, 350), which counts as an
    // intersection; moving it half a unit right, as in the next check, separates the two.
    EXPECT_TRUE(box.intersectsRect(Rect(225, 350, 10, 10)));
    EXPECT_FALSE(box.intersectsRect(Rect(225.5f, 350, 10, 10)));
}

// The search goes down into a child before looking at the next sibling, so the button inside the
// first panel is found ahead of the one directly under the root.
TEST_F(NodeTest, FindByNameIsPreOrderAndTheFirstMatchWins) {
    eng::RefPtr<Node> root = Node::create();
    root->setName("root");
    Node* first = Node::create();
    first->setName("panel");
    Node* deep = Node::create();
    deep->setName("btn_close");
    first->addChild(deep);
    Node* second = Node::create();
    second->setName("btn_close");
    root->addChild(first);
    root->addChild(second);

    // findByName begins with the node it is called on, whereas getChildByName looks at direct
    // children only and therefore finds the second button, not the nested one.
    EXPECT_EQ(root->findByName("root"), root.get());
    EXPECT_EQ(root->findByName("btn_close"), deep);
    EXPECT_EQ(root->getChildByName("btn_close"), second);
    EXPECT_EQ(root->findByName("missing"), nullptr);
    // The typed form gives null when the match is not of the requested type: both nodes of this
    // name are plain Nodes, so the caller gets no wrongly cast pointer.
    EXPECT_EQ(root->findByName<eng::Sprite*>("btn_close"), nullptr);
}

// A refused addChild logs the reason and leaves both nodes as they were. A cycle would leave
// recursive walks such as findByName without an end.
TEST_F(NodeTest, AddChildRefusesTheNodeItselfAndItsAncestorsNamingThem) {
    eng::RefPtr<Node> main = Node::create();
    main->setName("main");
    Node* mood = eng::Layer::create();
    main->addChild(mood);
    Node* light = Node::create();
    light->setName("light");
    mood->addChild(light);

    struct Case { Node* parent; Node* child; const char* logged; };
    // The order of the checks decides the message. The top node has no parent, so it passes the
    // first check and is caught as its own ancestor; a node already in the tree is turned down for
    // having a parent. The unnamed middle node shows up in the logged path by its type, Layer.
    const Case kCases[] = {
        {main.get(), main.get(), "addChild: main cannot become a child of itself or of its own descendant main"},
        {light, main.get(), "addChild: main cannot become a child of itself or of its own descendant main/Layer/light"},
        {light, light, "already has a parent"},  // a child is refused before the cycle is looked for
        {main.get(), light, "addChild: main/Layer/light already has a parent"},
    };
    for (const auto& c : kCases) {
        // Cleared for each case, so a line logged by an earlier refusal cannot satisfy this one.
        eng::clearLog();
        c.parent->addChild(c.child);
        EXPECT_TRUE(eng::logContains(c.logged)) << c.logged;
    }
    EXPECT_EQ(main->getParent(), nullptr);
    EXPECT_EQ(light->getChildrenCount(), 0u);
    EXPECT_EQ(light->getParent(), mood);
    // The tree is still a tree: a walk of it ends.
    EXPECT_EQ(main->findByName("missing"), nullptr);
    EXPECT_EQ(eng::describe(nullptr), "(null)");
}

TEST_F(NodeTest, DrawOrderPutsNegativeZBelowTheParentAndTiesInArrivalOrder) {
    eng::Scene* scene = runScene();
    Node* parent = Node::create();
    parent->setName("parent");
    scene->addChild(parent);
    // Added out of drawing order, with two children sharing z 0 to show that ties keep the order
    // of adding. INT_MAX next to -1 also rules out ordering by subtraction, as INT_MAX - (-1)
    // overflows an int.
    const std::pair<const char*, int> kChildren[] = {{"a0", 0}, {"top", INT_MAX}, {"below", -1}, {"b0", 0}};
    for (const auto& [name, z] : kChildren) {
        Node* child = Node::create();
        child->setName(name);
        parent->addChild(child, z);
    }
    Node* hidden = Node::create();
    hidden->setName("hidden");
    hidden->setVisible(false);
    parent->addChild(hidden, 5);

    eng::Director::getInstance()->tick();
    std::vector<std::string> names;
    for (const auto& cmd : eng::Director::getInstance()->getRenderer()->lastFrame()) names.push_back(cmd.name);
    // The empty name is the scene, which is never given one and is drawn first. The child at -1
    // comes before its own parent, the others after it by rising z, and the invisible child leaves
    // no command.
    EXPECT_EQ(names, (std::vector<std::string>{"", "below", "parent", "a0", "b0", "top"}));
}

// A node whose draw changes its parent's child list in the middle of the walk.
struct MeddlingNode : Node {
    std::function<void()> onDraw;
    void draw(eng::Renderer* renderer, const eng::AffineTransform& transform) override {
        Node::draw(renderer, transform);
        // The callback is moved into a local before it is called. It may remove this very node
        // from its parent, and the local keeps the running callable alive independently of the
        // member.
        if (auto f = std::move(onDraw)) f();
    }
};

TEST_F(NodeTest, AVisitMayAddRemoveAndReorderChildrenDuringTheWalk) {
    eng::Scene* scene = runScene();
    Node* parent = Node::create();
    parent->setName("parent");
    scene->addChild(parent);
    auto named = [](const char* name) {
        Node* n = Node::create();
        n->setName(name);
        return n;
    };
    // Node::create would build a plain Node, so the steps are spelled out here. autorelease hands
    // back the reference that new gave, leaving the parent's child list as the lasting owner once
    // the node is added.
    auto* meddler = new MeddlingNode();
    meddler->init();
    meddler->autorelease();
    meddler->setName("meddler");
    Node* first = named("first");
    Node* doomed = named("doomed");
    Node* last = named("last");
    parent->addChild(first);
    parent->addChild(meddler);
    parent->addChild(doomed);
    parent->addChild(last);
    // Runs inside the tick below, while the parent is still walking its children. Capturing by
    // reference is fine because that tick happens within this test, before the locals go out of
    // scope.
    meddler->onDraw = [&] {
        doomed->removeFromParent();       // freed: its only owner was the list
        parent->addChild(named("late"));  // drawn after the rest, this frame
        first->setLocalZOrder(9);         // already drawn: not again
        meddler->removeFromParent();      // itself, mid-visit
    };
    const long before = Node::liveNodeCount();
    eng::Director::getInstance()->tick();
    std::vector<std::string> names;
    for (const auto& cmd : eng::Director::getInstance()->getRenderer()->lastFrame()) names.push_back(cmd.name);
    // The removed sibling had not been reached yet and is skipped, while the newcomer is still
    // drawn in this frame. Raising the first child's z to 9 does not bring it round a second time.
    EXPECT_EQ(names, (std::vector<std::string>{"", "parent", "first", "meddler", "last", "late"}));
    EXPECT_EQ(Node::liveNodeCount(), before - 1);  // the meddler; "late" replaced "doomed"
    // The second frame walks the settled list: the meddler is gone, and the first child now comes
    // last because its z of 9 is above the others' 0.
    eng::Director::getInstance()->tick();
    names.clear();
    for (const auto& cmd : eng::Director::getInstance()->getRenderer()->lastFrame()) names.push_back(cmd.name);
    EXPECT_EQ(names, (std::vector<std::string>{"", "parent", "last", "late", "first"}));
}

// Each case reads a transform so that it gets cached, changes one property, and compares the node
// with a fresh one that had nothing cached. A setter that forgot to invalidate the cache would
// return the old point.
TEST_F(NodeTest, CachedTransformsFollowEverySetterAndTheParent) {
    struct Case {
        const char* what;
        std::function<void(Node*)> change;
    };
    // The content size matters only through the anchor. With anchor (0.25, 0.5), going from 40 by
    // 40 to 80 by 20 changes the anchor offset from (10, 20) to (20, 10), so the origin moves from
    // (-5, -14) to (-15, -4) although the position stays (5, 6).
    const Case kCases[] = {
        {"position", [](Node* n) { n->setPosition(30, -12); }},
        {"rotation", [](Node* n) { n->setRotation(33); }},
        {"scale", [](Node* n) { n->setScale(2.5f); }},
        {"scale x and y", [](Node* n) { n->setScale(0.5f, 3); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(0.5f, 1)); }},
        {"content size under an anchor", [](Node* n) { n->setContentSize(Size(80, 20)); }},
        {"ignore anchor", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
    };
    auto setUp = [](Node* n) {
        n->setAnchorPoint(Vec2(0.25f, 0.5f));
        n->setContentSize(Size(40, 40));
        n->setPosition(5, 6);
    };
    for (const auto& c : kCases) {
        eng::RefPtr<Node> parent(Node::create());
        Node* child = Node::create();
        parent->addChild(child);
        setUp(child);
        const Vec2 probe(3, 4);
        (void)child->convertToWorldSpace(probe);  // the cache is warm
        c.change(child);
        eng::RefPtr<Node> fresh(Node::create());
        setUp(fresh.get());
        c.change(fresh.get());
        // The parent still has its default transform here, so the child's world point must equal
        // that of the parentless fresh node.
        const Vec2 got = child->convertToWorldSpace(probe), want = fresh->convertToWorldSpace(probe);
        EXPECT_NEAR(got.x, want.x, 1e-4) << c.what;
        EXPECT_NEAR(got.y, want.y, 1e-4) << c.what;
        // Moving the parent moves the child's world transform with it.
        parent->setPosition(100, 200);
        parent->setRotation(90);
        // The expected result is built from the parent's transform and the fresh node's, without
        // going through the child, so a stale world transform in the child cannot agree with it by
        // accident.
        const eng::AffineTransform world = parent->getNodeToParentTransform().concat(fresh->getNodeToParentTransform());
        const Vec2 moved = child->convertToWorldSpace(probe), expected = world.apply(probe);
        EXPECT_NEAR(moved.x, expected.x, 1e-3) << c.what;
        EXPECT_NEAR(moved.y, expected.y, 1e-3) << c.what;
    }
}

// A node with a draw of its own that keeps the transform the visit hands it.
struct TransformKeepingNode : Node {
    eng::AffineTransform drawnWith;
    int draws = 0;
    void draw(eng::Renderer* renderer, const eng::AffineTransform& transform) override {
        Node::draw(renderer, transform);
        drawnWith = transform;
        ++draws;
    }
};

// Plain leaves are recorded without their transform being made; a leaf or a parent with a draw of its own
// still gets its world transform, and a plain leaf moved over several frames answers as a fresh one would.
TEST_F(NodeTest, VisitsHandOwnDrawsTheirWorldTransformAndPlainLeavesStayExact) {
    eng::Scene* scene = runScene();
    Node* group = Node::create();
    group->setPosition(40, 50);
    group->setRotation(30);
    scene->addChild(group);
    auto* leaf = new TransformKeepingNode();
    leaf->init();
    leaf->autorelease();
    leaf->setName("own leaf");
    leaf->setPosition(3, 4);
    leaf->setScale(2);
    group->addChild(leaf);
    auto* parent = new TransformKeepingNode();
    parent->init();
    parent->autorelease();
    parent->setName("own parent");
    parent->setPosition(-7, 9);
    group->addChild(parent);
    Node* plain = Node::create();
    plain->setName("plain");
    plain->setAnchorPoint(Vec2(0.5f, 0.5f));
    plain->setContentSize(Size(20, 10));
    plain->setRotation(15);
    parent->addChild(plain);
    // Both leaves move before each frame, so anything kept from the previous frame is out of date.
    // At the last frame, index 2, one leaf is at (5, 4) and the plain one at (3, -2), which is
    // where the fresh node below is placed.
    for (int frame = 0; frame < 3; ++frame) {
        leaf->setPosition(3.0f + static_cast<float>(frame), 4);
        plain->setPosition(1.5f * static_cast<float>(frame), -2);
        eng::Director::getInstance()->tick();
    }
    std::vector<std::string> names;
    for (const auto& cmd : eng::Director::getInstance()->getRenderer()->lastFrame()) names.push_back(cmd.name);
    // The two empty names are the scene and the group, which were left unnamed.
    EXPECT_EQ(names, (std::vector<std::string>{"", "", "own leaf", "own parent", "plain"}));
    auto expectSame = [](const eng::AffineTransform& got, const eng::AffineTransform& want, const char* what) {
        const float g[] = {got.a, got.b, got.c, got.d, got.tx, got.ty};
        const float w[] = {want.a, want.b, want.c, want.d, want.tx, want.ty};
        // Compared exactly, without a tolerance: the transform handed to draw must be the same as
        // the one the node reports when asked. Float equality still treats 0 and -0 as equal.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(g[i], w[i]) << what << " element " << i;
    };
    EXPECT_EQ(leaf->draws, 3);
    EXPECT_EQ(parent->draws, 3);
    expectSame(leaf->drawnWith, leaf->getNodeToWorldTransform(), "own leaf");
    expectSame(parent->drawnWith, parent->getNodeToWorldTransform(), "own parent");
    Node* fresh = Node::create();
    fresh->setAnchorPoint(Vec2(0.5f, 0.5f));
    fresh->setContentSize(Size(20, 10));
    fresh->setRotation(15);
    fresh->setPosition(3, -2);
    expectSame(plain->getNodeToParentTransform(), fresh->getNodeToParentTransform(), "plain");
}

// A node that only moved keeps the rest of its transform; the result must be the bits a node made from
// scratch gets, signed zeros included, or a redrawn picture could differ from a first one.
TEST_F(NodeTest, AMovedNodesTransformHasTheBitsOfAFreshOne) {
    struct Shape {
        float rotation, scaleX, scaleY;
        Vec2 anchor;
        Size size;
        bool ignoreAnchor;
    };
    // The shapes cover a zero size, a negative zero rotation, mirrored and zero scales, and an
    // ignored anchor. These are the places where the sign of a zero can differ depending on how
    // the sum is made.
    const Shape kShapes[] = {
        {0, 1, 1, Vec2(0, 0), Size(0, 0), false},
        {-0.0f, 1, 1, Vec2(0.5f, 0.5f), Size(64, 32), false},
        {33, 2.5f, -0.75f, Vec2(0.25f, 1), Size(41, 17), false},
        {90, -1, 1, Vec2(1, 0), Size(3, 5), false},
        {-170, 0, 2, Vec2(0.5f, 0.5f), Size(10, 10), false},
        {45, 1.5f, 1.5f, Vec2(0.5f, 0.5f), Size(20, 30), true},
    };
    const Vec2 kPositions[] = {Vec2(0, 0), Vec2(-0.0f, -0.0f), Vec2(12.5f, -7.25f), Vec2(-1e6f, 3e-7f)};
    auto shape = [](Node* n, const Shape& s) {
        n->setRotation(s.rotation);
        n->setScale(s.scaleX, s.scaleY);
        n->setAnchorPoint(s.anchor);
        n->setContentSize(s.size);
        n->setIgnoreAnchorPointForPosition(s.ignoreAnchor);
    };
    // Copies the floats into integers so that equality means the same bits. As floats 0 and -0
    // compare equal; as integers they are 0 and 0x80000000, which differ.
    auto bits = [](const eng::AffineTransform& t) {
        const float f[] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
        std::vector<uint32_t> out(6);
        std::memcpy(out.data(), f, sizeof f);
        return out;
    };
    for (size_t s = 0; s < std::size(kShapes); ++s) {
        eng::RefPtr<Node> moved(Node::create());
        shape(moved.get(), kShapes[s]);
        moved->setPosition(100, 200);
        (void)moved->getNodeToParentTransform();  // the cache is warm
        // One node goes through all the positions in turn, so each result builds on a transform
        // already cached for the previous position, while its rival is made anew each time.
        for (const Vec2& p : kPositions) {
            moved->setPosition(p);
            eng::RefPtr<Node> fresh(Node::create());
            shape(fresh.get(), kShapes[s]);
            fresh->setPosition(p);
            EXPECT_EQ(bits(moved->getNodeToParentTransform()), bits(fresh->getNodeToParentTransform()))
                << "shape " << s << " at " << p.x << ", " << p.y;
        }
    }
}

// Appends a line to a shared list after the base method has returned. The events pointer starts as
// null and is followed without a check, so it has to be set before the node joins a running scene.
struct LifecycleNode : Node {
    std::vector<std::string>* events = nullptr;
    void onEnter() override {
        Node::onEnter();
        events->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        events->push_back(getName() + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        events->push_back(getName() + ".exitStart");
    }
    void onExit() override {
        Node::onExit();
        events->push_back(getName() + ".exit");
    }
    void cleanup() override {
        Node::cleanup();
        events->push_back(getName() + ".cleanup");
    }
};

TEST_F(NodeTest, ChildOfARunningParentEntersAndRemovalWithoutCleanupKeepsState) {
    eng::Scene* scene = runScene();
    std::vector<std::string> events;
    // new gives one reference and the RefPtr takes another; releasing the first leaves the RefPtr
    // as owner. That keeps the node alive while it is out of the scene between removal and
    // re-adding.
    eng::RefPtr<LifecycleNode> node(new LifecycleNode());
    node->release();
    node->setName("n");
    node->events = &events;
    int fired = 0;
    // Both the timer and the move are set up before the node has a parent. The counts below show
    // that they advance only while it is in the running scene: two firings in one second at an
    // interval of 0.5, none while removed, two more after its return.
    node->schedule([&](float) { ++fired; }, 0.5f, "tick");
    node->runAction(eng::MoveBy::create(2, Vec2(120, 0)));
    scene->addChild(node.get());
    EXPECT_EQ(events, (std::vector<std::string>{"n.enter", "n.enterDone"}));

    eng::Director::getInstance()->runFor(1.0);
    EXPECT_EQ(fired, 2);
    const float x = node->getPositionX();

    // Passing false takes the node out without cleanup, so its timer and action are held and not
    // discarded. The later plain removeFromParent does clean up, after which neither is left.
    node->removeFromParentAndCleanup(false);
    eng::Director::getInstance()->runFor(1.0);
    EXPECT_EQ(fired, 2);  // exit paused the timer
    EXPECT_FLOAT_EQ(node->getPositionX(), x);

    scene->addChild(node.get());
    eng::Director::getInstance()->runFor(1.0);
    EXPECT_EQ(fired, 4);
    EXPECT_GT(node->getPositionX(), x);
    EXPECT_EQ(events.back(), "n.enterDone");

    node->removeFromParent();
    EXPECT_EQ(events.back(), "n.cleanup");
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, PauseAndResumeHoldTimersAndActions) {
    eng::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "every");
    node->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
    node->pause();
    eng::Director::getInstance()->runFrames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    eng::Director::getInstance()->runFrames(10);
    // A timer scheduled without an interval fires once per frame, so ten frames give ten calls.
    // The ten frames spent paused are not made up for on resume.
    EXPECT_EQ(fired, 10);
    EXPECT_GT(node->getPositionX(), 0);
}

TEST_F(NodeTest, CascadingOpacityAndRecursiveCameraMask) {
    eng::RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // The displayed value is the node's own opacity scaled by its parent's displayed one: 128 *
    // 128 / 255 is about 64.25, shown as 64. The grandchild stays at 255 until the child passes
    // its opacity on too, and then gets 255 * 64 / 255 = 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    parent->setCameraMask(4);
    EXPECT_EQ(grandchild->getCameraMask(), 4);
    // Without the second argument the mask reaches the whole subtree; with false it changes this
    // node alone, so the child keeps the 4 it was given before.
    parent->setCameraMask(2, false);
    EXPECT_EQ(parent->getCameraMask(), 2);
    EXPECT_EQ(child->getCameraMask(), 4);
}

TEST_F(NodeTest, DefaultAnchorsTagsAndComponents) {
    struct Case {
        const char* what;
        Node* node;
        Vec2 anchor;
        bool ignored;
    };
    // The checks after the loop pick nodes by index: entry 4 is cast to LayerColor without a check
    // and entry 0 is given the component, so a change to the order here must be carried over to
    // them.
    const Case kCases[] = {
        {"node", Node::create(), {0, 0}, false},
        {"sprite", eng::Sprite::create(), {0.5f, 0.5f}, false},
        {"layer", eng::Layer::create(), {0, 0}, true},
        {"scene", eng::Scene::create(), {0, 0}, true},
        {"colour layer", eng::LayerColor::create(eng::Color4B(1, 2, 3, 4), 10, 20), {0, 0}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.node->getAnchorPoint(), c.anchor);
        EXPECT_EQ(c.node->isIgnoreAnchorPointForPosition(), c.ignored);
        EXPECT_EQ(c.node->getTag(), -1);
        EXPECT_EQ(c.node->getComponent("btn_Audio"), nullptr);
    }
    auto* color = static_cast<eng::LayerColor*>(kCases[4].node);
    EXPECT_EQ(color->getColor4B(), eng::Color4B(1, 2, 3, 4));
    EXPECT_EQ(color->getContentSize(), Size(10, 20));

    Node* node = kCases[0].node;
    node->addComponent(eng::ComAudio::create("btn_Audio"));
    EXPECT_NE(dynamic_cast<eng::ComAudio*>(node->getComponent("btn_Audio")), nullptr);

    eng::RefPtr<Node> parent = Node::create();
    parent->addChild(Node::create(), 3, 20007);
    EXPECT_NE(parent->getChildByTag(20007), nullptr);
    parent->removeChildByTag(20007);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, SpritesComeFromFilesTexturesAndFrames) {
    // A missing file or an unknown frame name gives null instead of an empty sprite, so callers
    // can tell it apart from a file that exists but cannot be decoded, which is covered at the end
    // of this test.
    EXPECT_EQ(eng::Sprite::create("missing/none.png"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("none.png"), nullptr);
    EXPECT_EQ(eng::Scale9Sprite::create("missing/none.png"), nullptr);

    const std::string path = writePng("cat.png", 30, 20);
    eng::Sprite* sprite = eng::Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getResourceName(), path);

    // The rectangle sets the sprite's size to 10 by 8 while the texture remains that of the whole
    // picture, shared with the first sprite.
    eng::Sprite* part = eng::Sprite::create(path, Rect(5, 5, 10, 8));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(10, 8));
    EXPECT_EQ(part->getTexture(), sprite->getTexture());  // cached

    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::createWithTexture(sprite->getTexture(), Rect(0, 0, 15, 10)), "half.png");
    eng::Sprite* framed = eng::Sprite::createWithSpriteFrameName("half.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(15, 10));
    EXPECT_TRUE(framed->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("half.png")));

    const std::string other = writePng("dog.png", 8, 4);
    // Changing the texture also replaces the size and the resource name: the 15 by 10 taken from
    // the frame gives way to the full 8 by 4 of the new picture.
    framed->setTexture(other);
    EXPECT_EQ(framed->getResourceName(), other);
    EXPECT_EQ(framed->getContentSize(), Size(8, 4));
    framed->setFlippedX(true);
    framed->setBlendFunc(eng::BlendFunc::ADDITIVE);
    EXPECT_TRUE(framed->isFlippedX());
    EXPECT_EQ(framed->getBlendFunc(), eng::BlendFunc::ADDITIVE);

    // A file that exists but is no PNG still makes a sprite, of size zero.
    const std::string junk = writablePath() + "/junk.png";
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not an image", f);
    // Closed before the sprite is created, so the text has reached the file and the loader meets
    // real contents that are not a picture, not an empty file.
    std::fclose(f);
    eng::Sprite* zero = eng::Sprite::create(junk);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getContentSize(), Size(0, 0));
}

TEST_F(NodeTest, NineSliceKeepsCornersWhenResized) {
    const std::string path = writePng("panel.png", 30, 30);
    eng::Scale9Sprite* panel = eng::Scale9Sprite::create(path, Rect::ZERO, Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOriginalSize(), Size(30, 30));
    // The widths go up and then down on the same panel, so each layout has to be worked out from
    // the original 30 by 30 picture and not from the previous size.
    for (float w : {100.0f, 240.0f, 60.0f}) {
        panel->setContentSize(Size(w, 50));
        Rect slices[9];
        panel->getSlices(slices);
        // Indices 0, 4 and 8 are one corner, the centre and the opposite corner. The 10-unit
        // insets leave fixed 10 by 10 corners and the centre takes the rest: at width 100 and
        // height 50 it is 80 by 30, and the last corner starts at (90, 40).
        EXPECT_EQ(slices[0], Rect(0, 0, 10, 10));
        EXPECT_EQ(slices[4], Rect(10, 10, w - 20, 30));
        EXPECT_EQ(slices[8], Rect(w - 10, 40, 10, 10));
    }
    EXPECT_EQ(eng::Scale9Sprite::create()->getContentSize(), Size(0, 0));
}

}  // namespace
