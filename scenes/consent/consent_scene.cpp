/*
 * Builds the consent screen in code: background and title, the terms card with its YES and NO
 * buttons, a privacy button and a loading bar. Card, privacy button and bar start hidden. The
 * UserConsentManager is created last and given handles to them, and the two answers are bound to
 * it by name. The title, card, card contents and loading bar get two placements from a
 * ShapeLayout, one for a tall and one for a wide window. Registering the scene hands this builder
 * to the SceneManager.
 */
#include "scenes/consent/consent_scene.h"

#include "ads/ad_objects.h"
#include "consent/games_link.h"
#include "consent/href_manager.h"
#include "consent/user_consent_manager.h"
#include "platform/camera.h"
#include "platform/rich_text.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "scenes/ui_shape.h"

namespace mf {

namespace {

constexpr const char* kTermsUrl = "https://mergefight.example/terms";
constexpr const char* kPrivacyUrl = "https://mergefight.example/privacy";

constexpr Vec4 kPanelColour{0.12f, 0.14f, 0.22f, 0.98f};
constexpr Vec4 kYesColour{0.16f, 0.68f, 0.36f, 1.0f};
constexpr Vec4 kNoColour{0.55f, 0.20f, 0.22f, 1.0f};
constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The href values are short keys, not addresses. They must match the keys in hyperlink_details
// below, or a link in the text has no address to open.
const char* kTermsText =
    "Merge Fight is free to play because it shows ads. Before you start, please read our "
    "<a href=terms>Terms of Use</a> and our <a href=privacy>Privacy Policy</a>.\n\n"
    "Do you agree to them, and to our ad partners using your device's ad identifier to show "
    "you ads?";

GameObject& ui(Scene& scene, const char* name, GameObject& parent) { return scene.create(name, &parent); }

// Returns the label so that callers can go on to set more, such as bold.
Label& label(GameObject& o, const char* text, float size, Vec4 colour = kWhite) {
  auto& l = o.add<Label>();
  l.text = text;
  l.font_size = size;
  l.color = colour;
  return l;
}

GameObject& button(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec4 colour,
                   const char* text) {
  GameObject& b = ui(scene, name, parent);
  b.add<RectTransform>().anchor_at(anchor, size);
  auto& image = b.add<Image>();
  image.color = colour;
  image.corner_radius = 24;
  b.add<Button>();
  // The text sits on a child object of its own, apart from the button's image.
  label(ui(scene, "label", b), text, 56).bold = true;
  return b;
}

}  // namespace

void build_consent_scene(Scene& scene) {
  auto& camera = scene.create("Main Camera");
  camera.tag = "MainCamera";
  camera.add<Camera>().background = {0.07f, 0.08f, 0.13f, 1.0f};

  add_ads_plugin(scene);

  // Laid out for both shapes: in a wide window the card is wide and short, so that its text and
  // buttons keep a finger's size instead of shrinking to fit a tall card.
  Screen::set_turned_landscape(true);
  GameObject& canvas = scene.create("Canvas");
  canvas.add<Canvas>();
  // Holds both placements of the objects passed to place() below.
  auto& shapes = canvas.add<ShapeLayout>();

  GameObject& background = ui(scene, "Background", canvas);
  background.add<RectTransform>().stretch();
  background.add<Image>().color = {0.07f, 0.08f, 0.13f, 1.0f};
  GameObject& title = ui(scene, "title", background);
  title.add<RectTransform>();
  // The first placement is for a tall window, the second for a wide one, each as anchor, size and
  // offset. Offsets grow downwards: with anchor y at 0, the top edge, 260 moves the title down
  // into the screen, while objects anchored at 1, the bottom edge, use negative values to move up.
  shapes.place(title, {{0.5f, 0.0f}, {1000, 200}, {0, 260}}, {{0.5f, 0.0f}, {1000, 140}, {0, 40}});
  label(title, "MERGE FIGHT", 110).bold = true;

  GameObject& panel = ui(scene, "TermsPanel", canvas);
  panel.add<RectTransform>();
  shapes.place(panel, {{0.5f, 0.5f}, {960, 1160}, {0, 60}}, {{0.5f, 0.5f}, {1500, 800}, {0, 60}});
  auto& panel_image = panel.add<Image>();
  panel_image.color = kPanelColour;
  panel_image.corner_radius = 40;
  GameObject& heading = ui(scene, "terms_title", panel);
  heading.add<RectTransform>();
  shapes.place(heading, {{0.5f, 0.0f}, {860, 120}, {0, 100}}, {{0.5f, 0.0f}, {1300, 110}, {0, 50}});
  label(heading, "Terms and privacy", 64).bold = true;
  GameObject& terms = ui(scene, "terms_text", panel);
  terms.add<RectTransform>();
  shapes.place(terms, {{0.5f, 0.0f}, {840, 600}, {0, 250}}, {{0.5f, 0.0f}, {1300, 360}, {0, 180}});
  auto& rich = terms.add<RichTextLabel>();
  rich.text = kTermsText;
  rich.font_size = 44;
  auto& links = terms.add<HrefManager>();
  links.hyperlink_details = {{"terms", kTermsUrl}, {"privacy", kPrivacyUrl}};
  // The constant that names this button is also used to bind it to the manager at the end.
  GameObject& yes = button(scene, UserConsentManager::Names::kYes, panel, {0.5f, 1.0f}, {380, 150}, kYesColour, "YES");
  shapes.place(yes, {{0.5f, 1.0f}, {380, 150}, {210, -130}}, {{0.5f, 1.0f}, {380, 150}, {230, -80}});
  GameObject& no = button(scene, UserConsentManager::Names::kNo, panel, {0.5f, 1.0f}, {380, 150}, kNoColour, "NO");
  // The centres lie 420 apart in the tall shape and the buttons are 380 wide, which leaves a gap
  // of 40 between NO and YES; in the wide shape it is 460 - 380 = 80.
  shapes.place(no, {{0.5f, 1.0f}, {380, 150}, {-210, -130}}, {{0.5f, 1.0f}, {380, 150}, {-230, -80}});
  // Hidden only after its children are in place; the manager reaches it through the handle set
  // below.
  panel.set_active(false);

  GameObject& privacy = button(scene, "PrivacyButton", canvas, {0.5f, 1.0f}, {520, 130}, {0.25f, 0.3f, 0.45f, 1},
                               "Privacy Policy");
  privacy.get<RectTransform>()->anchored_position = {0, -120};
  auto& link = privacy.add<GamesLink>();
  // The listener keeps a handle and checks it on each click, so a click after the link component
  // is gone does nothing.
  privacy.get<Button>()->on_click.add_listener([l = Handle<GamesLink>(&link)] {
    if (GamesLink* g = l.get()) g->open_link(kPrivacyUrl);
  });
  privacy.set_active(false);

  GameObject& bar = ui(scene, "LoadingBar", canvas);
  bar.add<RectTransform>();
  shapes.place(bar, {{0.5f, 1.0f}, {800, 60}, {0, -260}}, {{0.5f, 1.0f}, {800, 60}, {0, -120}});
  bar.add<Image>().color = {0.2f, 0.22f, 0.3f, 1};
  GameObject& fill = ui(scene, "LoadingFill", bar);
  // The inset of 6 on each side leaves the bar's own colour visible as a frame around the fill.
  fill.add<RectTransform>().stretch(6, 6, 6, 6);
  auto& fill_image = fill.add<Image>();
  fill_image.color = kYesColour;
  // Starts empty; the manager gets a handle to this image, not to its object, so it can change the
  // amount directly.
  fill_image.fill_amount = 0;
  GameObject& loading = ui(scene, "loading_label", bar);
  loading.add<RectTransform>().anchor_at({0.5f, 0.0f}, {800, 70}, {0, -50});
  label(loading, "Loading...", 40);
  bar.set_active(false);

  // Comes last because it needs the objects built above.
  GameObject& manager_object = scene.create("UserConsentManager");
  auto& manager = manager_object.add<UserConsentManager>();
  manager.TermsPanel = panel.handle();
  manager.PrivacyButton = privacy.handle();
  manager.Background = background.handle();
  manager.LoadingBar = bar.handle();
  manager.LoadingFill = Handle<Image>(&fill_image);
  yes.get<Button>()->bind(manager_object, UserConsentManager::Names::kYes);
  no.get<Button>()->bind(manager_object, UserConsentManager::Names::kNo);
}

void register_consent_scene() { SceneManager::register_scene(kConsentSceneIndex, "consent", build_consent_scene); }

}  // namespace mf
