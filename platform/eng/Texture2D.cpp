#include "eng/Texture2D.h"

#include <algorithm>
#include <cstring>

#include <png.h>

#include "eng/ByteRelease.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {
namespace {
// Read position in the encoded bytes, which it borrows: the string must outlive the libpng read.
struct PngSource {
    const std::string* bytes;
    size_t offset;
};

void readFromString(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (src->offset + length > src->bytes->size()) {
        // png_error does not return: it jumps back to the setjmp in readPngSize, so the copy below
        // cannot run past the end of the data.
        png_error(png, "truncated");
        return;
    }
    std::memcpy(out, src->bytes->data() + src->offset, length);
    src->offset += length;
}

void quietWarning(png_structp, png_const_charp) {}
}  // namespace

// Reads the header without decoding any rows. On failure width and height keep the caller's
// values.
bool readPngSize(const std::string& bytes, int& width, int& height) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // The signature check above consumed nothing, so reading starts at 0 and libpng reads the
    // signature itself.
    PngSource src{&bytes, 0};
    // volatile because it changes after setjmp; a plain local would have an indeterminate value
    // after a longjmp.
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &src, readFromString);
        png_read_info(png, info);
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(png_get_image_height(png, info));
        ok = true;
    }
    // Reached after both success and a libpng error, so the structs are released either way.
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

Texture2D* Texture2D::createWithFile(const std::string& path) {
    auto* texture = new Texture2D();
    if (!texture->initWithFile(path)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithSize(const std::string& name, int pixelsWide, int pixelsHigh) {
    auto* texture = new Texture2D();
    // The result needs no check, as initWithSize cannot fail.
    texture->initWithSize(name, pixelsWide, pixelsHigh);
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        if (initWithStandIn(path)) return true;
        log("Texture2D: image not found: %s", path.c_str());
        return false;
    }
    path_ = path;
    fullPath_ = full;
    std::string bytes = files->getDataFromFile(full);
    Image image;
    if (image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
        adoptImage(std::move(image));
        return true;
    }
    // Stand-in files (tests' overlay images) keep the PNG header's size, or none, and no pixels.
    if (!readPngSize(bytes, width_, height_)) {
        log("Texture2D: no PNG size in %s", path.c_str());
        width_ = height_ = 0;
    }
    return true;
}

Texture2D* Texture2D::createWithImage(Image* image, const std::string& name) {
    return createWith<Texture2D>([&](Texture2D& texture) { return texture.initWithImage(image, name); });
}

Texture2D* Texture2D::createWithImage(Image&& image, const std::string& name) {
    return createWith<Texture2D>([&](Texture2D& texture) { return texture.initWithImage(image, name, true); });
}

bool Texture2D::initWithImage(Image* image, const std::string& name) {
    if (!image) {
        log("Texture2D: no image for %s", name.c_str());
        return false;
    }
    return initWithImage(*image, name, false);
}

// Shared end of both createWithImage overloads; take decides whether the image gives up its bytes
// or is copied.
bool Texture2D::initWithImage(Image& image, const std::string& name, bool take) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0) {
        log("Texture2D: no image for %s", name.c_str());
        return false;
    }
    path_ = name;
    // An unnamed texture still reports where its image came from.
    fullPath_ = name.empty() ? image.getFilePath() : name;
    if (take) adoptImage(std::move(image));
    else adoptImage(image);
    return true;
}

void Texture2D::adoptImage(const Image& image) {
    width_ = image.getWidth();
    height_ = image.getHeight();
    // Drops a content size set by earlier raw data, so the size follows the new image again.
    hasContentSize_ = false;
    unpainted_ = Unpainted::None;
    pixels_.assign(image.getData(), image.getData() + image.getDataLen());
    premultiply(image.isPremultipliedAlpha());
}

void Texture2D::adoptImage(Image&& image) {
    width_ = image.getWidth();
    height_ = image.getHeight();
    hasContentSize_ = false;
    // Size and alpha state are read before takeData, which leaves the image empty.
    const bool premultiplied = image.isPremultipliedAlpha();
    unpainted_ = Unpainted::None;
    pixels_ = image.takeData();
    premultiply(premultiplied);
}

void Texture2D::premultiply(bool alreadyPremultiplied) {
    // An opaque picture (every stand-in) is its own premultiplied form; finding that takes one quick pass.
    uint64_t all = ~uint64_t{0};
    // ANDs two pixels at a time. The result has an alpha byte of 255 just when each alpha is 255,
    // since any lower value clears a bit.
    const size_t words = pixels_.size() / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t word;
        std::memcpy(&word, &pixels_[i * 8], 8);
        all &= word;
    }
    uint8_t bytes[8];
    std::memcpy(bytes, &all, 8);
    // Copying the word back to bytes keeps memory order, so alphas sit at 3 and 7 on either
    // endianness.
    uint8_t alphas = bytes[3] & bytes[7];
    // Picks up the odd last pixel: three pixels are 12 bytes, one word covers 8, and the remaining
    // alpha is at 11.
    for (size_t i = words * 8 + 3; i < pixels_.size(); i += 4) alphas &= pixels_[i];
    if (!alreadyPremultiplied && alphas != 255) {
        // Premultiplied like the phone's loader does, so the default {ONE, 1-SRC_A} blend is right.
        for (size_t i = 0; i < pixels_.size(); i += 4) {
            unsigned a = pixels_[i + 3];
            if (a == 255) continue;  // unchanged, and most pixels of a picture are opaque
            // Adding 127 rounds to nearest: channel 3 at alpha 128 gives (384 + 127) / 255 = 2,
            // where plain division would give 1.
            for (size_t k = 0; k < 3; ++k) pixels_[i + k] = static_cast<uint8_t>((pixels_[i + k] * a + 127) / 255);
        }
    }
    premultiplied_ = true;
}

bool Texture2D::initWithData(const void* data, size_t length, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const Size& contentSize) {
    Image image;
    // A side of zero or less gives 0 pixels, which the check below rejects. The cast makes the
    // product size_t, so it does not overflow int.
    size_t pixels = pixelsWide > 0 && pixelsHigh > 0 ? static_cast<size_t>(pixelsWide) * pixelsHigh : 0;
    size_t needed = pixels * (format == PixelFormat::RGB888 ? 3 : 4);
    // A 2x2 RGB888 picture needs 12 bytes. A longer buffer is accepted, and passing needed rather
    // than length leaves its tail unread.
    if (!data || pixels == 0 || length < needed ||
        !image.initWithRawData(static_cast<const unsigned char*>(data), needed, pixelsWide, pixelsHigh)) {
        log("Texture2D: bad raw data of %zu bytes for %dx%d", length, pixelsWide, pixelsHigh);
        return false;
    }
    adoptImage(image);
    // Set after adoptImage, which clears hasContentSize_.
    contentSize_ = contentSize;
    hasContentSize_ = true;
    return true;
}

Texture2D::~Texture2D() { releaseBytes(std::move(pixels_)); }

void Texture2D::setBlankPixels(int pixelsWide, int pixelsHigh) {
    pixels_.clear();
    width_ = pixelsWide;
    height_ = pixelsHigh;
    premultiplied_ = true;
    // An empty size owes no pixels, so hasPixels then reports false.
    unpainted_ = pixelsWide > 0 && pixelsHigh > 0 ? Unpainted::Blank : Unpainted::None;
}

bool Texture2D::initWithStandIn(const std::string& path) {
    if (!Image::standsIn(path)) return false;
    path_ = path;
    fullPath_ = path;
    width_ = height_ = Image::kStandInSide;
    hasContentSize_ = false;
    pixels_.clear();
    // Opaque, so its premultiplied form is itself.
    premultiplied_ = true;
    unpainted_ = Unpainted::StandIn;
    return true;
}

Texture2D* Texture2D::createStandIn(const std::string& path) {
    return createWith<Texture2D>([&](Texture2D& texture) { return texture.initWithStandIn(path); });
}

// Const because the const pixel getters call it; the members it writes are mutable, so a first
// read changes the texture. A blank 64x32 texture becomes 8192 zero bytes.
void Texture2D::paint() const {
    switch (unpainted_) {
        case Unpainted::None: return;
        case Unpainted::Blank: pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0); break;
        case Unpainted::StandIn: Image::paintStandIn(path_, pixels_); break;
    }
    unpainted_ = Unpainted::None;
}

void Texture2D::setPixels(const std::vector<uint8_t>& rgba, int pixelsWide, int pixelsHigh) {
    // Cancels any painting still owed, which would otherwise overwrite these pixels on the next
    // read.
    unpainted_ = Unpainted::None;
    pixels_ = rgba;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    premultiplied_ = true;
}

void Texture2D::setPixels(std::vector<uint8_t>&& rgba, int pixelsWide, int pixelsHigh) {
    unpainted_ = Unpainted::None;
    pixels_ = std::move(rgba);
    width_ = pixelsWide;
    height_ = pixelsHigh;
    premultiplied_ = true;
}

void Texture2D::setPixelRows(const std::vector<uint8_t>& rgba, int pixelsWide, int pixelsHigh, int firstRow,
                             int lastRow) {
    // The byte count also catches a texture not yet painted: its size may match while pixels_ is
    // empty, so the whole picture is stored.
    if (pixelsWide != width_ || pixelsHigh != height_ || pixels_.size() != rgba.size()) {
        setPixels(rgba, pixelsWide, pixelsHigh);
        return;
    }
    // Rows outside the picture are cut off: -2..9 in a picture 4 rows high becomes 0..3.
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, pixelsHigh - 1);
    if (lastRow < firstRow) return;
    // Four bytes per pixel: at width 10 a row is 40 bytes, and rows 2..3 copy bytes 80 to 159,
    // lastRow included.
    const size_t stride = static_cast<size_t>(pixelsWide) * 4;
    std::copy(rgba.begin() + static_cast<std::ptrdiff_t>(stride * firstRow),
              rgba.begin() + static_cast<std::ptrdiff_t>(stride * (lastRow + 1)),
              pixels_.begin() + static_cast<std::ptrdiff_t>(stride * firstRow));
}

// Records a name and size without pixels, so a fresh texture set up this way has nothing to
// sample.
bool Texture2D::initWithSize(const std::string& name, int pixelsWide, int pixelsHigh) {
    path_ = name;
    fullPath_ = name;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    return true;
}

}  // namespace eng
