#pragma once
// A progress bar; the percent is a float clamped to 0..100.
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create() { return createWithInit<LoadingBar>(); }
    static LoadingBar* create(const std::string& texture, float percentage = 0);
    bool init() override;
    bool init(const std::string& texture, float percentage);

    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void loadTexture(const std::string& path, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return file_; }

    Size getVirtualRendererSize() const override { return hasImageSize_ ? imageSize_ : customSize_; }

private:
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
    std::string file_;
    Size imageSize_;
    bool hasImageSize_ = false;
};

}  // namespace eng::ui
