// Captures of the utility object: nodes drawn into off-screen render textures.
#include <algorithm>
#include <cmath>

#include "Component/helper/BRHelper.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Sprite.h"

using namespace eng;

namespace {
// What the set-up steps may change on a node. The reference keeps the node alive until its state
// has been put back.
struct SavedState {
    RefPtr<Node> node;
    float scaleX, scaleY;
    bool ignoreAnchor;
    Vec2 position, anchor;
};

// Saves every node, sets it up, draws them all into a texture of the size, and restores them.
RenderTexture* capture(const std::vector<Node*>& nodes, const Size& textureSize,
                       const std::function<void(Node*)>& setUp) {
    // The casts cut fractions off, so a width of 333.7 makes a texture 333 wide.
    RenderTexture* texture = RenderTexture::create(static_cast<int>(textureSize.width),
                                                   static_cast<int>(textureSize.height), PixelFormat::RGBA8888,
                                                   RenderTexture::DEPTH24_STENCIL8);
    if (!texture) return nullptr;
    std::vector<SavedState> saved;
    for (Node* node : nodes) {
        if (!node) continue;
        saved.push_back({node, node->getScaleX(), node->getScaleY(), node->isIgnoreAnchorPointForPosition(),
                         node->getPosition(), node->getAnchorPoint()});
        // Comes before setUp, whose positions are meant for the anchor point; with the flag on,
        // the anchor would not count.
        node->setIgnoreAnchorPointForPosition(false);
        setUp(node);
    }
    texture->beginWithClear(0, 0, 0, 0);
    for (const SavedState& s : saved) s.node->visit();
    texture->end();
    // Runs the renderer now instead of with the next frame, so the texture is filled when it is
    // returned and the drawing is done before the nodes get their old state back.
    Director::getInstance()->getRenderer()->render();
    for (const SavedState& s : saved) {
        // The axes are restored one by one, because setUp may have given both the same scale.
        s.node->setScaleX(s.scaleX);
        s.node->setScaleY(s.scaleY);
        s.node->setIgnoreAnchorPointForPosition(s.ignoreAnchor);
        s.node->setPosition(s.position);
        s.node->setAnchorPoint(s.anchor);
    }
    texture->getSprite()->getTexture()->setAntiAliasTexParameters();
    return texture;
}

float coverScale(const Size& size) {
    const Size v = Director::getInstance()->getVisibleSize();
    return std::max(size.width / v.width, size.height / v.height);
}
}  // namespace

RenderTexture* BRHelper::captureScreen(std::vector<Node*> nodes, const Size& size, bool keepScale) {
    // keepScale means a scale of exactly 1, not the scale the node has at the moment.
    const float s = keepScale ? 1.0f : coverScale(size);
    return capture(nodes, size, [&](Node* node) {
        node->setScale(s);
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node->setPosition(size.width / 2, size.height / 2);
    });
}

// Cuts the same middle part as captureScreen without keepScale, but leaves it at screen
// resolution. For a 960x640 screen and a size of 480x480, s is 0.75, the texture 640x640 and the
// origin (-160, 0), so 160 units drop off at the left and at the right.
RenderTexture* BRHelper::captureScreenWithSize(std::vector<Node*> nodes, const Size& size) {
    const float s = coverScale(size);
    const Size v = Director::getInstance()->getVisibleSize();
    // Rounded, since size / s lands a hair below the screen's side (959.9999 for 960) for most sizes.
    const Size exact = size / s;
    const Size t(std::round(exact.width), std::round(exact.height));
    const Vec2 origin((t.width - v.width) / 2, (t.height - v.height) / 2);
    return capture(nodes, t, [&](Node* node) {
        node->setScale(1.0f);
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(origin);
    });
}

// Only anchor and position change, so each node is drawn at its own scale with its lower left
// corner in the texture's corner.
RenderTexture* BRHelper::captureScreenWithSizeChange(std::vector<Node*> nodes, const Size& size) {
    return capture(nodes, size, [](Node* node) {
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(Vec2::ZERO);
    });
}

Sprite* BRHelper::getScaleSprite(Sprite* sprite, float scale) {
    ENG_ASSERT(sprite, "");
    if (!sprite) return nullptr;
    const int w = static_cast<int>(sprite->getContentSize().width * scale);
    const int h = static_cast<int>(sprite->getContentSize().height * scale);
    // Fractions were cut off above, so a side of 1 at scale 0.5 becomes 0 and is refused, as is a
    // zero or negative scale.
    if (w <= 0 || h <= 0) {
        log("getScaleSprite: %dx%d is no image", w, h);
        return nullptr;
    }
    const Vec2 anchor = sprite->getAnchorPoint();
    const Vec2 position = sprite->getPosition();
    // Puts the sprite's lower left corner at the texture's origin, so that the w by h area holds
    // the scaled image.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(Vec2::ZERO);
    sprite->setScale(scale);
    RenderTexture* texture = RenderTexture::create(w, h);
    if (!texture) return nullptr;
    texture->begin();
    sprite->visit();
    texture->end();
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    texture->getSprite()->getTexture()->setAntiAliasTexParameters();
    texture->getSprite()->setFlippedY(true);
    return Sprite::createWithSpriteFrame(texture->getSprite()->getSpriteFrame());
}
