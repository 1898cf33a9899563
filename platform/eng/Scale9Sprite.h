#pragma once
// A nine-slice sprite: the corners keep their size and the middle stretches to the content size.
#include <string>

#include "eng/Sprite.h"

namespace eng {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // Null when the file cannot be found. Zero insets slice the image into equal thirds.
    static Scale9Sprite* create(const std::string& filename);
    static Scale9Sprite* create(const std::string& filename, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& filename);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    bool init() override;
    bool initWithFile(const std::string& filename, const Rect& rect, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return originalSize_; }
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getTextureRect() const { return rect_; }
    std::string getResourceName() const { return texture_ ? texture_->getPath() : std::string(); }
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // The nine target rectangles for the current size, bottom-left first, row by row.
    void getSlices(Rect out[9]) const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Rect capInsets_;
    Size originalSize_;
};

}  // namespace eng
