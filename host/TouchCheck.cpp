#include "TouchCheck.h"

#include <ostream>
#include <typeinfo>
#include <vector>

#include "FrameReport.h"
#include "Targets.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "eng/ui/Widget.h"

namespace host {
namespace {

bool contains(const eng::Node* outer, const eng::Node* inner) {
    for (; inner; inner = inner->getParent())
        if (inner == outer) return true;
    return false;
}

// A widget taking touches answers for itself; one with touches off is a picture its screen hit-tests.
bool answersForItself(const eng::Node* node) {
    const auto* widget = dynamic_cast<const eng::ui::Widget*>(node);
    return widget && widget->isTouchEnabled();
}

// A bare container, drawing nothing: not a picture, a colour layer (the screen lock) or a widget.
bool isBareContainer(const eng::Node* node) {
    return typeid(*node) == typeid(eng::Node) || typeid(*node) == typeid(eng::Layer);
}

// The screen a node lies in: the running scene's child above it.
const eng::Node* screenOf(const eng::Node* node) {
    while (node->getParent() && node->getParent()->getParent()) node = node->getParent();
    return node;
}

// The target's own listeners, those of nodes inside it and those of nodes it lies in all count as
// reaching it: a button inside a panel, or a popup that hit-tests its children itself. A touch layer,
// an empty bare layer, carries a screen's own listener (placed so it comes before the rest) and the
// screen hit-tests its plain nodes itself: the cat, the furniture, a food. A button taking touches
// answers for itself, so a touch layer never reaches one.
bool reaches(const eng::Node* listener, const eng::Node* target) {
    if (!listener) return false;
    if (contains(target, listener) || contains(listener, target)) return true;
    const bool touchLayer = listener->getChildren().empty() && isBareContainer(listener);
    return touchLayer && !answersForItself(target) && contains(screenOf(listener), target);
}

// True when `over` is drawn after `under`, so its listener is asked first.
bool drawnOver(const eng::Node* over, const eng::Node* under) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || !over) return true;  // a fixed-priority listener comes before the scene's
    int at = 0, overAt = -1, underAt = -1;
    scene->walkInDrawOrder([&](eng::Node* node) {
        if (node == over) overAt = at;
        if (node == under) underAt = at;
        ++at;
    });
    return overAt > underAt;
}

}  // namespace

bool onScreen(const eng::Vec2& point) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const eng::Size size = director->getVisibleSize();
    return point.x >= origin.x && point.x <= origin.x + size.width && point.y >= origin.y &&
           point.y <= origin.y + size.height;
}

std::string namesPath(const eng::Node* node) {
    if (!node) return "a fixed-priority listener";
    std::string path;
    for (const eng::Node* up = node; up; up = up->getParent()) {
        if (up->getName().empty()) continue;
        path = path.empty() ? up->getName() : up->getName() + "/" + path;
    }
    if (node->getName().empty()) path += (path.empty() ? "" : "/") + className(node);
    return path;
}

std::string putFingerDown(const Place& place, std::ostream& out) {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->setTouchClaimsRecorded(true);
    timedGameWork([&] { eng::input::touchBegin(0, place.point.x, place.point.y); });
    const std::vector<eng::EventDispatcher::TouchClaim> claims = dispatcher->getLastTouchClaims();
    dispatcher->clearLastTouchClaims();
    if (claims.empty()) {
        out << "  nothing took the touch\n";
        return {};
    }
    out << "  taken by";
    for (size_t i = 0; i < claims.size(); ++i)
        out << (i ? ", " : " ") << namesPath(claims[i].node.get()) << (claims[i].swallowed ? " (swallowed)" : "");
    out << "\n";
    if (!place.node) return {};
    for (const auto& claim : claims)
        if (reaches(claim.node.get(), place.node.get())) return {};
    const eng::Node* taker = claims.back().node.get();
    // Drawn below the target, the taker was asked after it: the target was reached and let it go.
    if (!claims.back().swallowed || !drawnOver(taker, place.node.get())) {
        out << "  no listener of " << namesPath(place.node.get()) << " took the touch\n";
        return {};
    }
    return namesPath(taker);
}

}  // namespace host
