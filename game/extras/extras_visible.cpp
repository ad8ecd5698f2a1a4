#include "game/extras/extras_visible.h"

namespace mf::extras {

void ExtrasVisible::awake() {
  section_ = Automation::add_dump_section([this](Json& out) {
    if (!out.contains("visible")) out["visible"] = Json::array();
    for (auto& h : objects)
      if (GameObject* o = h.get(); o && o->active_in_hierarchy()) out["visible"].push_back(o->name);
  });
}

void ExtrasVisible::on_destroy() { Automation::remove_dump_section(section_); }

}  // namespace mf::extras
