#include "game/screens/ui_behaviours.h"

namespace mf {

namespace {
// Length of the UTF-8 sequence that starts with `lead`, so a character is never split.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void TextAnimation::on_enable() {
  if (ButtonObj) ButtonObj->set_active(false);
  if (!_text) return;
  str = _text->text;
  start_routine(type_out());
}

Routine TextAnimation::type_out() {
  _text->text.clear();
  for (std::size_t i = 0; i < str.size();) {
    std::size_t n = std::min(utf8_length(static_cast<unsigned char>(str[i])), str.size() - i);
    if (_text) _text->text.append(str, i, n);
    i += n;
    co_await wait_seconds(0.055f);
  }
  if (ButtonObj) ButtonObj->set_active(true);
  co_await wait_seconds(8.0f);
}

void SwitchPanels::awake() {
  if (auto* toggle = get<Toggle>()) toggle->on_value_changed.add_listener([this](bool on) { OnToggleClick(on); });
}

void SwitchPanels::OnToggleClick(bool isOn) {
  if (Menu) Menu->set_active(isOn);
  if (Panel) Panel->set_active(!isOn);
}

}  // namespace mf
