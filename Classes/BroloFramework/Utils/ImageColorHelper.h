#pragma once
// Hue, saturation and brightness changes of RGBA8888 pixels in place, in integer arithmetic.
#include <cstdint>

#include "eng/Types.h"

namespace eng {
class Image;
}

class ImageColorHelper {
public:
    // Rows from the top, 4 bytes a pixel (red, green, blue, alpha), each row right after the previous.
    struct Pixels {
        uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
    };

    // Hue in degrees, saturation and brightness in percent. Black pixels keep their values.
    // False (and logged) when there is no pixel data.
    static bool imageWithHSB(Pixels pixels, int hue, int saturation, int brightness);
    // Column x and row y, truncated, row 0 at the top; transparent black outside the image.
    static eng::Color4B readImageRGBA(const Pixels& pixels, const eng::Vec2& point);
    // The same on an engine image, changed in place: the image itself, or null (and logged) when it
    // holds no pixels. All three values 0 give the image back untouched.
    static eng::Image* imageWithHSB(eng::Image* image, int hue, int saturation, int brightness);
    static eng::Color4B readImageRGBA(eng::Image* image, const eng::Vec2& point);

    static void adjustHueSaturation(int& red, int& green, int& blue, int hue, int saturation);
    static void adjustBrightness(int& red, int& green, int& blue, int alpha, int brightness);
};
