#pragma once
// Fragment programs of the paint nodes (GLSL ES 2). The vertex program is the engine's built-in
// position-texture-colour program without a model-view-projection step.
namespace smearShaders {

// One dab: the brush's shape with the target image's (or a flat colour's) pixels under it.
extern const char* const kSmearFragment;
// The same, limited by a stencil image's alpha.
extern const char* const kSmearClippingFragment;

}  // namespace smearShaders
