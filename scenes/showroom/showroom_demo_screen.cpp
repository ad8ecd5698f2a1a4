#include "platform/app.h"
#include "platform/screen.h"
#include "scenes/showroom/showroom_demo_parts.h"
#include "scenes/showroom/showroom_ui.h"
#include "scenes/ui_shape.h"
#include "showroom/scoreboard.h"

namespace mf {

showroom::Scoreboard& build_demo_screen(Scene& scene) {
  using namespace showroom_ui;
  // A wide window lays the screen out on a wide reference, so the controls keep their size: the
  // help goes to the bottom left corner, the rest stays along the top.
  Screen::set_turned_landscape(true);
  GameObject& canvas = screen_canvas(scene, "Canvas");
  auto& shapes = canvas.add<ShapeLayout>();
  GameObject& top = panel(canvas, "topbar", {20, 20, 1040, 130});
  label(top, "title", {30, 10, 700, 110}, "ROBOT DEMO", 52, TextAnchor::Left);
  Button& exit = button(top, "ExitGame", {840, 20, 180, 90}, "EXIT", {0.55f, 0.12f, 0.16f, 0.95f}, nullptr, "", 34);
  exit.operation = "ExitGame";
  exit.on_click.add_listener([] { App::quit(); });
  GameObject& help = panel(canvas, "help", {20, 1700, 1040, 200});
  shapes.place(help, {{0, 0}, {1040, 200}, {20, 1700}}, {{0, 1}, {1040, 200}, {20, -20}});
  label(help, "controls", {30, 10, 980, 180},
        "W A S D walk and turn   SHIFT run   Q E strafe\n"
        "SPACE jump   1 2 0 weapons   mouse buttons fire\n"
        "wheel zoom   R new robot",
        28);

  // Below the top bar, clear of the title.
  GameObject& board = panel(canvas, "scoreboard", {20, 170, 520, 80});
  auto& scoreboard = board.add<showroom::Scoreboard>();
  scoreboard.backing = Handle<Image>(board.get<Image>());
  scoreboard.text = Handle<Label>(&label(board, "score", {20, 0, 480, 80}, "", 32, TextAnchor::Left));
  return scoreboard;
}

}  // namespace mf
