/*
 * Stores the text and cell layout of an image-based label and sizes it as one row of equal cells.
 * Both the full init and later changes go through setProperty, which ends in setString so that the
 * size is computed from the new cell values.
 */
#include "eng/ui/TextAtlas.h"

namespace eng::ui {

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    return createWithInit<TextAtlas>(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

bool TextAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap) {
    if (!init()) return false;
    setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    charMap_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    // Only the first byte of the map is used; an empty map falls back to '0'.
    startChar_ = startCharMap.empty() ? '0' : startCharMap[0];
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    updateContentSizeFromRenderer();
}

Size TextAtlas::getVirtualRendererSize() const {
    // Counts bytes: "12/30" with 20 x 30 cells is 100 x 30. Empty text has no height either.
    return Size(static_cast<float>(itemWidth_) * static_cast<float>(text_.size()), text_.empty() ? 0.0f : static_cast<float>(itemHeight_));
}

}  // namespace eng::ui
