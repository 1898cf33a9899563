#include "eng/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

float channel(const Rgba& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

// byte / 255.0f for every byte: the very float the division gives, without dividing per pixel.
const float* byteFloats() {
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    return table.data();
}

// lround(clamp(v, 0, 1) * 255): the product plus one half is exact in double, so truncating it rounds half
// away from zero as lround does, without the library call.
uint8_t toByte(float v) {
    const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
}

// The blends the game draws with, written out; each gives the same floats as the general formula
// src * factor + dst * factor (a factor of one or zero changes nothing exactly).
enum class BlendKind { Premultiplied, Straight, Additive, Replace, General };

BlendKind kindOf(const BlendFunc& b) {
    if (b == BlendFunc::ALPHA_PREMULTIPLIED) return BlendKind::Premultiplied;
    if (b == BlendFunc::ALPHA_NON_PREMULTIPLIED) return BlendKind::Straight;
    if (b == BlendFunc::ADDITIVE) return BlendKind::Additive;
    if (b == BlendFunc::DISABLE) return BlendKind::Replace;
    return BlendKind::General;
}

// A source of zero leaves the destination as it is under these destination factors.
bool zeroSourceKeepsDestination(const BlendFunc& b) {
    return b.dst == gl::ONE || b.dst == gl::ONE_MINUS_SRC_ALPHA || b.dst == gl::ONE_MINUS_SRC_COLOR;
}

template <BlendKind kind>
inline void blendInto(uint8_t* p, const Rgba& s, const BlendFunc& blend) {
    const float* f = byteFloats();
    const Rgba d{f[p[0]], f[p[1]], f[p[2]], f[p[3]]};
    Rgba o;
    if constexpr (kind == BlendKind::Premultiplied) {
        const float k = 1 - s.a;
        o = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
    } else if constexpr (kind == BlendKind::Straight) {
        const float k = 1 - s.a;
        o = {s.r * s.a + d.r * k, s.g * s.a + d.g * k, s.b * s.a + d.b * k, s.a * s.a + d.a * k};
    } else if constexpr (kind == BlendKind::Additive) {
        o = {s.r * s.a + d.r, s.g * s.a + d.g, s.b * s.a + d.b, s.a * s.a + d.a};
    } else if constexpr (kind == BlendKind::Replace) {
        o = s;
    } else {
        o = Canvas::blendPixel(s, d, blend);
    }
    p[0] = toByte(o.r);
    p[1] = toByte(o.g);
    p[2] = toByte(o.b);
    p[3] = toByte(o.a);
}

}  // namespace

void Canvas::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    changedTop_ = 0;
    changedBottom_ = height_ - 1;
}

void Canvas::touchRows(int yFromBottom0, int yFromBottom1) {
    if (yFromBottom1 < yFromBottom0) return;
    const int top = height_ - 1 - yFromBottom1, bottom = height_ - 1 - yFromBottom0;
    changedTop_ = std::min(changedTop_, top);
    changedBottom_ = std::max(changedBottom_, bottom);
}

void Canvas::takeChangedRows(int& firstRow, int& lastRow) {
    firstRow = changedTop_;
    lastRow = changedBottom_;
    changedTop_ = height_;
    changedBottom_ = -1;
}

void Canvas::clear(const Color4B& color) {
    touchRows(0, height_ - 1);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = color.r;
        pixels_[i + 1] = color.g;
        pixels_[i + 2] = color.b;
        pixels_[i + 3] = color.a;
    }
}

Color4B Canvas::pixelAt(int x, int yFromBottom) const {
    if (x < 0 || yFromBottom < 0 || x >= width_ || yFromBottom >= height_) return {};
    const uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - yFromBottom) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba Canvas::read(int x, int row) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(row) * width_ + x) * 4];
    const float* f = byteFloats();
    return {f[p[0]], f[p[1]], f[p[2]], f[p[3]]};
}

void Canvas::write(int x, int row, const Rgba& c) {
    uint8_t* p = &pixels_[(static_cast<size_t>(row) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

float Canvas::factor(unsigned int which, const Rgba& src, const Rgba& dst, int i) {
    switch (which) {
        case gl::ZERO: return 0;
        case gl::ONE: return 1;
        case gl::SRC_COLOR: return channel(src, i);
        case gl::ONE_MINUS_SRC_COLOR: return 1 - channel(src, i);
        case gl::SRC_ALPHA: return src.a;
        case gl::ONE_MINUS_SRC_ALPHA: return 1 - src.a;
        case gl::DST_ALPHA: return dst.a;
        case gl::ONE_MINUS_DST_ALPHA: return 1 - dst.a;
        case gl::DST_COLOR: return channel(dst, i);
        case gl::ONE_MINUS_DST_COLOR: return 1 - channel(dst, i);
        default: return 0;
    }
}

Rgba Canvas::blendPixel(const Rgba& src, const Rgba& dst, const BlendFunc& blend) {
    float out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = channel(src, i) * factor(blend.src, src, dst, i) + channel(dst, i) * factor(blend.dst, src, dst, i);
    return {out[0], out[1], out[2], out[3]};
}

template <class Fn>
void Canvas::forEachCovered(const AffineTransform& transform, const Size& size, const Rect* clip, Fn fn) {
    if (size.width <= 0 || size.height <= 0 || width_ == 0 || height_ == 0) return;
    float det = transform.a * transform.d - transform.b * transform.c;
    if (det == 0) return;
    AffineTransform inverse = transform.inverse();
    Rect bounds = transform.applyToRect(Rect(0, 0, size.width, size.height));
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.getMinX())));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(bounds.getMaxX())));
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.getMinY())));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bounds.getMaxY())));
    touchRows(y0, y1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vec2 local = inverse.apply(Vec2(x + 0.5f, y + 0.5f));
            // Half-open, so quads that share an edge never both cover a pixel.
            if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) continue;
            if (clip && (local.x < clip->getMinX() || local.x >= clip->getMaxX() || local.y < clip->getMinY() ||
                         local.y >= clip->getMaxY()))
                continue;
            fn(local, x, height_ - 1 - y);
        }
    }
}

void Canvas::drawQuad(const Quad& q) {
    switch (kindOf(q.blend)) {
        case BlendKind::Premultiplied: drawQuadAs<0>(q); break;
        case BlendKind::Straight: drawQuadAs<1>(q); break;
        case BlendKind::Additive: drawQuadAs<2>(q); break;
        case BlendKind::Replace: drawQuadAs<3>(q); break;
        case BlendKind::General: drawQuadAs<4>(q); break;
    }
}

template <int kindIndex>
void Canvas::drawQuadAs(const Quad& q) {
    constexpr BlendKind kind = static_cast<BlendKind>(kindIndex);
    if (!q.source.rgba || q.source.width <= 0 || q.source.height <= 0) return;
    const float srcW = q.sourceRect.size.width, srcH = q.sourceRect.size.height;
    if (srcW <= 0 || srcH <= 0) return;
    const int minColumn = static_cast<int>(q.sourceRect.origin.x), minLine = static_cast<int>(q.sourceRect.origin.y);
    const int lowColumn = std::max(0, minColumn), highColumn = std::min(q.source.width, minColumn + int(srcW)) - 1;
    const int lowLine = std::max(0, minLine), highLine = std::min(q.source.height, minLine + int(srcH)) - 1;
    // A source rectangle off the picture has no texel to give.
    if (highColumn < lowColumn || highLine < lowLine) return;
    const bool skipClear = zeroSourceKeepsDestination(q.blend);
    const float* f = byteFloats();
    const Rgba tint = q.tint;
    auto columnOf = [&](float localX) {
        float u = localX / q.size.width;
        if (q.flipX) u = 1 - u;
        return std::clamp(static_cast<int>(std::floor(q.sourceRect.origin.x + u * srcW)), lowColumn, highColumn);
    };
    auto lineOf = [&](float localY) {
        float v = 1 - localY / q.size.height;  // from the top
        if (q.flipY) v = 1 - v;
        return std::clamp(static_cast<int>(std::floor(q.sourceRect.origin.y + v * srcH)), lowLine, highLine);
    };
    auto shade = [&](int column, int line, int x, int row) {
        if (column < 0 || line < 0) return;
        const uint8_t* t = &q.source.rgba[(static_cast<size_t>(line) * q.source.width + column) * 4];
        // Transparent texels change nothing: clear rows of a sprite cost one test a pixel.
        if (skipClear && (t[0] | t[1] | t[2] | t[3]) == 0) return;
        const Rgba src{f[t[0]] * tint.r, f[t[1]] * tint.g, f[t[2]] * tint.b, f[t[3]] * tint.a};
        blendInto<kind>(&pixels_[(static_cast<size_t>(row) * width_ + x) * 4], src, q.blend);
    };
    const AffineTransform inverse = q.transform.inverse();
    const bool moveOnly = inverse.a == 1 && inverse.b == 0 && inverse.c == 0 && inverse.d == 1 && !q.clip;
    if (!moveOnly) {
        forEachCovered(q.transform, q.size, q.clip,
                       [&](const Vec2& local, int x, int row) { shade(columnOf(local.x), lineOf(local.y), x, row); });
        return;
    }
    // Unturned and unscaled: a row shares one source line, so the row tests run once. The local point is
    // the pixel centre plus the inverse's offset, exactly the float the general mapping gives.
    if (q.size.width <= 0 || q.size.height <= 0 || width_ == 0 || height_ == 0) return;
    const Rect bounds = q.transform.applyToRect(Rect(0, 0, q.size.width, q.size.height));
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.getMinX())));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(bounds.getMaxX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.getMinY())));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bounds.getMaxY())));
    if (x1 < x0) return;
    touchRows(y0, y1);
    // Every row maps its pixels to the same source columns: found once for the quad.
    std::vector<int> columns(static_cast<size_t>(x1 - x0 + 1), -1);
    for (int x = x0; x <= x1; ++x) {
        const float localX = (x + 0.5f) + inverse.tx;
        if (localX >= 0 && localX < q.size.width) columns[static_cast<size_t>(x - x0)] = columnOf(localX);
    }
    for (int y = y0; y <= y1; ++y) {
        const float localY = (y + 0.5f) + inverse.ty;
        if (localY < 0 || localY >= q.size.height) continue;
        const int line = lineOf(localY);
        const int row = height_ - 1 - y;
        for (int x = x0; x <= x1; ++x) {
            const int column = columns[static_cast<size_t>(x - x0)];
            if (column >= 0) shade(column, line, x, row);
        }
    }
}

void Canvas::fillRect(const AffineTransform& transform, const Size& size, const Rgba& color, const BlendFunc& blend) {
    forEachCovered(transform, size, nullptr, [&](const Vec2&, int x, int row) {
        uint8_t* p = &pixels_[(static_cast<size_t>(row) * width_ + x) * 4];
        switch (kindOf(blend)) {
            case BlendKind::Premultiplied: blendInto<BlendKind::Premultiplied>(p, color, blend); break;
            case BlendKind::Straight: blendInto<BlendKind::Straight>(p, color, blend); break;
            default: blendInto<BlendKind::General>(p, color, blend); break;
        }
    });
}

void Canvas::fadeRect(const AffineTransform& transform, const Size& size, const PixelSource& mask, float maskAlphaAbove,
                      float keep) {
    if (!mask.rgba || mask.width <= 0 || mask.height <= 0) return;
    if (size.width <= 0 || size.height <= 0 || width_ == 0 || height_ == 0) return;
    if (transform.a * transform.d - transform.b * transform.c == 0) return;
    // The same pixels as forEachCovered, walked here without a call per pixel: brushes run every frame.
    bool masked[256];
    for (int alpha = 0; alpha < 256; ++alpha) masked[alpha] = alpha / 255.0f > maskAlphaAbove;
    const float keepBy = std::clamp(keep, 0.0f, 1.0f);
    // Texels as a shader samples them: the local point over the size, times the mask's side.
    auto columnAt = [&](float localX) {
        return std::min(static_cast<int>(localX / size.width * static_cast<float>(mask.width)), mask.width - 1);
    };
    auto lineAt = [&](float localY) {
        return std::min(static_cast<int>((1 - localY / size.height) * static_cast<float>(mask.height)),
                        mask.height - 1);
    };
    const AffineTransform inverse = transform.inverse();
    const Rect bounds = transform.applyToRect(Rect(0, 0, size.width, size.height));
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.getMinX())));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(bounds.getMaxX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.getMinY())));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bounds.getMaxY())));
    touchRows(y0, y1);
    auto fade = [&](uint8_t* p) {
        if (keepBy == 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            return;
        }
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(p[i] * keepBy));
    };
    // Unrotated brushes, the usual case, keep one mask row per canvas row.
    const bool upright = inverse.b == 0;
    for (int y = y0; y <= y1; ++y) {
        uint8_t* row = &pixels_[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
        const float py = y + 0.5f;
        if (upright) {
            const float localY = inverse.apply(Vec2(x0 + 0.5f, py)).y;
            if (localY < 0 || localY >= size.height) continue;
            const int line = lineAt(localY);
            const uint8_t* maskRow = mask.rgba + static_cast<size_t>(line) * mask.width * 4 + 3;
            for (int x = x0; x <= x1; ++x) {
                // The same expression as apply, so the covered pixels match forEachCovered's exactly.
                const float localX = inverse.a * (x + 0.5f) + inverse.c * py + inverse.tx;
                if (localX < 0 || localX >= size.width) continue;
                const int column = columnAt(localX);
                if (masked[maskRow[static_cast<size_t>(column) * 4]]) fade(row + static_cast<size_t>(x) * 4);
            }
            continue;
        }
        for (int x = x0; x <= x1; ++x) {
            const Vec2 local = inverse.apply(Vec2(x + 0.5f, py));
            if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) continue;
            const int column = columnAt(local.x);
            const int line = lineAt(local.y);
            if (masked[mask.rgba[(static_cast<size_t>(line) * mask.width + column) * 4 + 3]])
                fade(row + static_cast<size_t>(x) * 4);
        }
    }
}

void Canvas::shadeRect(const AffineTransform& transform, const Size& size,
                       const std::function<void(const Vec2& local, Rgba& destination)>& fn) {
    forEachCovered(transform, size, nullptr, [&](const Vec2& local, int x, int row) {
        Rgba c = read(x, row);
        fn(local, c);
        write(x, row, c);
    });
}

}  // namespace eng
