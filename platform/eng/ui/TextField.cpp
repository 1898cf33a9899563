/*
 * Holds an input field's text and placeholder and measures whichever one shows with Text's metric.
 * Unlike Text, it turns touches on in init.
 */
#include "eng/ui/TextField.h"

#include "eng/ui/Text.h"
#include "eng/ui/Utf8.h"

namespace eng::ui {

TextField* TextField::create(const std::string& placeholder, const std::string& font, float fontSize) {
    return createWithInit<TextField>(placeholder, font, fontSize);
}

bool TextField::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

bool TextField::init(const std::string& placeholder, const std::string& font, float fontSize) {
    if (!init()) return false;
    font_ = font;
    fontSize_ = fontSize;
    setPlaceHolder(placeholder);
    return true;
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    updateContentSizeFromRenderer();
}

void TextField::setString(const std::string& text) {
    // The cut happens only here, so changing the limit later leaves the stored text as it is. With
    // a limit of 3, "héllo" becomes "hél"; a negative limit means no limit.
    text_ = maxLengthEnabled_ && maxLength_ >= 0 ? utf8Prefix(text, static_cast<size_t>(maxLength_)) : text;
    updateContentSizeFromRenderer();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    updateContentSizeFromRenderer();
}

Size TextField::getVirtualRendererSize() const {
    // An empty field takes the size of its placeholder.
    return Text::measure(text_.empty() ? placeholder_ : text_, fontSize_);
}

}  // namespace eng::ui
