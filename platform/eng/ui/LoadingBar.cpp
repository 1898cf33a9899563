#include "eng/ui/LoadingBar.h"

#include <cmath>

namespace eng::ui {

LoadingBar* LoadingBar::create(const std::string& texture, float percentage) {
    return createWithInit<LoadingBar>(texture, percentage);
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

bool LoadingBar::init(const std::string& texture, float percentage) {
    if (!init()) return false;
    loadTexture(texture);
    setPercent(percentage);
    return true;
}

void LoadingBar::setPercent(float percent) {
    if (std::isnan(percent)) percent = 0;
    percent_ = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

void LoadingBar::loadTexture(const std::string& path, TextureResType type) {
    if (path.empty()) return;
    file_ = path;
    hasImageSize_ = imageSize(path, type, imageSize_);
    updateContentSizeFromRenderer();
}

}  // namespace eng::ui
