/*
 * Pairs a source and a destination factor, so that a blended channel is source * src + destination
 * * dst, and names four ready-made pairs. The constants equal OpenGL's own values.
 */
#pragma once
// Blend factors with their GL values, as nodes and the renderer log name them.
namespace eng {

namespace gl {
constexpr unsigned int ZERO = 0;
constexpr unsigned int ONE = 1;
constexpr unsigned int SRC_COLOR = 0x0300;
constexpr unsigned int ONE_MINUS_SRC_COLOR = 0x0301;
constexpr unsigned int SRC_ALPHA = 0x0302;
constexpr unsigned int ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr unsigned int DST_ALPHA = 0x0304;
constexpr unsigned int ONE_MINUS_DST_ALPHA = 0x0305;
constexpr unsigned int DST_COLOR = 0x0306;
constexpr unsigned int ONE_MINUS_DST_COLOR = 0x0307;
constexpr unsigned int SRC_ALPHA_SATURATE = 0x0308;
// This and NEAREST are texture filters, not factors for a BlendFunc.
constexpr unsigned int LINEAR = 0x2601;
constexpr unsigned int NEAREST = 0x2600;
}  // namespace gl

struct BlendFunc {
    // The defaults match ALPHA_PREMULTIPLIED.
    unsigned int src = gl::ONE;
    unsigned int dst = gl::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow it.
    static const BlendFunc DISABLE, ALPHA_PREMULTIPLIED, ALPHA_NON_PREMULTIPLIED, ADDITIVE;
};
inline constexpr BlendFunc BlendFunc::DISABLE{gl::ONE, gl::ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{gl::ONE, gl::ONE_MINUS_SRC_ALPHA};
// White at alpha 0.5 over black gives 1 * 0.5 + 0 * 0.5 = 0.5.
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{gl::SRC_ALPHA, gl::ONE};

}  // namespace eng
