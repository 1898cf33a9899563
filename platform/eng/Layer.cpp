/*
 * Sets up scenes, layers and coloured layers: each init runs its base first and stops if that
 * fails, then applies anchor, size and colour. The window size is read from Director at that
 * moment, so Director must know it before these run.
 */
#include "eng/Layer.h"

#include "eng/Director.h"
#include "eng/Scene.h"

namespace eng {

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    // The qualified name matters: a plain init() would dispatch back to LayerColor and recurse
    // forever. It sets the window size, which setContentSize below then replaces.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getColor4B() const {
    const Color3B& c = getColor();
    return {c.r, c.g, c.b, getOpacity()};
}

}  // namespace eng
