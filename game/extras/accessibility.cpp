/*
 * Reads the saved accessibility options and applies them to the units, effects, captions and text
 * of the scene. Each button saves its new value and then runs the whole apply pass, which reads
 * the options back from the store. The pass can be repeated freely: original colours, materials
 * and particle counts are remembered when first seen, and each result is worked out from those.
 * Badges are created when first needed and afterwards only shown or hidden.
 */
#include "game/extras/accessibility.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "game/battle/camera_rotate_canvas.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "game/board/game_controller.h"
#include "game/extras/extras_keys.h"
#include "game/screens/cash_flow.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace mf::extras {

namespace {

constexpr const char* kBadgeName = "kind_badge";
constexpr float kBadgeAboveBar = 0.32f;  // world units over the health bar
constexpr float kReducedParticles = 1.0f / 3.0f;

// One material per team, built on the first call and shared by all its marks, so editing one
// recolours every mark using it.
std::shared_ptr<Material> safe_mark(bool enemy) {
  auto make = [](Vec4 colour) {
    auto m = std::make_shared<Material>();
    m->name = "team_mark_safe";
    m->color = {0.0f, 0.0f, 0.0f, 1.0f};  // the vertex colours out; the glow is the colour
    m->emissive = colour;
    return m;
  };
  static const std::shared_ptr<Material> materials[2] = {make(kSafePlayer), make(kSafeEnemy)};
  return materials[enemy ? 1 : 0];
}

// The badge is found again by its child name, so a second pass reuses it. The number is written
// only at creation, which relies on a model's kind staying the same.
template <class Unit>
void badge(Unit& unit, bool on) {
  GameObject& model = unit.object();
  GameObject* b = model.find_child(kBadgeName);
  // A unit with a health canvas counts as alive only while that canvas is active; without one,
  // health alone decides.
  bool alive = unit.health > 0 && (!unit.health_canvas || unit.health_canvas->active_self());
  if (!b) {
    if (!on) return;
    Scene& scene = model.scene();
    GameObject& o = scene.create(kBadgeName, &model);
    float y = unit.health_canvas ? unit.health_canvas->transform().local_position.y + kBadgeAboveBar : 2.2f;
    o.transform().local_position = {0.0f, y, 0.0f};
    Canvas& canvas = o.add<Canvas>();
    canvas.render_mode = RenderMode::WorldSpace;
    // 44 pixels at 0.01 units each make a badge 0.44 world units wide; the disc's corner radius of
    // 22 is half the side, which makes it round.
    canvas.size = {44.0f, 44.0f};
    canvas.world_units_per_pixel = 0.01f;
    o.add<CameraRotateCanvas>();
    Image& disc = o.add<Image>();
    disc.color = unit.is_enemy ? Vec4(0.35f, 0.08f, 0.1f, 0.92f) : Vec4(0.08f, 0.18f, 0.4f, 0.92f);
    disc.corner_radius = 22.0f;
    disc.raycast_target = false;
    GameObject& text = scene.create("kind", &o);
    text.add<RectTransform>().stretch();
    Label& l = text.add<Label>();
    l.text = std::to_string(unit.kind);
    l.font_size = 32.0f;
    l.bold = true;
    b = &o;
  }
  b->set_active(on && alive);
}

// The original look of each object the options have recoloured, by the object (its handle says
// it is still the one seen: a new object may take a gone one's address).
template <class T, class Look>
class OriginalLooks {
 public:
  // What `object` looked like when first seen; `now` is its look at this first time.
  const Look& of(T& object, const Look& now) {
    // try_emplace leaves an existing entry alone, so `now` matters only at first sight. Later
    // calls may pass an already recoloured look without harm.
    auto [it, added] = looks_.try_emplace(&object, Handle<T>(&object), now);
    if (!added && it->second.first.get() != &object) it->second = {Handle<T>(&object), now};
    return it->second.second;
  }
  void forget_gone() {
    std::erase_if(looks_, [](const auto& e) { return !e.second.first; });
  }

 private:
  std::unordered_map<const T*, std::pair<Handle<T>, Look>> looks_;
};
using BarColours = OriginalLooks<Image, Vec4>;
using MarkMaterials = OriginalLooks<MeshRenderer, std::shared_ptr<Material>>;

// With a green bar, the first pass stores green before painting the safe colour. When the option
// goes off, the bar's current safe colour is passed in but the stored green comes back.
template <class Unit>
void bar_colour(Unit& unit, bool safe, BarColours& seen) {
  Image* bar = unit.bar_field.get();
  if (!bar) return;
  const Vec4 original = seen.of(*bar, bar->color);
  bar->color = safe ? (unit.is_enemy ? kSafeEnemy : kSafePlayer) : original;
}

// Only the first material slot is swapped. The stored shared pointer keeps the original material
// alive while the safe one takes its place.
template <class Unit>
void marks(Unit& unit, bool safe, MarkMaterials& seen) {
  GameObject* marks = unit.team_marks.get();
  if (!marks) return;
  for (MeshRenderer* r : marks->get_all_in_children<MeshRenderer>(true)) {
    if (r->materials.empty()) continue;
    const std::shared_ptr<Material> original = seen.of(*r, r->materials[0]);
    r->materials[0] = safe ? safe_mark(unit.is_enemy) : original;
  }
}

// Original looks, kept for as long as the scene lives (the units live as long).
BarColours& bar_colours() {
  // Static, so the looks are shared by all Accessibility components and outlive them; entries of
  // destroyed objects are dropped at each fetch.
  static BarColours looks;
  looks.forget_gone();
  return looks;
}
MarkMaterials& mark_materials() {
  static MarkMaterials looks;
  looks.forget_gone();
  return looks;
}

std::string on_off(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// A switch is on only when its stored value is exactly 1. A stored scale of 130, for example,
// reads as 100.
AccessOptions access_options() {
  AccessOptions o;
  o.badges = PlayerPrefs::get_int(kBadgesKey) == 1;
  o.safe_palette = PlayerPrefs::get_int(kPaletteKey) == 1;
  o.reduced_motion = PlayerPrefs::get_int(kReducedMotionKey) == 1;
  int s = PlayerPrefs::get_int(kUiScaleKey, 100);
  o.ui_scale = s == 125 || s == 150 ? s : 100;
  return o;
}

int next_ui_scale(int scale) { return scale == 100 ? 125 : scale == 125 ? 150 : 100; }

void Accessibility::awake() {
  expose(Names::kKindBadges, [this] { btn_kind_badges(); });
  expose(Names::kSafePalette, [this] { btn_safe_palette(); });
  expose(Names::kReducedMotion, [this] { btn_reduced_motion(); });
  expose(Names::kUiScale, [this] { btn_ui_scale(); });
  // The callback reads the store at dump time and captures nothing from the component. The id is
  // kept so that on_destroy can remove the section.
  section_ = Automation::add_dump_section([](Json& out) {
    AccessOptions o = access_options();
    out["kind_badges"] = o.badges;
    out["safe_palette"] = o.safe_palette;
    out["reduced_motion"] = o.reduced_motion;
    out["ui_scale"] = o.ui_scale;
  });
}

void Accessibility::on_destroy() { Automation::remove_dump_section(section_); }

void Accessibility::start() { apply(); }

// Any value other than 1 becomes 1, matching how access_options reads it. The value must be saved
// first, because apply takes its options from the store.
void Accessibility::flip(const char* key) {
  PlayerPrefs::set_int(key, PlayerPrefs::get_int(key) == 1 ? 0 : 1);
  apply();
}

void Accessibility::btn_kind_badges() { flip(kBadgesKey); }
void Accessibility::btn_safe_palette() { flip(kPaletteKey); }
void Accessibility::btn_reduced_motion() { flip(kReducedMotionKey); }
void Accessibility::btn_ui_scale() {
  PlayerPrefs::set_int(kUiScaleKey, next_ui_scale(access_options().ui_scale));
  apply();
}

void Accessibility::apply() {
  AccessOptions o = access_options();
  captions(o);
  apply_units(o);
  apply_motion(o);
  apply_text(o);
}

void Accessibility::captions(const AccessOptions& o) {
  if (Label* l = badges_caption.get()) l->text = "BADGES  " + on_off(o.badges);
  if (Label* l = palette_caption.get()) l->text = std::string("COLOURS  ") + (o.safe_palette ? "SAFE" : "USUAL");
  if (Label* l = motion_caption.get()) l->text = std::string("MOTION  ") + (o.reduced_motion ? "LESS" : "FULL");
  if (Label* l = scale_caption.get()) l->text = "TEXT  " + std::to_string(o.ui_scale) + "%";
}

void Accessibility::apply_units(const AccessOptions& o) {
  auto& bars = bar_colours();
  auto& mats = mark_materials();
  for (Monster* m : find_objects_of_type<Monster>(true)) {
    badge(*m, o.badges);
    bar_colour(*m, o.safe_palette, bars);
    marks(*m, o.safe_palette, mats);
  }
  for (Warrior* w : find_objects_of_type<Warrior>(true)) {
    badge(*w, o.badges);
    bar_colour(*w, o.safe_palette, bars);
    marks(*w, o.safe_palette, mats);
  }
}

// Reduced counts come from the remembered count, not the current one: 20 becomes 6 and stays 6 on
// the next pass, where reducing the current count would give 2. At least one particle is kept, so
// a count of 2 gives 1 instead of 0.
void Accessibility::apply_motion(const AccessOptions& o) {
  for (CashFlow* c : find_objects_of_type<CashFlow>(true)) c->set_enabled(!o.reduced_motion);
  for (ParticleEffect* p : find_objects_of_type<ParticleEffect>(true)) {
    auto it = std::find_if(particles_.begin(), particles_.end(), [&](auto& e) { return e.effect.get() == p; });
    if (it == particles_.end()) {
      particles_.push_back({p, p->count});
      // push_back may move the vector's storage, so the iterator is taken again.
      it = particles_.end() - 1;
    }
    p->count = o.reduced_motion ? std::max(1, static_cast<int>(static_cast<float>(it->count) * kReducedParticles)) : it->count;
  }
}

// The percentage becomes a factor, 125 giving 1.25; nothing happens while scale_text is unset.
void Accessibility::apply_text(const AccessOptions& o) {
  if (scale_text) scale_text(static_cast<float>(o.ui_scale) / 100.0f);
}

}  // namespace mf::extras
