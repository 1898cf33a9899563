/*
 * Reads a text atlas line by line into pages and regions, and turns each region's pixel rectangle
 * into texture coordinates. Both factories end in the same parser; the file one also loads page
 * images, the text one does not. A line without a colon is a name, a line with one sets a value on
 * the current region, or on the page while no region is open. A region is checked and completed
 * when the next name, a blank line or the end of the text closes it.
 */
#include "eng/spine/Atlas.h"

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/NumberText.h"

namespace eng::spine {
namespace {

// Stripping \r as well lets files with Windows line ends parse like the others, and a line of
// blanks counts as empty.
std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// "a, b" -> {"a", "b"}; a comma at the very end opens no empty value. Cut in place: a stream for each
// line made most of an atlas's reading.
std::vector<std::string> splitValues(std::string_view s) {
    std::vector<std::string> out;
    // For "a, b" the first cut ends at 1 and the next starts at 2, giving "b" after the trim. "a,"
    // stops after one value, while "a,,b" keeps an empty one in the middle.
    for (size_t start = 0; start < s.size();) {
        size_t comma = s.find(',', start);
        if (comma == std::string_view::npos) comma = s.size();
        out.push_back(trim(s.substr(start, comma - start)));
        start = comma + 1;
    }
    return out;
}

// Clamped to int's range, so sums taken in 64 bits below cannot wrap.
int toInt(const std::vector<std::string>& values, size_t i) {
    return i < values.size() ? text::leadingInt(values[i]) : 0;
}

// The position in the table is cast to the enum, so the names must stay in the order of
// AtlasFormat: "RGB565" is at 3, as is its enumerator. Unknown names fall back to RGBA8888.
AtlasFormat parseFormat(const std::string& s) {
    static const char* kNames[] = {"Alpha", "Intensity", "LuminanceAlpha", "RGB565", "RGBA4444", "RGB888", "RGBA8888"};
    for (int i = 0; i < 7; ++i)
        if (s == kNames[i]) return static_cast<AtlasFormat>(i);
    return AtlasFormat::RGBA8888;
}

// Same scheme as parseFormat, tied to the order of AtlasFilter; unknown names give Nearest.
AtlasFilter parseFilter(const std::string& s) {
    static const char* kNames[] = {"Nearest", "Linear", "MipMap", "MipMapNearestNearest", "MipMapLinearNearest",
                                   "MipMapNearestLinear", "MipMapLinearLinear"};
    for (int i = 0; i < 7; ++i)
        if (s == kNames[i]) return static_cast<AtlasFilter>(i);
    return AtlasFilter::Nearest;
}

// Keeps the slash, so "ui/a.atlas" gives "ui/" and a page name can be appended directly. A bare
// file name gives an empty prefix.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Defined beside the texture cache code, which this parser then need not include. It may also fill
// in the size of the page.
RefPtr<Ref> loadAtlasPageTexture(const std::string& imagePath, AtlasPage& page);

Atlas* Atlas::createFromFile(const std::string& path) {
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        log("Atlas: can not read %s", path.c_str());
        return nullptr;
    }
    auto* atlas = new Atlas();
    // Set before parsing, because the parser's log lines name the atlas by it.
    atlas->path_ = path;
    if (!atlas->parse(text, directoryOf(path), true)) {
        log("Atlas: bad atlas file %s", path.c_str());
        atlas->release();
        return nullptr;
    }
    return atlas;
}

// With no images loaded, page sizes can come only from the text: a page without a size line makes
// this fail.
Atlas* Atlas::createFromText(const std::string& text, const std::string& imageDir) {
    auto* atlas = new Atlas();
    if (!atlas->parse(text, imageDir, false)) {
        log("Atlas: bad atlas text");
        atlas->release();
        return nullptr;
    }
    return atlas;
}

bool Atlas::parse(const std::string& text, const std::string& imageDir, bool loadTextures) {
    std::stringstream in(text);
    std::string raw;
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    // A blank line ends a page; the next name line starts a new one.
    bool expectPage = true;
    const char* source = path_.empty() ? "<text>" : path_.c_str();
    int lineNumber = 0;
    // A region that does not lie on its page would sample outside the texture: it is dropped.
    auto finishRegion = [&]() {
        if (!region || !region->page) return;
        const long long w = region->page->width, h = region->page->height;
        if (w <= 0 || h <= 0) return;
        // A rotated region lies on its side, so its width and height swap on the page. A 30 by 50
        // region at x 10 then covers 50 pixels across; on a page 100 wide, u is 0.1 and u2 is 0.6.
        const long long spanX = region->rotate ? region->height : region->width;
        const long long spanY = region->rotate ? region->width : region->height;
        if (region->x < 0 || region->y < 0 || spanX < 0 || spanY < 0 || region->x + spanX > w ||
            region->y + spanY > h) {
            log("Atlas %s: region %s lies outside its page %s", source, region->name.c_str(),
                region->page->name.c_str());
            // Removes exactly this region, since it is closed before another is appended. The
            // pointer dangles afterwards, so the callers clear or replace it before going on.
            regions_.pop_back();
            return;
        }
        region->u = static_cast<float>(region->x / static_cast<double>(w));
        region->v = static_cast<float>(region->y / static_cast<double>(h));
        region->u2 = static_cast<float>((region->x + spanX) / static_cast<double>(w));
        region->v2 = static_cast<float>((region->y + spanY) / static_cast<double>(h));
        // Without an "orig" line the region counts as untrimmed and its packed size serves as the
        // original one.
        if (region->originalWidth == 0) region->originalWidth = region->width;
        if (region->originalHeight == 0) region->originalHeight = region->height;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = trim(raw);
        if (line.empty()) {
            finishRegion();
            region = nullptr;
            expectPage = true;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            finishRegion();
            if (expectPage) {
                // Pages and regions are held by unique_ptr, so the raw pointers to them stay valid
                // while the vectors grow.
                pages_.push_back(createPage(line));
                page = pages_.back().get();
                region = nullptr;
                expectPage = false;
            } else {
                if (!page) return false;
                regions_.push_back(std::make_unique<AtlasRegion>());
                region = regions_.back().get();
                region->name = line;
                region->page = page;
            }
            continue;
        }
        if (!page) return false;
        const std::string_view rest(line);
        std::string key = trim(rest.substr(0, colon));
        std::vector<std::string> values = splitValues(rest.substr(colon + 1));
        // Both forms occur: "xy:" yields no values, "xy: , 4" yields an empty first one. Either
        // fails the whole atlas.
        if (values.empty() || values[0].empty()) {
            log("Atlas %s:%d: key %s has no value", source, lineNumber, key.c_str());
            return false;
        }
        // Which object is open decides what a key means: "size" is the page's before the first
        // region and the region's after it.
        if (!region) {
            if (key == "size") { page->width = toInt(values, 0); page->height = toInt(values, 1); }
            else if (key == "format") page->format = parseFormat(values[0]);
            else if (key == "filter") {
                page->minFilter = parseFilter(values[0]);
                // A single filter name serves for both directions.
                page->magFilter = parseFilter(values.size() > 1 ? values[1] : values[0]);
            } else if (key == "repeat") {
                const std::string& r = values[0];
                page->uWrap = (r == "x" || r == "xy") ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
                page->vWrap = (r == "y" || r == "xy") ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
            }
            continue;
        }
        if (key == "rotate") region->rotate = values[0] == "true" || values[0] == "90";
        else if (key == "xy") { region->x = toInt(values, 0); region->y = toInt(values, 1); }
        else if (key == "size") { region->width = toInt(values, 0); region->height = toInt(values, 1); }
        else if (key == "orig") { region->originalWidth = toInt(values, 0); region->originalHeight = toInt(values, 1); }
        else if (key == "offset") { region->offsetX = toInt(values, 0); region->offsetY = toInt(values, 1); }
        else if (key == "index") region->index = toInt(values, 0);
    }
    finishRegion();
    for (auto& p : pages_) {
        // Loading comes before the size check because it can supply a missing size from the image.
        // A page with a size in the text passes even when its image is missing.
        if (loadTextures) p->rendererObject = loadAtlasPageTexture(imageDir + p->name, *p);
        if (p->width <= 0 || p->height <= 0) return false;
    }
    return !pages_.empty();
}

// Region names may repeat; the first in file order is returned.
AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const auto& r : regions_)
        if (r->name == name) return r.get();
    return nullptr;
}

// The page's link back to the atlas is a plain pointer and does not keep the atlas alive.
std::unique_ptr<AtlasPage> Atlas::createPage(const std::string& name) const {
    auto page = std::make_unique<AtlasPage>();
    page->atlas = this;
    page->name = name;
    return page;
}

}  // namespace eng::spine
