#pragma once
// Decoded pictures: PNG through libpng, JPEG through libjpeg, or raw pixels; always held as RGBA8888 rows,
// top row first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

enum class PixelFormat { NONE, RGBA8888, RGB888, A8, AUTO };

class Image : public Ref {
public:
    enum class Format { JPG, PNG, RAW_DATA, UNKNOWN };

    Image() = default;

    // The largest texture side the engine takes; a decode never allocates for a larger picture.
    static constexpr int kMaxSide = 8192;

    // Any file that FileUtils resolves; false (and one log line) when missing or undecodable.
    bool initWithImageFile(const std::string& path);
    // Encoded PNG or JPEG bytes.
    bool initWithImageData(const unsigned char* data, size_t length);
    // RGBA8888 (4 bytes a pixel) or RGB888 (3 bytes a pixel) rows, top first.
    bool initWithRawData(const unsigned char* data, size_t length, int width, int height, int bitsPerComponent = 8,
                         bool premultipliedAlpha = false);

    const unsigned char* getData() const { return pixels_.data(); }
    unsigned char* getData() { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Format getFileType() const { return fileType_; }
    PixelFormat getPixelFormat() const { return PixelFormat::RGBA8888; }
    bool hasAlpha() const { return hasAlpha_; }
    bool isPremultipliedAlpha() const { return premultiplied_; }
    int getBitPerPixel() const { return 32; }
    const std::string& getFilePath() const { return filePath_; }
    // Hands the pixels over without a copy, leaving the picture empty.
    std::vector<unsigned char> takeData() {
        width_ = height_ = 0;
        return std::move(pixels_);
    }

    // (0, 0) is the top-left pixel; outside the picture gives transparent black.
    Color4B pixelAt(int column, int rowFromTop) const;

    // ".png" writes a real PNG (RGBA, or RGB when toRGB), ".jpg"/".jpeg" a JPEG; replaced atomically, so a
    // failed save never leaves half a file under the name.
    bool saveToFile(const std::string& path, bool toRGB = false) const;

    // Stand-in pictures for a runner without art: when on, a file that no folder holds loads as an opaque
    // 64 x 64 picture of its own colour, outlined (logged once per path). Off by default, so a missing file
    // stays a failure.
    static constexpr int kStandInSide = 64;
    static constexpr int kStandInOutline = 2;
    // The fill of a path's stand-in, from its name, so a picture of the screen tells stand-ins apart; the
    // outline is the same hue, darker.
    static Color4B standInColour(const std::string& path);
    static Color4B standInOutlineColour(const std::string& path);
    static void setStandInForMissing(bool on);
    static bool isStandInForMissing();
    // The stand-in for a path no folder holds; false when the hook is off.
    bool initWithStandIn(const std::string& path);
    // Whether a path no folder holds stands in (logging it once); the pixels are painted separately, so
    // a texture can leave them unpainted until something reads them.
    static bool standsIn(const std::string& path);
    static void paintStandIn(const std::string& path, std::vector<unsigned char>& rgba);

    // Encoders for callers that keep the bytes themselves.
    // fast trades size for time (pictures for a person, not for the store).
    static bool encodePng(const unsigned char* rgba, int width, int height, bool toRGB, std::string& out,
                          bool fast = false);
    static Format detectFormat(const unsigned char* data, size_t length);

private:
    bool decodePng(const unsigned char* data, size_t length);
    bool decodeJpeg(const unsigned char* data, size_t length);

    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    Format fileType_ = Format::UNKNOWN;
    bool hasAlpha_ = false;
    bool premultiplied_ = false;
    std::string filePath_;
};

}  // namespace eng
