#pragma once
// An image from a file or a sheet frame; the size follows the image until adaptation is off.
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create() { return createWithInit<ImageView>(); }
    static ImageView* create(const std::string& path, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& path, TextureResType type);

    void loadTexture(const std::string& path, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return file_; }
    TextureResType getTextureResType() const { return type_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }

    Size getVirtualRendererSize() const override { return hasImageSize_ ? imageSize_ : customSize_; }

private:
    std::string file_;
    TextureResType type_ = TextureResType::LOCAL;
    Size imageSize_;
    bool hasImageSize_ = false;
    bool scale9_ = false;
};

}  // namespace eng::ui
