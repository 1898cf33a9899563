/*
 * Finds a node by name in the running scene, projects its centre to the screen and sends a
 * synthetic tap or drag there. A true result means that a node was found and touches were sent,
 * not that a widget accepted them.
 */
#include "eng/ui/TapHarness.h"

#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"

namespace eng::test {

Vec2 worldCentre(const Node* node) {
    // Node space starts at the corner of the box, so half the size is the centre whatever the
    // anchor: 100 x 40 gives (50, 20).
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Vec2 screenCentre(const Node* node) {
    const Vec2 world = worldCentre(node);
    const Camera* camera = findCameraForNode(node);
    return camera ? camera->project(world) : world;
}

Node* findInRunningScene(const std::string& name) {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->findByName(name) : nullptr;
}

bool tapNode(const Node* node, int touchId) {
    if (!node) return false;
    input::tap(screenCentre(node), touchId);
    return true;
}

bool tapNode(const std::string& name, int touchId) {
    const Node* node = findInRunningScene(name);
    if (!node) {
        log("tapNode: no node named %s in the running scene", name.c_str());
        return false;
    }
    return tapNode(node, touchId);
}

bool dragNode(const std::string& name, const Vec2& by, int steps, int touchId) {
    const Node* node = findInRunningScene(name);
    if (!node) {
        log("dragNode: no node named %s in the running scene", name.c_str());
        return false;
    }
    // Taken once, so a node that follows the drag does not bend the path.
    const Vec2 from = screenCentre(node);
    input::drag(from, from + by, steps, true, touchId);
    return true;
}

}  // namespace eng::test
