#pragma once
// Layers fill the visible area; their anchor is (0, 0) and ignored for positioning.
#include "eng/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create() { return createWithInit<Layer>(); }
    bool init() override;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create() { return createWithInit<LayerColor>(); }
    static LayerColor* create(const Color4B& color) { return createWithInit<LayerColor>(color); }
    static LayerColor* create(const Color4B& color, float width, float height) {
        return createWithInit<LayerColor>(color, width, height);
    }
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    Color4B getColor4B() const;
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
};

}  // namespace eng
