/*
 * Loads an image into the view and lets its measured size drive the content size until nine-slice
 * mode turns adaptation off.
 */
#include "eng/ui/ImageView.h"

namespace eng::ui {

ImageView* ImageView::create(const std::string& path, TextureResType type) {
    return createWithInit<ImageView>(path, type);
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

bool ImageView::init(const std::string& path, TextureResType type) {
    if (!init()) return false;
    loadTexture(path, type);
    return true;
}

void ImageView::loadTexture(const std::string& path, TextureResType type) {
    // An empty path keeps the current image, type and size.
    if (path.empty()) return;
    file_ = path;
    type_ = type;
    // The result is stored because getVirtualRendererSize falls back to customSize_ when measuring
    // fails.
    hasImageSize_ = imageSize(path, type, imageSize_);
    updateContentSizeFromRenderer();
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    if (enabled) ignoreContentAdaptWithSize(false);
}

}  // namespace eng::ui
