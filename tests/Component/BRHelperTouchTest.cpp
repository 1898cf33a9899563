/*
 * Sends simulated touches through the scene to check the screen lock, node callbacks, dragging,
 * the guidance marker and lookup by name. Nodes bound through the fixture write the touch types
 * they receive into one shared list, 0 for the begin and 2 for the end of a tap, and an empty list
 * shows that a touch was swallowed or missed. The lock is a tagged child of the scene or of a
 * given layer, so lock and unlock have to name the same parent. Later tests read the node tree
 * directly.
 */
#include <gtest/gtest.h>

#include "Component/helper/BRHelper.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/GLView.h"
#include "eng/Sprite.h"
#include "eng/TouchInput.h"
#include "Component/HelperFixture.h"

using namespace eng;

namespace {

class BRHelperTouchTest : public helperstest::HelperTest {
protected:
    // A 100 x 100 node centred on (x, y), bound with a recording callback.
    Node* boundNode(Node* parent, float x, float y, int z = 0, bool move = false) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 100));
        // With the anchor in the middle, the position is the centre and the node reaches 50 units
        // to each side.
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node->setPosition(x, y);
        parent->addChild(node, z);
        // The callback writes to the fixture's own list, so nodes bound this way in one test share
        // the record.
        BRHelper::getInstance()->setNodeEvent(node, move, [this](BRHelper::_EventParams p) { phases.push_back(p.type); },
                                              true);
        return node;
    }
    std::vector<int> phases;
};

TEST_F(BRHelperTouchTest, LockSwallowsEveryTouchUntilOneUnlock) {
    BRHelper* helper = BRHelper::getInstance();
    boundNode(scene(), 320, 480);
    // Null stands for the running scene. The second lock finds the first one and adds nothing,
    // which is why a single unlock is enough further down.
    helper->lockScreen(nullptr);
    helper->lockScreen(nullptr);
    int overlays = 0;
    for (Node* child : scene()->getChildren()) overlays += child->getTag() == BRHelper::kLockTag;
    EXPECT_EQ(overlays, 1);

    input::tap(Vec2(320, 480));
    // A drag is tried as well as a tap, since the overlay has to claim the touch at its begin to
    // keep the moves and the end from the node.
    input::drag(Vec2(10, 10), Vec2(600, 900));
    EXPECT_TRUE(phases.empty());

    helper->unlockScreen(nullptr);
    input::tap(Vec2(320, 480));
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));

    // An unlock without a lock changes nothing.
    const size_t children = scene()->getChildrenCount();
    helper->unlockScreen(nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), children);
}

TEST_F(BRHelperTouchTest, LockCoversTheWholeVisibleAreaWhenItsOriginIsShifted) {
    // A taller frame cuts the sides of the design: the visible area starts right of x = 0.
    GLView* view = Director::getInstance()->getOpenGLView();
    // The scale is 1136 / 960, about 1.183, so about 541 of the 640 design units stay visible and
    // the area starts near x = 50.
    view->setFrameSize(640, 1136);
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Size visible = Director::getInstance()->getVisibleSize();
    ASSERT_GT(origin.x, 10);
    // About 580, which lies inside the visible area but beyond its width of 541. An overlay of the
    // right size placed at x = 0 would miss this point.
    const float farRight = origin.x + visible.width - 10;
    ASSERT_GT(farRight, visible.width);
    boundNode(scene(), farRight, 480);
    BRHelper::getInstance()->lockScreen(nullptr);
    input::tap(Vec2(farRight, 480));
    EXPECT_TRUE(phases.empty());
    BRHelper::getInstance()->unlockScreen(nullptr);
    input::tap(Vec2(farRight, 480));
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
}

TEST_F(BRHelperTouchTest, LockBlocksBelowButNotAboveItsZOrder) {
    BRHelper* helper = BRHelper::getInstance();
    boundNode(scene(), 200, 200);
    std::vector<int> above;
    Node* top = Node::create();
    top->setContentSize(Size(100, 100));
    top->setPosition(400, 400);
    // This z order lies above the lock's, so the node sees touches first. Its anchor is the lower
    // left corner, so it covers 400 to 500 and the tap at 450 hits it.
    scene()->addChild(top, 70000);
    helper->addNodeEvent(top, [&](BRHelper::_EventParams p) { above.push_back(p.type); }, true);

    helper->lockScreen(nullptr);
    input::tap(Vec2(200, 200));
    input::tap(Vec2(450, 450));
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(above, (std::vector<int>{0, 2}));
}

TEST_F(BRHelperTouchTest, LockOnALayerIsNotUndoneByASceneUnlock) {
    BRHelper* helper = BRHelper::getInstance();
    Layer* layer = Layer::create();
    scene()->addChild(layer);
    boundNode(layer, 320, 480);
    helper->lockScreen(layer);
    // Looks for the lock among the scene's own children and doesn't go down into the layer, whose
    // lock therefore stays in force.
    helper->unlockScreen(nullptr);
    input::tap(Vec2(320, 480));
    EXPECT_TRUE(phases.empty());
    EXPECT_NE(layer->getChildByTag(BRHelper::kLockTag), nullptr);
    helper->unlockScreen(layer);
    input::tap(Vec2(320, 480));
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
}

TEST_F(BRHelperTouchTest, BindingClaimsOnlyVisibleHits) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    Node* node = boundNode(parent, 300, 300);
    struct Case { bool nodeVisible, parentVisible; Vec2 at; bool claimed; };
    // The node covers 250 to 350 on both axes. Hiding the parent must block the touch too,
    // although the node's own flag still says visible.
    const Case kCases[] = {
        {true, true, {300, 300}, true},
        {true, true, {349, 349}, true},
        {true, true, {360, 300}, false},  // outside the bounding box
        {false, true, {300, 300}, false},
        {true, false, {300, 300}, false},
    };
    for (const auto& c : kCases) {
        // Cleared per case, so that a hit in an earlier case can't count for this one.
        phases.clear();
        node->setVisible(c.nodeVisible);
        parent->setVisible(c.parentVisible);
        input::tap(c.at);
        EXPECT_EQ(!phases.empty(), c.claimed) << c.at.x << "," << c.at.y;
    }
}

TEST_F(BRHelperTouchTest, MoveEventDragsWithoutCallbackAndNodeWithoutParentUsesWorld) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    node->setPosition(100, 100);
    scene()->addChild(node);
    BRHelper::getInstance()->addNodeMoveEvent(node, nullptr);
    // The node covers 100 to 200, so the drag begins on it. The travel of (100, 40) is added to
    // its position, giving 200, 140, with no callback needed.
    input::drag(Vec2(150, 150), Vec2(250, 190), 4);
    EXPECT_TRUE(node->getPosition().equals(Vec2(200, 140)));
}

TEST_F(BRHelperTouchTest, CallbackMayRemoveItsNode) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    scene()->addChild(node);
    int calls = 0;
    BRHelper::getInstance()->addNodeEvent(node, [&](BRHelper::_EventParams p) {
        ++calls;
        // The node goes away at the begin of the touch, while the touch is still being delivered.
        // The end of the same tap must then not reach the callback, so the count stays at 1.
        static_cast<Node*>(p.sender)->removeFromParent();
    }, true);
    input::tap(Vec2(50, 50));
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(BRHelperTouchTest, GuidanceMarkerSitsInsideTheTopRightCornerAndPulses) {
    // The marker's position depends on the size of this image, so it has to be registered before
    // the marker is created.
    addImage(BRHelper::kGuidanceImage, 40, 30);
    BRHelper* helper = BRHelper::getInstance();
    Node* button = Node::create();
    button->setContentSize(Size(200, 100));
    scene()->addChild(button);
    helper->addGuidanceToNode(button);
    // A repeated call must not stack a second marker on the first.
    helper->addGuidanceToNode(button);
    ASSERT_EQ(button->getChildrenCount(), 1u);
    Node* marker = button->getChildByTag(BRHelper::kGuidanceTag);
    ASSERT_NE(marker, nullptr);
    // The marker lies fully inside the corner, half its 40 by 30 size away from the edges: 200 -
    // 20 = 180 and 100 - 15 = 85.
    EXPECT_TRUE(marker->getPosition().equals(Vec2(180, 85)));
    EXPECT_EQ(marker->getLocalZOrder(), 100);
    // The pulse grows to 1.2 in one second and shrinks back to 1.0 in the next. The tolerance
    // allows for the frame steps not ending exactly on the second.
    runFor(1.0);
    EXPECT_NEAR(marker->getScale(), 1.2f, 0.02f);
    runFor(1.0);
    EXPECT_NEAR(marker->getScale(), 1.0f, 0.02f);

    helper->removeGuidance(button);
    EXPECT_EQ(button->getChildrenCount(), 0u);
    // The remove-then-add of the free-store button gives a fresh marker.
    helper->addGuidanceToNode(button);
    EXPECT_EQ(button->getChildrenCount(), 1u);
}

TEST_F(BRHelperTouchTest, FindViewByNameSearchesDepthFirstAndCasts) {
    Node* root = Node::create();
    Node* a = Node::create();
    a->setName("a");
    Sprite* deep = Sprite::create();
    deep->setName("item");
    a->addChild(deep);
    Node* later = Node::create();
    // Two nodes share the name. This one is nearer to the root, but the search goes through all of
    // a's branch first, so the deeper sprite wins.
    later->setName("item");
    root->addChild(a);
    root->addChild(later);
    BRHelper* helper = BRHelper::getInstance();
    EXPECT_EQ(helper->findViewByName<Node>(root, "item"), deep);
    EXPECT_EQ(helper->findViewByName<Sprite>(root, "item"), deep);
    // The node called a is found but is no sprite, so the cast makes the result null. A null
    // result can thus mean a missing name, a wrong type or a null root.
    EXPECT_EQ(helper->findViewByName<Sprite>(root, "a"), nullptr);
    EXPECT_EQ(helper->findViewByName<Node>(root, "missing"), nullptr);
    EXPECT_EQ(helper->findViewByName<Node>(nullptr, "a"), nullptr);
    root->setName("root");
    // The starting node is itself part of the search.
    EXPECT_EQ(helper->findViewByName<Node>(root, "root"), root);
}

}  // namespace
