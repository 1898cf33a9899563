/*
 * Shows a sprite as a progress gauge: the node takes the sprite's size, and the visible bar is
 * worked out on request from that size, the percentage, the midpoint and the change rate.
 */
#include "eng/ProgressTimer.h"

#include <algorithm>

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer& timer) { return timer.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is taken once, so a sprite resized later must be set again.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

Rect ProgressTimer::getBarRect() const {
    const Size& size = getContentSize();
    float p = percent_ / 100.0f;
    // Along an axis with rate 1 the bar grows out of the midpoint; with rate 0 it stays whole.
    auto span = [p](float extent, float mid, float rate) {
        // Width 200 at 25 percent with rate 1 and midpoint 0.5 shows 50, starting at 75.
        float shown = extent * (1 - rate * (1 - p));
        float start = (extent - shown) * mid;
        return std::pair<float, float>(start, shown);
    };
    auto [x, w] = span(size.width, midpoint_.x, rate_.x);
    auto [y, h] = span(size.height, midpoint_.y, rate_.y);
    return {x, y, w, h};
}

}  // namespace eng
