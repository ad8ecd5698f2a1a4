#pragma once
// The star-rating effect player: clears the previous effects, creates the chosen background and
// star effects, and sets how many stars the shared starFxController reveals.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf::showroom {

class vfxController : public Component {
 public:
  std::vector<Template> starFx01Prefabs, starFx02Prefabs, starFx03Prefabs, starFx04Prefabs, starFx05Prefabs;
  std::vector<Template> bgFxPrefabs;
  std::vector<Handle<GameObject>> DesStarFxObjs;  // the effects found and cleared by the last play
  int currentStarImage = 0, currentStarFx = 0, currentLevel = 3, currentBgFx = 1;

  void start() override;
  void ChangedStarImage(int i);
  void ChangedStarFX(int i);
  void ChangedLevel(int i);
  void ChangedBgFx(int i);
  void PlayStarFX();

 private:
  static void create(const std::vector<Template>& list, int index, Scene& scene);
};

}  // namespace mf::showroom
