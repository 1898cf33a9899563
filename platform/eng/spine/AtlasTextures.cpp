#include "eng/spine/Atlas.h"

namespace eng::spine {

// Page images come through the texture cache once textures exist in the engine.
RefPtr<Ref> loadAtlasPageTexture(const std::string& imagePath, AtlasPage& page) { return {}; }

}  // namespace eng::spine
