/*
 * Creates frames, which pair a texture with a rect and trimming data, and fills a process-wide
 * cache of them by name from sprite-sheet property lists. Loading a sheet finds the frames map,
 * works out the texture path, loads the texture and then turns each usable entry into a frame that
 * shares that texture. The cache holds a counted reference to each frame, and each frame holds one
 * to its texture, so both stay alive while the name is cached.
 */
#include "eng/SpriteFrame.h"

#include <cstdlib>
#include <vector>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: %s", "no texture");
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // A zero size means untrimmed, so the frame then reports the size of its rect.
    originalSize_ = originalSize == Size::ZERO ? rect.size : originalSize;
    return true;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Created on first use and not deleted, so cached frames are not released during static
    // destruction at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A name that is already cached gets the new frame, so a sheet loaded later wins over an
    // earlier one. Null is ignored.
    if (frame) frames_[name] = frame;
}

namespace {

// "{{x,y},{w,h}}" or "{x,y}": the numbers in order.
std::vector<float> numbersIn(const std::string& text) {
    // Digits, minus signs and dots collect into a number, and any other character ends it:
    // "{{2,4},{30,40}}" gives 2, 4, 30, 40.
    std::vector<float> out;
    std::string current;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            current += c;
        } else if (!current.empty()) {
            out.push_back(std::strtof(current.c_str(), nullptr));
            current.clear();
        }
    }
    // Text that ends in a digit has no closing character to flush its last number.
    if (!current.empty()) out.push_back(std::strtof(current.c_str(), nullptr));
    return out;
}

std::string textOf(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

}  // namespace

// True means that the list and its texture were read; entries skipped for a bad rect do not change
// the result.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    ValueMap root = FileUtils::getInstance()->getValueMapFromFile(plist);
    auto frames = root.find("frames");
    if (frames == root.end() || frames->second.getType() != Value::Type::MAP) {
        log("SpriteFrameCache: no frames in %s", plist.c_str());
        return false;
    }
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        auto meta = root.find("metadata");
        std::string name = meta == root.end() ? std::string() : textOf(meta->second.asValueMap(), "textureFileName");
        if (name.empty()) {
            // No name in the metadata: "ui/shop.plist" falls back to "ui/shop.png".
            size_t dot = plist.find_last_of('.');
            texturePath = plist.substr(0, dot) + ".png";
        } else {
            // Keeps the list's folder, slash included: "ui/shop.plist" with "a.png" gives
            // "ui/a.png". Without a slash, npos + 1 wraps to 0 and the name stands alone.
            texturePath = plist.substr(0, plist.find_last_of('/') + 1) + name;
        }
    }
    // Loaded before any frame is added, so a missing texture leaves the cache as it was.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: no texture %s for %s", texturePath.c_str(), plist.c_str());
        return false;
    }
    for (const auto& [name, value] : frames->second.asValueMap()) {
        const ValueMap& f = value.asValueMap();
        // Newer sheets name the keys textureRect, textureRotated, spriteOffset and spriteSourceSize.
        bool modern = f.count("textureRect") > 0;
        std::vector<float> rect = numbersIn(textOf(f, modern ? "textureRect" : "frame"));
        std::vector<float> offset = numbersIn(textOf(f, modern ? "spriteOffset" : "offset"));
        std::vector<float> source = numbersIn(textOf(f, modern ? "spriteSourceSize" : "sourceSize"));
        auto rotated = f.find(modern ? "textureRotated" : "rotated");
        // A rect needs x, y, width and height; an entry with fewer numbers is skipped and the rest
        // still load.
        if (rect.size() < 4) continue;
        Rect r(rect[0], rect[1], rect[2], rect[3]);
        Vec2 o = offset.size() >= 2 ? Vec2(offset[0], offset[1]) : Vec2::ZERO;
        Size original = source.size() >= 2 ? Size(source[0], source[1]) : r.size;
        addSpriteFrame(SpriteFrame::createWithTexture(texture, r, rotated != f.end() && rotated->second.asBool(), o,
                                                      original),
                       name);
    }
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    log("SpriteFrameCache: no frame named %s", name.c_str());
    return nullptr;
}

}  // namespace eng
