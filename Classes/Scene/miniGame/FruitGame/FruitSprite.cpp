/*
 * Cuts a picture by editing its pixels on the CPU. touchBegan claims a touch on the sprite,
 * touchEnded turns the swipe into a line y = k x + m, and createChip makes two copies of the
 * picture with opposite sides made transparent. picture_ holds the decoded bytes for this,
 * separately from the texture the sprite draws with.
 */
#include "Scene/miniGame/FruitGame/FruitSprite.h"

#include <cmath>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "Component/helper/BRHelper.h"
#include "Scene/miniGame/PhysicsGameSupport.h"
#include "eng/Event.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Texture2D.h"
#include "eng/Touch.h"

namespace {

constexpr size_t kBytesPerPixel = 4;
constexpr size_t kAlphaByte = 3;

// Null when the texture can't be made from the pixels; createChip then leaves that chip out.
eng::Sprite* chipOf(const std::vector<unsigned char>& pixels, int width, int height) {
    auto* texture = new eng::Texture2D();
    eng::Sprite* chip = nullptr;
    if (texture->initWithData(pixels.data(), pixels.size(), eng::PixelFormat::RGBA8888, width, height,
                              eng::Size(static_cast<float>(width), static_cast<float>(height))))
        chip = eng::Sprite::createWithTexture(texture);
    texture->release();  // the chip holds it
    return chip;
}

}  // namespace

FruitSprite* FruitSprite::create(const std::string& imagePath) {
    return eng::createWith<FruitSprite>([&](FruitSprite& sprite) { return sprite.init(imagePath); });
}

FruitSprite::~FruitSprite() = default;

bool FruitSprite::init(const std::string& imagePath) {
    if (!initWithFile(imagePath)) return false;
    picture_ = new eng::Image();
    picture_->release();  // the RefPtr holds the only reference
    // Not fatal: the sprite still shows, and createChip checks size and format before it cuts.
    if (!picture_->initWithImageFile(imagePath)) eng::log("FruitSprite: %s has no pixels to cut", imagePath.c_str());
    touchListener_ = physicsgame::listenForTouches(this);
    return true;
}

bool FruitSprite::touchBegan(eng::Touch* touch, eng::Event* event) {
    if (!BRHelper::getInstance()->isAncestorsVisible(this)) return false;
    eng::Rect box = getBoundingBox();
    if (getParent()) box.origin = getParent()->convertToWorldSpace(box.origin);
    if (!box.containsPoint(touch->getLocation())) return false;
    if (event) event->stopPropagation();
    // A touched sprite stops where it is; its actions are dropped, not paused, even if the swipe
    // turns out too short to cut.
    stopAllActions();
    return true;
}

void FruitSprite::touchMoved(eng::Touch*, eng::Event*) {}

void FruitSprite::touchEnded(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 start = convertToNodeSpace(touch->getStartLocation());
    const eng::Vec2 end = convertToNodeSpace(touch->getLocation());
    if (std::hypot(end.x - start.x, end.y - start.y) <= kShortestCut) return;
    // For a vertical swipe at x = 50 from y = 0 to 80, run is 0.1, so k = 800 and m = -40000. The
    // cut then moves only from column 50 at row 0 to 50.1 at row 80.
    const float run = end.x - start.x == 0 ? kVerticalRun : end.x - start.x;
    const float k = (end.y - start.y) / run;
    createChip(k, start.y - start.x * k);
}

// A cancelled touch cuts just as a finished one does.
void FruitSprite::touchcancel(eng::Touch* touch, eng::Event* event) { touchEnded(touch, event); }

bool FruitSprite::createChip(float k, float m) {
    const int width = picture_ ? picture_->getWidth() : 0;
    const int height = picture_ ? picture_->getHeight() : 0;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel;
    // The exact length matters because the loop indexes by width and height: 100 × 50 pixels need
    // 20000 bytes, and the last alpha byte is at 19999.
    if (width <= 0 || height <= 0 || picture_->getPixelFormat() != eng::PixelFormat::RGBA8888 ||
        picture_->getDataLen() != bytes) {
        eng::log("FruitSprite: the picture is not RGBA8888; nothing is cut");
        return false;
    }
    std::vector<unsigned char> first(picture_->getData(), picture_->getData() + bytes);
    std::vector<unsigned char> second = first;
    for (int row = 0; row < height; ++row) {
        // Floating-point rules: with k = 0 the cut runs along row m.
        const float edge = (static_cast<float>(row) - m) / k;
        for (int column = 0; column < width; ++column) {
            const size_t alpha = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) *
                                     kBytesPerPixel + kAlphaByte;
            // With k = 0.5 and m = 15, the edge in row 20 is column 10: the first copy keeps
            // columns 0 to 10 and the second the rest. Only alpha changes, so both chips keep the
            // full picture size.
            if (static_cast<float>(column) > edge) first[alpha] = 0;
            else second[alpha] = 0;
        }
    }
    // Removing the sprite from its parent may drop the last reference to it while this method and
    // touchEnded are still running.
    eng::RefPtr<FruitSprite> hold(this);
    eng::Node* parent = getParent();
    eng::Sprite* chips[2] = {chipOf(first, width, height), chipOf(second, width, height)};
    const float drift[2] = {-kChipDrift, kChipDrift};
    for (int i = 0; i < 2; ++i) {
        if (!chips[i] || !parent) continue;
        chips[i]->setPosition(getPosition() + eng::Vec2(0, drift[i]));
        parent->addChild(chips[i], PopupLayer::kTopZ);
        chips[i]->setFlippedY(true);
    }
    removeFromParent();
    return true;
}
