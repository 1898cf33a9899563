#include "eng/Image.h"

#include <png.h>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "eng/AtomicFile.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {
namespace {

// Only text is folded to lower case, and only for ASCII letters, so suffix must be passed in lower
// case: "A.PNG" matches ".png".
bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// mgr has to stay the first member: libjpeg hands back a pointer to it, and the handlers cast that
// pointer to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool truncated = false;
};

// Decoding working memory beyond this is refused by libjpeg (a progressive file can ask for gigabytes).
constexpr long kMaxJpegMemory = 256L * 1024 * 1024;

// Compares while the sides are still unsigned, so the later casts to int cannot overflow. At the
// limit a picture takes 8192 * 8192 * 4 bytes, which is 256 MiB.
bool sideFits(unsigned long width, unsigned long height) {
    return width > 0 && height > 0 && width <= static_cast<unsigned long>(Image::kMaxSide) &&
           height <= static_cast<unsigned long>(Image::kMaxSide);
}

// libjpeg requires that this handler never returns, and its default one ends the process. The jump
// lands in the setjmp of the running encode or decode, which must therefore be set before the
// first libjpeg call that can fail.
void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}

// Warnings stay quiet, but running out of data is remembered: libjpeg would pad the picture with grey.
void jpegSilence(j_common_ptr info, int level) {
    // Negative levels are warnings; the others are trace messages.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegError*>(info->err)->truncated = true;
}

// Alpha is dropped, not blended: three of every four bytes are copied into a row that is reused
// for each scanline. The row vector is created before setjmp, so a jump does not skip its
// destructor.
bool encodeJpeg(const unsigned char* rgba, int width, int height, std::vector<unsigned char>& out) {
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    // info was zeroed above, so destroying it works even if the error came from
    // jpeg_create_compress itself.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and also reset the quality, so this call sits between
    // the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const unsigned char* src = rgba + static_cast<size_t>(info.next_scanline) * width * 4;
        for (int x = 0; x < width; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], src + x * 4, 3);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_finish_compress stores the final buffer address and size, so the copy has to come after
    // it. The buffer was allocated by libjpeg with malloc, hence the free.
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

struct StandIns {
    std::mutex mutex;
    bool on = false;
    std::set<std::string> logged;
};

// Built on first use, so it does not depend on the initialisation order of other globals.
StandIns& standIns() {
    static StandIns instance;
    return instance;
}

}  // namespace

void Image::setStandInForMissing(bool on) {
    StandIns& s = standIns();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.on = on;
    // Each call starts the log-once record afresh, even when the switch keeps its value.
    s.logged.clear();
}

bool Image::isStandInForMissing() {
    StandIns& s = standIns();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.on;
}

bool Image::standsIn(const std::string& path) {
    StandIns& s = standIns();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.on) return false;
    if (s.logged.insert(path).second)
        log("Image: %s is not shipped, using a %d x %d stand-in", path.c_str(), kStandInSide, kStandInSide);
    return true;
}

// Does not look at the switch; callers ask standsIn first. Only two distinct rows exist, an
// all-outline one and one with outlined ends, and the picture is made of copies of them.
void Image::paintStandIn(const std::string& path, std::vector<unsigned char>& rgba) {
    // Opaque everywhere, so hit tests on pixels and composites see a solid picture.
    const Color4B fill = standInColour(path), outline = standInOutlineColour(path);
    // Built a row at a time: a screen opening asks for dozens of these in one frame.
    const size_t rowBytes = static_cast<size_t>(kStandInSide) * 4;
    auto paint = [](unsigned char* p, const Color4B& c) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    };
    unsigned char edgeRow[kStandInSide * 4], innerRow[kStandInSide * 4];
    for (int x = 0; x < kStandInSide; ++x) {
        // The distance to the nearer side: with 64 pixels and an outline of 2 this holds for x =
        // 0, 1, 62 and 63. The rows below use the same test on y.
        const bool edge = std::min(x, kStandInSide - 1 - x) < kStandInOutline;
        paint(&edgeRow[x * 4], outline);
        paint(&innerRow[x * 4], edge ? outline : fill);
    }
    // Written in place: the same picture initWithRawData would make, without copying it there.
    rgba.clear();
    // One allocation of 64 * 64 * 4 = 16384 bytes, so the inserts never reallocate.
    rgba.reserve(rowBytes * kStandInSide);
    for (int y = 0; y < kStandInSide; ++y) {
        const unsigned char* row = std::min(y, kStandInSide - 1 - y) < kStandInOutline ? edgeRow : innerRow;
        rgba.insert(rgba.end(), row, row + rowBytes);
    }
}

bool Image::initWithStandIn(const std::string& path) {
    if (!standsIn(path)) return false;
    paintStandIn(path, pixels_);
    width_ = height_ = kStandInSide;
    hasAlpha_ = true;
    fileType_ = Format::RAW_DATA;
    premultiplied_ = false;
    // There is no resolved path here, so the requested name is kept; a picture loaded from a file
    // stores the full path.
    filePath_ = path;
    return true;
}

// Hashes the name byte by byte, so a path gets the same colour in every run. The multiplication is
// meant to wrap, which is well defined for uint32_t.
Color4B Image::standInColour(const std::string& path) {
    uint32_t h = 2166136261u;
    for (unsigned char c : path) h = (h ^ c) * 16777619u;
    // Light enough that the darker outline and the runner's black boxes show on it.
    auto channel = [&](int shift) { return static_cast<uint8_t>(96 + ((h >> shift) & 0xff) * 144 / 255); };
    return {channel(0), channel(8), channel(16), 255};
}

// A third of each channel lies in 32..80, always below the lowest fill value of 96.
Color4B Image::standInOutlineColour(const std::string& path) {
    const Color4B c = standInColour(path);
    return {static_cast<uint8_t>(c.r / 3), static_cast<uint8_t>(c.g / 3), static_cast<uint8_t>(c.b / 3), 255};
}

// Goes by the leading bytes, never by a file name. Each length test comes before the bytes are
// read, so short data yields UNKNOWN.
Image::Format Image::detectFormat(const unsigned char* data, size_t length) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::PNG;
    if (length >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::JPG;
    return Format::UNKNOWN;
}

bool Image::initWithImageFile(const std::string& path) {
    auto* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        if (initWithStandIn(path)) return true;
        log("Image: can not find file %s", path.c_str());
        return false;
    }
    std::string bytes = files->getDataFromFile(full);
    filePath_ = full;
    if (!initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
        log("Image: can not decode file %s", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    if (!data || length == 0) return false;
    switch (detectFormat(data, length)) {
        case Format::PNG: return decodePng(data, length);
        case Format::JPG: return decodeJpeg(data, length);
        default: return false;
    }
}

// The layout is inferred from length alone. For 2 x 2 pixels, 16 bytes or more are read as RGBA
// with any excess ignored, 12 to 15 as RGB, and fewer are refused. A refused call leaves the
// picture as it was.
bool Image::initWithRawData(const unsigned char* data, size_t length, int width, int height, int bitsPerComponent,
                            bool premultipliedAlpha) {
    if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8) return false;
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (length >= pixels * 4) {
        pixels_.assign(data, data + pixels * 4);
        hasAlpha_ = true;
    } else if (length >= pixels * 3) {
        pixels_.resize(pixels * 4);
        for (size_t i = 0; i < pixels; ++i) {
            std::memcpy(&pixels_[i * 4], data + i * 3, 3);
            // RGB input has no alpha, so each pixel is made opaque to keep the 4-byte layout.
            pixels_[i * 4 + 3] = 255;
        }
        hasAlpha_ = false;
    } else {
        log("Image: raw data of %zu bytes is too short for %dx%d", length, width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    fileType_ = Format::RAW_DATA;
    premultiplied_ = premultipliedAlpha;
    return true;
}

bool Image::decodePng(const unsigned char* data, size_t length) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads just the header, so the size is known before any pixel memory is allocated.
    if (!png_image_begin_read_from_memory(&image, data, length)) return false;
    if (!sideFits(image.width, image.height)) {
        log("Image: PNG of %ux%u is larger than %d a side", image.width, image.height, kMaxSide);
        png_image_free(&image);
        return false;
    }
    // Must be read before format is overwritten: the next line asks libpng to convert everything
    // to RGBA, after which the flag would always be set.
    bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> buffer(static_cast<size_t>(image.width) * image.height * 4);
    // A row stride of 0 means tightly packed rows, top first, which is the layout pixelAt and the
    // encoders expect.
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    pixels_ = std::move(buffer);
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    fileType_ = Format::PNG;
    hasAlpha_ = alpha;
    premultiplied_ = false;
    return true;
}

bool Image::decodeJpeg(const unsigned char* data, size_t length) {
    // Declared before setjmp, so a jump out of libjpeg does not skip its destructor.
    std::vector<unsigned char> buffer;
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // The memory manager exists only once the decompressor is created, so the limit cannot be set
    // earlier.
    info.mem->max_memory_to_use = kMaxJpegMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !sideFits(info.image_width, info.image_height)) {
        log("Image: JPEG of %ux%u is empty or larger than %d a side", info.image_width, info.image_height, kMaxSide);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set between reading the header, which chooses a default, and starting the decode, which
    // fixes it. This libjpeg-turbo format writes RGBA directly with alpha 255, so no expansion
    // pass is needed.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output size is settled by jpeg_start_decompress, so the buffer is sized after it.
    size_t stride = static_cast<size_t>(info.output_width) * 4;
    buffer.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {buffer.data() + stride * info.output_scanline};
        jpeg_read_scanlines(&info, rows, 1);
        if (err.truncated) break;
    }
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    // Finishing with scanlines still unread is an error in libjpeg, so a truncated picture goes
    // straight to destroy.
    if (!err.truncated) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Tested once more after finishing, because that step reads on to the end marker and can
    // itself run out of data.
    if (err.truncated) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(buffer);
    fileType_ = Format::JPG;
    hasAlpha_ = false;
    premultiplied_ = false;
    return true;
}

Color4B Image::pixelAt(int column, int rowFromTop) const {
    // Also covers a picture emptied by takeData, whose sides are 0, so the index below stays
    // inside pixels_. In a picture 4 wide, column 1 of row 2 starts at byte (2 * 4 + 1) * 4 = 36.
    if (column < 0 || rowFromTop < 0 || column >= width_ || rowFromTop >= height_) return {};
    const unsigned char* p = &pixels_[(static_cast<size_t>(rowFromTop) * width_ + column) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Rows must be tightly packed, top first. toRGB discards alpha without blending. Bad arguments
// return before out is touched, while a failed write clears it.
bool Image::encodePng(const unsigned char* rgba, int width, int height, bool toRGB, std::string& out, bool fast) {
    if (!rgba || width <= 0 || height <= 0) return false;
    std::vector<unsigned char> rgb;
    const unsigned char* source = rgba;
    if (toRGB) {
        size_t pixels = static_cast<size_t>(width) * height;
        rgb.resize(pixels * 3);
        for (size_t i = 0; i < pixels; ++i) std::memcpy(&rgb[i * 3], rgba + i * 4, 3);
        source = rgb.data();
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = toRGB ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // No row filters and a lighter compression level.
    if (fast) image.flags |= PNG_IMAGE_FLAG_FAST;
    // One compression into a buffer of the worst-case size, instead of a first pass that only measures.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) {
        out.clear();
        return false;
    }
    // size went in as the capacity and came back as the bytes written, so the unused tail is cut
    // off.
    out.resize(size);
    return true;
}

// The suffix picks the encoder, and toRGB matters for PNG only, as JPEG has no alpha. In both
// branches && keeps an existing file untouched when encoding fails.
bool Image::saveToFile(const std::string& path, bool toRGB) const {
    if (pixels_.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    bool ok = false;
    if (endsWithNoCase(path, ".png")) {
        std::string bytes;
        ok = encodePng(pixels_.data(), width_, height_, toRGB, bytes) && writeFileAtomically(path, bytes);
    } else if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg")) {
        std::vector<unsigned char> bytes;
        ok = encodeJpeg(pixels_.data(), width_, height_, bytes) &&
             writeFileAtomically(path, std::string(bytes.begin(), bytes.end()));
    } else {
        log("Image: unsupported file type for %s", path.c_str());
        return false;
    }
    if (!ok) log("Image: can not save %s", path.c_str());
    return ok;
}

}  // namespace eng
