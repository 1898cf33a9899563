#pragma once
// Textures by resolved path, kept until removed.
#include <map>
#include <string>

#include "eng/Ref.h"
#include "eng/Texture2D.h"

namespace eng {

class TextureCache : public Ref {
public:
    // Null (and logged) when the image cannot be found.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures() { textures_.clear(); }
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace eng
