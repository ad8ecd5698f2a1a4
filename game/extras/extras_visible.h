#pragma once
// Adds the shown objects of the extras' screens to the dump's "visible" list, by name, after
// the game screen's own.

#include <vector>

#include "platform/automation.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf::extras {

class ExtrasVisible : public Component {
 public:
  std::vector<Handle<GameObject>> objects;  // in the order the dump lists them

  void awake() override;
  void on_destroy() override;

 private:
  Automation::SectionId section_ = 0;
};

}  // namespace mf::extras
