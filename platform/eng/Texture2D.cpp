#include "eng/Texture2D.h"

#include <png.h>

#include <cstring>

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {
namespace {
struct PngSource {
    const std::string* bytes;
    size_t offset;
};

void readFromString(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (src->offset + length > src->bytes->size()) {
        png_error(png, "truncated");
        return;
    }
    std::memcpy(out, src->bytes->data() + src->offset, length);
    src->offset += length;
}

void quietWarning(png_structp, png_const_charp) {}
}  // namespace

bool readPngSize(const std::string& bytes, int& width, int& height) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource src{&bytes, 0};
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &src, readFromString);
        png_read_info(png, info);
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(png_get_image_height(png, info));
        ok = true;
    }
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
    texture->initWithSize(name, pixelsWide, pixelsHigh);
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("Texture2D: image not found: %s", path.c_str());
        return false;
    }
    path_ = path;
    fullPath_ = full;
    // A file that is no PNG keeps a zero size; decoding real images is not this layer's job.
    if (!readPngSize(files->getDataFromFile(full), width_, height_)) {
        log("Texture2D: no PNG size in %s", path.c_str());
        width_ = height_ = 0;
    }
    return true;
}

bool Texture2D::initWithSize(const std::string& name, int pixelsWide, int pixelsHigh) {
    path_ = name;
    fullPath_ = name;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    return true;
}

}  // namespace eng
