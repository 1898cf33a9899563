/*
 * Hands out shared textures by key, creating one on the first request and returning the same
 * pointer afterwards. File requests go through the resolved path, while images made in memory use
 * the caller's key directly. The map holds a counted reference and callers get a raw pointer, so
 * removing an entry gives up only the cache's own hold.
 */
#include "eng/TextureCache.h"

#include <utility>

#include "eng/FileUtils.h"

namespace eng {

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto s = standIns_.find(path); s != standIns_.end()) {
        auto cached = textures_.find(path);
        if (cached != textures_.end()) return cached->second.get();
        // The removal methods below leave this set alone, so a name can outlive its texture;
        // forgetting it sends the path through the full search again.
        standIns_.erase(s);
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // A stand-in picture is kept under the name it was asked for, since no folder holds it.
    auto it = textures_.find(full.empty() ? path : full);
    if (it != textures_.end()) return it->second.get();
    Texture2D* texture = full.empty() ? Texture2D::createStandIn(path) : nullptr;
    if (texture)
        standIns_.insert(path);
    else
        texture = Texture2D::createWithFile(path);
    if (!texture) return nullptr;
    textures_[texture->getFullPath()] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    Texture2D* texture = Texture2D::createWithImage(image, key);
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the map's own reference is the last.
        if (it->second->getReferenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    // The key is tried as given first, since keys passed with an image need not be file names.
    if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->fullPathForFilename(path));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() != texture) continue;
        textures_.erase(it);
        return;
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (textures_.erase(path)) return;
    textures_.erase(FileUtils::getInstance()->fullPathForFilename(path));
}

}  // namespace eng
