#include "eng/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

bool ScrollView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    container_ = Layout::create();
    container_->setAnchorPoint(Vec2::ZERO);
    Node::addChild(container_, 1, INVALID_TAG);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Removal with cleanup drops the update, so it is asked for on every entry.
    scheduleUpdate();
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) { container_->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == container_) {
        container_->removeChild(child, cleanup);
        return;
    }
    Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { container_->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (container_) onSizeChanged();
}

void ScrollView::onSizeChanged() {
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    container_->setContentSize(Size(std::max(inner.width, view.width), std::max(inner.height, view.height)));
    container_->setPosition(clampedContainerPosition(container_->getPosition()));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    container_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // A new content starts at its top-left corner.
    container_->setPosition(clampedContainerPosition(Vec2(0, view.height - container_->getContentSize().height)));
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    container_->setPosition(clampedContainerPosition(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

Vec2 ScrollView::clampedContainerPosition(const Vec2& position) const {
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    const float minX = std::min(0.0f, view.width - inner.width);
    const float minY = std::min(0.0f, view.height - inner.height);
    return Vec2(std::clamp(position.x, minX, 0.0f), std::clamp(position.y, minY, 0.0f));
}

Vec2 ScrollView::restrictToDirection(const Vec2& delta) const {
    switch (direction_) {
        case Direction::NONE: return Vec2::ZERO;
        case Direction::VERTICAL: return Vec2(0, delta.y);
        case Direction::HORIZONTAL: return Vec2(delta.x, 0);
        case Direction::BOTH: return delta;
    }
    return delta;
}

Vec2 ScrollView::scrollChildren(const Vec2& delta) {
    const Vec2 from = container_->getPosition();
    const Vec2 to = clampedContainerPosition(from + restrictToDirection(delta));
    container_->setPosition(to);
    return to - from;
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition(Vec2(container_->getPositionX(), getContentSize().height - getInnerContainerSize().height));
}
void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(container_->getPositionX(), 0)); }
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2(0, container_->getPositionY())); }
void ScrollView::jumpToRight() {
    setInnerContainerPosition(Vec2(getContentSize().width - getInnerContainerSize().width, container_->getPositionY()));
}

void ScrollView::gatherTouchMove(const Vec2& delta) {
    while (touchMoveDisplacements_.size() >= kMoveRecordSize) {
        touchMoveDisplacements_.pop_front();
        touchMoveTimeDeltas_.pop_front();
    }
    touchMoveDisplacements_.push_back(delta);
    touchMoveTimeDeltas_.push_back(now() - touchMovePreviousTimestamp_);
    touchMovePreviousTimestamp_ = now();
}

Vec2 ScrollView::calculateTouchMoveVelocity() const {
    float total = 0;
    for (float t : touchMoveTimeDeltas_) total += t;
    // Moves within one frame span no time; dividing by it would give an infinite speed.
    if (total <= 0 || total >= kInertiaTimeThreshold) return Vec2::ZERO;
    Vec2 distance;
    for (const Vec2& d : touchMoveDisplacements_) distance += d;
    return distance / total;
}

void ScrollView::startInertiaScroll(const Vec2& velocity) {
    inertiaVelocity_ = restrictToDirection(velocity);
    inertiaRunning_ = inertiaVelocity_.length() > 0;
}

void ScrollView::handlePressLogic(Touch* touch) {
    stopInertiaScroll();
    touchMoveDisplacements_.clear();
    touchMoveTimeDeltas_.clear();
    touchMovePreviousTimestamp_ = now();
    lastTouchPoint_ = touchLocation(touch);
}

void ScrollView::handleMoveLogic(Touch* touch) {
    const Vec2 point = touchLocation(touch);
    const Vec2 delta = restrictToDirection(convertToNodeSpace(point) - convertToNodeSpace(lastTouchPoint_));
    lastTouchPoint_ = point;
    scrollChildren(delta);
    gatherTouchMove(delta);
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    const Vec2 point = touchLocation(touch);
    const Vec2 delta = restrictToDirection(convertToNodeSpace(point) - convertToNodeSpace(lastTouchPoint_));
    lastTouchPoint_ = point;
    if (delta != Vec2::ZERO) {
        scrollChildren(delta);
        gatherTouchMove(delta);
    }
    if (inertiaEnabled_) startInertiaScroll(calculateTouchMoveVelocity());
    touchMoveDisplacements_.clear();
    touchMoveTimeDeltas_.clear();
}

void ScrollView::update(float dt) {
    clock_ += dt;
    if (!inertiaRunning_) return;
    const Vec2 wanted = inertiaVelocity_ * dt;
    const Vec2 moved = scrollChildren(wanted);
    // An axis that hit its bound stops there.
    constexpr float kSlack = 1e-3f;
    if (std::fabs(moved.x) + kSlack < std::fabs(wanted.x)) inertiaVelocity_.x = 0;
    if (std::fabs(moved.y) + kSlack < std::fabs(wanted.y)) inertiaVelocity_.y = 0;
    const float speed = inertiaVelocity_.length();
    const float slower = speed - kInertiaDeceleration * dt;
    if (slower <= 0) {
        stopInertiaScroll();
        return;
    }
    inertiaVelocity_ = inertiaVelocity_ * (slower / speed);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    if (!isInterceptTouch_) handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchMoved(touch, event);
    if (!isInterceptTouch_) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchEnded(touch, event);
    if (!isInterceptTouch_) handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchCancelled(touch, event);
    if (!isInterceptTouch_) handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    RefPtr<ScrollView> keep(this);
    switch (type) {
        case TouchEventType::BEGAN:
            isInterceptTouch_ = true;
            handlePressLogic(touch);
            break;
        case TouchEventType::MOVED:
            // Past the offset the gesture is a scroll: the child loses its press and will end cancelled.
            if ((sender->getTouchBeganPosition() - touchLocation(touch)).length() > kChildFocusCancelOffset) {
                sender->setHighlighted(false);
                handleMoveLogic(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleReleaseLogic(touch);
            isInterceptTouch_ = false;
            break;
    }
}

}  // namespace eng::ui
