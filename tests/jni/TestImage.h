#pragma once
// A small engine image for the gallery and sharing tests.
#include "eng/Image.h"

namespace test {
inline eng::Image* makeImage() {
    static const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128};
    auto* image = new eng::Image();
    image->initWithRawData(pixels, sizeof pixels, 2, 2);
    return image;
}
inline void releaseImage(eng::Image* image) { image->release(); }
}  // namespace test
