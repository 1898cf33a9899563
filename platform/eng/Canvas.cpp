#include "eng/Canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float channel(const Rgba& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void Canvas::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

void Canvas::clear(const Color4B& color) {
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
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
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
    if (!q.source.rgba || q.source.width <= 0 || q.source.height <= 0) return;
    float srcW = q.sourceRect.size.width, srcH = q.sourceRect.size.height;
    if (srcW <= 0 || srcH <= 0) return;
    forEachCovered(q.transform, q.size, q.clip, [&](const Vec2& local, int x, int row) {
        float u = local.x / q.size.width;
        float v = 1 - local.y / q.size.height;  // from the top
        if (q.flipX) u = 1 - u;
        if (q.flipY) v = 1 - v;
        int column = static_cast<int>(std::floor(q.sourceRect.origin.x + u * srcW));
        int line = static_cast<int>(std::floor(q.sourceRect.origin.y + v * srcH));
        int minColumn = static_cast<int>(q.sourceRect.origin.x), minLine = static_cast<int>(q.sourceRect.origin.y);
        column = std::clamp(column, std::max(0, minColumn), std::min(q.source.width, minColumn + int(srcW)) - 1);
        line = std::clamp(line, std::max(0, minLine), std::min(q.source.height, minLine + int(srcH)) - 1);
        if (column < 0 || line < 0) return;
        const uint8_t* t = &q.source.rgba[(static_cast<size_t>(line) * q.source.width + column) * 4];
        Rgba src{t[0] / 255.0f * q.tint.r, t[1] / 255.0f * q.tint.g, t[2] / 255.0f * q.tint.b,
                 t[3] / 255.0f * q.tint.a};
        write(x, row, blendPixel(src, read(x, row), q.blend));
    });
}

void Canvas::fillRect(const AffineTransform& transform, const Size& size, const Rgba& color, const BlendFunc& blend) {
    forEachCovered(transform, size, nullptr,
                   [&](const Vec2&, int x, int row) { write(x, row, blendPixel(color, read(x, row), blend)); });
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
