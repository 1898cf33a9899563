#pragma once
// A clipping view whose children live in an inner container that scrolls by touch. The press,
// move and release steps are virtual so that drag-and-drop views can take over single touches.
// Time comes from the view's own per-frame update, so drags and inertia are deterministic.
#include <list>

#include "eng/ui/Layout.h"

namespace eng::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // Pairs kept for the release velocity.
    static constexpr size_t kMoveRecordSize = 6;
    // A child's touch that moves further than this (points) becomes a scroll.
    static constexpr float kChildFocusCancelOffset = 10.0f;
    // Releases after a longer gesture than this (seconds) get no inertia.
    static constexpr float kInertiaTimeThreshold = 0.5f;
    // Inertia slows down by this many points per second, each second.
    static constexpr float kInertiaDeceleration = 2000.0f;

    static ScrollView* create() { return createWithInit<ScrollView>(); }
    bool init() override;
    void onEnter() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }

    Layout* getInnerContainer() const { return container_; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // Children go to the inner container.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setContentSize(const Size& size) override;
    // Moves the container by delta along the view's direction, kept within bounds; the part that
    // was applied is returned.
    Vec2 scrollChildren(const Vec2& delta);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    bool isInertiaRunning() const { return inertiaRunning_; }
    const Vec2& getInertiaVelocity() const { return inertiaVelocity_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;

protected:
    virtual void onSizeChanged();
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // Adds one (delta, seconds since the previous record) pair, dropping the oldest past six.
    void gatherTouchMove(const Vec2& delta);
    // Zero when the record is empty, spans no time, or the gesture was too slow.
    Vec2 calculateTouchMoveVelocity() const;
    void startInertiaScroll(const Vec2& velocity);
    void stopInertiaScroll() { inertiaRunning_ = false; inertiaVelocity_ = Vec2::ZERO; }
    // Seconds of this view's own clock.
    float now() const { return clock_; }
    Vec2 restrictToDirection(const Vec2& delta) const;
    Vec2 clampedContainerPosition(const Vec2& position) const;

    std::list<Vec2> touchMoveDisplacements_;
    std::list<float> touchMoveTimeDeltas_;
    float touchMovePreviousTimestamp_ = 0;
    Vec2 lastTouchPoint_;
    bool isInterceptTouch_ = false;
    Layout* container_ = nullptr;  // a child, owned by the tree

private:
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool inertiaEnabled_ = true;
    bool inertiaRunning_ = false;
    Vec2 inertiaVelocity_;
    float clock_ = 0;
};

}  // namespace eng::ui
