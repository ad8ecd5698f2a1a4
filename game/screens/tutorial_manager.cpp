#include "game/screens/tutorial_manager.h"

#include <string>

#include "platform/log.h"

namespace mf {

void MYtutorialManager::on_enable() {
  for (auto& o : disableObj)
    if (o) o->set_active(false);
}

void MYtutorialManager::on_disable() {
  for (auto& o : disableObj)
    if (o) o->set_active(true);
}

GameObject* MYtutorialManager::step(int id) {
  if (id < 0 || id >= static_cast<int>(TutorialBts.size()) || !TutorialBts[id]) {
    Debug::warning("tutorial: no step " + std::to_string(id));
    return nullptr;
  }
  return TutorialBts[id].get();
}

void MYtutorialManager::EnableBTN(int id) { start_routine(enable_step(id)); }
void MYtutorialManager::DisableTutorial(int id) { start_routine(disable_step(id)); }

Routine MYtutorialManager::enable_step(int id) {
  co_await wait_seconds(kDelay);
  GameObject* hint = step(id);
  if (hint) hint->set_active(true);
  if (id == kLastStep) {
    if (hint) hint->set_active(false);
    start_routine(finish());
  }
}

Routine MYtutorialManager::disable_step(int id) {
  co_await wait_seconds(kDelay);
  if (GameObject* hint = step(id)) hint->set_active(false);
}

Routine MYtutorialManager::finish() {
  co_await wait_seconds(kDelay);
  if (TutorialCanves) TutorialCanves->set_active(false);
  object().set_active(false);
}

}  // namespace mf
