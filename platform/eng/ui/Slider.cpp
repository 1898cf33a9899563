#include "eng/ui/Slider.h"

#include <cmath>

namespace eng::ui {

bool Slider::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& path, TextureResType type) {
    if (path.empty()) return;
    bar_ = path;
    hasBarSize_ = imageSize(path, type, barSize_);
    updateContentSizeFromRenderer();
}

void Slider::loadProgressBarTexture(const std::string& path, TextureResType type) {
    if (!path.empty()) progressBar_ = path;
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    if (!normal.empty()) ball_ = normal;
}

void Slider::setPercent(int percent) { percent_ = percent < 0 ? 0 : (percent > max_ ? max_ : percent); }

void Slider::setMaxPercent(int max) {
    max_ = max < 1 ? 1 : max;
    setPercent(percent_);
}

int Slider::percentAt(const Vec2& point) const {
    const float width = getContentSize().width;
    if (width <= 0) return percent_;
    const float x = convertToNodeSpace(point).x;
    return static_cast<int>(std::lround(x / width * static_cast<float>(max_)));
}

void Slider::report(EventType type) {
    if (auto cb = callback_) cb(this, type);
}

void Slider::dragTo(const Vec2& point) {
    const int before = percent_;
    setPercent(percentAt(point));
    if (percent_ != before) report(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    RefPtr<Slider> keep(this);
    dragTo(getTouchBeganPosition());
    report(EventType::ON_SLIDEBALL_DOWN);
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    Widget::onTouchMoved(touch, event);
    dragTo(getTouchMovePosition());
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    Widget::onTouchEnded(touch, event);
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    Widget::onTouchCancelled(touch, event);
    report(EventType::ON_SLIDEBALL_CANCEL);
}

}  // namespace eng::ui
