#pragma once
// The root of a screen; the director's scene stack holds scenes.
#include <vector>

#include "eng/Node.h"

namespace eng {

class Camera;

class Scene : public Node {
public:
    static Scene* create() { return createWithInit<Scene>(); }
    ~Scene() override;
    bool init() override;

    // The cameras that draw this scene: the default camera first, then the others in the order they entered.
    // A copy, so callers may walk it while cameras come and go.
    std::vector<Camera*> getCameras() const;
    Camera* getDefaultCamera() const;

private:
    friend class Camera;
    mutable RefPtr<Node> defaultCamera_;
    std::vector<Camera*> cameras_;
};

}  // namespace eng
