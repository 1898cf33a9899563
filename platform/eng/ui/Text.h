#pragma once
// A text label. No font is rasterised: the natural size uses a stand-in metric of 0.6 x the font
// size per code point of the longest line, and one font size per line.
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class Text : public Widget {
public:
    static constexpr float kAdvancePerFontSize = 0.6f;

    static Text* create() { return createWithInit<Text>(); }
    static Text* create(const std::string& text, const std::string& font, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& font, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Code points, not bytes.
    size_t getStringLength() const;
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // A fixed text area; the label stops following its text.
    void setTextAreaSize(const Size& size);

    Size getVirtualRendererSize() const override;
    // The stand-in metric for any text.
    static Size measure(const std::string& text, float fontSize);

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 20;
    Color4B textColor_{255, 255, 255, 255};
};

}  // namespace eng::ui
