/*
 * Checks a scroll view whose items can be pulled out by dragging across the scroll direction. The
 * fixture fills a view with items of 100 by 100 and registers a recorder as its delegate, and the
 * tests then play touches step by step and compare what the recorder received with the scroll
 * position. A touch begins undecided, must travel a threshold distance, and then either scrolls
 * the list or drags an item. The last test covers an unrelated vector helper that depends on a
 * global offset.
 */
#include <gtest/gtest.h>

#include "BroloFramework/ScreenGlobals.h"
#include "Component/helper/DragScrollView.h"
#include "eng/TouchInput.h"
#include "Component/HelperFixture.h"

using namespace eng;
using eng::ui::ScrollView;

namespace {

struct Recorder : DragScrollViewDelegate {
    void onItemDraged(Node* item, Touch*, Event*) override {
        dragged.push_back(item);
        // Acts as a delegate that takes the item away in the middle of a drag. The drag state is
        // ended first, then the item leaves the list and at last its parent, because removeItem
        // alone leaves the node in the container.
        if (takeOver) {
            view->exitDragStatus();
            view->removeItem(item);
            item->removeFromParent();
        }
    }
    void onItemDragEnd(Node* item, Touch*, Event*) override { ended.push_back(item); }
    std::vector<Node*> dragged, ended;
    DragScrollView* view = nullptr;
    bool takeOver = false;
};

class DragScrollViewTest : public helperstest::HelperTest {
protected:
    void makeView(ScrollView::Direction direction, float width, int items) {
        view = DragScrollView::create(Size(width, 190));
        view->setDirection(direction);
        view->setAnchorPoint(Vec2::ZERO);
        view->setPosition(0, 0);
        view->setDragDelegate(&recorder);
        // The recorder calls back into the view when it takes an item over, so it needs this
        // pointer before the first touch.
        recorder.view = view;
        scene()->addChild(view);
        for (int i = 0; i < items; ++i) {
            Node* item = Node::create();
            item->setContentSize(Size(100, 100));
            item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            view->addItem(item);
        }
    }
    DragScrollView* view = nullptr;
    Recorder recorder;
};

TEST_F(DragScrollViewTest, NewestItemStandsAtTheLeft) {
    makeView(ScrollView::Direction::HORIZONTAL, 300, 3);
    // Indexes start at 1 and follow the order of adding, while positions run the other way. Items
    // are 10 apart: 10 + 50 = 60, then 110 more for the next, and the inner width is 3 * 110 + 10
    // = 340.
    EXPECT_FLOAT_EQ(view->getItem(3)->getPositionX(), 60);
    EXPECT_FLOAT_EQ(view->getItem(2)->getPositionX(), 170);
    EXPECT_FLOAT_EQ(view->getItem(1)->getPositionX(), 280);
    EXPECT_FLOAT_EQ(view->getItem(1)->getPositionY(), 50);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 340);
    EXPECT_EQ(view->getItem(3)->getTag(), 1);
    EXPECT_EQ(view->getItem(3)->getParent(), view->getInnerContainer());
    // Index 0 and an index past the end both give null.
    EXPECT_EQ(view->getItem(0), nullptr);
    EXPECT_EQ(view->getItem(4), nullptr);
}

TEST_F(DragScrollViewTest, AddItemIndexesClampToTheList) {
    makeView(ScrollView::Direction::HORIZONTAL, 300, 3);
    Node* first = Node::create();
    Node* last = Node::create();
    // An index beyond the list appends and a negative one puts the item at the front, so the three
    // old items end up in places 2 to 4.
    view->addItem(last, 5);
    view->addItem(first, -2);
    ASSERT_EQ(view->getItems().size(), 5u);
    EXPECT_EQ(view->getItem(1), first);
    EXPECT_EQ(view->getItem(5), last);
    view->removeItem(first);
    EXPECT_EQ(view->getItems().size(), 4u);
    // Removing takes the item out of the list but not out of the container. clearItems below
    // empties both, including this item that is no longer listed.
    EXPECT_EQ(first->getParent(), view->getInnerContainer());
    view->clearItems();
    EXPECT_TRUE(view->getItems().empty());
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(DragScrollViewTest, DragTestFollowsTheAngleAcrossTheScrollDirection) {
    makeView(ScrollView::Direction::HORIZONTAL, 300, 1);
    struct Case { ScrollView::Direction direction; Vec2 movement; bool drags; };
    // An item is dragged when the movement runs mainly across the scroll direction, whatever its
    // sign. An exact diagonal counts as scrolling, and a view that scrolls both ways has no
    // direction left for dragging.
    const Case kCases[] = {
        {ScrollView::Direction::HORIZONTAL, {3, 10}, true},
        {ScrollView::Direction::HORIZONTAL, {10, 3}, false},
        {ScrollView::Direction::HORIZONTAL, {10, 10}, false},
        {ScrollView::Direction::HORIZONTAL, {0, -4}, true},
        {ScrollView::Direction::VERTICAL, {10, 3}, true},
        {ScrollView::Direction::VERTICAL, {0, 10}, false},
        {ScrollView::Direction::VERTICAL, {-10, -10}, false},
        {ScrollView::Direction::BOTH, {3, 10}, false},
    };
    for (const auto& c : kCases) {
        view->setDirection(c.direction);
        EXPECT_EQ(view->canDragItem(c.movement), c.drags) << c.movement.x << "," << c.movement.y;
    }
}

TEST_F(DragScrollViewTest, TravelPastTheThresholdThenAcrossDragsTheItem) {
    makeView(ScrollView::Direction::HORIZONTAL, 300, 3);
    Node* item = view->getItem(2);  // centred at x 170
    input::touchBegin(0, 170, 50);
    input::touchMove(0, 175, 50);  // 5 units: nothing moves
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    // Travel is the length of the path, 5 + 6 = 11, and not the distance from the start, which is
    // just 1. The list moves by this last step alone, so the 5 units before the threshold are
    // dropped.
    input::touchMove(0, 169, 50);  // crosses 10: this movement scrolls
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -6);
    EXPECT_FALSE(view->isDragging());
    // The step is (3, 10), steep enough for a drag in a horizontal list. The item is hidden while
    // it is being dragged and shown again at the end.
    input::touchMove(0, 172, 60);  // across the list
    ASSERT_EQ(recorder.dragged.size(), 1u);
    EXPECT_EQ(recorder.dragged[0], item);
    EXPECT_FALSE(item->isVisible());
    input::touchEnd(0, 172, 60);
    ASSERT_EQ(recorder.ended.size(), 1u);
    EXPECT_TRUE(item->isVisible());
}

TEST_F(DragScrollViewTest, TapReportsTheEndAndSlidingOffEndsTheGestureOnce) {
    makeView(ScrollView::Direction::HORIZONTAL, 300, 3);
    input::tap(Vec2(60, 50));
    // A touch that never became a drag still reports its end, with the item under the finger.
    ASSERT_EQ(recorder.ended.size(), 1u);
    EXPECT_EQ(recorder.ended[0], view->getItem(3));
    EXPECT_TRUE(view->getItem(3)->isVisible());

    input::touchBegin(0, 60, 50);
    // The view is 190 high, so y = 250 has left it. That ends the gesture at once, and the later
    // move and the release must not report a second end.
    input::touchMove(0, 60, 250);  // off the view without a drag
    input::touchMove(0, 60, 300);
    input::touchEnd(0, 60, 300);
    EXPECT_EQ(recorder.ended.size(), 2u);
    EXPECT_TRUE(recorder.dragged.empty());
}

TEST_F(DragScrollViewTest, DelegateTakingTheItemOverEndsTheDragQuietly) {
    makeView(ScrollView::Direction::HORIZONTAL, 300, 3);
    recorder.takeOver = true;
    Node* item = view->getItem(3);
    // The delegate removes the item from the list and from its parent, which could free it. The
    // extra reference keeps the pointer valid for the checks and is given back at the end.
    item->retain();
    input::touchBegin(0, 60, 50);
    // This move of 12 passes the threshold of 10, and the next one runs almost straight across the
    // list.
    input::touchMove(0, 60, 62);
    input::touchMove(0, 61, 90);
    input::touchEnd(0, 61, 90);
    tick();
    EXPECT_EQ(recorder.dragged.size(), 1u);
    // Since the delegate left the drag state itself, the release has no item to report.
    EXPECT_TRUE(recorder.ended.empty());
    EXPECT_EQ(view->getItems().size(), 2u);
    EXPECT_EQ(item->getParent(), nullptr);
    item->release();
}

TEST_F(DragScrollViewTest, FlickKeepsScrollingAfterRelease) {
    // Eight items make the content 8 * 110 + 10 = 890 wide in a view of 300, which leaves 590 to
    // scroll. A pull of 200 therefore can't reach the end and stop the list early.
    makeView(ScrollView::Direction::HORIZONTAL, 300, 8);
    // Begins on the rightmost visible item, travels left in frame-timed steps.
    input::drag(Vec2(280, 50), Vec2(80, 50), 10, true);
    const float released = view->getInnerContainerPosition().x;
    EXPECT_LT(released, -150);
    EXPECT_TRUE(view->isInertiaRunning());
    runFor(0.2);
    // The list must go on for more than 20 units in the 0.2 seconds after the finger has left.
    EXPECT_LT(view->getInnerContainerPosition().x, released - 20);
    EXPECT_TRUE(recorder.dragged.empty());
}

TEST_F(DragScrollViewTest, BFVec2AddsTheDesignOffset) {
    // This offset is a global, so it is set back to zero at the end of the test. The last flag
    // adds it once, 10 + 3 = 13, and both flags together add it twice, 10 + 6 = 16.
    broloFramework::DESIGN_OFFSET = Size(3, 5);
    EXPECT_EQ(broloFramework::BFVec2(10, 20, false, false), Vec2(10, 20));
    EXPECT_EQ(broloFramework::BFVec2(10, 20, false, true), Vec2(13, 25));
    EXPECT_EQ(broloFramework::BFVec2(10, 20, true, true), Vec2(16, 30));
    broloFramework::DESIGN_OFFSET = Size();
}

}  // namespace
