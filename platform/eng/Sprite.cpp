/*
 * Builds sprites and batch containers around shared textures and keeps a sprite's texture, rect,
 * rotation and content size in step. The sprite factories each run one init method inside
 * makeSprite, and the init methods that take an image funnel down to initWithTexture with a rect,
 * which runs init, stores the texture and calls setTextureRect. Setting a rect also sets the
 * content size, so code that wants another size has to set it afterwards. Files are loaded through
 * the Director's texture cache, and frame names are looked up in SpriteFrameCache.
 */
#include "eng/Sprite.h"

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

namespace eng {

namespace {
// Runs init on a fresh sprite and gives null when it fails. The lambdas may capture the factory's
// arguments by reference because init finishes before the factory returns.
template <class F>
Sprite* makeSprite(F init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        // autorelease has not been called yet, so the failed sprite is deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

TextureCache* textures() { return Director::getInstance()->getTextureCache(); }
}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename); });
}
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = textures()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = textures()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: %s", "no texture");
        return false;
    }
    // The content size can be smaller than the pixel size: 100x60 of content in a 128x64 texture
    // gives a 100x60 rect.
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("Sprite: %s", "no texture");
        return false;
    }
    if (!init()) return false;
    texture_ = texture;
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: %s", "no sprite frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // Has to follow initWithTexture, which sets the content size from the rect. A frame with a
    // 40x30 rect and a 64x64 original size ends up 64x64.
    setContentSize(frame->getOriginalSize());
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again keeps the current rect, so a sprite showing part of a sheet
    // does not jump to the whole sheet.
    if (texture == texture_.get()) return;
    texture_ = texture;
    // With null the texture is dropped while the last rect and content size stay.
    if (texture) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = textures()->addImage(filename);
    // When the image cannot be loaded, the sprite goes on showing what it had.
    if (texture) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: %s", "no sprite frame");
        return;
    }
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated());
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    // The sprite does not store a frame's offset, so the new frame gets a zero one. The current
    // content size becomes the original size, or the rect's size when it is zero.
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rotated_, Vec2::ZERO, getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Texture identity and rect decide; frames that differ just in rotation, offset or original
    // size count as the same.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, size_t capacity) {
    Texture2D* texture = textures()->addImage(filename);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* node = new SpriteBatchNode();
    if (!node->initWithTexture(texture)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    texture_ = texture;
    return true;
}

}  // namespace eng
