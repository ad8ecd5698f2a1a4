#pragma once
// The star-rating effect player: clears the previous effects, creates the chosen background and
// star effects, and sets how many stars the StarFxController its scene hands it reveals.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "showroom/star_fx_controller.h"

namespace mf::showroom {

class VfxController : public Component {
 public:
  std::vector<Template> star_fx_01_prefabs, star_fx_02_prefabs, star_fx_03_prefabs, star_fx_04_prefabs, star_fx_05_prefabs;
  std::vector<Template> bg_fx_prefabs;
  std::vector<Handle<GameObject>> DesStarFxObjs;  // the effects found and cleared by the last play
  int current_star_image = 0, current_star_fx = 0, current_level = 3, current_bg_fx = 1;
  Handle<StarFxController> star_reveal;  // told the star count of each play

  void start() override;
  void changed_star_image(int i);
  void changed_star_fx(int i);
  void changed_level(int i);
  void changed_bg_fx(int i);
  void play_star_fx();

 private:
  static void create(const std::vector<Template>& list, int index, Scene& scene);
};

}  // namespace mf::showroom
