/*
 * Scrolls a row or column of item nodes and reports a touch that pulls an item across the scroll
 * direction to the delegate. One swallowing listener feeds maskTouchBegin, maskTouchMove and
 * maskTouchEnd, which share touched_, movedDistance_, dragging_ and touchOver_. The scroll view's
 * own touch handling is off, so these steps call its press, move and release logic themselves.
 * items_ holds plain pointers in list order; layoutTools places the nodes from the last to the
 * first and puts those without a parent into the inner container.
 */
#include "Component/helper/DragScrollView.h"

#include <algorithm>
#include <cmath>

#include "Component/helper/BRHelper.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"

using namespace eng;
using eng::ui::ScrollView;

DragScrollView* DragScrollView::create(const Size& size) { return createWithInit<DragScrollView>(size); }

DragScrollView::~DragScrollView() {
    if (Director::peekInstance() && maskListener_) getEventDispatcher()->removeEventListener(maskListener_.get());
}

bool DragScrollView::init(const Size& size) {
    if (!ScrollView::init()) return false;
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    // The view drives the scroll steps itself, so the scroll view's own touch handling goes.
    setTouchEnabled(false);
    // Must come before registerMaskListener, since the mask listener is bound to this same view
    // and would be removed too.
    getEventDispatcher()->removeEventListenersForTarget(this);
    maskListener_ = EventListenerTouchOneByOne::create();
    maskListener_->setSwallowTouches(true);
    maskListener_->onTouchBegan = [this](Touch* t, Event* e) { return maskTouchBegin(t, e); };
    maskListener_->onTouchMoved = [this](Touch* t, Event* e) { maskTouchMove(t, e); };
    maskListener_->onTouchEnded = [this](Touch* t, Event* e) { maskTouchEnd(t, e); };
    // A cancelled touch ends like a lifted finger, so a hidden item is shown again and the
    // delegate hears of it.
    maskListener_->onTouchCancelled = [this](Touch* t, Event* e) { maskTouchEnd(t, e); };
    registerMaskListener();
    return true;
}

void DragScrollView::registerMaskListener() {
    // Called from init and from every onEnter; the test keeps the listener from being added twice.
    if (maskListener_ && !maskListener_->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(maskListener_.get(), this);
}

void DragScrollView::onEnter() {
    // A removal with cleanup drops the listener; a view added again keeps taking touches.
    registerMaskListener();
    ScrollView::onEnter();
}

void DragScrollView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutTools();
}

void DragScrollView::addItem(Node* node) {
    if (!node) return;
    items_.push_back(node);
    layoutTools();
}

void DragScrollView::addItem(Node* node, int index) {
    if (!node) return;
    if (items_.empty() || index >= static_cast<int>(items_.size())) {
        addItem(node);
        return;
    }
    // A negative index counts as 0. Inserting d at 1 into {a, b, c} gives {a, d, b, c}, and as the
    // layout runs backwards the view shows c, b, d, a.
    items_.insert(items_.begin() + std::max(index, 0), node);
    layoutTools();
}

// Only the list entry goes. The node stays under its parent, so taking it off the screen is up to
// the caller.
void DragScrollView::removeItem(Node* node) {
    auto it = std::find(items_.begin(), items_.end(), node);
    if (it == items_.end()) return;
    items_.erase(it);
    layoutTools();
}

Node* DragScrollView::getItem(int n) const {
    if (n < 1 || n > static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(n - 1)];
}

void DragScrollView::clearItems() {
    // The list is emptied first, so it holds no pointer to a node that is freed with the
    // container's children.
    items_.clear();
    getInnerContainer()->removeAllChildren();
}

void DragScrollView::layoutTools() {
    if (!container_) return;
    const Size view = getContentSize();
    if (getDirection() == Direction::HORIZONTAL) {
        // Runs from the left, the newest item first. With an older item 50 wide and a newer one 30
        // wide, the centres are at 25 and 75 and the inner width comes to 110, spacing included at
        // both ends.
        float x = kItemSpacing;
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            const Size size = (*it)->getContentSize();
            (*it)->setPosition(x + size.width / 2, size.height / 2);
            x += size.width + kItemSpacing;
        }
        if (!items_.empty()) setInnerContainerSize(Size(x, view.height));
    } else if (getDirection() == Direction::VERTICAL) {
        // One item per row, the newest at the top.
        float height = kItemSpacing;
        // The full height is needed first, because y is measured from the bottom while the rows
        // are filled from the top. Heights of 50 and 30 (the newer) add up to 110, which puts the
        // newer centre at 85 and the older at 35.
        for (Node* item : items_) height += item->getContentSize().height + kItemSpacing;
        float y = height - kItemSpacing;
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            const Size size = (*it)->getContentSize();
            (*it)->setPosition(view.width / 2, y - size.height / 2);
            y -= size.height + kItemSpacing;
        }
        if (!items_.empty()) setInnerContainerSize(Size(view.width, height));
    }
    int tag = 1;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it, ++tag)
        if (!(*it)->getParent()) getInnerContainer()->addChild(*it, 0, tag);
}

Node* DragScrollView::findTouchNode(Touch* touch) const {
    if (!touch) return nullptr;
    const Vec2 world = touchLocation(touch);
    // The point is converted into each item's own space, so scrolling and scaling are accounted
    // for. Where items overlap, the one earlier in the list wins.
    for (Node* item : items_) {
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(item->convertToNodeSpace(world))) return item;
    }
    return nullptr;
}

void DragScrollView::exitDragStatus() {
    dragging_ = false;
    touched_.reset();
}

bool DragScrollView::canDragItem(const Vec2& movement) const {
    // The slope against the horizontal, from 0 to 90 degrees; a zero x is set apart to avoid
    // dividing by it. A movement of (3, 4) gives about 53 degrees, which drags in a horizontal
    // list and scrolls in a vertical one. Exactly 45 degrees drags in neither.
    const float angle = movement.x == 0 ? 90.0f
                                        : std::fabs(std::atan(movement.y / movement.x)) * 180.0f / 3.14159265358979f;
    switch (getDirection()) {
        case Direction::VERTICAL: return movement.x != 0 && angle < 45.0f;
        case Direction::HORIZONTAL: return movement.x == 0 || angle > 45.0f;
        default: return false;
    }
}

bool DragScrollView::insideView(Touch* touch) const {
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touchLocation(touch)));
}

bool DragScrollView::maskTouchBegin(Touch* touch, Event* event) {
    // Returning false claims nothing, and touchOver_ keeps its value, so state is reset only for a
    // touch that is accepted.
    if (!BRHelper::getInstance()->isAncestorsVisible(this)) return false;
    if (!insideView(touch)) return false;
    movedDistance_ = 0;
    dragging_ = false;
    touchOver_ = false;
    touched_ = findTouchNode(touch);
    handlePressLogic(touch);
    return true;
}

void DragScrollView::maskTouchMove(Touch* touch, Event* event) {
    if (touchOver_) return;
    // The delegate may remove this view during its callback; the reference keeps the members
    // usable until the method returns.
    RefPtr<Node> keep(this);
    // Sliding off the view ends the touch, except during a drag, which has to be able to carry the
    // item outside.
    if (!dragging_ && !insideView(touch)) {
        maskTouchEnd(touch, event);
        return;
    }
    const Vec2 movement = touch->getLocation() - touch->getPreviousLocation();
    if (!touched_) {
        handleMoveLogic(touch);
        // The finger started between items. After the scroll another look is taken, so an item
        // that has come under the finger can still be dragged; its travel then counts from 0.
        touched_ = findTouchNode(touch);
    } else if (movedDistance_ <= kDragThreshold) {
        // Adds up the path, not the distance from the start. Moves of 6 and then 5 make 11: the
        // first does nothing visible, the second passes the threshold, and its direction alone
        // decides whether a drag begins.
        movedDistance_ += movement.length();
        if (movedDistance_ > kDragThreshold) {
            dragging_ = canDragItem(movement);
            handleMoveLogic(touch);
        }
    } else if (!dragging_ && !canDragItem(movement)) {
        handleMoveLogic(touch);
    } else if (delegate_) {
        // Held locally, because the delegate may call exitDragStatus, which clears touched_.
        RefPtr<Node> item = touched_;
        item->setVisible(false);
        delegate_->onItemDraged(item.get(), touch, event);
    }
    // Moves that did not scroll must not reach the release step as one late jump.
    lastTouchPoint_ = touchLocation(touch);
}

void DragScrollView::maskTouchEnd(Touch* touch, Event* event) {
    if (touchOver_) return;
    RefPtr<Node> keep(this);
    // Set before anything else, so that the real end of a touch already ended by sliding off does
    // nothing.
    touchOver_ = true;
    handleReleaseLogic(touch);
    // Cleared before the delegate is called, so isDragging() is already false inside
    // onItemDragEnd.
    dragging_ = false;
    if (delegate_ && touched_) {
        RefPtr<Node> item = touched_;
        // Reported for whichever item the touch held, so it also follows a plain tap or a scroll
        // that began on an item.
        delegate_->onItemDragEnd(item.get(), touch, event);
        item->setVisible(true);
        touched_.reset();
    }
}

void DragScrollView::handleMoveLogic(Touch* touch) {
    const Vec2 movement = touch->getLocation() - touch->getPreviousLocation();
    scrollChildren(movement);
    // Timed by the view's own clock, in fractional seconds, like the press step's record.
    gatherTouchMove(restrictToDirection(movement));
    lastTouchPoint_ = touchLocation(touch);
}
