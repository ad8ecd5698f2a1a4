#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace mf::gles::shaders {

// Lit meshes: vertex colours times the material colour, a procedural pattern, one sun, a
// hemisphere ambient, up to four point lights, rim light, highlight, emissive and fog.
// The fragment source has no #version line: it is compiled behind a prelude that defines
// PATTERN (0..5, the Pattern enum), UNLIT, POINT_LIGHTS, SHINY and FOG as 0 or 1.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Blob shadows: a soft dark disc on the ground, multiplied into the frame.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Camera-facing particles, shaped in the fragment shader (disc, star, square, ring, streak).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// Flat 2D and world-space quads: UI panels with rounded corners and icons, glyphs of the
// distance-field font, and textures (model pictures). The fragment source has no #version line:
// it is compiled behind one that defines GROUP (see QuadBatch).
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace mf::gles::shaders
