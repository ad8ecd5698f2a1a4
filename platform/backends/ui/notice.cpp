/*
 * Shows a timed message card on a canvas of its own in the persistent scene. The first notice
 * builds the canvas, card, stripe and label; while that card lives, later ones add a line to its
 * text. The card component destroys its canvas object when time is up, and a tap on the card does
 * the same.
 */
#include "platform/notice.h"

#include <algorithm>

#include "platform/automation.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf {

namespace {

constexpr int kNoticeSortOrder = 10000;  // above every canvas of a scene
constexpr Vec4 kCardColour{0.10f, 0.11f, 0.16f, 0.96f};
constexpr Vec4 kAccent{0.95f, 0.70f, 0.25f, 1.0f};

// Closes the card when its time is up; the dump reads its text.
class NoticeCard : public Component {
 public:
  Handle<Label> text;
  double close_at = 0;

  void awake() override {
    dump_ = Automation::add_dump_section([this](Json& out) {
      if (Label* l = text.get()) out["notice"] = l->text;
    });
  }
  void update() override {
    if (Time::unscaled_time() >= close_at) destroy(object());
  }
  // The dump section's callback captures this, so it has to go before the component does.
  void on_destroy() override { Automation::remove_dump_section(dump_); }

 private:
  Automation::SectionId dump_ = 0;
};

NoticeCard* shown_card() { return find_object_of_type<NoticeCard>(); }

}  // namespace

void show_notice(const std::string& text, float seconds) {
  if (NoticeCard* card = shown_card()) {
    if (Label* l = card->text.get()) l->text += "\n" + text;
    // The later deadline wins: with close_at 10, a one-second notice at time 8 leaves it at 10.
    card->close_at = std::max(card->close_at, Time::unscaled_time() + seconds);
    return;
  }
  Scene& scene = SceneManager::persistent();
  GameObject& root = scene.create("notice_canvas");
  root.add<Canvas>().sort_order = kNoticeSortOrder;

  GameObject& card_object = scene.create("notice", &root);
  card_object.add<RectTransform>().anchor_at({0.5f, 0.0f}, {1000, 300}, {0, 200});
  auto& image = card_object.add<Image>();
  image.color = kCardColour;
  image.corner_radius = 32;
  auto& close = card_object.add<Button>();

  GameObject& stripe = scene.create("notice_stripe", &card_object);
  stripe.add<RectTransform>().anchor_at({0.0f, 0.5f}, {16, 240}, {40, 0});
  stripe.add<Image>().color = kAccent;

  GameObject& body = scene.create("notice_text", &card_object);
  body.add<RectTransform>().stretch(80, 24, 40, 24);
  auto& label = body.add<Label>();
  label.text = text;
  label.font_size = 40;
  label.alignment = TextAnchor::Left;

  auto& card = root.add<NoticeCard>();
  card.text = Handle<Label>(&label);
  card.close_at = Time::unscaled_time() + seconds;
  // A handle, since the timer may destroy the canvas object before a click arrives.
  Handle<GameObject> doomed(&root);
  close.on_click.add_listener([doomed] {
    if (GameObject* o = doomed.get()) destroy(*o);
  });
}

}  // namespace mf
