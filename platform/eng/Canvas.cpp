#include "eng/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "eng/ByteRelease.h"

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

// round(n / 255) for whole n: n / 255 never ends in exactly a half, as 255 is odd.
inline uint32_t div255(uint32_t n) { return (n + 127) / 255; }

// The listed blends of an untinted texel (or a colour of exact bytes) in integers. Every float the float
// path computes lies within 1e-4 of a byte of the exact fraction, which is at least 1/510 from a half, so
// both round to the same byte.
template <BlendKind kind>
inline void blendBytes(uint8_t* p, const uint8_t* t) {
    if constexpr (kind == BlendKind::Premultiplied) {
        if (t[3] == 255) {
            std::memcpy(p, t, 4);
            return;
        }
        const uint32_t keep = 255u - t[3];
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::min(255u, t[i] + div255(p[i] * keep)));
    } else if constexpr (kind == BlendKind::Straight) {
        if (t[3] == 255) {
            std::memcpy(p, t, 4);
            return;
        }
        const uint32_t a = t[3], keep = 255u - a;
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(div255(t[i] * a + p[i] * keep));
        p[3] = static_cast<uint8_t>(div255(a * a + p[3] * keep));
    } else if constexpr (kind == BlendKind::Additive) {
        const uint32_t a = t[3];
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::min(255u, p[i] + div255(t[i] * a)));
        p[3] = static_cast<uint8_t>(std::min(255u, p[3] + div255(a * a)));
    } else {
        std::memcpy(p, t, 4);
    }
}

// The byte whose float v is (byte / 255.0f exactly); false for any other value.
bool exactByte(float v, uint8_t& out) {
    if (!(v >= 0 && v <= 1)) return false;
    const long b = std::lround(v * 255);
    if (byteFloats()[b] != v) return false;
    out = static_cast<uint8_t>(b);
    return true;
}

// Repeats one pixel over a run: a row of a solid fill.
void fillPixels(uint8_t* p, const uint8_t* colour, int count) {
    if (count <= 0) return;
    std::memcpy(p, colour, 4);
    size_t done = 4;
    const size_t total = static_cast<size_t>(count) * 4;
    while (done < total) {
        const size_t n = std::min(done, total - done);
        std::memcpy(p + done, p, n);
        done += n;
    }
}

// Below this slope an edge is found by the exact test alone: its estimate would move too far per ulp.
constexpr double kSmallestSlope = 1.0 / 64;
// Pixels added on each side of an estimated span before the exact test trims it.
constexpr int kSpanMargin = 2;

}  // namespace

Canvas::~Canvas() { releaseBytes(std::move(pixels_)); }

void Canvas::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.clear();
    pixels_.shrink_to_fit();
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
    const bool fresh = pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    allocate();
    if (pixels_.empty()) return;
    // Memory just allocated is transparent already: a new render texture is cleared once, not twice.
    if (fresh && (color.r | color.g | color.b | color.a) == 0) return;
    const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    const size_t stride = static_cast<size_t>(width_) * 4;
    fillPixels(pixels_.data(), bytes, width_);
    for (int row = 1; row < height_; ++row) std::memcpy(&pixels_[row * stride], pixels_.data(), stride);
}

Color4B Canvas::pixelAt(int x, int yFromBottom) const {
    if (x < 0 || yFromBottom < 0 || x >= width_ || yFromBottom >= height_) return {};
    allocate();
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

bool Canvas::coverOf(const AffineTransform& transform, const Size& size, const Rect* clip, Cover& cover) const {
    if (size.width <= 0 || size.height <= 0 || width_ == 0 || height_ == 0) return false;
    if (transform.a * transform.d - transform.b * transform.c == 0) return false;
    cover.inverse = transform.inverse();
    cover.minX = 0;
    cover.minY = 0;
    cover.maxX = size.width;
    cover.maxY = size.height;
    if (clip) {
        cover.minX = std::max(cover.minX, clip->getMinX());
        cover.minY = std::max(cover.minY, clip->getMinY());
        cover.maxX = std::min(cover.maxX, clip->getMaxX());
        cover.maxY = std::min(cover.maxY, clip->getMaxY());
    }
    const Rect bounds = transform.applyToRect(Rect(0, 0, size.width, size.height));
    cover.x0 = std::max(0, static_cast<int>(std::floor(bounds.getMinX())));
    cover.x1 = std::min(width_ - 1, static_cast<int>(std::ceil(bounds.getMaxX())));
    cover.y0 = std::max(0, static_cast<int>(std::floor(bounds.getMinY())));
    cover.y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bounds.getMaxY())));
    return cover.x0 <= cover.x1 && cover.y0 <= cover.y1;
}

// Along a row each local coordinate is monotonic in x (every float step rounds monotonically), so the
// covered pixels are one run. Its ends are estimated from the inverse mapping, widened, then trimmed by
// the same test and the same float expression as the mapping itself: the pixels are exactly those that
// testing every pixel of the box would find.
bool Canvas::rowSpan(const Cover& c, int y, int& first, int& last) {
    const AffineTransform& m = c.inverse;
    const float py = y + 0.5f;
    const float cy = m.c * py, dy = m.d * py;
    auto covered = [&](int x) {
        const float px = x + 0.5f;
        return c.covers(m.a * px + cy + m.tx, m.b * px + dy + m.ty);
    };
    double low = c.x0, high = c.x1;
    // low <= base + slope * (x + 0.5) < high, solved for x.
    auto narrow = [&](double slope, double base, double lower, double upper) {
        if (std::fabs(slope) < kSmallestSlope) return;
        double from = (lower - base) / slope - 0.5, to = (upper - base) / slope - 0.5;
        if (slope < 0) std::swap(from, to);
        low = std::max(low, std::floor(from) - kSpanMargin);
        high = std::min(high, std::ceil(to) + kSpanMargin);
    };
    narrow(m.a, static_cast<double>(cy) + m.tx, c.minX, c.maxX);
    narrow(m.b, static_cast<double>(dy) + m.ty, c.minY, c.maxY);
    if (low > high) return false;
    first = static_cast<int>(low);
    last = static_cast<int>(high);
    while (first <= last && !covered(first)) ++first;
    while (last >= first && !covered(last)) --last;
    if (first > last) return false;
    while (first > c.x0 && covered(first - 1)) --first;
    while (last < c.x1 && covered(last + 1)) ++last;
    return true;
}

// An upright rectangle covers the same columns in every row; its rows are tested on their own.
bool Canvas::columnSpan(const Cover& cover, int& first, int& last) {
    Cover columns = cover;
    columns.minY = -std::numeric_limits<float>::infinity();
    columns.maxY = std::numeric_limits<float>::infinity();
    return rowSpan(columns, cover.y0, first, last);
}

template <class Fn>
void Canvas::forEachCoveredRow(const AffineTransform& transform, const Size& size, const Rect* clip, Fn fn) {
    Cover cover;
    if (!coverOf(transform, size, clip, cover)) return;
    touchRows(cover.y0, cover.y1);
    const AffineTransform& m = cover.inverse;
    CoveredRow row;
    row.a = m.a;
    row.b = m.b;
    row.tx = m.tx;
    row.ty = m.ty;
    for (int y = cover.y0; y <= cover.y1; ++y) {
        if (!rowSpan(cover, y, row.first, row.last)) continue;
        const float py = y + 0.5f;
        row.cy = m.c * py;
        row.dy = m.d * py;
        row.pixels = &pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + row.first) * 4];
        fn(row, height_ - 1 - y);
    }
}

template <class Fn>
void Canvas::forEachCovered(const AffineTransform& transform, const Size& size, const Rect* clip, Fn fn) {
    forEachCoveredRow(transform, size, clip, [&](const CoveredRow& row, int line) {
        for (int x = row.first; x <= row.last; ++x) fn(row.local(x), x, line);
    });
}

void Canvas::drawQuad(const Quad& q) {
    allocate();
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
    Cover cover;
    if (!coverOf(q.transform, q.size, q.clip, cover)) return;
    touchRows(cover.y0, cover.y1);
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
    const size_t sourceStride = static_cast<size_t>(q.source.width) * 4;
    // An untinted texel blends in integers to the bytes the floats give.
    const bool whole = kind != BlendKind::General && tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
    auto run = [&](auto blend) {
        auto shade = [&](const uint8_t* t, uint8_t* p) {
            // Transparent texels change nothing: clear rows of a sprite cost one test a pixel.
            if (skipClear && (t[0] | t[1] | t[2] | t[3]) == 0) return;
            blend(t, p);
        };
        const AffineTransform& m = cover.inverse;
        if (m.b == 0 && m.c == 0) {
            // Upright: a row shares one source line and every row the same columns, found once. The local
            // points are the floats the general mapping gives (a zero term adds nothing).
            int first = 0, last = -1;
            if (!columnSpan(cover, first, last)) return;
            std::vector<int> columns(static_cast<size_t>(last - first + 1));
            for (int x = first; x <= last; ++x) {
                const float px = x + 0.5f;
                columns[static_cast<size_t>(x - first)] = columnOf(m.a * px + m.c * (cover.y0 + 0.5f) + m.tx);
            }
            const float px0 = first + 0.5f;
            for (int y = cover.y0; y <= cover.y1; ++y) {
                const float localY = m.b * px0 + m.d * (y + 0.5f) + m.ty;
                if (localY < cover.minY || localY >= cover.maxY) continue;
                const uint8_t* line = q.source.rgba + static_cast<size_t>(lineOf(localY)) * sourceStride;
                uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + first) * 4];
                for (size_t i = 0; i < columns.size(); ++i, p += 4) shade(line + columns[i] * 4, p);
            }
            return;
        }
        for (int y = cover.y0; y <= cover.y1; ++y) {
            int first = 0, last = -1;
            if (!rowSpan(cover, y, first, last)) continue;
            const float py = y + 0.5f;
            const float cy = m.c * py, dy = m.d * py;
            uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + first) * 4];
            for (int x = first; x <= last; ++x, p += 4) {
                const float px = x + 0.5f;
                const int column = columnOf(m.a * px + cy + m.tx), line = lineOf(m.b * px + dy + m.ty);
                shade(q.source.rgba + line * sourceStride + static_cast<size_t>(column) * 4, p);
            }
        }
    };
    if (whole) {
        run([](const uint8_t* t, uint8_t* p) { blendBytes<kind>(p, t); });
        return;
    }
    run([&](const uint8_t* t, uint8_t* p) {
        const Rgba src{f[t[0]] * tint.r, f[t[1]] * tint.g, f[t[2]] * tint.b, f[t[3]] * tint.a};
        blendInto<kind>(p, src, q.blend);
    });
}

void Canvas::fillRect(const AffineTransform& transform, const Size& size, const Rgba& color, const BlendFunc& blend) {
    allocate();
    Cover cover;
    if (!coverOf(transform, size, nullptr, cover)) return;
    touchRows(cover.y0, cover.y1);
    const BlendKind kind = kindOf(blend);
    uint8_t bytes[4];
    const bool exact = kind != BlendKind::General && exactByte(color.r, bytes[0]) && exactByte(color.g, bytes[1]) &&
                       exactByte(color.b, bytes[2]) && exactByte(color.a, bytes[3]);
    // An opaque colour replaces what is under it: its rows are copies.
    const bool solid = exact && (kind == BlendKind::Replace ||
                                 ((kind == BlendKind::Premultiplied || kind == BlendKind::Straight) && bytes[3] == 255));
    auto blendRun = [&](uint8_t* p, int count) {
        if (solid) {
            fillPixels(p, bytes, count);
            return;
        }
        for (int i = 0; i < count; ++i, p += 4) {
            if (exact) {
                switch (kind) {
                    case BlendKind::Premultiplied: blendBytes<BlendKind::Premultiplied>(p, bytes); break;
                    case BlendKind::Straight: blendBytes<BlendKind::Straight>(p, bytes); break;
                    default: blendBytes<BlendKind::Additive>(p, bytes); break;
                }
                continue;
            }
            switch (kind) {
                case BlendKind::Premultiplied: blendInto<BlendKind::Premultiplied>(p, color, blend); break;
                case BlendKind::Straight: blendInto<BlendKind::Straight>(p, color, blend); break;
                default: blendInto<BlendKind::General>(p, color, blend); break;
            }
        }
    };
    const bool upright = cover.inverse.b == 0 && cover.inverse.c == 0;
    int first = 0, last = -1;
    if (upright && !columnSpan(cover, first, last)) return;
    const AffineTransform& m = cover.inverse;
    for (int y = cover.y0; y <= cover.y1; ++y) {
        if (upright) {
            const float localY = m.b * (first + 0.5f) + m.d * (y + 0.5f) + m.ty;
            if (localY < cover.minY || localY >= cover.maxY) continue;
        } else if (!rowSpan(cover, y, first, last)) {
            continue;
        }
        blendRun(&pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + first) * 4], last - first + 1);
    }
}

void Canvas::fadeRect(const AffineTransform& transform, const Size& size, const PixelSource& mask, float maskAlphaAbove,
                      float keep) {
    allocate();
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
    allocate();
    forEachCovered(transform, size, nullptr, [&](const Vec2& local, int x, int row) {
        Rgba c = read(x, row);
        fn(local, c);
        write(x, row, c);
    });
}

void Canvas::shadeRows(const AffineTransform& transform, const Size& size,
                       const std::function<void(const CoveredRow&)>& fn) {
    allocate();
    forEachCoveredRow(transform, size, nullptr, [&](const CoveredRow& row, int) { fn(row); });
}

}  // namespace eng
