#pragma once
// 2x battle speed: from the third level a button on the game screen switches the fight between
// normal and double game-time rate. The choice is saved. Only the fight itself runs faster: as
// soon as it is decided (or a panel holds the board) game time runs at its normal rate again, so
// the result panels keep their timings in real seconds.

#include "platform/automation.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {
class GameController;
class Label;
}  // namespace mf

namespace mf::extras {

inline constexpr int kSpeedShownFromLevel = 2;  // stored level index: the third level
inline constexpr float kFastRate = 2.0f;

// The stored choice: 1 or 2.
int battle_speed();

class BattleSpeed : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kToggleSpeed = "btn_battle_speed";
  };

  Handle<GameObject> btn_speed;     // the switch, "1x" / "2x"
  Handle<Label> caption;
  Handle<GameObject> game_control;  // the pre-fight controls: hidden while the fight runs
  Handle<GameController> board;     // whose fight it speeds up (handed by the scene)

  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

  void btn_battle_speed();  // flips the choice

 private:
  bool fighting() const;
  bool applied_ = false;  // the fast rate is this switch's doing
  int speed_ = 1;         // the stored choice, read at start; the button is its only writer
  Automation::SectionId section_ = 0;
};

}  // namespace mf::extras
