#pragma once
// Blend factors with their GL values, as nodes and the renderer log name them.
namespace eng {

namespace gl {
constexpr int ZERO = 0;
constexpr int ONE = 1;
constexpr int SRC_COLOR = 0x0300;
constexpr int ONE_MINUS_SRC_COLOR = 0x0301;
constexpr int SRC_ALPHA = 0x0302;
constexpr int ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr int DST_ALPHA = 0x0304;
constexpr int ONE_MINUS_DST_ALPHA = 0x0305;
constexpr int DST_COLOR = 0x0306;
constexpr int ONE_MINUS_DST_COLOR = 0x0307;
constexpr int LINEAR = 0x2601;
constexpr int NEAREST = 0x2600;
}  // namespace gl

struct BlendFunc {
    int src = gl::ONE;
    int dst = gl::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    static const BlendFunc DISABLE, ALPHA_PREMULTIPLIED, ALPHA_NON_PREMULTIPLIED, ADDITIVE;
};
inline constexpr BlendFunc BlendFunc::DISABLE{gl::ONE, gl::ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{gl::ONE, gl::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{gl::SRC_ALPHA, gl::ONE};

}  // namespace eng
