#pragma once
// A rectangle of a texture, and the cache of named frames that sprite sheets fill.
#include <map>
#include <string>

#include "eng/Ref.h"
#include "eng/Texture2D.h"
#include "eng/Types.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false,
                                          const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frames of a sprite-sheet property list; the texture is the one named in its metadata (beside the
    // list) unless one is given. False (and a log line) when the list or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    // Null (and logged) when no frame has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFrameAvailable(const std::string& name) const { return frames_.count(name) > 0; }
    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    void removeSpriteFrames() { frames_.clear(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace eng
