#include "eng/Director.h"
#include "eng/TextureCache.h"
#include "eng/spine/Atlas.h"

namespace eng::spine {

// Pages share the texture cache's textures, so every atlas of the same image loads its pixels once.
RefPtr<Ref> loadAtlasPageTexture(const std::string& imagePath, AtlasPage& page) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(imagePath);
    if (!texture) return {};
    if (page.width <= 0) page.width = texture->getPixelsWide();
    if (page.height <= 0) page.height = texture->getPixelsHigh();
    return RefPtr<Ref>(texture);
}

}  // namespace eng::spine
