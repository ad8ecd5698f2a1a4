// The settings panel's contents. The panel itself (shade, card, hidden at start) comes with the
// game screen; the button that opens it belongs to the screen too.
#include "scenes/game/game_scene_settings.h"

#include <string>
#include <vector>

#include "game/settings/setting_ui.h"
#include "platform/ui.h"
#include "scenes/ui_builder.h"

namespace mf {

namespace {

const Vec4 kOn{0.3f, 0.75f, 0.35f, 1.0f};
const Vec4 kOff{0.45f, 0.47f, 0.52f, 1.0f};
constexpr Vec2 kSwitchSize{560, 150};

GameObject& place(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 offset) {
  GameObject& o = scene.create(name, &parent);
  o.add<RectTransform>().anchor_at(anchor, size, offset);
  return o;
}

// A look of a switch: a coloured plate with its caption, filling the button. It lets taps
// through to the button it belongs to.
Label& look(Scene& scene, GameObject& button, const std::string& name, Vec4 colour, const std::string& caption) {
  GameObject& o = scene.create(name, &button);
  o.add<RectTransform>().stretch();
  Image& plate = o.add<Image>();
  plate.color = colour;
  plate.corner_radius = 40.0f;
  plate.raycast_target = false;
  GameObject& text = scene.create("caption", &o);
  text.add<RectTransform>().stretch();
  Label& label = text.add<Label>();
  label.text = caption;
  label.font_size = 54.0f;
  label.bold = true;
  return label;
}

// A switch `top` reference pixels below the top of `parent`, bound to the panel's operation; its
// two captions go to `captions`.
GameObject& switch_button(Scene& scene, GameObject& parent, GameObject& panel, const std::string& name,
                          const std::string& operation, const std::string& what, float top,
                          std::vector<Label*>& captions) {
  GameObject& b = place(scene, name, parent, {0.5f, 0.0f}, kSwitchSize, {0, top});
  b.add<Button>().bind(panel, operation);
  captions.push_back(&look(scene, b, "on", kOn, what + "  ON"));     // child 0
  captions.push_back(&look(scene, b, "off", kOff, what + "  OFF"));  // child 1
  return b;
}

}  // namespace

SettingUi& build_setting_panel(Scene& scene, GameObject& panel, GameObject* card) {
  GameObject& content = card ? *card : panel;
  auto& settings = panel.add<SettingUi>();
  // Below the card's title bar, one switch a row, all captions at one size whether on or off; the
  // close is the card's X.
  std::vector<Label*> captions;
  settings.btn_snd = &switch_button(scene, content, panel, SettingUi::Names::kSoundSwitch, SettingUi::Names::kSound, "SOUND", 200, captions);
  settings.btn_music = &switch_button(scene, content, panel, SettingUi::Names::kMusicSwitch, SettingUi::Names::kMusic, "MUSIC", 390, captions);
  settings.btn_vibra = &switch_button(scene, content, panel, SettingUi::Names::kVibrationSwitch, SettingUi::Names::kVibration, "VIBRATION", 580, captions);
  UiBuilder::one_text_size(captions);
  UiBuilder ui(scene);
  ui.close_button(content, SettingUi::Names::kClose).bind(panel, SettingUi::Names::kClose);
  return settings;
}

}  // namespace mf
