/*
 * Shows and hides tutorial hints by index, each request running as its own delayed routine.
 * Enabling the last step also starts finish(), which hides the canvas and then this object.
 */
#include "game/screens/tutorial_manager.h"

#include <string>

#include "platform/log.h"

namespace mf {

void TutorialManager::on_enable() {
  for (auto& o : disabled_object)
    if (o) o->set_active(false);
}

void TutorialManager::on_disable() {
  for (auto& o : disabled_object)
    if (o) o->set_active(true);
}

GameObject* TutorialManager::step(int id) {
  // The id is checked before indexing, and an empty handle counts as a missing step.
  if (id < 0 || id >= static_cast<int>(tutorial_buttons.size()) || !tutorial_buttons[id]) {
    Debug::warning(Names::kLogNoStep + std::to_string(id));
    return nullptr;
  }
  return tutorial_buttons[id].get();
}

void TutorialManager::enable_button(int id) { start_routine(enable_step(id)); }
void TutorialManager::disable_tutorial(int id) { start_routine(disable_step(id)); }

Routine TutorialManager::enable_step(int id) {
  co_await wait_seconds(kDelay);
  GameObject* hint = step(id);
  if (hint) hint->set_active(true);
  // The ending runs even when the hint is missing. finish() waits again, so the overlay closes
  // about 4 s after the request.
  if (id == kLastStep) {
    if (hint) hint->set_active(false);
    start_routine(finish());
  }
}

Routine TutorialManager::disable_step(int id) {
  co_await wait_seconds(kDelay);
  if (GameObject* hint = step(id)) hint->set_active(false);
}

Routine TutorialManager::finish() {
  co_await wait_seconds(kDelay);
  if (tutorial_canvas) tutorial_canvas->set_active(false);
  // Hiding the object triggers on_disable(), which brings the disabled objects back.
  object().set_active(false);
}

}  // namespace mf
