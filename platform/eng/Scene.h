#pragma once
// The root of a screen; the director's scene stack holds scenes.
#include "eng/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create() { return createWithInit<Scene>(); }
    bool init() override;
};

}  // namespace eng
