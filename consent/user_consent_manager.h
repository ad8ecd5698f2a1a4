#pragma once
// The consent screen. In the first scene of the build (build index 0) it shows the terms panel
// on the very first launch, stores the player's answer, and moves on to the next scene:
//   first launch:  answer, then 1 s + 5 s, then build index 1
//   later launches: no panel; 2 s + 5 s after the screen starts, build index 1
// In any other scene it only swaps the backdrop for the privacy button, and an answer only
// stores the choice and hides the panel.
//
// Stored keys: "TermsShown" (1 once answered) and "userConsent" (1 yes, 0 no). Nothing else in
// the game reads them: every ad request is non-personalised either way.

#include "platform/automation.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Image;

class UserConsentManager : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kYes = "OnClickYes";
    static constexpr const char* kNo = "OnClickNo";
  };

  Handle<GameObject> TermsPanel;
  Handle<GameObject> PrivacyButton;
  Handle<GameObject> Background;
  // Optional: shown while the screen waits for the next scene, its fill running from 0 to 1.
  Handle<GameObject> LoadingBar;
  Handle<Image> LoadingFill;

  void on_click_yes();
  void on_click_no();
  void load_next_scene();  // schedules loading 5 s later
  void loading();        // loads the scene after the active one

  // The hand-over to the next scene has been scheduled and has not happened yet.
  bool waiting_for_next_scene() const { return handover_seconds_ > 0; }
  // Seconds until the next scene loads (0 when not waiting).
  double seconds_to_next_scene() const;

  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  void answer(int consent);
  void schedule_handover(float first_delay);
  void show_progress();
  double handover_from_ = 0;
  float handover_seconds_ = 0;
  Automation::SectionId dump_section_ = 0;
};

}  // namespace mf
