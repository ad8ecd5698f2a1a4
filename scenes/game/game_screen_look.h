#pragma once
// What the game screen's panels and controls share: the control size, the button colours, and
// the hidden panel every screen of it opens (a shade that takes every tap, over a card).

#include <string>

#include "platform/scene.h"
#include "scenes/ui_builder.h"

namespace mf::screen_look {

// Every control is at least this big: 48 dp on a phone of about 420 dpi whose 1080 pixels match
// the reference width, more than that on any other shape (the layout test checks each one).
constexpr float kControl = 136.0f;

inline const Vec4 kPanelShade{0.05f, 0.07f, 0.12f, 0.82f};
inline const Vec4 kPlainButton{0.95f, 0.8f, 0.3f, 1.0f};
inline const Vec4 kGreenButton{0.35f, 0.75f, 0.3f, 1.0f};  // an ad's, or a claim's
inline const Vec4 kBlueButton{0.25f, 0.55f, 0.93f, 1.0f};
inline const Vec4 kGreyButton{0.45f, 0.47f, 0.52f, 1.0f};

// A hidden panel over the whole of `parent`: the shade, and the card of `card_size` with `title`
// that it shows (returned through `card_out`). Build its content on the card.
inline GameObject& hidden_panel(UiBuilder& ui, const std::string& name, GameObject& parent, const std::string& title,
                                Vec2 card_size, GameObject*& card_out) {
  GameObject& o = ui.fill(name, parent);
  ui.image(o, kPanelShade);
  card_out = &ui.card(o, card_size, title);
  o.set_active(false);
  return o;
}

}  // namespace mf::screen_look
