/*
 * Holds a push button's image paths, the measured size of one of them and its title as plain state
 * on top of Widget. The loaders write that state, while getDisplayedFile and
 * getVirtualRendererSize work out their answer from it at each call. A change of the enabled or
 * highlighted state therefore needs no refresh step here.
 */
#pragma once
// A push button with normal, pressed and disabled images. Its size follows the normal image
// until content adaptation is switched off (then the set size holds).
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    static Button* create() { return createWithInit<Button>(); }
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& path, TextureResType type = TextureResType::LOCAL);
    // Stores the path without measuring it, so a pressed image of another size does not resize the
    // button; the disabled loader works the same way.
    void loadTexturePressed(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& path, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return normal_; }
    const std::string& getPressedFile() const { return pressed_; }
    const std::string& getDisabledFile() const { return disabled_; }
    // The image a drawing would show now.
    const std::string& getDisplayedFile() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }

    void setTitleText(const std::string& text) { title_ = text; }
    const std::string& getTitleText() const { return title_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }

    // The size of the normal image once it has been measured, otherwise customSize_.
    Size getVirtualRendererSize() const override;

private:
    // An empty string means the state has no image.
    std::string normal_, pressed_, disabled_;
    Size normalSize_;
    // normalSize_ counts only while this is true.
    bool hasNormalSize_ = false;
    bool scale9_ = false;
    std::string title_;
    float titleFontSize_ = 14;
    std::string titleFont_;
};

}  // namespace eng::ui
