#pragma once
// Digits (and the few signs an atlas holds, such as "/") drawn from a fixed-cell image.
// The size is the number of characters times the cell size.
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create() { return createWithInit<TextAtlas>(); }
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    bool init() override;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              const std::string& startCharMap);

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const { return text_.size(); }
    const std::string& getCharMapFile() const { return charMap_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }

    Size getVirtualRendererSize() const override;

private:
    std::string text_;
    std::string charMap_;
    int itemWidth_ = 0, itemHeight_ = 0;
    char startChar_ = '0';
};

}  // namespace eng::ui
