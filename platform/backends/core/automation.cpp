#include "platform/automation.h"

#include "platform/backends/core/engine_state.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf::Automation {

Json dump() {
  // A dump reads the scene as a player would see it.
  Engine::current().update_picture();
  Json out;
  out["scene"] = SceneManager::active_build_index();
  out["t"] = Time::time();
  out["visible"] = Json::array();
  for (const std::string& name : state().ui->visible_names()) out["visible"].push_back(name);
  // Links the game asked the system to open, in order (headless runs only record them).
  if (!state().opened_urls.empty()) out["opened_urls"] = state().opened_urls;
  auto sections = state().dump_sections;
  for (auto& [id, section] : sections) section(out);
  return out;
}

}  // namespace mf::Automation
