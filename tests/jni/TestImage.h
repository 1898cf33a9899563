#pragma once
// A small engine image for the gallery and sharing tests.
#include "eng/Image.h"

namespace test {
inline eng::Image* makeImage() { return new eng::Image(); }
inline void releaseImage(eng::Image* image) { image->release(); }
}  // namespace test
