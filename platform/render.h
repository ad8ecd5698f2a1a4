#pragma once
// Drawing: meshes, materials, mesh renderers, particle effects, lights, the scene's lighting
// settings, pictures of models for the UI, and the drawing backend the engine calls.
//
// Everything here is plain data that scene builders fill and game code changes at run time;
// the backend (platform/gles) reads it every frame and caches nothing that game code can change.
// Headless runs have no backend: the data still exists and behaves (a particle effect still
// plays for its duration), it is only never drawn.
//
// Colours are RGBA in 0..1. Distances are world units. Times are seconds of game time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace mf {

// ---------------------------------------------------------------------------------------------
// Meshes

// A range of a mesh's indices drawn with one material slot.
struct SubMesh {
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

// A triangle mesh in its object's local space. Built once (art/ builds them in code), then
// shared read-only between renderers through std::shared_ptr<const Mesh>.
struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position, unit length; hard edges repeat positions
  std::vector<Vec4> colors;   // one per position, multiplied by the material colour; empty = white
  std::vector<Vec2> uvs;      // optional; procedural patterns use them, else local x and z
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
  // One range per material slot; empty means one slot covering every index.
  std::vector<SubMesh> submeshes;

  // Axis-aligned bounds of the positions, filled by compute_bounds().
  Vec3 bounds_min{0.0f};
  Vec3 bounds_max{0.0f};

  void compute_bounds();
  int submesh_count() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  SubMesh submesh(int slot) const;
  std::size_t triangle_count() const { return indices.size() / 3; }

  // A mesh whose lists and bounds are made the first time they are wanted, by `make` (it fills
  // the mesh it is given). Scenery that only the renderer reads is made this way, so a run that
  // never draws never builds it. Made on the thread that draws, like everything it reads.
  static std::shared_ptr<const Mesh> deferred(std::function<void(Mesh&)> make);
  // The same with its bounds known ahead (measured apart): they read at once, without making
  // the data, and `make` must give the very same.
  static std::shared_ptr<const Mesh> deferred(std::function<void(Mesh&)> make, Vec3 bounds_min, Vec3 bounds_max);
  // This mesh, its data made if it was deferred. Whatever reads the lists or bounds of a mesh it
  // did not build itself calls this first (the renderer and MeshRenderer::world_bounds do).
  const Mesh& ready() const {
    if (make_) make_now();
    return *this;
  }
  bool made() const { return !make_; }

 private:
  void make_now() const;
  mutable std::function<void(Mesh&)> make_;
};

// ---------------------------------------------------------------------------------------------
// Materials

// Procedural textures: the pattern mixes `color` and `pattern_color` without any image file.
enum class Pattern {
  None,
  Stripes,   // bands along u
  Checker,   // squares in u and v
  Gradient,  // color at the bottom (v = 0) to pattern_color at the top (v = 1)
  Dots,      // round spots of pattern_color
  Grid,      // thin lines of pattern_color between tiles
};

struct Material {
  std::string name;
  Vec4 color{1.0f};             // base colour; alpha is used when `transparent`
  Vec4 emissive{0.0f};          // added after lighting (rgb; alpha unused)
  Pattern pattern = Pattern::None;
  Vec4 pattern_color{1.0f};     // second colour of the pattern
  float pattern_scale = 4.0f;   // pattern repeats per uv unit (or per world unit without uvs)
  Vec2 texture_offset{0.0f};    // offset of the main texture (slot "_MainTex"): scrolls the pattern
  bool unlit = false;           // colour as is, no lighting
  bool transparent = false;     // blended by color.a, drawn after opaque geometry, no shadow
  // Named float properties. The backend reads "_Glossiness" (0..1 highlight, default 0.2) and
  // "_Rim" (0..1 rim light, default 0.25); other names are kept for the game and its art.
  std::map<std::string, float, std::less<>> floats;

  float get_float(std::string_view property, float fallback = 0.0f) const;
  void set_float(std::string_view property, float value);
  bool has_float(std::string_view property) const { return floats.find(property) != floats.end(); }
  // Texture offsets by slot name; "_MainTex" is `texture_offset`, other slots are only kept.
  Vec2 get_texture_offset(std::string_view slot = "_MainTex") const;
  void set_texture_offset(std::string_view slot, Vec2 offset);

 private:
  std::map<std::string, Vec2, std::less<>> other_offsets_;
};

// A material with the usual defaults: `color`, lit, opaque.
std::shared_ptr<Material> make_material(std::string name, Vec4 color);

// ---------------------------------------------------------------------------------------------
// Mesh renderers

// Draws a mesh at its object's transform. Switching the component off (set_enabled(false))
// hides the mesh and its shadow; hiding the object does too.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials)
      : mesh(std::move(mesh)), materials(std::move(materials)) {}

  std::shared_ptr<const Mesh> mesh;
  // The material list, one per sub-mesh slot (a missing or empty slot draws white). Game code
  // reads it, swaps entries and writes it back; entries may be shared between renderers.
  std::vector<std::shared_ptr<Material>> materials;
  // Casts a soft round blob shadow on the ground plane (RenderSettings::ground_height).
  bool cast_shadow = true;
  // Radius of the blob in world units at scale 1; 0 takes it from the mesh bounds.
  float shadow_radius = 0.0f;
  // A cheaper drawing of the same thing (same slots), drawn instead of `mesh` while the mesh's
  // bounds stand less than `simple_below` pixels tall on screen: detail nobody can see costs a
  // software renderer as much as detail everybody sees. Empty or 0: always `mesh`.
  std::shared_ptr<const Mesh> simple_mesh;
  float simple_below = 0.0f;

  Material* material(int slot = 0) const;
  // Bounds of the mesh in world space (corners of the local bounds, transformed).
  void world_bounds(Vec3& min, Vec3& max) const;
  // The same for a local-to-world matrix the caller already has (the object's own).
  void world_bounds(const Mat4& local_to_world, Vec3& min, Vec3& max) const;
};

// ---------------------------------------------------------------------------------------------
// Lights

// Extra lights besides the sun of RenderSettings. At most four point lights are used, nearest
// first; a directional Light replaces the sun (its forward is the direction light travels).
class Light : public Component {
 public:
  enum class Type { Directional, Point };
  Type type = Type::Point;
  Vec4 color{1.0f};
  float intensity = 1.0f;
  float range = 8.0f;  // point lights fade to nothing at this distance
};

// ---------------------------------------------------------------------------------------------
// Particle effects

enum class ParticleKind {
  Sparkle,   // twinkling stars rising from a ring (a unit lands in a cell, a merge)
  Confetti,  // paper squares shot up, spinning as they fall (a win)
  Sparks,    // fast bright specks thrown out under gravity
  Impact,    // a short flash and a ring of specks (a hit)
  Smoke,     // soft grey puffs that grow and rise
};

// A burst of particles simulated on the CPU from the time since play(): every particle's path
// is a closed formula of its own seed, so the effect costs nothing until it is drawn, and it
// never draws from the game's random generator. Particles follow the object as it moves.
class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(ParticleKind kind);

  ParticleKind kind = ParticleKind::Sparkle;
  float duration = 0.2f;   // seconds particles are emitted after play(); 0 = all at once
  float lifetime = 0.9f;   // seconds each particle lives
  int count = 24;          // particles per play (or per `duration` when looping)
  float speed = 2.5f;      // initial speed, units per second
  float size = 0.12f;      // particle radius, world units
  float radius = 0.4f;     // spawn ring / sphere radius around the object
  float gravity = -4.0f;   // units per second squared along y
  bool loop = false;       // keeps emitting until stop()
  bool play_on_enable = false;
  std::vector<Vec4> colors;  // picked per particle; empty = the kind's own palette

  // Restarts the effect. Calling it while playing starts over.
  void play();
  // Stops emitting; particles already out live on.
  void stop();
  // True while emitting or while any particle is alive.
  bool is_playing() const;
  // Seconds since the last play(); negative if never played.
  float elapsed() const;
  int play_count() const { return play_count_; }

  // One live particle as the backend draws it.
  struct Particle {
    Vec3 position{0.0f};  // world space
    Vec4 color{1.0f};
    float size = 0.1f;       // radius, world units
    float rotation = 0.0f;   // radians, in the view plane
    int shape = 0;           // 0 soft disc, 1 star, 2 square, 3 ring, 4 streak
  };
  // Appends the particles alive now.
  void collect(std::vector<Particle>& out) const;

  void on_enable() override;

 private:
  double started_ = -1;
  double stopped_ = -1;
  int play_count_ = 0;
  std::uint32_t seed_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Lighting of the scene

struct RenderSettings {
  Vec4 ambient_light{0.52f, 0.56f, 0.66f, 1.0f};  // added to every lit surface
  Vec3 sun_direction{-0.35f, -1.0f, 0.45f};       // direction the light travels (normalised on use)
  Vec4 sun_color{1.0f, 0.95f, 0.86f, 1.0f};
  float sun_intensity = 0.85f;
  bool fog = false;
  Vec4 fog_color{0.7f, 0.85f, 1.0f, 1.0f};
  float fog_start = 25.0f;  // distance from the camera
  float fog_end = 90.0f;
  float ground_height = 0.0f;    // y of the plane blob shadows fall on
  float shadow_strength = 0.35f; // darkness at a blob's centre, 0..1
};

// The settings of the running game. Scene builders set them; they stay until changed.
RenderSettings& render_settings();

// ---------------------------------------------------------------------------------------------
// Pictures of models for the UI

// A model as a flat list of parts, for pictures drawn without creating scene objects.
struct ModelPart {
  std::string name;
  int parent = -1;  // index of an earlier part, -1 for a root
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  std::shared_ptr<const Mesh> mesh;  // may be empty (a joint)
  std::shared_ptr<const Mesh> simple_mesh;  // see MeshRenderer::simple_mesh
  float simple_below = 0.0f;
  std::vector<std::shared_ptr<Material>> materials;
  bool cast_shadow = false;
  float shadow_radius = 0.0f;
  bool active = true;  // false: built hidden (and left out of pictures)
};
struct Model {
  std::vector<ModelPart> parts;
  // Adds a part and returns its index.
  int add(ModelPart part);
  // World matrix of part `index` relative to the model root.
  Mat4 part_matrix(int index) const;
  // Creates the parts as child objects of `root` (names, transforms, mesh renderers).
  void instantiate(GameObject& root) const;
  // The same in two steps, for a model that may never be shown: the first part alone (a rig's
  // top joint, which every other part hangs from) under `root`, and the others under it later.
  GameObject& instantiate_top(GameObject& root) const;
  void instantiate_below(GameObject& top) const;
};

// How a model is framed in its picture.
struct PictureView {
  Vec3 eye_direction{0.35f, 0.45f, -1.0f};  // from the model towards the camera
  float padding = 0.08f;                    // share of the picture left around the model
  Vec4 background{0.0f};                    // transparent by default
  int size = 256;                           // pixels, square
};

// What an Image's sprite name draws: a registered picture (below), else one of the built-in
// icons "circle", "star", "heart", "check", "cross", "play", "ring", "coin" and "gradient" (its
// colour lightening upwards), else a plain rectangle with the Image's corner radius.
namespace Pictures {
// Registers a sprite name drawn as a picture of a model (e.g. "monster_3"). The model is built
// on first use; the backend renders it once and caches the texture.
void register_model(std::string sprite, std::function<Model()> build, PictureView view = {});
bool has(std::string_view sprite);
// The model and view of a registered name (built on first call); nullptr if unknown.
const Model* model(std::string_view sprite);
const PictureView* view(std::string_view sprite);
}  // namespace Pictures

// ---------------------------------------------------------------------------------------------
// The backend

// A drawing backend. The engine calls render() once per frame in the render phase.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render() = 0;
  // Writes the last drawn frame as PNG (the whole file reaches the disk, or it fails); false on
  // failure, with the reason in `error`, or logged when `error` is null.
  virtual bool screenshot(const std::filesystem::path& file, std::string* error = nullptr) = 0;
};

}  // namespace mf
