#pragma once
// What the automation interface reads from and does in the game scene: its `dump` section and
// the `drag A B` command.

#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/object.h"

namespace mf {

// Sits in the game scene and writes its dump fields while the scene lives.
class GameSceneProbe : public Component {
 public:
  void awake() override;
  void on_destroy() override;

 private:
  Automation::SectionId section_ = 0;
};

// The game scene's dump fields (empty when the scene is not loaded).
void write_game_dump(Json& out);

// `drag A B`: presses on board cell A, moves across the board over several frames to cell B and
// releases there, all through the pointer feed, so the board's own ray casts decide what happens.
std::optional<std::string> drag_command(const std::vector<std::string>& args);

// Frames the drag spends moving from A to B (the press and the release come on top).
inline constexpr int kDragMoveFrames = 12;

}  // namespace mf
