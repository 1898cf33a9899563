/*
 * Each pixel goes through two passes, hue with saturation first and brightness second, so
 * brightness works on the recoloured channels. Channels are widened to int for the arithmetic and
 * clamped to 0..255 before they return to bytes. The image overloads wrap the engine buffer in a
 * Pixels view and share the raw-pixel code, so a change lands in the image's own memory.
 */
#include "BroloFramework/Utils/ImageColorHelper.h"

#include <algorithm>
#include <utility>

#include "eng/Image.h"
#include "eng/Log.h"

namespace {
int clampColor(int v) { return std::clamp(v, 0, 255); }

// A null image or a buffer shorter than width * height * 4 gives a view with null data, which both
// callers then treat as no pixels.
ImageColorHelper::Pixels pixelsOf(eng::Image* image) {
    if (!image || image->getDataLen() < static_cast<size_t>(image->getWidth()) * image->getHeight() * 4) return {};
    return {image->getData(), image->getWidth(), image->getHeight()};
}
}  // namespace

// x, y and z become the largest, middle and smallest channel. Equal channels return early: grey
// has no hue, and delta divides below.
void ImageColorHelper::adjustHueSaturation(int& red, int& green, int& blue, int hue, int s) {
    int x = red, y = green, z = blue;
    if (x < y) std::swap(x, y);
    if (x < z) std::swap(x, z);
    if (y < z) std::swap(y, z);
    const int delta = x - z;
    if (delta == 0) return;
    const int sum = x + z;
    const int l = sum >> 1;
    const int sat = l < 128 ? delta * 255 / sum : delta * 255 / (510 - sum);
    // With no hue shift the sorted values must go back to channel order, since the saturation step
    // writes x, y, z out as red, green, blue.
    if (hue == 0) {
        x = red;
        y = green;
        z = blue;
    } else {
        int h;
        if (red == x) {
            h = (green - blue) * 60 / delta;
        } else if (green == x) {
            h = (blue - red) * 60 / delta + 120;
        } else {
            h = (red - green) * 60 / delta + 240;
        }
        h += hue;
        if (h < 0) {
            h += 360;
        } else if (h > 360) {
            h -= 360;
        }
        // The sector picks which channel gets the high, middle and low value. (200, 100, 50) has
        // hue 20; shifted by 120 it is 140, sector 2, the middle value comes out as 100 and the
        // result is (50, 200, 100). Row 6 serves a hue of exactly 360, which the wrap above leaves
        // alone.
        const int sector = h / 60;
        int f = h % 60;
        if (sector % 2 == 1) f = 60 - f;
        f = (f * 255 + 30) / 60;
        y = f - (255 - sat) * (f - 128) / 255;
        const int t = l - 128;
        if (t > 0) {
            y += (t * (255 - y) + 64) / 128;
        } else if (t < 0) {
            y += t * y / 128;
        }
        y = clampColor(y);
        const int arranged[7][3] = {{x, y, z}, {y, x, z}, {z, x, y}, {z, y, x}, {y, z, x}, {x, z, y}, {x, y, z}};
        const int* pick = arranged[std::clamp(sector, 0, 6)];
        x = pick[0];
        y = pick[1];
        z = pick[2];
    }
    if (s != 0) {
        // The divisor is the larger of 255 - s and sat, which limits the stretch. (200, 100, 50)
        // has l 125 and sat 153; s = 127 becomes 170 and gives (250, 84, 0).
        if (s > 0) s = 65025 / (s + sat < 255 ? 255 - s : sat) - 255;
        x = clampColor(x + s * (x - l) / 255);
        y = clampColor(y + s * (y - l) / 255);
        z = clampColor(z + s * (z - l) / 255);
    }
    red = x;
    green = y;
    blue = z;
}

// A positive b moves a channel towards 255 and then scales it by alpha: 100 with b = 127 gives 177
// at alpha 255 and 88 at alpha 128. A negative b moves it towards 0 without using alpha: b = -127
// gives 51.
void ImageColorHelper::adjustBrightness(int& red, int& green, int& blue, int alpha, int b) {
    if (b == 0) return;
    for (int* v : {&red, &green, &blue}) {
        *v = clampColor(b > 0 ? alpha * (b * (255 - *v) / 255 + *v) / 255 : b * *v / 255 + *v);
    }
}

bool ImageColorHelper::imageWithHSB(Pixels pixels, int hue, int saturation, int brightness) {
    if (hue == 0 && saturation == 0 && brightness == 0) return true;
    const int s = saturation * 255 / 100;
    const int b = brightness * 255 / 100;
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) {
        eng::log("Create PixelData error!");
        return false;
    }
    const size_t count = static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels.data + i * 4;
        int red = p[0], green = p[1], blue = p[2];
        const int alpha = p[3];
        if (red == 0 && green == 0 && blue == 0) continue;
        adjustHueSaturation(red, green, blue, hue, s);
        adjustBrightness(red, green, blue, alpha, b);
        p[0] = static_cast<uint8_t>(red);
        p[1] = static_cast<uint8_t>(green);
        p[2] = static_cast<uint8_t>(blue);
    }
    return true;
}

eng::Color4B ImageColorHelper::readImageRGBA(const Pixels& pixels, const eng::Vec2& point) {
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    // The test runs on truncated values, so x = -0.5 reads column 0 while x = -1 is outside.
    if (!pixels.data || x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return {};
    const uint8_t* p = pixels.data + (static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

eng::Image* ImageColorHelper::imageWithHSB(eng::Image* image, int hue, int saturation, int brightness) {
    if (hue == 0 && saturation == 0 && brightness == 0) return image;
    return imageWithHSB(pixelsOf(image), hue, saturation, brightness) ? image : nullptr;
}

eng::Color4B ImageColorHelper::readImageRGBA(eng::Image* image, const eng::Vec2& point) {
    return readImageRGBA(pixelsOf(image), point);
}
