#include "game/extras/extras_visible.h"

#include <algorithm>

namespace mf::extras {

void ExtrasVisible::awake() {
  section_ = Automation::add_dump_section([this](Json& out) {
    if (!out.contains("visible")) out["visible"] = Json::array();
    Json& visible = out["visible"];
    // The UI's own list may name one of these already (the calendar's button is a UI element).
    for (auto& h : objects) {
      GameObject* o = h.get();
      if (!o || !o->active_in_hierarchy()) continue;
      if (std::find(visible.begin(), visible.end(), o->name) == visible.end()) visible.push_back(o->name);
    }
  });
}

void ExtrasVisible::on_destroy() { Automation::remove_dump_section(section_); }

}  // namespace mf::extras
