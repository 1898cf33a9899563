#pragma once
// Base of the UI widgets. A touch-enabled widget owns one swallowing touch listener and decides
// hits itself: the widget and every ancestor visible and enabled, the point inside the widget's
// box (through the node's camera projection) and inside every clipping ancestor.
#include <functional>
#include <string>

#include "eng/Node.h"
#include "eng/ui/LayoutParameter.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

namespace eng::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    // Images come from a file or from a named frame of a loaded sheet.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create() { return createWithInit<Widget>(); }
    Widget();
    ~Widget() override;
    bool init() override;

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Also hands the touch to the enclosing widgets, across plain nodes between (scroll and page views
    // act on it). On by default, so that a drag that begins on a list's cell still scrolls the list.
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }
    bool isPropagateTouchEvents() const { return propagate_; }

    // Setting a callback replaces the previous one.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { touchCallback_ = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { clickCallback_ = callback; }
    bool hasTouchEventListener() const { return static_cast<bool>(touchCallback_); }

    // When false the content size no longer follows the image or text.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;
    // The size the content itself asks for (image, text); the set size when there is none.
    virtual Size getVirtualRendererSize() const { return customSize_; }

    Vec2 getWorldPosition() const { return convertToWorldSpaceAR(Vec2::ZERO); }
    LayoutParameter* getLayoutParameter() { return LayoutParameter::bind(this); }

    // A point in the space of the camera that shows this widget.
    virtual bool hitTest(const Vec2& point) const;
    bool isClippingParentContainsPoint(const Vec2& point) const;
    // Visible, enabled and touch-enabled here, visible and enabled up the tree.
    bool isTouchable() const;
    Widget* getWidgetParent() const;
    // The nearest widget above, across plain nodes; null when there is none.
    Widget* getEnclosingWidget() const;

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMove_; }
    const Vec2& getTouchEndPosition() const { return touchEnd_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant with propagation on reports its touch here; the default passes it up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    void onEnter() override;

protected:
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    Vec2 touchLocation(const Touch* touch) const;
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // The pixel size of an image; false (and logged once by the cache) when it cannot be found.
    static bool imageSize(const std::string& path, TextureResType type, Size& out);
    // Called when ignoreSize is on and the content changes its natural size.
    void updateContentSizeFromRenderer();

    bool ignoreSize_ = false;
    Size customSize_;

private:
    void registerListener();

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool propagate_ = true;
    bool swallow_ = true;
    RefPtr<EventListenerTouchOneByOne> listener_;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
    Vec2 touchBegan_, touchMove_, touchEnd_;
};

}  // namespace eng::ui
