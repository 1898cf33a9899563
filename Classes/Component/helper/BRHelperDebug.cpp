// Debug overlays of the utility object: draggable markers and tap areas that log what they touch.
#include "Component/helper/BRHelper.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"

using namespace eng;

namespace {
const Color4B kDebugColour(255, 255, 0, 160);
constexpr int kDebugZOrder = 65534;
constexpr int kEnded = 2;
}  // namespace

void BRHelper::debugRect(const Rect& rect, Node* parent) {
    if (!_debugEnable) return;
    // Without a parent the marker goes on the running scene; with neither there is nowhere to put
    // it.
    Node* host = parent ? parent : Director::getInstance()->getRunningScene();
    if (!host) return;
    LayerColor* layer = createLayerColor(rect, kDebugColour);
    layer->setAnchorPoint(Vec2::ZERO);
    host->addChild(layer, kDebugZOrder);
    addNodeMoveEvent(layer, [layer](_EventParams p) {
        if (p.type != kEnded) return;
        // Read when the finger lifts, in the parent's coordinates like the rect passed in. The
        // logged text has the form of a Rect expression, so a place found by dragging can be
        // copied into code.
        const Rect box = layer->getBoundingBox();
        log("Rect(%.01f, %.01f, %.01f, %.01f);", box.origin.x, box.origin.y, box.size.width, box.size.height);
    });
}

// Puts a 100x100 tap area at the point and runs the callback when a touch on it ends. Unlike
// debugRect it does not fall back to the running scene, so a null parent means no area.
void BRHelper::debugEnter(const Vec2& point, Node* parent, const std::function<void()>& callback) {
    if (!_debugEnable || !parent) return;
    LayerColor* layer = createLayerColor(Rect(point.x, point.y, 100, 100), kDebugColour);
    addNodeEvent(layer, [callback](_EventParams p) {
        if (p.type == kEnded && callback) callback();
    }, true);
    layer->setLocalZOrder(kDebugZOrder);
    parent->addChild(layer);
}

// Makes the node itself draggable and logs where it was dropped relative to origin: a node left at
// (300, 200) with origin (100, 50) logs Vec2(200.00f, 150.00f).
void BRHelper::debugPosition(Node* node, const Vec2& origin) {
    if (!_debugEnable || !node) return;
    addNodeMoveEvent(node, [node, origin](_EventParams p) {
        if (p.type != kEnded) return;
        const Vec2 at = node->getPosition() - origin;
        log("Vec2(%.2ff, %.2ff)", at.x, at.y);
    });
}

void BRHelper::debugScale(Node* node, float step) {
    if (!_debugEnable || !node) return;
    const Size size = node->getContentSize();
    // Two buttons either side of the node's middle, the left one shrinking and the right one
    // growing. On a node 200 wide they are placed at x = 65 and x = 135.
    const float offsets[2] = {-35, 35};
    for (float offset : offsets) {
        LayerColor* button = createLayerColor(Rect(size.width / 2 + offset, size.height / 2, 50, 50), kDebugColour);
        node->addChild(button);
        const float change = offset < 0 ? -step : step;
        addNodeEvent(button, [node, change](_EventParams p) {
            if (p.type != kEnded) return;
            // The step is added to each axis, not multiplied: scales 1.0 and 0.5 with a step of
            // 0.1 become 1.1 and 0.6, so the ratio between the axes shifts.
            node->setScale(node->getScaleX() + change, node->getScaleY() + change);
            log("scaleX:%f, scaleY:%f", node->getScaleX(), node->getScaleY());
        }, true);
    }
}
