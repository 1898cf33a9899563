/*
 * Finds nodes of the running scene by name path and works out where they are on the screen.
 * findNodes filters the draw order by path and returns the topmost node first; findTargets turns
 * those nodes into points to touch, and tries skeleton slots when no node fits. Node positions go
 * from node space to world space and then through the node's camera, so results are in the space
 * where touches arrive. Targets hold plain node pointers, so use them before the scene changes.
 */
#include "Targets.h"

#include <algorithm>

#include "BroloFramework/StateReport.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/spine/SkeletonAnimation.h"

namespace host {
namespace {

// Empty parts are dropped, so "a//b/" gives a and b. An empty path gives no parts, which
// matchesPath then refuses.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The last part names the node; the earlier ones name ancestors, in order, at any depth between.
bool matchesPath(const eng::Node* node, const std::vector<std::string>& parts) {
    if (parts.empty() || node->getName() != parts.back()) return false;
    size_t next = parts.size() - 1;
    // Climbs from the parent and ticks off the wanted names from last to first. For
    // "menu/list/btn" it needs a "list" above the button and a "menu" above that, with other nodes
    // allowed between. Taking the nearest match is enough, as it leaves the most ancestors for the
    // remaining names.
    for (const eng::Node* up = node->getParent(); up && next > 0; up = up->getParent())
        if (up->getName() == parts[next - 1]) --next;
    return next == 0;
}

bool isShown(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The screen point (the default camera's space, where touches arrive) of a world point.
eng::Vec2 toScreen(const eng::Node* node, const eng::Vec2& world) {
    const eng::Camera* camera = eng::findCameraForNode(node);
    // A node that no camera draws keeps its world point unchanged.
    return camera ? camera->project(world) : world;
}

// Nodes of the running scene in draw order; the last is drawn on top.
std::vector<eng::Node*> drawOrder() {
    std::vector<eng::Node*> nodes;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene) scene->walkInDrawOrder([&](eng::Node* node) { nodes.push_back(node); });
    return nodes;
}

}  // namespace

// Gives the upright box around all four corners, because a rotated node's extremes may be at any
// of them. The first corner seeds both limits, so an empty node gives a box of no size at its own
// place.
eng::Rect screenRectOf(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    const eng::Vec2 corners[] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    eng::Vec2 low = toScreen(node, node->convertToWorldSpace(corners[0])), high = low;
    for (const eng::Vec2& corner : corners) {
        const eng::Vec2 p = toScreen(node, node->convertToWorldSpace(corner));
        low = eng::Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = eng::Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

std::string className(const eng::Node* node) { return state::className(node); }

std::string pathOf(const eng::Node* node) { return eng::describe(node); }

std::vector<eng::Node*> findNodes(const std::string& path, bool shownOnly) {
    const std::vector<std::string> parts = splitPath(path);
    std::vector<eng::Node*> found;
    for (eng::Node* node : drawOrder())
        if (matchesPath(node, parts) && (!shownOnly || isShown(node))) found.push_back(node);
    std::reverse(found.begin(), found.end());
    return found;
}

std::vector<Target> findTargets(const std::string& path) {
    std::vector<Target> targets;
    // Aims at the middle of each shown node. Whether that point lies on the screen or under
    // another node is not checked here.
    for (eng::Node* node : findNodes(path, true)) {
        const eng::Size& size = node->getContentSize();
        const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        targets.push_back({pathOf(node), toScreen(node, world), node});
    }
    // Slots have no path of their own, so a name with a slash is not looked up among them.
    if (!targets.empty() || path.find('/') != std::string::npos) return targets;
    // A skeleton slot: the middle of its attachment's box.
    std::vector<eng::Node*> nodes = drawOrder();
    // Walked backwards so the topmost skeleton comes first, matching the order of findNodes.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(*it);
        if (!skeleton || !isShown(skeleton) || !skeleton->findSlot(path)) continue;
        const eng::Rect box = skeleton->getSlotBoundingBox(path);
        // Skipped only when both sides are empty; a box that is flat in one direction still has a
        // middle to aim at.
        if (box.size.width <= 0 && box.size.height <= 0) continue;
        const eng::Vec2 world(box.getMidX(), box.getMidY());
        targets.push_back({pathOf(skeleton) + ":" + path, toScreen(skeleton, world), skeleton});
    }
    return targets;
}

}  // namespace host
