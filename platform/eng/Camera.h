#pragma once
// Cameras with masks: a node is drawn by every camera whose flag shares a bit with the node's camera mask.
// Orthographic cameras see (w x h) from their world lower-left corner; the default camera's corner is (0, 0).
#include "eng/Node.h"

namespace eng {

enum class CameraFlag : unsigned short { DEFAULT = 1, USER1 = 2, USER2 = 4, USER3 = 8, USER4 = 16 };

class Scene;

class Camera : public Node {
public:
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);
    // The running scene's default camera; null without a running scene.
    static Camera* getDefaultCamera();
    ~Camera() override;
    bool initOrthographic(float width, float height, float nearPlane, float farPlane);

    void onEnter() override;
    void onExit() override;

    void setCameraFlag(CameraFlag flag) { flag_ = static_cast<unsigned short>(flag); }
    CameraFlag getCameraFlag() const { return static_cast<CameraFlag>(flag_); }
    // Whether the node's mask shares a bit with this camera's flag.
    bool drawsNode(const Node* node) const { return node && (node->getCameraMask() & flag_) != 0; }

    const Size& getViewSize() const { return viewSize_; }
    float getNearPlane() const { return near_; }
    float getFarPlane() const { return far_; }
    bool isDefault() const { return isDefault_; }

    // The world point seen at the screen's lower-left corner.
    Vec2 getWorldLowerLeft() const;
    // World point -> screen point (y up): p - lower-left.
    Vec2 project(const Vec3& worldPoint) const;
    Vec2 project(const Vec2& worldPoint) const { return project(Vec3(worldPoint.x, worldPoint.y, 0)); }
    // Screen point -> world point.
    Vec3 unproject(const Vec2& screenPoint) const;

private:
    friend class Scene;
    Scene* registeredIn_ = nullptr;
    unsigned short flag_ = 1;
    Size viewSize_;
    float near_ = 0, far_ = 1;
    bool isDefault_ = false;
};

// The first camera of the node's scene that draws it; null outside a scene or when no camera does.
Camera* findCameraForNode(const Node* node);

// Whether the screen point, seen through the camera and brought into a node's space, lies in the rectangle;
// false without a camera.
bool isScreenPointInRect(const Vec2& screenPoint, const Camera* camera, const AffineTransform& worldToNode,
                         const Rect& rect, Vec3* hitPoint = nullptr);

}  // namespace eng
