#pragma once
// Textures by resolved path, kept until removed.
#include <map>
#include <set>
#include <string>

#include "eng/Ref.h"
#include "eng/Texture2D.h"

namespace eng {

class TextureCache : public Ref {
public:
    // Null (and logged) when the image cannot be found.
    Texture2D* addImage(const std::string& path);
    // Caches a texture of the image under the key, or returns the one already there.
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& path) const;
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures() {
        textures_.clear();
        standIns_.clear();
    }
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
    // Names that got a stand-in picture: asked again, they are found without searching every folder.
    std::set<std::string> standIns_;
};

}  // namespace eng
