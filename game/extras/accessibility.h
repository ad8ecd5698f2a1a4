#pragma once
// Accessibility options, saved and applied to the whole game scene:
//   - kind badges: the unit's kind in a small circle over every unit, on the board and in battle;
//   - a colour-blind-safe team palette: blue for the player, orange for the enemy, on the team
//     marks and the health bars (the marks already differ in shape: a plain ring and a square
//     flag against a toothed ring and a pennant);
//   - reduced motion: the coin bursts flying to the balance stay still, effects emit a third of
//     their particles (the game has no camera shake);
//   - UI scale: the screen's text at 100, 125 or 150 %, each label shrinking back (never below its
//     own size) where its box is too small.

#include <functional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {
class Label;
class ParticleEffect;
}  // namespace mf

namespace mf::extras {

struct AccessOptions {
  bool badges = false;
  bool safe_palette = false;
  bool reduced_motion = false;
  int ui_scale = 100;  // per cent: 100, 125 or 150
};

// The saved options (an unknown scale reads as 100).
AccessOptions access_options();
// The next UI scale in the cycle 100 -> 125 -> 150 -> 100.
int next_ui_scale(int scale);

inline const Vec4 kSafePlayer{0.0f, 0.45f, 0.70f, 1.0f};  // blue
inline const Vec4 kSafeEnemy{0.90f, 0.60f, 0.0f, 1.0f};   // orange

class Accessibility : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kKindBadges = "btn_kind_badges";
    static constexpr const char* kSafePalette = "btn_safe_palette";
    static constexpr const char* kReducedMotion = "btn_reduced_motion";
    static constexpr const char* kUiScale = "btn_ui_scale";
  };

  Handle<Label> badges_caption, palette_caption, motion_caption, scale_caption;
  // Sets the screen's text to `factor` times its own size (the scene knows how its labels fit).
  std::function<void(float factor)> scale_text;

  void awake() override;
  void start() override;
  void on_destroy() override;

  void btn_kind_badges();
  void btn_safe_palette();
  void btn_reduced_motion();
  void btn_ui_scale();

  // Applies the saved options to everything in the scene now.
  void apply();

 private:
  void flip(const char* key);
  void captions(const AccessOptions& o);
  void apply_units(const AccessOptions& o);
  void apply_motion(const AccessOptions& o);
  void apply_text(const AccessOptions& o);

  struct ParticleBase {
    Handle<ParticleEffect> effect;
    int count = 0;
  };
  std::vector<ParticleBase> particles_;
  Automation::SectionId section_ = 0;
};

}  // namespace mf::extras
