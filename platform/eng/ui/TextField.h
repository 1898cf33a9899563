#pragma once
// A text input field of a layout document. Screens mostly use it as a placeholder: they read its
// size, position and parent, hide it and put an edit box in its place.
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class TextField : public Widget {
public:
    static TextField* create() { return createWithInit<TextField>(); }
    static TextField* create(const std::string& placeholder, const std::string& font, float fontSize);
    bool init() override;
    bool init(const std::string& placeholder, const std::string& font, float fontSize);

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // Code points; applied to setString while enabled.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }

    Size getVirtualRendererSize() const override;

private:
    std::string placeholder_;
    std::string text_;
    std::string font_;
    float fontSize_ = 20;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 10;
};

}  // namespace eng::ui
