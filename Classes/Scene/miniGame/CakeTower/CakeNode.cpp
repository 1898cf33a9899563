/*
 * Builds one cake layer as a node, either clipped to a rounded outline or, when narrow, as a bare
 * sprite. Both factories end in initWithTexture, which sets the content size first because the
 * outline, overlay and wings are all placed from it. CakeOutlines can be shared between layers to
 * spare the off-screen drawing while the size stays the same. A missing stencil, overlay or wing
 * layout costs only that decoration, but a missing cake texture makes creation fail.
 */
#include "Scene/miniGame/CakeTower/CakeNode.h"

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "eng/Scale9Sprite.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Timeline.h"

namespace {

// Both nine-slices are 476 x 209 with 15-pixel borders on every side.
const eng::Rect kSliceRect(0, 0, 476, 209);
// The stretchable centre: 476 - 2 x 15 = 446 wide and 209 - 2 x 15 = 179 high.
const eng::Rect kSliceInsets(15, 15, 446, 179);
// Where the outline's alpha is above this the cake shows.
constexpr float kStencilThreshold = 0.5f;

eng::Vec2 middleOf(const eng::Size& size) { return eng::Vec2(size.width / 2, size.height / 2); }

}  // namespace

eng::Sprite* CakeOutlines::spriteFor(const eng::Size& size) {
    if (!texture_ || size != size_) {
        eng::Sprite* drawn = CakeNode::generatedStencilSprite(size);
        // Size and texture are replaced only after a successful drawing, so a failed one is tried
        // again at the next call.
        if (!drawn) return nullptr;
        size_ = size;
        // The reference kept here lets the texture outlive the render target and the sprite it
        // came from.
        texture_ = drawn->getTexture();
        return drawn;
    }
    // The drawn sprite's twin: the same pixels, flipped as a render target's sprite is.
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture_.get());
    if (sprite) sprite->setFlippedY(true);
    return sprite;
}

CakeNode* CakeNode::create(const std::string& imagePath, bool flying, CakeOutlines* outlines) {
    return eng::createWith<CakeNode>([&](CakeNode& node) { return node.init(imagePath, flying, outlines); });
}

CakeNode* CakeNode::createWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool flying,
                                      CakeOutlines* outlines) {
    if (!texture) {
        eng::log("CakeNode: no texture");
        return nullptr;
    }
    eng::Rect whole = rect;
    // Only the size needs filling in, as the zero rectangle already starts at the origin.
    if (rect == eng::Rect::ZERO) whole.size = texture->getContentSize();
    return eng::createWith<CakeNode>(
        [&](CakeNode& node) { return node.initWithTexture(texture, whole, flying, outlines); });
}

bool CakeNode::init(const std::string& imagePath, bool flying, CakeOutlines* outlines) {
    if (!eng::Node::init()) return false;
    imagePath_ = imagePath;
    eng::Texture2D* texture = eng::Director::getInstance()->getTextureCache()->addImage(imagePath);
    if (!texture) {
        eng::log("CakeNode: %s could not be loaded", imagePath.c_str());
        return false;
    }
    const eng::Size size = texture->getContentSize();
    return initWithTexture(texture, eng::Rect(0, 0, size.width, size.height), flying, outlines);
}

bool CakeNode::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool flying, CakeOutlines* outlines) {
    if (!eng::Node::init()) return false;
    content_ = eng::Sprite::createWithTexture(texture, rect, false);
    if (!content_) return false;
    const eng::Size size = content_->getContentSize();
    setContentSize(size);
    // The width of the cut decides, not that of the texture: 30 gets a bare sprite, 31 is clipped.
    if (rect.size.width > kClipAbove) {
        clipping_ = eng::ClippingNode::create();
        clipping_->setAlphaThreshold(kStencilThreshold);
        clipping_->setContentSize(size);
        // Content and stencil get no position of their own here, so the clipping node's position
        // is what places them both.
        clipping_->setPosition(middleOf(size));
        clipping_->setStencil(outlines ? outlines->spriteFor(rect.size) : generatedStencilSprite(rect.size));
        clipping_->addChild(content_);
        addChild(clipping_);
        if (!flying) {
            if (eng::Scale9Sprite* overlay = eng::Scale9Sprite::create(kOverlayImage, kSliceRect, kSliceInsets)) {
                overlay->setPosition(middleOf(size));
                overlay->setContentSize(rect.size);
                // Added to the layer and not to the clipping node, so neither the stencil nor
                // hideCakeContent affects it.
                addChild(overlay);
                overlay_ = overlay;
            }
        }
    } else {
        content_->setPosition(middleOf(size));
        addChild(content_);
    }
    if (flying) initRootNode();
    return true;
}

eng::Sprite* CakeNode::generatedStencilSprite(const eng::Size& size) {
    eng::Scale9Sprite* slice = eng::Scale9Sprite::create(kStencilImage, kSliceRect, kSliceInsets);
    if (!slice) {
        eng::log("CakeNode: %s could not be loaded; the layer is not clipped", kStencilImage);
        return nullptr;
    }
    slice->setContentSize(size);
    slice->setPosition(middleOf(size));
    // The casts drop fractions: a size of 250.6 x 100 is drawn into a target of 250 x 100.
    eng::RenderTexture* target = eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                           eng::PixelFormat::RGBA8888,
                                                           eng::RenderTexture::DEPTH24_STENCIL8);
    if (!target) return nullptr;
    // Everything outside the outline stays at alpha 0, below kStencilThreshold, so the cake is
    // hidden there.
    target->beginWithClear(0, 0, 0, 0);
    // The slice belongs to no scene and would never be drawn by itself, hence the visit by hand.
    slice->visit();
    target->end();
    // The outline must be in the target before the clipping node reads it.
    eng::Director::getInstance()->getRenderer()->render();
    return target->getSprite();
}

void CakeNode::initRootNode() {
    eng::Node* wing = eng::ui::loadLayout(kWingLayout);
    if (!wing) {
        eng::log("CakeNode: %s could not be loaded; the cake flies without wings", kWingLayout);
        return;
    }
    eng::ui::doLayout(wing);
    wing_ = wing;
    wingTimeline_ = eng::ui::loadTimeline(kWingLayout);
    if (wingTimeline_) {
        // The timeline runs on the wing node, so stopping the layer's own actions ends the sliding
        // but leaves the wings beating.
        wing_->runAction(wingTimeline_.get());
        wingTimeline_->play("in", true);
    }
    const eng::Size size = getContentSize();
    // Middle of the top edge, so the content size must already be set when this runs.
    wing_->setPosition(eng::Vec2(size.width / 2, size.height));
    addChild(wing_);
}

void CakeNode::hideCakeContent() {
    // A clipped cake is hidden through its clipping node, a narrow one directly. content_ itself
    // is kept, so getTexture still works afterwards, which the falling copy of a missed cake
    // relies on.
    if (clipping_) {
        clipping_->setVisible(false);
    } else if (content_) {
        content_->setVisible(false);
    }
}

eng::Texture2D* CakeNode::getTexture() const { return content_ ? content_->getTexture() : nullptr; }

void CakeNode::pause() {
    eng::Node::pause();
    // Pausing this node does not stop an action that runs on its wing child, so the timeline is
    // paused separately.
    if (wingTimeline_) wingTimeline_->pause();
}

void CakeNode::resume() {
    eng::Node::resume();
    if (wingTimeline_) wingTimeline_->resume();
}
