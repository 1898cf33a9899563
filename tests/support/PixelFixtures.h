#pragma once
// Pictures with structure for compositing fixtures and benchmarks: gradients with soft alpha, a band of fully
// transparent rows, and a checksum over pixel bytes.
#include <cstdint>
#include <vector>

#include "eng/Sprite.h"
#include "eng/Texture2D.h"

namespace testsupport {

// w x h RGBA rows, top first; the top quarter is fully transparent, alpha ramps down the rest.
inline std::vector<uint8_t> patternPixels(int w, int h, int seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const bool clear = y < h / 4;
            p[0] = static_cast<uint8_t>((x * 7 + seed * 31) & 0xff);
            p[1] = static_cast<uint8_t>((y * 5 + seed * 17) & 0xff);
            p[2] = static_cast<uint8_t>(((x ^ y) * 3 + seed) & 0xff);
            p[3] = clear ? 0 : static_cast<uint8_t>(255 - (y * 255 / h) / 2);
            if (clear) p[0] = p[1] = p[2] = 0;
        }
    return px;
}

inline eng::Texture2D* patternTexture(int w, int h, int seed) {
    std::vector<uint8_t> px = patternPixels(w, h, seed);
    auto* texture = new eng::Texture2D();
    texture->initWithData(px.data(), px.size(), eng::PixelFormat::RGBA8888, w, h,
                          eng::Size(static_cast<float>(w), static_cast<float>(h)));
    texture->autorelease();
    return texture;
}

inline uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace testsupport
