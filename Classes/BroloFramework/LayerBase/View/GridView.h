/*
 * Divides the work between GridView, which keeps the layout, scroll and touch state, and Adapter,
 * which holds the data nodes and answers presses. The grid retains its adapter while the adapter
 * points back without owning, so the two form no retain cycle. Item positions in lookups and
 * callbacks count from 1. Layout changes and scroll requests are recorded in fields first and
 * carried out later.
 */
#pragma once
// The framework's scrolling grid: item nodes laid out in cells, scrolled in one direction by touch
// with inertia, bounced back past either end, clipped to the view, with press, click and long-press
// reports. An Adapter feeds it item nodes and gives them press feedback.
#include <functional>
#include <string>
#include <vector>

#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"

class GridView;

// Usable as it is: nodes go into datas_ and on to the linked grid, and a press dims them through
// their opacity. Subclasses can override itemView to set up a node before it joins the grid.
class Adapter : public eng::Ref {
public:
    static Adapter* create() { return eng::createWithInit<Adapter>(); }
    bool init() { return true; }
    ~Adapter() override = default;

    virtual void setDatas(const std::vector<eng::Node*>& nodes);
    virtual void addDatas(const std::vector<eng::Node*>& nodes);
    virtual void addData(eng::Node* node);
    virtual void refresh();
    virtual int getCount() const { return static_cast<int>(datas_.size()); }
    virtual bool isEmpty() const { return datas_.empty(); }
    virtual void itemDown(eng::Node* node);
    virtual void itemUp(eng::Node* node);
    virtual void itemCancel(eng::Node* node);
    // Hooks for a concrete adapter.
    virtual void itemView(eng::Node* node, int index) {}
    // Called by refresh with the node's position in datas_, counted from 1.
    virtual void itemRefresh(eng::Node* node, int index) {}

    void setGridView(GridView* grid) { grid_ = grid; }
    GridView* getGridView() const { return grid_; }
    const eng::RefVector<eng::Node>& getDatas() const { return datas_; }

private:
    GridView* grid_ = nullptr;  // not owned; the grid links and unlinks itself
    eng::RefVector<eng::Node> datas_;
};

class GridView : public eng::Layer {
public:
    enum Direction { HORIZONTAL = 0, VERTICAL = 1 };
    // TOUCH values come from a drag and AUTO values from a timed scroll or bounce; a scroll
    // request with no duration reports AUTO_ENDED alone. The glide after a touch moves the
    // container without a report.
    enum class ScrollState {
        TOUCH_BEGAN = 0,
        AUTO_BEGAN = 1,
        AUTO_STEP = 2,
        TOUCH_STEP = 3,
        AUTO_ENDED = 4,
        RELEASED = 5,
    };
    using ClickCallback = std::function<void(GridView*, int)>;
    using LongPressCallback = std::function<void(GridView*, int, bool)>;
    using ScrollCallback = std::function<void(ScrollState, float)>;
    // Summed finger travel, not distance from the start; exactly 10 still counts as a click.
    static constexpr float kClickTravel = 10.0f;
    static constexpr float kLongPressDelay = 0.1f;
    static constexpr float kBounceSeconds = 0.3f;
    // Separate keys let a touch cancel the long-press timer or the glide without stopping the
    // other.
    static constexpr const char* kLongPressKey = "longPress";
    static constexpr const char* kDecelerateKey = "decelerate";

    static GridView* create(const eng::Size& viewSize);
    ~GridView() override;

    using eng::Layer::init;
    virtual bool initWithSize(const eng::Size& size);
    virtual bool touchBegin(eng::Touch* touch, eng::Event* event);
    virtual void touchMove(eng::Touch* touch, eng::Event* event);
    virtual void touchEnd(eng::Touch* touch, eng::Event* event);
    virtual void touchCancel(eng::Touch* touch, eng::Event* event);
    virtual void handleMoveLogic(eng::Touch* touch);
    virtual void handleReleaseLogic(eng::Touch* touch);

    void visit(eng::Renderer* renderer, const eng::AffineTransform& parentTransform) override;
    void update(float dt) override;

    void setDirection(int direction, int count);
    int getDirection() const { return direction_; }
    int getRowCount() const { return rows_; }
    int getColumnCount() const { return columns_; }
    void addGridChild(eng::Node* node);
    void addGridChildren(const std::vector<eng::Node*>& nodes);
    void removeItem(eng::Node* node);
    eng::Node* getItemNode(int n) const;
    int getItemCount() const { return static_cast<int>(items_.size()); }
    void refresh();
    void setAdapter(Adapter* adapter);
    Adapter* getAdapter() const { return adapter_.get(); }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return listener_ != nullptr; }

    float getContentOffset() const;
    void setContentOffset(float offset);
    // Not const, since it may run a pending layout.
    float getMaxOffset();
    bool isOutOfOffset() const;
    void scrollToLeftAndTop(float duration, bool fromOtherEnd);
    void scrollToRightAndBottom(float duration, bool fromOtherEnd);
    eng::Node* getTouchNode(eng::Touch* touch) const;
    eng::Rect getViewRect() const;
    eng::Layer* getContainer() const { return container_; }
    bool isAutoScrolling() const { return autoScrolling_; }

    void setClickCallback(const ClickCallback& fn) { clickCallback_ = fn; }
    void setLongPressCallback(const LongPressCallback& fn) { longPressCallback_ = fn; }
    void setScrollCallback(const ScrollCallback& fn) { scrollCallback_ = fn; }
    void setMargins(float top, float left, float right, float bottom);
    void setSpacing(float horizontal, float vertical);
    // Lays the items out now when they changed.
    void layoutIfNeeded();

private:
    void doLayout();
    void report(ScrollState state);
    float axisPosition() const;
    void moveContainer(float delta);
    void decelerateScrolling(float dt);
    void countAdjustDistance();
    void autoScroll(float dt);
    void scrollContentOffset();
    void endLongPress();
    int indexOf(const eng::Node* node) const;

    float movedDistance_ = 0;
    // The pressed item, retained so that it stays valid if it is removed from the grid meanwhile;
    // null once the finger has travelled too far.
    eng::RefPtr<eng::Node> touched_;
    ClickCallback clickCallback_;
    LongPressCallback longPressCallback_;
    bool autoScrolling_ = false;
    // Signed distance still to go. autoSpeed_ carries the same sign, in points per second.
    float autoDistance_ = 0;
    float autoSpeed_ = 0;
    bool autoStart_ = true;
    // Movement per touch event, not per second, with the cross axis at zero.
    eng::Vec2 velocity_;
    eng::Vec2 beginPosition_;
    bool touchMoving_ = false;
    bool longPressed_ = false;
    // Kept apart from touched_, which may already be null when the end of the long press is
    // reported.
    int longPressIndex_ = 0;
    bool pendingScroll_ = false;
    int pendingFrames_ = 0;
    float scrollDuration_ = 0;
    bool fromOtherEnd_ = false;
    // 0 aims at the left or top end, 1 at the right or bottom end.
    int scrollTarget_ = 0;
    ScrollCallback scrollCallback_;
    bool layoutDirty_ = false;
    // One of the two is fixed by setDirection; doLayout derives the other from the item count and
    // overwrites it.
    int rows_ = 1, columns_ = 1;
    // Limits for the container's own x or y, not for the content offset; doLayout writes them.
    float upperBound_ = 0, lowerBound_ = 0;
    float topMargin_ = 0, leftMargin_ = 0, rightMargin_ = 0, bottomMargin_ = 0;
    float horizontalSpacing_ = 0, verticalSpacing_ = 0;
    eng::RefPtr<Adapter> adapter_;
    eng::Size viewSize_;
    eng::Layer* container_ = nullptr;  // a child, owned by the tree
    // List order is cell order, so removing an item moves the later ones up by one cell.
    eng::RefVector<eng::Node> items_;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
    int direction_ = VERTICAL;
};
