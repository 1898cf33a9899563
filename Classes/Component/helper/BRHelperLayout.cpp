// Widget binding, layout files and node helpers of the utility object.
#include "Component/helper/BRHelper.h"

#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Timeline.h"

using namespace eng;
using eng::ui::Widget;

namespace {
// Walks the direct children; a child that takes the callback is not searched further.
void handOut(Node* root, const BRHelper::WidgetTouchCallback& callback, bool buttonsOnly) {
    if (!root) return;
    for (Node* child : root->getChildren().snapshot()) {
        // The cast decides how deep the walk goes. With buttonsOnly a plain panel fails it and is
        // searched, so a button inside gets the callback; without it the panel takes the callback
        // itself and the button inside gets none.
        auto* widget = buttonsOnly ? dynamic_cast<ui::Button*>(child) : dynamic_cast<Widget*>(child);
        if (widget)
            widget->addTouchEventListener(callback);
        else
            handOut(child, callback, buttonsOnly);
    }
}

// Returns null for a null widget as well as for one without a parameter and logs either case, so
// callers just stop.
ui::LayoutParameter* parameterOf(Widget* widget, const char* operation) {
    ui::LayoutParameter* parameter = widget ? ui::LayoutParameter::find(widget) : nullptr;
    if (!parameter) log("%s: %s has no layout parameter", operation, widget ? widget->getName().c_str() : "null");
    return parameter;
}

// The mark is compared exactly, so a side is left alone only if kKeepMargin itself is passed.
float keepOr(float current, float wanted) { return wanted == BRHelper::kKeepMargin ? current : wanted; }
// Tests for the mark before adding, or the mark would be added to the margin as if it were a
// distance. With a current margin of 12, a delta of 5 gives 17 and the mark gives 12.
float keepOrAdd(float current, float delta) { return delta == BRHelper::kKeepMargin ? current : current + delta; }
}  // namespace

Widget* BRHelper::findViewByName(Node* root, const std::string& name, const WidgetTouchCallback& callback) {
    return findViewByName<Widget>(root, name, callback);
}

EventListenerTouchOneByOne* BRHelper::addCSBEvent(Node* root, const std::string& name,
                                                  const NodeTouchCallback& callback) {
    Widget* widget = findViewByName<Widget>(root, name);
    return widget ? setNodeEvent(widget, false, callback, true) : nullptr;
}

void BRHelper::addWidgetEvent(Widget* root, const std::string& name, const WidgetTouchCallback& callback) {
    if (Widget* widget = findViewByName<Widget>(root, name)) widget->addTouchEventListener(callback);
}

Widget* BRHelper::loadWidgetFromJson(const std::string& file) {
    // The cast gives null when the loaded root is not a Widget.
    return dynamic_cast<Widget*>(ui::loadJsonLayout(file));
}

Node* BRHelper::loadCSB(const std::string& file, const std::string& sizeNodeName) {
    Node* root = ui::loadLayout(file);
    if (!root) return nullptr;
    // Laid out before the size node is read, so the root takes over the size that node has after
    // layout. No second layout follows the change of the root's size.
    ui::doLayout(root);
    if (!sizeNodeName.empty())
        if (Node* sizeNode = findViewByName<Node>(root, sizeNodeName)) root->setContentSize(sizeNode->getContentSize());
    return root;
}

ui::Timeline* BRHelper::getActionTimeLine(const std::string& file, Node* node) {
    ui::Timeline* timeline = ui::loadTimeline(file);
    // Without a node the timeline is returned but not run.
    if (timeline && node) node->runAction(timeline);
    return timeline;
}

Node* BRHelper::loadRunCSBAction(const std::string& file, const std::string& animation, bool loop,
                                 const TimelineCallback& callback) {
    Node* root = loadCSB(file, "");
    if (!root) return nullptr;
    ui::Timeline* timeline = ui::loadTimeline(file);
    // A file without a timeline still gives its node tree, standing still; the callback is then
    // not called.
    if (!timeline) {
        log("loadRunCSBAction: %s has no timeline", file.c_str());
        return root;
    }
    root->stopAllActions();
    root->runAction(timeline);
    // When looping, the last frame comes round on every pass. The function clears itself at the
    // first one, so the callback is told once even if the animation goes on. It is set before
    // play() so that no pass is missed.
    timeline->setLastFrameCallFunc([root, timeline, callback]() {
        // Clearing drops this closure, so what it needs is copied out first.
        const TimelineCallback once = callback;
        Node* node = root;
        ui::Timeline* line = timeline;
        line->clearLastFrameCallFunc();
        if (once) once(node, line);
    });
    timeline->play(animation, loop);
    return root;
}

void BRHelper::setWidgetsEvent(Node* root, const WidgetTouchCallback& callback) { handOut(root, callback, false); }

void BRHelper::setButtonsEvent(Node* root, const WidgetTouchCallback& callback) { handOut(root, callback, true); }

// Sets the margins to the given values; widgetMarginBy adds to them instead. Both leave a side
// alone when it is given as kKeepMargin.
void BRHelper::widgetMarginTo(Widget* widget, float left, float top, float right, float bottom) {
    ui::LayoutParameter* parameter = parameterOf(widget, "widgetMarginTo");
    if (!parameter) return;
    ui::Margin m = parameter->getMargin();
    m = ui::Margin(keepOr(m.left, left), keepOr(m.top, top), keepOr(m.right, right), keepOr(m.bottom, bottom));
    parameter->setMargin(m);
}

void BRHelper::widgetMarginBy(Widget* widget, float left, float top, float right, float bottom) {
    ui::LayoutParameter* parameter = parameterOf(widget, "widgetMarginBy");
    if (!parameter) return;
    ui::Margin m = parameter->getMargin();
    m = ui::Margin(keepOrAdd(m.left, left), keepOrAdd(m.top, top), keepOrAdd(m.right, right),
                   keepOrAdd(m.bottom, bottom));
    parameter->setMargin(m);
}

// Returns an action for the caller to run; unless the duration is zero, nothing moves before that.
// The final margin is worked out now, so a margin changed between this call and the end of the
// move is overwritten.
Action* BRHelper::widgetMoveBy(Widget* widget, float duration, const Vec2& offset) {
    ui::LayoutParameter* parameter = parameterOf(widget, "widgetMoveBy");
    if (!parameter) return nullptr;
    ui::Margin m = parameter->getMargin();
    // Opposite sides change by opposite amounts, so the widget's room stays the same size. An
    // offset of (10, 5) makes left +10, right -10, top -5 and bottom +5, since y grows upwards
    // while the top margin is measured downwards.
    m.left += offset.x;
    m.right -= offset.x;
    m.top -= offset.y;
    m.bottom += offset.y;
    Vec2 move = offset;
    // A zero duration is carried out at once. The action returned then has no distance left to
    // move and only writes the same margin again.
    if (duration == 0) {
        parameter->setMargin(m);
        widget->setPosition(widget->getPosition() + offset);
        move = Vec2::ZERO;
    }
    // Keeps the widget alive for as long as the action exists. The parameter is looked up again at
    // the end, because the widget may have lost or changed it by then.
    RefPtr<Widget> target(widget);
    return Sequence::create(MoveBy::create(duration, move), CallFunc::create([target, m]() {
                                if (auto* p = ui::LayoutParameter::find(target.get())) p->setMargin(m);
                            }));
}

void BRHelper::setPositionBy(Node* node, float dx, float dy) {
    if (node) node->setPosition(node->getPosition() + Vec2(dx, dy));
}

Rect BRHelper::getNodeRect(const Node* node) const {
    if (!node) return Rect::ZERO;
    return Rect(node->convertToWorldSpace(Vec2::ZERO), node->getContentSize());
}

bool BRHelper::isPointInNode(const Vec2& worldPoint, const Node* node) const {
    // The null test stands before the rect, so a null node is never hit, whatever point is asked
    // for.
    return node && getNodeRect(node).containsPoint(worldPoint);
}

void BRHelper::setLayerColorCenterOfScreen(LayerColor* layer) {
    if (!layer) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    layer->setPosition(visible.width / 2, visible.height / 2);
    layer->setContentSize(visible);
    layer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Lets the position set above stand for the layer's middle; with the flag on, the layer would
    // begin at the centre of the screen instead of filling it.
    layer->setIgnoreAnchorPointForPosition(false);
}

std::string BRHelper::delayInvoked(float delay, const std::function<void()>& callback, Node* parent) {
    const std::string id = randomUUID(false);
    Node* host = parent ? parent : Director::getInstance()->getRunningScene();
    if (!host) return id;
    // The wait runs on a node of its own, so stopping the host's actions does not cancel it, and
    // the node removes itself afterwards. With neither a parent nor a running scene the callback
    // is dropped, though an id is still returned.
    Node* node = Node::create();
    host->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([callback]() {
                                         if (callback) callback();
                                     }),
                                     RemoveSelf::create(true)));
    return id;
}
