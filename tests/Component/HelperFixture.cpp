/*
 * Prepares the scene for the widget tests and makes their pictures: a single-colour PNG is encoded
 * into a string by libpng and registered under a file name, so that sprites can be created from it
 * by that name.
 */
#include "Component/HelperFixture.h"

#include <png.h>

#include <vector>

#include "eng/FileUtils.h"

namespace helperstest {
namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    // libpng hands over the output in pieces. The io pointer is the string given to
    // png_set_write_fn, which has to outlive the writing.
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string pngBytes(int width, int height, const eng::Color4B& color) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row;
    // One row of width x 4 bytes serves for the whole picture, as its rows are all alike.
    for (int x = 0; x < width; ++x) row.insert(row.end(), {color.r, color.g, color.b, color.a});
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void HelperTest::SetUp() {
    // Both sizes are equal, so one design unit is one screen unit in the tests' coordinates.
    testsupport::setUpView(eng::Size(640, 960), eng::Size(640, 960));
    scene_ = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene_);
    tick();
}

void HelperTest::addImage(const std::string& name, int width, int height, const eng::Color4B& color) {
    eng::FileUtils::getInstance()->addOverlayFile(name, pngBytes(width, height, color));
}

}  // namespace helperstest
