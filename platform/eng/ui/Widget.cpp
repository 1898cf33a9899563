/*
 * Gives a node touch handling and content-driven sizing. One listener forwards touches to virtual
 * handlers, which test the hit, update the highlight, tell the enclosing widgets and then run the
 * widget's own callbacks. The size is either the one set by the caller or the one the content asks
 * for, as ignoreSize_ decides.
 */
#include "eng/ui/Widget.h"

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/SpriteFrame.h"
#include "eng/TextureCache.h"
#include "eng/ui/Layout.h"

namespace eng::ui {

Widget::Widget() = default;

// The node's own destructor drops its listeners.
Widget::~Widget() = default;

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
        return;
    }
    if (listener_ && listener_->isRegistered()) getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
}

void Widget::registerListener() {
    // Built once and reused when the widget enters again. The lambdas hold a bare this, which
    // relies on the listener being dropped with the node.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(swallow_);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    if (!listener_->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::onEnter() {
    // A cleanup (removal from a parent) drops the node's listeners; a widget added again keeps taking touches.
    if (touchEnabled_) registerListener();
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    // Remembered even without a listener; registerListener applies it when it creates one.
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return swallow_; }

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    // Goes to the Node version on purpose: the override below would overwrite customSize_ with the
    // content's size and lose the caller's.
    Node::setContentSize(ignore ? getVirtualRendererSize() : customSize_);
}

void Widget::setContentSize(const Size& size) {
    // Stored even while ignored, so turning the content size off later brings it back. It must
    // precede the next line, because the base getVirtualRendererSize returns this field.
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? getVirtualRendererSize() : size);
}

void Widget::updateContentSizeFromRenderer() {
    if (ignoreSize_) Node::setContentSize(getVirtualRendererSize());
}

// On failure out is left untouched, so callers must check the result before using it.
bool Widget::imageSize(const std::string& path, TextureResType type, Size& out) {
    if (path.empty()) return false;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(path);
        if (!frame) return false;
        out = frame->getRect().size;
        return true;
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) return false;
    out = texture->getContentSize();
    return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

Widget* Widget::getEnclosingWidget() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    return nullptr;
}

Vec2 Widget::touchLocation(const Touch* touch) const {
    return getEventDispatcher()->touchLocationForNode(this, touch);
}

bool Widget::hitTest(const Vec2& point) const {
    // Testing in node space makes the box follow the node's own position, scale and rotation.
    const Vec2 local = convertToNodeSpace(point);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& point) const {
    // Starts at the parent: a layout's own clipping does not limit touches on itself.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->getClippingRect().containsPoint(point)) return false;
    }
    return true;
}

bool Widget::isTouchable() const {
    if (!touchEnabled_ || !enabled_ || !isVisible()) return false;
    // Plain nodes can block only by being hidden, widgets also by being disabled. Whether an
    // ancestor takes touches itself does not matter.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        auto* w = dynamic_cast<Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Returning false here or below leaves the touch unclaimed, with no highlight and no callback.
    if (!isTouchable()) return false;
    touchBegan_ = touchLocation(touch);
    if (!hitTest(touchBegan_) || !isClippingParentContainsPoint(touchBegan_)) return false;
    // The calls below can run code that removes the widget from its parent; this reference keeps
    // it alive until the method returns.
    RefPtr<Widget> keep(this);
    setHighlighted(true);
    if (propagate_) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchMove_ = touchLocation(touch);
    // Dragging off the widget drops the highlight and dragging back restores it. It is set before
    // the ancestors hear of the move, so one that takes the highlight away has the last word for
    // this move.
    setHighlighted(hitTest(touchMove_) && isClippingParentContainsPoint(touchMove_));
    if (propagate_) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchEnd_ = touchLocation(touch);
    if (propagate_) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // An enclosing scroll view may have taken the highlight away while it scrolled; a release
    // away from the widget counts as outside even when no move reported it.
    const bool inside = isHighlighted() && hitTest(touchEnd_) && isClippingParentContainsPoint(touchEnd_);
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchEnd_ = touchLocation(touch);
    if (propagate_) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Reaches the nearest enclosing widget only; going further up is left to its
    // interceptTouchEvent.
    if (Widget* enclosing = getEnclosingWidget()) enclosing->interceptTouchEvent(type, sender, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Passes the original sender along and does not look at this widget's own propagate_, which
    // governs only touches that begin on it.
    propagateTouchEvent(type, sender, touch);
}

// Callbacks are copied before the call: a callback may replace itself or remove the widget.
void Widget::pushDownEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // The touch callback may drop the last outside reference, and clickCallback_ is still read
    // after it.
    RefPtr<Widget> keep(this);
    if (auto cb = touchCallback_) cb(this, TouchEventType::ENDED);
    // Runs after ENDED and is looked up only then, so the touch callback can still replace or
    // clear it.
    if (auto click = clickCallback_) click(this);
}

void Widget::cancelUpEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::CANCELED);
}

}  // namespace eng::ui
