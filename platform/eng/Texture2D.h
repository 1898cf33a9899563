#pragma once
// A texture stands for an image: its name, resolved path and pixel size, and a CPU copy of its pixels when
// the image could be decoded (premultiplied RGBA rows, top first), which render textures composite from.
#include <cstdint>
#include <string>
#include <vector>

#include "eng/Canvas.h"
#include "eng/Image.h"
#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;
    // Reads the size from the PNG header; null when the file cannot be found.
    static Texture2D* createWithFile(const std::string& path);
    static Texture2D* createWithSize(const std::string& name, int pixelsWide, int pixelsHigh);
    bool initWithFile(const std::string& path);
    bool initWithSize(const std::string& name, int pixelsWide, int pixelsHigh);
    // Copies the image's pixels; the name is what getPath reports.
    static Texture2D* createWithImage(Image* image, const std::string& name = "");
    // Takes the image's pixels instead of copying them; the image is left empty.
    static Texture2D* createWithImage(Image&& image, const std::string& name);
    bool initWithImage(Image* image, const std::string& name = "");
    // Raw RGBA8888 (or RGB888) rows, top first, not premultiplied; the content size may be smaller than the
    // pixel size. False when the data is too short or a side is not positive.
    bool initWithData(const void* data, size_t length, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);

    // The name it was asked for, and the path it resolved to.
    const std::string& getPath() const { return path_; }
    const std::string& getFullPath() const { return fullPath_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return hasContentSize_ ? contentSize_ : Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    Size getContentSizeInPixels() const { return getContentSize(); }
    PixelFormat getPixelFormat() const { return PixelFormat::RGBA8888; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    // Linear (anti-aliased) or nearest (aliased) filtering; new textures filter linearly.
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    void setAliasTexParameters() { antiAlias_ = false; }
    bool isAntiAlias() const { return antiAlias_; }

    bool hasPixels() const { return unpainted_ != Unpainted::None || !pixels_.empty(); }
    const std::vector<uint8_t>& getPixels() const {
        paint();
        return pixels_;
    }
    PixelSource pixelSource() const {
        paint();
        return {pixels_.empty() ? nullptr : pixels_.data(), width_, height_};
    }
    // Transparent pixels of that size, allocated only once something reads them (a new render texture).
    void setBlankPixels(int pixelsWide, int pixelsHigh);
    // The runner's stand-in for a picture no folder holds, painted only once something reads its pixels:
    // a screen opening shows dozens that nothing ever samples. False when stand-ins are off.
    bool initWithStandIn(const std::string& path);
    static Texture2D* createStandIn(const std::string& path);
    // Replaces size and pixels (premultiplied rows, top first): render textures publish their canvas here.
    void setPixels(const std::vector<uint8_t>& rgba, int pixelsWide, int pixelsHigh);
    void setPixels(std::vector<uint8_t>&& rgba, int pixelsWide, int pixelsHigh);
    // Copies only rows firstRow..lastRow (top first) of a picture of the same size; another size replaces all.
    void setPixelRows(const std::vector<uint8_t>& rgba, int pixelsWide, int pixelsHigh, int firstRow, int lastRow);

private:
    bool initWithImage(Image& image, const std::string& name, bool take);
    void adoptImage(const Image& image);
    void adoptImage(Image&& image);
    void premultiply(bool alreadyPremultiplied);
    // Pixels a texture has but has not yet written.
    enum class Unpainted : uint8_t { None, Blank, StandIn };
    void paint() const;

    std::string path_;
    std::string fullPath_;
    int width_ = 0;
    int height_ = 0;
    Size contentSize_;
    bool hasContentSize_ = false;
    bool premultiplied_ = true;
    bool antiAlias_ = true;
    mutable std::vector<uint8_t> pixels_;
    mutable Unpainted unpainted_ = Unpainted::None;
};

// The PNG size from encoded bytes; false when they are no PNG.
bool readPngSize(const std::string& bytes, int& width, int& height);

}  // namespace eng
