/*
 * Loads the images of a two-state box and flips its state when a tap completes. The background
 * alone is measured and drives the content size; the other images are kept as paths.
 */
#include "eng/ui/CheckBox.h"

namespace eng::ui {

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    return createWithInit<CheckBox>(background, cross, type);
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

bool CheckBox::init(const std::string& background, const std::string& cross, TextureResType type) {
    if (!init()) return false;
    loadTextureBackGround(background, type);
    loadTextureFrontCross(cross, type);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    // An empty background or cross keeps the current one, but the three paths assigned directly
    // are taken as given, so an empty string clears them.
    loadTextureBackGround(background, type);
    backgroundSelected_ = backgroundSelected;
    loadTextureFrontCross(cross, type);
    backgroundDisabled_ = backgroundDisabled;
    crossDisabled_ = crossDisabled;
}

void CheckBox::loadTextureBackGround(const std::string& path, TextureResType type) {
    if (path.empty()) return;
    background_ = path;
    hasBackgroundSize_ = imageSize(path, type, backgroundSize_);
    updateContentSizeFromRenderer();
}

void CheckBox::loadTextureFrontCross(const std::string& path, TextureResType type) {
    if (!path.empty()) cross_ = path;
}

Size CheckBox::getVirtualRendererSize() const { return hasBackgroundSize_ ? backgroundSize_ : customSize_; }

void CheckBox::releaseUpEvent() {
    // The listener may drop the last outside reference to the box, so this one holds it until the
    // method returns.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    selected_ = !selected_;
    // The callback is copied so that a listener may replace it while it runs. The flip comes
    // first, so isSelected agrees with the event.
    if (auto cb = callback_) cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace eng::ui
