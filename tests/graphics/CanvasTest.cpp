/*
 * Checks the canvas against results reached another way: literal bytes, small letter pictures, or
 * a slower calculation made pixel by pixel. Each test draws into new canvases, which must start
 * fully transparent, and then compares the bytes. Two row orders meet here: pixels() and source
 * pictures start at the top row, while pixelAt and local coordinates count y from the bottom.
 * Expected pictures and row indices are converted between the two where needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eng/Canvas.h"

namespace {

using eng::AffineTransform;
using eng::BlendFunc;
using eng::Canvas;
using eng::Color4B;
using eng::Rgba;

// The first factor multiplies the source, the second the destination, and the sum is rounded to
// the nearest byte. Non-premultiplied alpha gives 0.5 * 0.5 + 1 * 0.5 = 0.75, and 0.75 * 255 =
// 191.25 becomes 191. The premultiplied case gives 0.5 + 0.5 = 1, so its alpha stays 255.
TEST(Canvas, EachListedBlendGivesExactBytes) {
    struct Case { BlendFunc blend; Rgba src; Color4B dst; Color4B expected; };
    const Rgba halfRed{0.5f, 0, 0, 0.5f};  // premultiplied red at half alpha
    const Case kCases[] = {
        {BlendFunc::ALPHA_PREMULTIPLIED, halfRed, {0, 0, 255, 255}, {128, 0, 128, 255}},
        {BlendFunc::ALPHA_NON_PREMULTIPLIED, {1, 0, 0, 0.5f}, {0, 0, 255, 255}, {128, 0, 128, 191}},
        {BlendFunc::DISABLE, halfRed, {0, 0, 255, 255}, {128, 0, 0, 128}},
        // {ZERO, SRC_ALPHA}: keeps the destination scaled by the source alpha (masks).
        {{eng::gl::ZERO, eng::gl::SRC_ALPHA}, halfRed, {200, 100, 50, 255}, {100, 50, 25, 128}},
        {BlendFunc::ALPHA_PREMULTIPLIED, halfRed, {0, 0, 0, 0}, {128, 0, 0, 128}},
    };
    for (const auto& c : kCases) {
        Canvas canvas(1, 1);
        canvas.clear(c.dst);
        canvas.fillRect(AffineTransform::IDENTITY, {1, 1}, c.src, c.blend);
        EXPECT_EQ(canvas.pixelAt(0, 0), c.expected) << c.blend.src << "/" << c.blend.dst;
    }
}

// A canvas pixel's centre is carried back through the inverse transform to find its texel. At
// scale 2 the centre 1.5 comes back as 0.75, in the first texel, and 2.5 comes back as 1.25, in
// the second.
TEST(Canvas, InverseMappingSamplesNearestAtPixelCentres) {
    // 2x2 source, rows top first: A B / C D.
    const std::vector<uint8_t> src = {10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255, 40, 0, 0, 255};
    struct Case { AffineTransform transform; bool flipX, flipY; const char* rowsTopFirst; };
    // concat applies its argument first, so the last case scales, turns and then moves: local (x,
    // y) goes to (2y, 4 - 2x). The top left corner (0, 2), where A lies, ends at (4, 4), the top
    // right.
    const Case kCases[] = {
        // Scale 2 over the whole 4x4 canvas: each texel covers a 2x2 block.
        {AffineTransform::scale(2, 2), false, false, "AABB" "AABB" "CCDD" "CCDD"},
        {AffineTransform::scale(2, 2), true, false, "BBAA" "BBAA" "DDCC" "DDCC"},
        {AffineTransform::scale(2, 2), false, true, "CCDD" "CCDD" "AABB" "AABB"},
        // Unscaled at (1, 1): covers columns 1-2, rows 1-2 counted from the bottom.
        {AffineTransform::translation(1, 1), false, false, "...." ".AB." ".CD." "...."},
        // A quarter turn clockwise about the origin, moved back onto the canvas.
        {AffineTransform::translation(0, 4).concat(AffineTransform::rotationClockwise(90)).concat(
             AffineTransform::scale(2, 2)),
         false, false, "CCAA" "CCAA" "DDBB" "DDBB"},
    };
    for (const auto& c : kCases) {
        Canvas canvas(4, 4);
        Canvas::Quad quad;
        quad.transform = c.transform;
        quad.size = {2, 2};
        quad.source = {src.data(), 2, 2};
        quad.sourceRect = {0, 0, 2, 2};
        quad.flipX = c.flipX;
        quad.flipY = c.flipY;
        canvas.drawQuad(quad);
        std::string rows;
        // The step of 4 bytes reads red alone. Red 10 becomes 'A' and red 40 becomes 'D'; red 0
        // marks an untouched pixel, so no texel may use it.
        for (size_t i = 0; i < canvas.pixels().size(); i += 4) {
            uint8_t r = canvas.pixels()[i];
            rows += r == 0 ? '.' : static_cast<char>('A' + r / 10 - 1);
        }
        EXPECT_EQ(rows, c.rowsTopFirst);
    }
}

// fadeRect multiplies the destination by keep where the mask's alpha exceeds the threshold and
// leaves the rest alone. The whole buffers are compared, so both ways must agree on which edge
// pixels are covered as well as on the bytes.
TEST(Canvas, AMaskedFadeMatchesTheSameFadeShadedPixelByPixel) {
    // A 4x4 mask whose left half is opaque, stretched over 10 x 8 local units.
    std::vector<uint8_t> mask(4 * 4 * 4, 0);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column) mask[(row * 4 + column) * 4 + 3] = 255;
    const eng::PixelSource source{mask.data(), 4, 4};
    const eng::Size size(10, 8);
    const AffineTransform kTransforms[] = {
        AffineTransform::translation(3, 5),
        AffineTransform::translation(16, 4).concat(AffineTransform::scale(1.5f, 0.75f)),
        AffineTransform::translation(12, 12).concat(AffineTransform::rotationClockwise(30)),
    };
    for (float keep : {0.0f, 0.5f}) {
        for (const auto& transform : kTransforms) {
            Canvas fast(24, 24), shaded(24, 24);
            fast.clear({200, 100, 50, 255});
            shaded.clear({200, 100, 50, 255});
            fast.fadeRect(transform, size, source, 0.5f, keep);
            shaded.shadeRect(transform, size, [&](const eng::Vec2& local, Rgba& destination) {
                // Local x 6 of 10 gives 2.4, so column 2, which is transparent. The limit of 3
                // keeps a quotient that rounds up to 1 inside the mask.
                const int column = std::min(static_cast<int>(local.x / size.width * 4), 3);
                // Mask rows start at the top while local y grows upwards: y 1 of 8 gives (1 -
                // 0.125) * 4 = 3.5, so row 3, the bottom one.
                const int row = std::min(static_cast<int>((1 - local.y / size.height) * 4), 3);
                if (mask[(row * 4 + column) * 4 + 3] / 255.0f <= 0.5f) return;
                destination = Canvas::blendPixel({0, 0, 0, keep}, destination, {eng::gl::ZERO, eng::gl::SRC_ALPHA});
            });
            EXPECT_EQ(fast.pixels(), shaded.pixels()) << "keep " << keep << ", tx " << transform.tx;
        }
    }
}

// Untinted texels and colours of exact bytes blend in integers; the bytes must be the ones the float
// formula rounds to, for every blend the game draws with, over texels and destinations of every kind.
TEST(Canvas, IntegerBlendsGiveTheBytesOfTheFloatFormula) {
    // Clamping is needed because a blend can pass 1: with texel alpha 1, red 255 over red 255
    // gives 1 + 254/255 when premultiplied, and must end as 255.
    auto byteOf = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    auto floats = [](const uint8_t* p) { return Rgba{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}; };
    // 256 destinations across (grey levels, alpha falling), 256 texels down (colour, then alpha).
    std::vector<uint8_t> texels(256 * 256 * 4), destinations(256 * 4);
    for (int x = 0; x < 256; ++x) {
        const uint8_t d[4] = {static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x), static_cast<uint8_t>(x * 7),
                              static_cast<uint8_t>(255 - x)};
        std::copy(d, d + 4, &destinations[x * 4]);
    }
    const eng::BlendFunc kBlends[] = {BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                      BlendFunc::ADDITIVE, BlendFunc::DISABLE};
    for (int alpha : {1, 2, 64, 127, 128, 129, 200, 254, 255}) {
        for (int row = 0; row < 256; ++row)
            for (int x = 0; x < 256; ++x) {
                // A texel's colour depends on its row only and the destination on x only, so one
                // drawing tries all 65536 pairs of the two.
                uint8_t* t = &texels[(row * 256 + x) * 4];
                t[0] = static_cast<uint8_t>(row);
                t[1] = static_cast<uint8_t>(row * 3);
                t[2] = static_cast<uint8_t>(255 - row);
                t[3] = static_cast<uint8_t>(alpha);
            }
        for (const eng::BlendFunc& blend : kBlends) {
            Canvas canvas(256, 256);
            Canvas::Quad under;
            under.size = {256, 1};
            under.source = {destinations.data(), 256, 1};
            under.sourceRect = {0, 0, 256, 1};
            under.blend = BlendFunc::DISABLE;
            // The destination picture is one row high, so it is laid down once per canvas row,
            // with blending off to keep its bytes unchanged.
            for (int y = 0; y < 256; ++y) {
                under.transform = AffineTransform::translation(0, static_cast<float>(y));
                canvas.drawQuad(under);
            }
            Canvas::Quad quad;
            quad.size = {256, 256};
            quad.source = {texels.data(), 256, 256};
            quad.sourceRect = {0, 0, 256, 256};
            quad.blend = blend;
            canvas.drawQuad(quad);
            int wrong = 0;
            // At most three mismatches are reported per blend and alpha: the break leaves the
            // inner loop, and this condition then ends the outer one.
            for (int row = 0; row < 256 && wrong < 3; ++row)
                for (int x = 0; x < 256; ++x) {
                    const Rgba o = Canvas::blendPixel(floats(&texels[(row * 256 + x) * 4]), floats(&destinations[x * 4]), blend);
                    const Color4B expected{byteOf(o.r), byteOf(o.g), byteOf(o.b), byteOf(o.a)};
                    // Texel row 0 is drawn at the top, which pixelAt calls y 255.
                    if (canvas.pixelAt(x, 255 - row) == expected) continue;
                    ADD_FAILURE() << blend.src << "/" << blend.dst << " alpha " << alpha << " at " << x << "," << row;
                    if (++wrong == 3) break;
                }
        }
    }
    // A colour layer's colour of exact bytes, half transparent, over every destination.
    Canvas canvas(256, 1), reference(256, 1);
    Canvas::Quad under;
    under.size = {256, 1};
    under.source = {destinations.data(), 256, 1};
    under.sourceRect = {0, 0, 256, 1};
    under.blend = BlendFunc::DISABLE;
    canvas.drawQuad(under);
    const Rgba colour{30 / 255.0f, 90 / 255.0f, 200 / 255.0f, 160 / 255.0f};
    canvas.fillRect(AffineTransform::IDENTITY, {256, 1}, colour, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    for (int x = 0; x < 256; ++x) {
        const Rgba o = Canvas::blendPixel(colour, floats(&destinations[x * 4]), BlendFunc::ALPHA_NON_PREMULTIPLIED);
        EXPECT_EQ(canvas.pixelAt(x, 0), Color4B(byteOf(o.r), byteOf(o.g), byteOf(o.b), byteOf(o.a))) << x;
    }
}

// Quads are walked over the pixels they cover only; those must be exactly the pixels whose centre the
// inverse mapping puts inside the rectangle (and the clip), as testing every pixel of the canvas finds.
TEST(Canvas, TurnedAndScaledQuadsCoverExactlyThePixelsTheirInverseMapsInside) {
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    // The clip is in the quad's local units, before the transform. For the upright 9 by 11 case it
    // leaves x from 1.5 up to 9 and y from 0 up to 7.25.
    const eng::Rect clip(1.5f, 0, 20, 7.25f);
    struct Case { AffineTransform transform; eng::Size size; const eng::Rect* clip; };
    // Scales first, then turns, then moves. The mirrored case sends local (x, y) to (25 + 1.5x, 25
    // - y), so it covers x from 25 to 40 and y from 15 to 25.
    auto turned = [](float x, float y, float degrees, float sx, float sy) {
        return AffineTransform::translation(x, y)
            .concat(AffineTransform::rotationClockwise(degrees))
            .concat(AffineTransform::scale(sx, sy));
    };
    const Case kCases[] = {
        {turned(20, 15, 30, 1.3f, 1.3f), {20, 12}, nullptr},
        {turned(33.3f, 2.7f, -12, 0.7f, 2.1f), {40, 30}, nullptr},
        {turned(10, 30, 90, 1, 1), {16, 25}, nullptr},            // a quarter turn: a slope of almost zero
        {turned(10, 40, 89.7f, 2, 0.5f), {16, 25}, nullptr},
        {turned(25, 25, 180, -1.5f, 1), {10, 10}, nullptr},      // mirrored
        {turned(5.25f, 3.75f, 0, 3.3f, 2.2f), {9, 11}, &clip},   // upright, scaled, clipped like a bar
        {turned(30, 20, 45, 0.05f, 0.05f), {40, 40}, nullptr},   // smaller than a pixel a texel
        {turned(-10, -8, 20, 2, 2), {30, 30}, &clip},            // off the canvas's corner
    };
    for (const auto& c : kCases) {
        Canvas canvas(48, 40);
        Canvas::Quad quad;
        quad.transform = c.transform;
        quad.size = c.size;
        quad.source = {white.data(), 4, 4};
        quad.sourceRect = {0, 0, 4, 4};
        quad.clip = c.clip;
        canvas.drawQuad(quad);
        Canvas filled(48, 40);
        filled.fillRect(c.transform, c.size, {0, 0, 1, 1}, BlendFunc::DISABLE);
        const AffineTransform inverse = c.transform.inverse();
        const eng::Rect bounds = c.transform.applyToRect(eng::Rect(0, 0, c.size.width, c.size.height));
        int covered = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                // Adding 0.5 tests the pixel's centre. The lower edges count as inside and the
                // upper ones do not, so a centre exactly on an edge shared by two rectangles
                // belongs to one of them only.
                const eng::Vec2 local = inverse.apply(eng::Vec2(x + 0.5f, y + 0.5f));
                bool inside = local.x >= 0 && local.y >= 0 && local.x < c.size.width && local.y < c.size.height &&
                              x >= std::floor(bounds.getMinX()) && x <= std::ceil(bounds.getMaxX()) &&
                              y >= std::floor(bounds.getMinY()) && y <= std::ceil(bounds.getMaxY());
                if (c.clip)
                    inside = inside && local.x >= c.clip->getMinX() && local.x < c.clip->getMaxX() &&
                             local.y >= c.clip->getMinY() && local.y < c.clip->getMaxY();
                covered += inside;
                EXPECT_EQ(canvas.pixelAt(x, y).a, inside ? 255 : 0) << "quad at " << x << "," << y << ", tx " << c.transform.tx;
                if (!c.clip) {
                    EXPECT_EQ(filled.pixelAt(x, y).b, inside ? 255 : 0) << "fill at " << x << "," << y << ", tx " << c.transform.tx;
                }
            }
        // Without this, a case that missed the canvas altogether would pass by comparing empty
        // with empty.
        EXPECT_GT(covered, 0) << "tx " << c.transform.tx;
    }
}

}  // namespace
