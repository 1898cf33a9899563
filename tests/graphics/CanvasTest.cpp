#include <gtest/gtest.h>

#include <vector>

#include "eng/Canvas.h"

namespace {

using eng::AffineTransform;
using eng::BlendFunc;
using eng::Canvas;
using eng::Color4B;
using eng::Rgba;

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

TEST(Canvas, InverseMappingSamplesNearestAtPixelCentres) {
    // 2x2 source, rows top first: A B / C D.
    const std::vector<uint8_t> src = {10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255, 40, 0, 0, 255};
    struct Case { AffineTransform transform; bool flipX, flipY; const char* rowsTopFirst; };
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
        for (size_t i = 0; i < canvas.pixels().size(); i += 4) {
            uint8_t r = canvas.pixels()[i];
            rows += r == 0 ? '.' : static_cast<char>('A' + r / 10 - 1);
        }
        EXPECT_EQ(rows, c.rowsTopFirst);
    }
}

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
                const int column = std::min(static_cast<int>(local.x / size.width * 4), 3);
                const int row = std::min(static_cast<int>((1 - local.y / size.height) * 4), 3);
                if (mask[(row * 4 + column) * 4 + 3] / 255.0f <= 0.5f) return;
                destination = Canvas::blendPixel({0, 0, 0, keep}, destination, {eng::gl::ZERO, eng::gl::SRC_ALPHA});
            });
            EXPECT_EQ(fast.pixels(), shaded.pixels()) << "keep " << keep << ", tx " << transform.tx;
        }
    }
}

}  // namespace
