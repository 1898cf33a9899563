#pragma once
// Software compositing: RGBA pixels that quads are drawn into by inverse mapping, nearest sampling at pixel
// centres, with colour multiply and GL-style blend factors. Canvas space is y up, origin bottom-left.
#include <cstdint>
#include <functional>
#include <vector>

#include "eng/BlendFunc.h"
#include "eng/Types.h"

namespace eng {

// Pixels to sample from: RGBA8888 rows, top row first.
struct PixelSource {
    const uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
};

// Colour in 0..1 per channel.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height) { resize(width, height); }
    Canvas(const Canvas&) = default;
    Canvas(Canvas&&) = default;
    Canvas& operator=(const Canvas&) = default;
    Canvas& operator=(Canvas&&) = default;
    ~Canvas();
    void resize(int width, int height);
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    void clear(const Color4B& color);
    // Rows top first, 4 bytes a pixel.
    const std::vector<uint8_t>& pixels() const {
        allocate();
        return pixels_;
    }
    Color4B pixelAt(int x, int yFromBottom) const;

    // Draws the size.width x size.height rectangle of a node's own space, mapped to the canvas by transform.
    // The texel for a local point comes from sourceRect (pixels, top-left origin) of the source, with local y
    // up; flipX/flipY mirror the sampling. tint multiplies the texel (already premultiplied when the blend
    // expects it). clip, when set, limits the local area drawn (bar timers).
    struct Quad {
        AffineTransform transform;
        Size size;
        PixelSource source;
        Rect sourceRect;
        bool flipX = false;
        bool flipY = false;
        Rgba tint{1, 1, 1, 1};
        BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
        const Rect* clip = nullptr;
    };
    void drawQuad(const Quad& quad);
    // A solid rectangle of the node's own space (colour layers).
    void fillRect(const AffineTransform& transform, const Size& size, const Rgba& color, const BlendFunc& blend);

    // Per-pixel custom shading: fn(localPoint, destination in/out). Used by fragment hooks of custom programs.
    void shadeRect(const AffineTransform& transform, const Size& size,
                   const std::function<void(const Vec2& local, Rgba& destination)>& fn);
    // One row of the pixels shadeRect covers, on the canvas bytes: local(x) is the very point shadeRect
    // hands over for column x. A hook that can work in integers skips the float round trip of every pixel.
    struct CoveredRow {
        uint8_t* pixels = nullptr;  // column `first`, 4 bytes a pixel
        int first = 0, last = -1;
        float a = 0, b = 0, cy = 0, dy = 0, tx = 0, ty = 0;
        Vec2 local(int x) const {
            const float px = x + 0.5f;
            return Vec2(a * px + cy + tx, b * px + dy + ty);
        }
    };
    void shadeRows(const AffineTransform& transform, const Size& size, const std::function<void(const CoveredRow&)>& fn);

    // Multiplies every channel by keep wherever the mask, stretched over the node's rectangle (nearest
    // texel, local y up), has an alpha above maskAlphaAbove: an erasing brush without per-pixel work.
    void fadeRect(const AffineTransform& transform, const Size& size, const PixelSource& mask, float maskAlphaAbove,
                  float keep);

    // The rows (top first) changed since the last call, first > last when none; then forgets them. A render
    // texture publishes only those rows to its texture.
    void takeChangedRows(int& firstRow, int& lastRow);

    static float factor(unsigned int which, const Rgba& src, const Rgba& dst, int channel);
    static Rgba blendPixel(const Rgba& src, const Rgba& dst, const BlendFunc& blend);

private:
    // The pixels a node rectangle covers: those whose centre maps (half-open) inside the rectangle and the
    // clip, within the bounding box of its corners.
    struct Cover {
        AffineTransform inverse;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the local area drawn
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1;          // bounding box, bottom-up rows
        bool covers(float localX, float localY) const {
            return localX >= minX && localX < maxX && localY >= minY && localY < maxY;
        }
    };
    // False when nothing can be covered.
    bool coverOf(const AffineTransform& transform, const Size& size, const Rect* clip, Cover& cover) const;
    // The first and last covered pixel of row y (bottom-up); false when the row has none.
    static bool rowSpan(const Cover& cover, int y, int& first, int& last);
    // The covered columns of an upright rectangle, whatever the row.
    static bool columnSpan(const Cover& cover, int& first, int& last);

    template <int blendKind>
    void drawQuadAs(const Quad& quad);
    template <class Fn>
    void forEachCoveredRow(const AffineTransform& transform, const Size& size, const Rect* clip, Fn fn);
    template <class Fn>
    void forEachCovered(const AffineTransform& transform, const Size& size, const Rect* clip, Fn fn);
    void touchRows(int yFromBottom0, int yFromBottom1);
    Rgba read(int x, int row) const;
    void write(int x, int row, const Rgba& c);

    // A new canvas is transparent without its memory being touched until a draw or a read needs it: a
    // capture made in the frame and drawn on a worker leaves the first touch of its pages to the worker.
    void allocate() const {
        const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
        if (pixels_.size() != bytes) pixels_.assign(bytes, 0);
    }

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    int changedTop_ = 0;
    int changedBottom_ = -1;
};

}  // namespace eng
