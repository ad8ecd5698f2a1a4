// Links out of the game: the rich-text label's links on the consent screen, HrefManager's
// lookup, and GamesLink. URLs reach the platform unchanged.
#include <gtest/gtest.h>

#include "consent/games_link.h"
#include "consent/href_manager.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/rich_text.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/ui.h"
#include "scenes/consent/consent_scene.h"

namespace mf {
namespace {

class Links : public ::testing::Test {
 protected:
  // A label with markup and its HrefManager on one object.
  HrefManager& linked_label(std::vector<HyperLinkDetails> links) {
    SceneManager::register_scene(7, "links", [links](Scene& s) {
      GameObject& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      GameObject& text = s.create("text", &canvas);
      text.add<RectTransform>().anchor_at({0.5f, 0.5f}, {900, 400});
      text.add<RichTextLabel>().text = "Read <a href=terms>the terms</a> or <a href=Terms>these</a>.";
      text.add<HrefManager>().hyperlink_details = links;
    });
    engine.load_scene_now(7);
    engine.run_frames(1);  // start attaches the handler
    return *SceneManager::active().find("text")->get<HrefManager>();
  }
  RichTextLabel& label() { return *SceneManager::active().find("text")->get<RichTextLabel>(); }
  Engine engine;
};

TEST_F(Links, FirstEntryWithTheExactNameOpensAndUnknownNamesDoNothing) {
  HrefManager& links = linked_label({{"terms", "https://a.example/first"},
                                     {"terms", "https://a.example/second"},
                                     {"TERMS", "https://a.example/upper"}});
  label().on_link_click.invoke("terms");
  EXPECT_EQ(App::opened_urls(), std::vector<std::string>{"https://a.example/first"});
  label().on_link_click.invoke("Terms");  // case matters: no entry
  label().on_link_click.invoke("");
  links.on_href_click("nowhere");
  EXPECT_EQ(App::opened_urls().size(), 1u);
}

TEST_F(Links, HidingDetachesAndShowingAgainKeepsTheLinksWorking) {
  linked_label({{"terms", "https://a.example/t"}});
  GameObject& text = *SceneManager::active().find("text");
  text.set_active(false);
  label().on_link_click.invoke("terms");
  EXPECT_TRUE(App::opened_urls().empty());
  text.set_active(true);
  label().on_link_click.invoke("terms");
  EXPECT_EQ(App::opened_urls().size(), 1u);
  EXPECT_EQ(label().on_link_click.listener_count(), 1u);
}

TEST_F(Links, UrlsGoToThePlatformExactlyAsWritten) {
  SceneManager::register_scene(7, "links", [](Scene& s) { s.create("link").add<GamesLink>(); });
  engine.load_scene_now(7);
  const std::string odd = "https://a.example/p?q=1&r=$(touch /tmp/x);`id` \"quoted\" 'single'";
  std::string received;
  App::set_url_handler([&](const std::string& url) {
    received = url;
    return true;
  });
  SceneManager::active().find("link")->get<GamesLink>()->open_link(odd);
  EXPECT_EQ(received, odd);
  App::set_url_handler({});
}

// A tap on the consent screen's text: inside a link's words opens its URL; beside it, nothing.
TEST_F(Links, TappingTheLinkTextOnTheConsentScreenOpensItsUrl) {
  register_consent_scene();
  engine.load_scene_now(0);
  engine.run_frames(2);  // the terms panel shows on the first launch
  auto& text = *SceneManager::active().find("terms_text")->get<RichTextLabel>();
  ScriptRunner runner(engine, [](const Json&) {});
  std::optional<Rect> privacy, plain;
  for (const TextRun& run : text.layout().runs) {
    if (run.link == "privacy" && !privacy) privacy = run.box;
    if (run.link.empty() && !plain) plain = run.box;
  }
  ASSERT_TRUE(privacy && plain);
  runner.tap(plain->center());
  EXPECT_TRUE(App::opened_urls().empty());
  runner.tap(privacy->center());
  EXPECT_EQ(App::opened_urls(), std::vector<std::string>{"https://mergefight.example/privacy"});
}

}  // namespace
}  // namespace mf
