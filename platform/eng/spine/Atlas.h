#pragma once
// Texture atlases in the common text form: pages (image, size, format, filters, wraps) and the regions on them.
#include <memory>
#include <string>
#include <vector>

#include "eng/Ref.h"

namespace eng::spine {

enum class AtlasFormat { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
enum class AtlasFilter { Nearest, Linear, MipMap, MipMapNearestNearest, MipMapLinearNearest,
                         MipMapNearestLinear, MipMapLinearLinear };
enum class AtlasWrap { ClampToEdge, Repeat, MirroredRepeat };

class Atlas;

struct AtlasPage {
    const Atlas* atlas = nullptr;
    std::string name;
    AtlasFormat format = AtlasFormat::RGBA8888;
    AtlasFilter minFilter = AtlasFilter::Nearest;
    AtlasFilter magFilter = AtlasFilter::Nearest;
    AtlasWrap uWrap = AtlasWrap::ClampToEdge;
    AtlasWrap vWrap = AtlasWrap::ClampToEdge;
    // The page's texture (null when its image is missing); retained by the page.
    RefPtr<Ref> rendererObject;
    int width = 0;
    int height = 0;
};

struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
    bool rotate = false;
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

// Reference counted so the skeleton data read through it can keep it alive as long as the data lives.
class Atlas : public Ref {
public:
    // Loads the atlas text and each page's image (beside the atlas file) through the texture cache.
    // Returns an atlas owned by the caller (count 1, not autoreleased); null and a log line on failure.
    static Atlas* createFromFile(const std::string& path);
    // Pages keep a null texture: used for text fixtures.
    static Atlas* createFromText(const std::string& text, const std::string& imageDir);

    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return pages_; }
    AtlasPage* firstPage() const { return pages_.empty() ? nullptr : pages_.front().get(); }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return regions_; }
    AtlasRegion* findRegion(const std::string& name) const;
    // A page made for this atlas but not linked into its page list; the caller owns it.
    std::unique_ptr<AtlasPage> createPage(const std::string& name) const;
    const std::string& getPath() const { return path_; }

private:
    bool parse(const std::string& text, const std::string& imageDir, bool loadTextures);

    std::string path_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<std::unique_ptr<AtlasRegion>> regions_;
};

}  // namespace eng::spine
