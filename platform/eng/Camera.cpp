/*
 * Converts between screen and world points by shifting them by the camera's lower-left corner, and
 * finds the camera that draws a node. A camera joins its scene's list in onEnter() and leaves it
 * in onExit() or its destructor. Entering also gives the event dispatcher the function that maps
 * touches through the node's camera. The list and registeredIn_ are plain pointers to each other,
 * so whichever side goes first has to clear the other's.
 */
#include "eng/Camera.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Scene.h"
#include "eng/Touch.h"

namespace eng {

namespace {
// A touch seen through the camera that draws the node, so widgets in a scrolled world are hit
// where they appear on screen.
Vec2 touchThroughNodeCamera(const Node* node, const Touch* touch) {
    const Camera* camera = findCameraForNode(node);
    // With no camera drawing the node, the touch keeps its own location, as if the corner were (0,
    // 0).
    if (!camera) return touch->getLocation();
    const Vec3 world = camera->unproject(touch->getLocation());
    return {world.x, world.y};
}
}  // namespace

Camera* findCameraForNode(const Node* node) {
    const Scene* scene = node ? node->getScene() : nullptr;
    if (!scene) return nullptr;
    // The default camera comes first in the list, so a node whose mask has both DEFAULT and USER1
    // resolves to the default one.
    for (Camera* camera : scene->getCameras())
        if (camera->drawsNode(node)) return camera;
    return nullptr;
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
    return createWith<Camera>(
        [&](Camera& camera) { return camera.initOrthographic(width, height, nearPlane, farPlane); });
}

Camera* Camera::getDefaultCamera() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->getDefaultCamera() : nullptr;
}

Camera::~Camera() {
    // Covers a camera destroyed while still listed; without this the scene would keep a dangling
    // pointer.
    if (!registeredIn_) return;
    auto& list = registeredIn_->cameras_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Camera::initOrthographic(float width, float height, float nearPlane, float farPlane) {
    if (!Node::init()) return false;
    viewSize_ = Size(width, height);
    near_ = nearPlane;
    far_ = farPlane;
    return true;
}

void Camera::onEnter() {
    Node::onEnter();
    Scene* scene = getScene();
    // A camera already registered is not listed twice.
    if (!scene || registeredIn_) return;
    scene->cameras_.push_back(this);
    registeredIn_ = scene;
    // Reset clears the projector; the next camera to enter puts it back.
    getEventDispatcher()->setTouchProjector(touchThroughNodeCamera);
}

void Camera::onExit() {
    // Uses the scene remembered on entry, so removal does not depend on what getScene() returns by
    // now.
    if (registeredIn_) {
        auto& list = registeredIn_->cameras_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        registeredIn_ = nullptr;
    }
    Node::onExit();
}

Vec2 Camera::getWorldLowerLeft() const {
    // The default camera ignores its own transform and shows the world from the origin.
    if (isDefault_) return Vec2::ZERO;
    return convertToWorldSpace(Vec2::ZERO);
}

// A pure shift with no scaling: with the corner at (100, 50), world (130, 90) lands on screen (30,
// 40). The depth is dropped, and unproject() returns it as 0.
Vec2 Camera::project(const Vec3& worldPoint) const {
    Vec2 corner = getWorldLowerLeft();
    return {worldPoint.x - corner.x, worldPoint.y - corner.y};
}

Vec3 Camera::unproject(const Vec2& screenPoint) const {
    Vec2 corner = getWorldLowerLeft();
    return {screenPoint.x + corner.x, screenPoint.y + corner.y, 0};
}

bool isScreenPointInRect(const Vec2& screenPoint, const Camera* camera, const AffineTransform& worldToNode,
                         const Rect& rect, Vec3* hitPoint) {
    if (!camera) return false;
    Vec3 world = camera->unproject(screenPoint);
    Vec2 local = worldToNode.apply(Vec2(world.x, world.y));
    // Filled in on a miss too, but left untouched when there is no camera.
    if (hitPoint) *hitPoint = Vec3(local.x, local.y, 0);
    return rect.containsPoint(local);
}

Scene::~Scene() {
    // Cameras still listed outlive this list while the base class releases them.
    for (Camera* camera : cameras_) camera->registeredIn_ = nullptr;
}

std::vector<Camera*> Scene::getCameras() const {
    std::vector<Camera*> out;
    // Placed first, ahead of the cameras that entered, which follow in the order they were added.
    out.push_back(getDefaultCamera());
    out.insert(out.end(), cameras_.begin(), cameras_.end());
    return out;
}

// Created on first use and kept, with the scene's content size at that moment as its view size. It
// is not put into cameras_ here, which is why getCameras() adds it separately.
Camera* Scene::getDefaultCamera() const {
    if (!defaultCamera_) {
        Size size = getContentSize();
        Camera* camera = Camera::createOrthographic(size.width, size.height, -1024, 1024);
        camera->isDefault_ = true;
        camera->setCameraFlag(CameraFlag::DEFAULT);
        defaultCamera_ = camera;
    }
    return static_cast<Camera*>(defaultCamera_.get());
}

}  // namespace eng
