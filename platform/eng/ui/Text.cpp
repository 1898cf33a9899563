/*
 * Keeps a label's string and font size and derives its natural size from them by arithmetic. Each
 * setter that changes the measure asks Widget to refresh the content size, which has an effect
 * only while the label follows its text.
 */
#include "eng/ui/Text.h"

#include <algorithm>

#include "eng/ui/Utf8.h"

namespace eng::ui {

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
    return createWithInit<Text>(text, font, fontSize);
}

bool Text::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

bool Text::init(const std::string& text, const std::string& font, float fontSize) {
    if (!init()) return false;
    font_ = font;
    fontSize_ = fontSize;
    setString(text);
    return true;
}

void Text::setString(const std::string& text) {
    text_ = text;
    updateContentSizeFromRenderer();
}

size_t Text::getStringLength() const { return utf8Length(text_); }

void Text::setFontSize(float size) {
    fontSize_ = size;
    updateContentSizeFromRenderer();
}

void Text::setTextAreaSize(const Size& size) {
    // Must come first: while the size is ignored, setContentSize would apply the measured size
    // instead of this one.
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
}

Size Text::measure(const std::string& text, float fontSize) {
    if (text.empty()) return Size::ZERO;
    size_t lines = 0, longest = 0, start = 0;
    // The <= lets a trailing newline count as one more, empty line: "ab\n" is two lines. At font
    // size 20, "ab\nabcd" measures 0.6 x 20 x 4 = 48 wide and 2 x 20 = 40 high.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, utf8Length(text.substr(start, end - start)));
        ++lines;
        start = end + 1;
    }
    return Size(kAdvancePerFontSize * fontSize * static_cast<float>(longest), fontSize * static_cast<float>(lines));
}

Size Text::getVirtualRendererSize() const { return measure(text_, fontSize_); }

}  // namespace eng::ui
