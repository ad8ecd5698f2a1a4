// The settings panel's contents. The panel itself (shade, title, hidden at start) comes with the
// game screen; the button that opens it belongs to the screen too.
#include "scenes/game/game_scene_settings.h"

#include <string>

#include "game/settings/setting_ui.h"
#include "platform/ui.h"

namespace mf {

namespace {

const Vec4 kOn{0.3f, 0.75f, 0.35f, 1.0f};
const Vec4 kOff{0.45f, 0.47f, 0.52f, 1.0f};
const Vec4 kClose{0.95f, 0.8f, 0.3f, 1.0f};
constexpr Vec2 kSwitchSize{560, 150};

GameObject& place(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 offset) {
  GameObject& o = scene.create(name, &parent);
  o.add<RectTransform>().anchor_at(anchor, size, offset);
  return o;
}

// A look of a switch: a coloured plate with its caption, filling the button. It lets taps
// through to the button it belongs to.
void look(Scene& scene, GameObject& button, const std::string& name, Vec4 colour, const std::string& caption) {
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
}

GameObject& switch_button(Scene& scene, GameObject& panel, const std::string& name, const std::string& operation,
                          const std::string& what, float y) {
  GameObject& b = place(scene, name, panel, {0.5f, 0.5f}, kSwitchSize, {0, y});
  b.add<Button>().bind(panel, operation);
  look(scene, b, "on", kOn, what + "  ON");     // child 0
  look(scene, b, "off", kOff, what + "  OFF");  // child 1
  return b;
}

}  // namespace

SettingUi& build_setting_panel(Scene& scene, GameObject& panel) {
  auto& settings = panel.add<SettingUi>();
  settings.btn_snd = &switch_button(scene, panel, "btn_snd", "btn_sound", "SOUND", -140);
  settings.btn_vibra = &switch_button(scene, panel, "btn_vibra", "btn_vibration", "VIBRATION", 60);

  GameObject& close = place(scene, "btn_close", panel, {0.5f, 1.0f}, {360, 130}, {0, -200});
  Image& plate = close.add<Image>();
  plate.color = kClose;
  plate.corner_radius = 28.0f;
  close.add<Button>().bind(panel, "btn_close");
  GameObject& caption = scene.create("caption", &close);
  caption.add<RectTransform>().stretch();
  Label& label = caption.add<Label>();
  label.text = "CLOSE";
  label.font_size = 56.0f;
  label.bold = true;
  return settings;
}

}  // namespace mf
