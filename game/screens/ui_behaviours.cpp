/*
 * Types label text out character by character and swaps two panels from a toggle. on_enable()
 * keeps the full text in `str` before type_out() clears the label, so the routine reads from that
 * copy.
 */
#include "game/screens/ui_behaviours.h"

namespace mf {

namespace {
// Length of the UTF-8 sequence that starts with `lead`, so a character is never split.
std::size_t utf8_length(unsigned char lead) {
  // The tests run from the highest lead byte down: 0xC3, which starts "é", fails the first two and
  // gives 2.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void TextAnimation::on_enable() {
  if (button_object) button_object->set_active(false);
  if (!text_label) return;
  str = text_label->text;
  start_routine(type_out());
}

Routine TextAnimation::type_out() {
  text_label->text.clear();
  for (std::size_t i = 0; i < str.size();) {
    // A sequence cut off at the end of the string is limited to the bytes that remain.
    std::size_t n = std::min(utf8_length(static_cast<unsigned char>(str[i])), str.size() - i);
    if (text_label) text_label->text.append(str, i, n);
    i += n;
    co_await wait_seconds(0.055f);
  }
  if (button_object) button_object->set_active(true);
  co_await wait_seconds(8.0f);
}

void SwitchPanels::awake() {
  if (auto* toggle = get<Toggle>()) toggle->on_value_changed.add_listener([this](bool on) { on_toggle_click(on); });
}

void SwitchPanels::on_toggle_click(bool is_on) {
  if (Menu) Menu->set_active(is_on);
  if (Panel) Panel->set_active(!is_on);
}

}  // namespace mf
