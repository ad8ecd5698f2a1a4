/*
 * GLSL ES 3.00 sources for meshes, blob shadows, particles and quads, kept as strings that the
 * passes compile. Vertex and fragment stages meet through varyings of the same name and type, and
 * the attribute locations must agree with the vertex data fed to them. The mesh and quad fragment
 * sources carry no version line: they need one put in front, followed by the defines that choose
 * their branches. Shadows and quads write straight alpha while particles write premultiplied
 * colour, so the blend function has to suit the shader in use.
 */
#include "platform/backends/gles/shaders.h"

namespace mf::gles::shaders {

// Ambient and sun light are worked out per vertex; the fragment stage adds only point lights and
// shine. A normal pointing up gets the full ambient colour, one pointing down the darker ground
// tint. The wrapped sun term is 1 facing the sun, 0.25 side on, and reaches 0 at a dot product of
// -1/3. With fog from 10 to 30, a depth of 20 gives 0.5, and the 1e-3 floor prevents a division by
// zero when start equals end. Clamping waits for the fragment stage: between -1 and 1 the midpoint
// must be 0, but clamped ends would make it 0.5.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec3 u_ambient;
uniform vec3 u_sun_to_light;
uniform vec3 u_sun_color;
uniform vec3 u_camera;
uniform vec3 u_camera_forward;
uniform vec3 u_fog;                // start, end, on
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_light;    // hemisphere ambient and the sun's wrapped diffuse
out float v_fog;     // 0 at the fog's start, 1 at its end (unclamped; linear, so exact)
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  vec3 n = normalize(u_normal_matrix * a_normal);
  v_normal = n;
  vec3 ground = u_ambient * vec3(0.62, 0.58, 0.55);
  // Wrapped diffuse keeps the shadow side soft, as casual games are lit.
  v_light = mix(ground, u_ambient, n.y * 0.5 + 0.5) + u_sun_color * clamp(dot(n, u_sun_to_light) * 0.75 + 0.25, 0.0, 1.0);
  // Fog by depth along the view, not by distance: it interpolates exactly across a triangle.
  v_fog = (dot(world.xyz - u_camera, u_camera_forward) - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3);
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_view_proj * world;
}
)";

// Compiled once per combination of the switches below (see MeshPass), so the software
// rasteriser never runs the code of a feature a material does not use: it shades both sides
// of every branch.
const char* const kMeshFragment = R"(
precision highp float;
// Only the inputs a build reads: the rasteriser interpolates every one it is given.
in vec4 v_color;
in vec3 v_light;
#if POINT_LIGHTS || SHINY
in vec3 v_world;
in vec3 v_normal;
#endif
#if PATTERN != 0
in vec2 v_uv;
#endif
#if FOG
in float v_fog;
#endif
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform vec4 u_pattern_color;
uniform vec3 u_pattern_params;   // scale, offset u, offset v
uniform vec2 u_surface;          // glossiness, rim
uniform vec3 u_sun_to_light;     // unit vector towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_camera;
uniform int u_point_count;
uniform vec4 u_point_position[4];  // xyz, range
uniform vec3 u_point_color[4];
uniform vec3 u_fog_color;
out vec4 frag;

float aa_step(float edge, float x) {
  float w = max(fwidth(x), 1e-4);
  return clamp((x - edge) / w + 0.5, 0.0, 1.0);
}

void main() {
  vec4 base = v_color * u_color;
#if PATTERN != 0
  vec2 uv = v_uv * u_pattern_params.x + u_pattern_params.yz;
#if PATTERN == 1
  float k = aa_step(0.5, fract(uv.x));
#elif PATTERN == 2
  vec2 c = floor(uv);
  float k = mod(c.x + c.y, 2.0);
#elif PATTERN == 3
  float k = clamp(v_uv.y + u_pattern_params.z, 0.0, 1.0);
#elif PATTERN == 4
  float k = 1.0 - aa_step(0.28, length(fract(uv) - 0.5));
#else
  vec2 f = abs(fract(uv) - 0.5);
  float k = aa_step(0.45, max(f.x, f.y));
#endif
  base = mix(base, v_color * u_pattern_color, k);
#endif
#if UNLIT
  frag = vec4(base.rgb + u_emissive, base.a);
#else
  // Back faces are culled: every shaded pixel faces the camera.
  vec3 light = v_light;
#if POINT_LIGHTS || SHINY
  vec3 n = normalize(v_normal);
#endif
#if POINT_LIGHTS
  for (int i = 0; i < 4; ++i) {
    if (i >= u_point_count) break;
    vec3 d = u_point_position[i].xyz - v_world;
    float dist = length(d);
    float fall = clamp(1.0 - dist / u_point_position[i].w, 0.0, 1.0);
    light += u_point_color[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
  }
#endif
  vec3 color = base.rgb * light + u_emissive;
#if SHINY
  vec3 to_eye = normalize(u_camera - v_world);
  vec3 h = normalize(u_sun_to_light + to_eye);
  float gloss = u_surface.x;
  float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss * step(0.0, dot(n, u_sun_to_light));
  float edge = 1.0 - max(dot(n, to_eye), 0.0);
  float rim = edge * edge * edge * u_surface.y;
  color += u_sun_color * spec + vec3(rim) * (0.6 + 0.4 * base.rgb);
#endif
#if FOG
  color = mix(color, u_fog_color, clamp(v_fog, 0.0, 1.0));
#endif
  frag = vec4(color, base.a);
#endif
}
)";

// There is no model matrix, so the corners must arrive already placed in the world. The local
// coordinates pass through untouched, and interpolation turns them into each pixel's place in the
// blob, with 0 at the centre. Strength travels in z, so it is even across the blob only if all its
// corners carry the same value.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;   // world
layout(location = 1) in vec3 a_local;      // corner -1..1, strength
uniform mat4 u_view_proj;
out vec3 v_local;
void main() {
  v_local = a_local;
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Makes a round blob from a square: full strength out to radius 0.35, then a smooth fade to
// nothing at 1, so the corners at about 1.41 stay clear. Halfway through the fade, at 0.675, a
// strength of 0.6 gives an alpha of 0.3. The colour is black, so the blob can only darken what
// lies below it, by its alpha.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
in vec3 v_local;
out vec4 frag;
void main() {
  float r = length(v_local.xy);
  float a = (1.0 - smoothstep(0.35, 1.0, r)) * v_local.z;
  frag = vec4(0.0, 0.0, 0.0, a);
}
)";

// Builds a quad that faces the camera: the corner is rotated, scaled, then laid out along the
// camera's right and up axes around the shared centre. Corners run from -1 to 1, so size is half
// the width. Corner (1, 1) with size 2 and a quarter turn lands at (-2, 2). A streak is stretched
// after the rotation, so it lengthens along the camera's up axis whatever its angle, here to (-2,
// 4.4). The unrotated corner goes to the fragment stage so that the drawn shape turns with its
// quad. Integer varyings must be flat.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 a_center;
layout(location = 1) in vec4 a_corner;   // corner -1..1, size, rotation
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_shape;
uniform mat4 u_view_proj;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
out vec2 v_corner;
out vec4 v_color;
flat out int v_shape;
void main() {
  float c = cos(a_corner.w), s = sin(a_corner.w);
  vec2 k = vec2(c * a_corner.x - s * a_corner.y, s * a_corner.x + c * a_corner.y) * a_corner.z;
  if (int(a_shape) == 4) k.y *= 2.2;  // streaks are long
  v_corner = a_corner.xy;
  v_color = a_color;
  v_shape = int(a_shape);
  gl_Position = u_view_proj * vec4(a_center + u_camera_right * k.x + u_camera_up * k.y, 1.0);
}
)";

// Each shape is an alpha computed from the corner coordinates, and unknown shape numbers fall back
// to the soft disc. On a star, (0.5, 0) lies on a ray and gives 0.5, while (0.5, 0.5) lies between
// rays and gives 0. The ring peaks at radius 0.75 and fades out at 0.5 and 1, just inside the
// quad's edge. The streak's factor of 1.2 widens its solid core, since the result is clamped
// afterwards. A glowing pixel at full alpha writes only 0.35 as coverage, so a premultiplied blend
// keeps 65% of the background under the added colour.
const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
in vec4 v_color;
flat in int v_shape;
out vec4 frag;
void main() {
  vec2 p = v_corner;
  float r = length(p);
  float a;
  if (v_shape == 1) {         // star: four thin rays and a bright core
    float rays = max(1.0 - abs(p.x) * 6.0 - abs(p.y), 1.0 - abs(p.y) * 6.0 - abs(p.x));
    a = clamp(max(rays, 1.0 - r * 2.2), 0.0, 1.0);
  } else if (v_shape == 2) {  // paper square
    a = 1.0 - smoothstep(0.8, 1.0, max(abs(p.x), abs(p.y)));
  } else if (v_shape == 3) {  // ring
    a = 1.0 - smoothstep(0.0, 0.25, abs(r - 0.75));
  } else if (v_shape == 4) {  // streak
    a = (1.0 - smoothstep(0.2, 1.0, r)) * 1.2;
  } else {                    // soft disc
    a = 1.0 - smoothstep(0.2, 1.0, r);
  }
  a = clamp(a, 0.0, 1.0) * v_color.a;
  if (a < 0.01) discard;
  // Premultiplied output; stars, rings and streaks glow by adding more than they cover.
  bool glow = v_shape == 1 || v_shape == 3 || v_shape == 4;
  frag = vec4(v_color.rgb * a, glow ? a * 0.35 : a);
}
)";

// Kind, param and size are flat because they belong to the whole quad. The fragment stage rebuilds
// pixel positions from uv and size: on a 200 by 50 quad, uv (1, 0.5) is 100 pixels right of the
// centre. Shapes drawn by distance therefore need uv running from 0 to 1; only glyphs and textures
// may use other ranges. A corner radius is capped at half the shorter side, 25 here. A glyph's
// outline width is in font distance units, so 0.2 moves the edge from 0.5 to 0.3. A radial fill of
// 0.25 with origin 1 keeps the quarter from right to bottom.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;        // 0..1 across the quad, or atlas coordinates
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;     // kind, param, width px, height px
layout(location = 4) in vec4 a_extra;     // outline colour (text) or second colour
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_shape;
out vec4 v_extra;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_shape = a_shape;
  v_extra = a_extra;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Compiled once per GROUP (see QuadBatch): 0 rectangles and gradients, 1 glyphs, 2 textures,
// 3 icons, so a pixel of a panel does not pay for the star and the coin.
// Kinds: 0 rounded rectangle (param = corner radius px), 1 glyph (param = outline width),
// 2 texture, 3 circle, 4 star, 5 heart, 6 check, 7 cross, 8 triangle (play), 9 ring,
// 10 vertical gradient (extra = top colour), 11 coin, 12 radial fill (param = amount).
const char* const kQuadFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_shape;
in vec4 v_extra;
uniform sampler2D u_font;
uniform sampler2D u_texture;
out vec4 frag;

float coverage(float d) {  // d: signed distance in the quad's pixels, negative inside
  // Measured against the screen, so edges stay one pixel soft at any scale or in the world.
  float aa = max(fwidth(d), 1e-3);
  return clamp(0.5 - d / aa, 0.0, 1.0);
}
float box(vec2 p, vec2 half_size, float r) {
  vec2 q = abs(p) - half_size + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
float star(vec2 p, float r) {
  // Five-pointed star by folding the plane into one point's wedge.
  const float k = 0.6283185;
  float a = atan(p.x, p.y);
  float sector = floor(a / (2.0 * k) + 0.5);
  a -= sector * 2.0 * k;
  vec2 q = length(p) * vec2(abs(sin(a)), cos(a));
  vec2 tip = vec2(0.0, r), inner = vec2(sin(k), cos(k)) * r * 0.45;
  vec2 e = inner - tip;
  vec2 w = q - tip;
  float side = e.x * w.y - e.y * w.x;
  float dist = length(w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0));
  return side > 0.0 ? -dist : dist;
}

void main() {
  vec2 size = v_shape.zw;
  vec2 p = (v_uv - 0.5) * size;       // pixels from the centre, y down
  vec4 color = v_color;
#if GROUP == 1
  float dist = texture(u_font, v_uv).r;
  float w = max(fwidth(dist), 1e-4) * 0.7;
  float fill = smoothstep(0.5 - w, 0.5 + w, dist);
  if (v_shape.y > 0.0) {
    float edge = 0.5 - v_shape.y;
    float outline = smoothstep(edge - w, edge + w, dist);
    color = mix(vec4(v_extra.rgb, v_extra.a * outline), v_color, fill);
    color.a = max(fill * v_color.a, v_extra.a * outline);
    frag = color;
  } else {
    frag = vec4(v_color.rgb, v_color.a * fill);
  }
  if (frag.a < 0.004) discard;
#elif GROUP == 2
  frag = texture(u_texture, v_uv) * v_color;
  if (frag.a < 0.004) discard;
#else
  int kind = int(v_shape.x + 0.5);
  float m = min(size.x, size.y) * 0.5;  // radius of the inscribed circle
  float d;
#if GROUP == 0
  d = box(p, size * 0.5, min(v_shape.y, m));
  if (kind == 10) color = mix(v_extra, v_color, v_uv.y);
#else
  if (kind == 3) {
    d = length(p) - m;
  } else if (kind == 4) {
    d = star(vec2(p.x, -p.y), m);
  } else if (kind == 5) {
    // A diamond with a half disc on each upper edge.
    vec2 q = vec2(abs(p.x), -p.y) / m;
    vec2 c = q - vec2(0.0, -0.08);
    vec2 r = vec2(c.x + c.y, c.y - c.x) * 0.70710678;
    float diamond = box(r, vec2(0.55), 0.0);
    float lobe = length(q - vec2(0.39, 0.31)) - 0.55;
    d = min(diamond, lobe) * m;
  } else if (kind == 6) {
    vec2 q = p / m;
    d = (min(segment(q, vec2(-0.6, 0.0), vec2(-0.15, 0.45)), segment(q, vec2(-0.15, 0.45), vec2(0.65, -0.45))) - 0.16) * m;
  } else if (kind == 7) {
    vec2 q = abs(p / m);
    d = (segment(q, vec2(0.0), vec2(0.6)) - 0.16) * m;
  } else if (kind == 8) {
    vec2 q = p / m;
    d = max(max(-q.x - 0.55, dot(q, vec2(0.5, 0.866)) - 0.45), dot(q, vec2(0.5, -0.866)) - 0.45) * m;
  } else if (kind == 9) {
    d = abs(length(p) - m * 0.8) - max(v_shape.y, 1.0);
  } else if (kind == 11) {
    float r = length(p);
    d = r - m;
    float inner = smoothstep(m * 0.72, m * 0.78, r) * (1.0 - smoothstep(m * 0.84, m * 0.9, r));
    color.rgb = mix(color.rgb, color.rgb * 0.7, inner);
    color.rgb = mix(color.rgb, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, m * 0.5, length(p + vec2(m * 0.3, m * 0.35)))));
  } else {
    // Radial fill: the part swept clockwise from the origin edge (extra.x: 0 top, 1 right,
    // 2 bottom, 3 left) over fill * 360 degrees.
    d = box(p, size * 0.5, 0.0);
    float a = atan(p.x, -p.y) - v_extra.x * 1.5707963;
    a = mod(a, 6.2831853);
    if (a > v_shape.y * 6.2831853) discard;
  }
#endif
  float a = coverage(d);
  if (a <= 0.0) discard;
  frag = vec4(color.rgb, color.a * a);
#endif
}
)";

}  // namespace mf::gles::shaders
