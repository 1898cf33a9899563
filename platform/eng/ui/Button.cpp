/*
 * Records the image paths of a button and picks the one that fits its current state. The init that
 * takes paths runs the plain init first, so touch and size adaptation are already on when the
 * images load. Only the normal image is measured and can change the content size.
 */
#include "eng/ui/Button.h"

namespace eng::ui {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return createWithInit<Button>(normal, pressed, disabled, type);
}

bool Button::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& path, TextureResType type) {
    // An empty path keeps the current image and its measured size.
    if (path.empty()) return;
    normal_ = path;
    // Measured before the size update, so getVirtualRendererSize already answers for the new
    // image; if measuring fails it answers customSize_.
    hasNormalSize_ = imageSize(path, type, normalSize_);
    updateContentSizeFromRenderer();
}

void Button::loadTexturePressed(const std::string& path, TextureResType type) {
    if (!path.empty()) pressed_ = path;
}

void Button::loadTextureDisabled(const std::string& path, TextureResType type) {
    if (!path.empty()) disabled_ = path;
}

const std::string& Button::getDisplayedFile() const {
    // A state without an image falls through: a disabled, highlighted button that has only normal
    // and pressed images shows the pressed one.
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // A nine-slice button keeps the size it is given.
    if (enabled) ignoreContentAdaptWithSize(false);
}

Size Button::getVirtualRendererSize() const { return hasNormalSize_ ? normalSize_ : customSize_; }

}  // namespace eng::ui
