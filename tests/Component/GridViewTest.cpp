/*
 * Checks the layout, touch handling, scrolling, adapter changes and clipping of a grid view on a
 * running scene. makeGrid builds a 300 by 300 grid filled through an adapter, and its callbacks
 * append clicks, long presses and scroll states to fixture vectors. The tests then send touches or
 * start scrolls, let frames run, and compare those vectors with the grid's offset and item nodes.
 * Item indices start at 1.
 */
#include <gtest/gtest.h>

#include "BroloFramework/LayerBase/View/GridView.h"
#include "eng/GLView.h"
#include "eng/Renderer.h"
#include "eng/TouchInput.h"
#include "Component/HelperFixture.h"

using namespace eng;

namespace {

class GridViewTest : public helperstest::HelperTest {
protected:
    // The count is the number of rows in a horizontal grid and of columns in a vertical one. Items
    // are 100 by 100, so 27 of them in 3 columns make 9 rows and a content height of 900.
    GridView* makeGrid(int direction, int count, int items) {
        GridView* grid = GridView::create(Size(300, 300));
        grid->setPosition(150, 150);  // the view covers (0, 0) to (300, 300)
        grid->setDirection(direction, count);
        scene()->addChild(grid);
        adapter = Adapter::create();
        grid->setAdapter(adapter);
        std::vector<Node*> nodes;
        for (int i = 0; i < items; ++i) {
            Node* item = Node::create();
            item->setContentSize(Size(100, 100));
            nodes.push_back(item);
        }
        adapter->setDatas(nodes);
        grid->setClickCallback([this](GridView*, int index) { clicks.push_back(index); });
        grid->setLongPressCallback([this](GridView*, int index, bool ended) { presses.emplace_back(index, ended); });
        grid->setScrollCallback([this](GridView::ScrollState s, float) { states.push_back(static_cast<int>(s)); });
        tick();
        return grid;
    }
    Adapter* adapter = nullptr;
    std::vector<int> clicks;
    std::vector<std::pair<int, bool>> presses;
    std::vector<int> states;
};

TEST_F(GridViewTest, HorizontalGridFillsColumnsFirst) {
    // Seven items in two rows need four columns, 400 wide in a 300 wide view, so the far end lies
    // at offset 300 - 400 = -100. Item 2 sits below item 1 and item 7 opens the fourth column at x
    // 350. A vertical grid counts its offset upwards instead, to +600 in the timed scroll test.
    GridView* grid = makeGrid(GridView::HORIZONTAL, 2, 7);
    EXPECT_EQ(adapter->getGridView(), grid);
    EXPECT_EQ(grid->getItemCount(), 7);
    EXPECT_EQ(grid->getColumnCount(), 4);
    EXPECT_EQ(grid->getContainer()->getContentSize(), Size(400, 300));
    EXPECT_EQ(grid->getItemNode(1)->getPosition(), Vec2(50, 250));
    EXPECT_EQ(grid->getItemNode(2)->getPosition(), Vec2(50, 150));
    EXPECT_EQ(grid->getItemNode(7)->getPosition(), Vec2(350, 250));
    EXPECT_FLOAT_EQ(grid->getMaxOffset(), -100);
    EXPECT_EQ(grid->getItemNode(0), nullptr);
    EXPECT_EQ(grid->getItemNode(8), nullptr);
}

TEST_F(GridViewTest, ShortTouchClicksAndLongTouchLongPresses) {
    GridView* grid = makeGrid(GridView::VERTICAL, 3, 30);
    // Vertical cells start 10 units in: item 1 spans x 10 to 110 of the top row.
    input::touchBegin(0, 60, 250);
    EXPECT_EQ(grid->getItemNode(1)->getOpacity(), 150);
    // Four units of travel still count as a click, and the pressed look, opacity 150, is undone on
    // the lift.
    input::touchMove(0, 64, 250);
    input::touchEnd(0, 64, 250);
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    EXPECT_EQ(grid->getItemNode(1)->getOpacity(), 255);

    input::touchBegin(0, 160, 250);
    // Holding for 0.15 s is enough for a long press. It is reported twice, with false while the
    // finger is down and with true on the lift, and it replaces the click.
    runFor(0.15);
    input::touchEnd(0, 160, 250);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(presses, (std::vector<std::pair<int, bool>>{{2, false}, {2, true}}));

    // A touch that travels becomes a scroll, not a click.
    input::touchBegin(0, 60, 150);
    // Item 4 is the first of the second row, y 100 to 200. Twenty units of travel end its pressed
    // look during the move, before the lift.
    input::touchMove(0, 60, 170);
    EXPECT_EQ(grid->getItemNode(4)->getOpacity(), 255);
    input::touchEnd(0, 60, 170);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 20);
}

TEST_F(GridViewTest, DraggedPastAnEndComesBackInABounce) {
    GridView* grid = makeGrid(GridView::VERTICAL, 3, 30);
    input::touchBegin(0, 60, 100);
    input::touchMove(0, 60, 60);  // content pulled down past the top
    input::touchEnd(0, 60, 60);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), -40);
    EXPECT_TRUE(grid->isAutoScrolling());
    // The bounce back from -40 to 0 has to be over within this time.
    runFor(0.32);
    EXPECT_FALSE(grid->isAutoScrolling());
    EXPECT_NEAR(grid->getContentOffset(), 0, 1e-3f);
}

TEST_F(GridViewTest, TimedScrollMovesAtDistanceOverDuration) {
    GridView* grid = makeGrid(GridView::VERTICAL, 3, 27);  // 9 rows: 900 tall, 600 to scroll
    ASSERT_FLOAT_EQ(grid->getMaxOffset(), 600);
    grid->scrollToRightAndBottom(1.0f, false);
    // The first tenth of a second is left out, and states is cleared after it, so that whatever
    // the start of the scroll reports does not enter the checks below.
    runFor(0.1);
    states.clear();
    const float before = grid->getContentOffset();
    runFor(0.5);
    // 600 units in one second make 300 in half a second. The tolerance of 12 is a little more than
    // the 10 units of one frame at 60 frames a second.
    EXPECT_NEAR(grid->getContentOffset() - before, 300, 12);
    runFor(1.0);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 600);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.back(), 4);
    // State 2 repeats while the scroll runs, and state 4 comes once, as the last report.
    for (size_t i = 0; i + 1 < states.size(); ++i) EXPECT_EQ(states[i], 2);

    // No time to take: straight to the other end.
    grid->scrollToLeftAndTop(0, false);
    runFor(0.1);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 0);
    EXPECT_FALSE(grid->isAutoScrolling());
}

TEST_F(GridViewTest, AdaptersAreSwappedSafelyAndCancelsWithoutOneAreIgnored) {
    GridView* grid = makeGrid(GridView::VERTICAL, 3, 3);
    RefPtr<Adapter> first = adapter;  // only the grid held it
    Adapter* second = Adapter::create();
    grid->setAdapter(second);
    EXPECT_EQ(first->getGridView(), nullptr);
    EXPECT_EQ(second->getGridView(), grid);
    // Setting the adapter that is already in place must not detach it.
    grid->setAdapter(second);
    EXPECT_EQ(grid->getAdapter(), second);
    grid->setAdapter(nullptr);
    input::touchBegin(0, 60, 250);
    input::touchCancel(0, 60, 250);
    input::touchBegin(0, 290, 10);  // between items
    input::touchCancel(0, 290, 10);
    EXPECT_TRUE(clicks.empty());
    // The three items stay in the grid through the adapter changes, so removing one without any
    // adapter leaves two.
    grid->removeItem(grid->getItemNode(1));
    EXPECT_EQ(grid->getItemCount(), 2);
}

TEST_F(GridViewTest, ScissorLimitsNestedGridsAndIsRestoredAfterTheChildren) {
    GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    struct Case { const char* what; Vec2 innerAt; std::vector<std::string> notes; };
    // The notes follow the drawing order: the outer clip, the inner grid's clip, the outer clip
    // again once the inner grid is done, then off. The inner view from (100, 100) to (400, 400)
    // shares (100, 100) to (300, 300) with the outer one, hence the 200 by 200 scissor.
    const Case kCases[] = {
        {"overlapping inner grid: the intersection", Vec2(100, 100),
         {"scissor 0.0 0.0 300.0 300.0", "scissor 100.0 100.0 200.0 200.0", "scissor 0.0 0.0 300.0 300.0",
          "scissor off"}},
        {"disjoint inner grid: the outer clip only", Vec2(400, 400),
         {"scissor 0.0 0.0 300.0 300.0", "scissor 0.0 0.0 300.0 300.0", "scissor 0.0 0.0 300.0 300.0",
          "scissor off"}},
    };
    GridView* outer = makeGrid(GridView::VERTICAL, 3, 1);
    ASSERT_EQ(outer->getViewRect(), Rect(0, 0, 300, 300));
    for (const Case& c : kCases) {
        GridView* inner = GridView::create(Size(300, 300));
        outer->addChild(inner);
        // The position is the centre of the view, so half its size is added to put its lower left
        // corner at innerAt.
        inner->setPosition(outer->convertToNodeSpace(c.innerAt) + Vec2(150, 150));
        ASSERT_EQ(inner->getViewRect().origin, c.innerAt) << c.what;
        tick();
        EXPECT_EQ(Director::getInstance()->getRenderer()->lastNotes(), c.notes) << c.what;
        EXPECT_FALSE(view->isScissorEnabled()) << c.what;
        inner->removeFromParent();
    }
}

}  // namespace
