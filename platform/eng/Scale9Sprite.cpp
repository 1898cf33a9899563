/*
 * Builds nine-slice sprites and computes where their slices land. The factories all pass through
 * make(), and those given an image end in setSpriteFrame(), which stores the texture, its
 * rectangle, the original size and the cap insets. getSlices() then combines those insets and that
 * original size with the current content size, so resizing the node needs no other update.
 */
#include "eng/Scale9Sprite.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

namespace eng {
namespace {
// Gives the caller an autoreleased sprite, or null after deleting one whose init failed.
template <class F>
Scale9Sprite* make(F init) {
    auto* sprite = new Scale9Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return make([](Scale9Sprite* s) { return s->init(); });
}
Scale9Sprite* Scale9Sprite::create(const std::string& filename) { return create(filename, Rect::ZERO, Rect::ZERO); }
Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& rect, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithFile(filename, rect, capInsets); });
}
Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& filename) {
    return create(filename, Rect::ZERO, capInsets);
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    // A null frame from the lookup ends as a null sprite, with a log line from
    // initWithSpriteFrame.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& filename, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) return false;
    // A zero size selects the whole texture, whatever the rect's origin.
    Rect r = rect.size == Size::ZERO ? Rect(Vec2::ZERO, texture->getContentSize()) : rect;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, r);
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        log("Scale9Sprite: %s", "no sprite frame");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame, capInsets);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    originalSize_ = frame->getOriginalSize();
    // Needs originalSize_ already set, since zero insets are worked out from it.
    setCapInsets(capInsets);
    // Replaces any size set earlier, so a preferred size has to be set after the frame.
    setContentSize(originalSize_);
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    // Zero insets: the middle third of each side stretches.
    if (insets.size == Size::ZERO && insets.origin == Vec2::ZERO) {
        // An original size of 90 x 60 gives the insets (30, 20, 30, 20).
        const float w = originalSize_.width / 3, h = originalSize_.height / 3;
        capInsets_ = Rect(w, h, w, h);
        return;
    }
    capInsets_ = insets;
}

void Scale9Sprite::getSlices(Rect out[9]) const {
    const Size& size = getContentSize();
    const float left = capInsets_.getMinX();
    const float bottom = capInsets_.getMinY();
    // Insets reaching past the original edge give a cap of zero, not a negative one.
    const float right = std::max(0.0f, originalSize_.width - capInsets_.getMaxX());
    const float top = std::max(0.0f, originalSize_.height - capInsets_.getMaxY());
    // Corners shrink together when the size is below the sum of the caps.
    const float sx = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    const float sy = bottom + top > size.height && bottom + top > 0 ? size.height / (bottom + top) : 1.0f;
    // With left and right caps of 10 and a width of 15, sx is 0.75 and the edges are 0, 7.5, 7.5
    // and 15: the middle column has no width. At width 50 they are 0, 10, 40 and 50.
    const float xs[4] = {0, left * sx, size.width - right * sx, size.width};
    const float ys[4] = {0, bottom * sy, size.height - top * sy, size.height};
    // Index 0 is the bottom-left corner, 4 the stretched centre and 8 the top-right corner.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out[row * 3 + col] = Rect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
}

}  // namespace eng
