/*
 * Holds two fragment programs as text. Each drops the fragments outside the brush, takes the
 * target's texel or a flat colour, tints it with the vertex colour, and writes either that colour
 * or black with the alpha f_solid_rate. The second also tests a stencil image before it writes.
 * Uniforms are bound by name, so renaming one here means renaming it where it is set.
 */
#include "Component/smearnode/support/SmearShaders.h"

namespace smearShaders {

// The target is read at the stamp's own place. With offset (100, 50), a 40 x 40 brush and a 400 x
// 200 target, the brush centre (0.5, 0.5) reads (120, 70) / (400, 200) = (0.3, 0.35). With both
// alpha limits at 0, an empty brush texel is discarded but an empty target texel passes.
const char* const kSmearFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D s_texture_paint;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_paint;
uniform vec2 v_texSize_target;
uniform vec2 v_texCoord_target;
uniform vec4 v_color_target;
uniform float f_alpha_value_paint;
uniform float f_alpha_value_target;
uniform float f_solid_rate;
uniform int b_color_enable;
uniform int b_solid_enable;
uniform int b_paint_anti_aliasing;

void main() {
    vec4 brush = texture2D(s_texture_paint, v_texCoord);
    if (brush.a <= f_alpha_value_paint) discard;
    vec4 color;
    if (b_color_enable == 0) {
        color = texture2D(s_texture_target, (v_texCoord_target + v_texCoord * v_texSize_paint) / v_texSize_target);
        if (color.a < f_alpha_value_target) discard;
    } else {
        color = v_color_target;
    }
    color = v_fragmentColor * color;
    if (b_paint_anti_aliasing == 1) color = color * brush.a;
    if (b_solid_enable != 0) {
        gl_FragColor = color;
    } else {
        gl_FragColor = vec4(0.0, 0.0, 0.0, f_solid_rate);
    }
}
)";

// The stencil is read with its own offset and size. An alpha equal to the threshold is discarded
// when b_stencil_inverted is 0 and kept when it is 1, so the two modes never share a pixel.
const char* const kSmearClippingFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D s_texture_paint;
uniform sampler2D s_texture_target;
uniform sampler2D s_texture_stencil;
uniform vec2 v_texSize_paint;
uniform vec2 v_texSize_target;
uniform vec2 v_texSize_stencil;
uniform vec2 v_texCoord_target;
uniform vec2 v_texCoord_stencil;
uniform vec4 v_color_target;
uniform float f_alpha_value_paint;
uniform float f_alpha_value_target;
uniform float f_alpha_threshold;
uniform float f_solid_rate;
uniform int b_color_enable;
uniform int b_solid_enable;
uniform int b_paint_anti_aliasing;
uniform int b_stencil_inverted;

void main() {
    vec4 brush = texture2D(s_texture_paint, v_texCoord);
    if (brush.a <= f_alpha_value_paint) discard;
    vec4 color;
    if (b_color_enable != 0) {
        color = v_color_target;
    } else {
        color = texture2D(s_texture_target, (v_texCoord_target + v_texCoord * v_texSize_paint) / v_texSize_target);
        if (color.a < f_alpha_value_target) discard;
    }
    float stencil = texture2D(s_texture_stencil,
                              (v_texCoord_stencil + v_texCoord * v_texSize_paint) / v_texSize_stencil).a;
    if (b_stencil_inverted == 0 && stencil <= f_alpha_threshold) discard;
    if (b_stencil_inverted == 1 && stencil > f_alpha_threshold) discard;
    if (b_paint_anti_aliasing == 1) color = color * brush.a;
    color = color * v_fragmentColor;
    if (b_solid_enable != 0) {
        gl_FragColor = color;
    } else {
        gl_FragColor = vec4(0.0, 0.0, 0.0, f_solid_rate);
    }
}
)";

}  // namespace smearShaders
