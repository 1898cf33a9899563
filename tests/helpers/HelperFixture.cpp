/*
 * Gives each helper test a clean engine: a temporary writable folder, reset singletons, a fixed
 * clock, and a running scene in a 640 x 960 view. SetUp clears leftover state before it builds
 * anything, and TearDown clears it again before it deletes the folder. Tests can also add
 * solid-colour PNG images that are made in memory.
 */
#include "helpers/HelperFixture.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "eng/Clock.h"
#include "eng/FileUtils.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/UserDefault.h"

namespace helperstest {
namespace {
std::string makeFolder() {
    const char* base = std::getenv("CATGAME_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    // mkdtemp overwrites the XXXXXX in place, so the same string then holds the real folder's
    // path.
    std::string pattern = (root / "helpers-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed under " << root;
    return pattern;
}

// libpng hands over the encoded data in pieces, so each call appends to the string registered in
// pngBytes.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void resetAll(const std::string& writable) {
    eng::Director::getInstance()->reset();
    eng::UserDefault::resetForTests();
    eng::FileUtils::destroyInstance();
    if (!writable.empty()) eng::FileUtils::getInstance()->setWritablePath(writable);
    plat::Rng::clearScript();
    eng::drainPool();
    // Cleared last, so that messages logged by the resets above do not reach the next test.
    eng::clearLog();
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
    // One row serves for the whole image, as every pixel has the same colour; a width of 2 gives 8
    // bytes.
    for (int x = 0; x < width; ++x) row.insert(row.end(), {color.r, color.g, color.b, color.a});
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void HelperTest::SetUp() {
    writable_ = makeFolder();
    resetAll(writable_);
    plat::Clock::setNow(kStartMillis);
    plat::Clock::setUtcOffsetSeconds(0);
    eng::GLView* view = eng::GLView::create("helpers");
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960, eng::ResolutionPolicy::NO_BORDER);
    eng::Director::getInstance()->setOpenGLView(view);
    scene_ = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene_);
    tick();
}

void HelperTest::TearDown() {
    // With an empty path no new FileUtils is set to the folder that is about to be deleted.
    resetAll("");
    plat::Clock::clearUtcOffset();
    plat::Clock::useRealTime();
    std::error_code ec;
    // The error code overload reports failure without throwing, so a folder that cannot be removed
    // does not fail the test.
    std::filesystem::remove_all(writable_, ec);
}

void HelperTest::addImage(const std::string& name, int width, int height, const eng::Color4B& color) {
    eng::FileUtils::getInstance()->addOverlayFile(name, pngBytes(width, height, color));
}

}  // namespace helperstest
