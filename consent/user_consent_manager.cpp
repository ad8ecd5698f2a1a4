/*
 * Runs the consent screen from the terms panel to the load of the next scene. Both buttons end in
 * answer(), which stores the choice and, in build index 0, calls schedule_handover(); start()
 * calls it directly when the terms were answered before. Two chained invokes follow,
 * load_next_scene() and then loading(). handover_seconds_ is the shared state: above zero it means
 * a load is pending, and update() moves the bar only then.
 */
#include "consent/user_consent_manager.h"

#include <algorithm>

#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf {

namespace {

constexpr float kAfterAnswerSeconds = 1.0f;
constexpr float kLaterLaunchSeconds = 2.0f;
constexpr float kLoadingSeconds = 5.0f;

void set_shown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->set_active(shown);
}

bool shown(const Handle<GameObject>& object) {
  // An unset handle, or one whose object is gone, counts as hidden.
  GameObject* o = object.get();
  return o && o->active_in_hierarchy();
}

}  // namespace

void UserConsentManager::awake() {
  expose(Names::kYes, [this] { on_click_yes(); });
  expose(Names::kNo, [this] { on_click_no(); });
  dump_section_ = Automation::add_dump_section([this](Json& out) {
    Json c;
    c["TermsShown"] = PlayerPrefs::get_int("TermsShown");
    // Dumps an empty value until an answer is stored, so that "not asked yet" differs from a
    // stored 0 for no.
    c["userConsent"] = PlayerPrefs::has_key("userConsent") ? Json(PlayerPrefs::get_int("userConsent")) : Json();
    c["terms_panel"] = shown(TermsPanel);
    c["waiting"] = waiting_for_next_scene();
    c["next_scene_in"] = seconds_to_next_scene();
    c["loading"] = LoadingFill ? LoadingFill->fill_amount : 0.0f;
    out["consent"] = std::move(c);
  });
}

void UserConsentManager::on_destroy() {
  // The section's callback captures this, so it must not outlive the component.
  if (dump_section_) Automation::remove_dump_section(dump_section_);
  dump_section_ = 0;
}

void UserConsentManager::start() {
  set_shown(LoadingBar, false);
  if (SceneManager::active_build_index() != 0) {
    set_shown(Background, false);
    set_shown(PrivacyButton, true);
    return;
  }
  if (PlayerPrefs::get_int("TermsShown") != 0) {
    schedule_handover(kLaterLaunchSeconds);
  } else {
    set_shown(TermsPanel, true);
  }
}

void UserConsentManager::on_click_yes() { answer(1); }
void UserConsentManager::on_click_no() { answer(0); }

void UserConsentManager::answer(int consent) {
  {
    PlayerPrefs::Transaction tx;  // the answer and its marker land together
    PlayerPrefs::set_int("userConsent", consent);
    PlayerPrefs::set_int("TermsShown", 1);
  }
  set_shown(TermsPanel, false);
  if (SceneManager::active_build_index() == 0) schedule_handover(kAfterAnswerSeconds);
}

void UserConsentManager::schedule_handover(float first_delay) {
  // A second answer in the same wait (two taps in one frame) must not load the next scene twice.
  if (waiting_for_next_scene()) return;
  handover_from_ = Time::time();
  // The planned total of both delays: 1 + 5 = 6 s after an answer, 2 + 5 = 7 s on a later launch.
  handover_seconds_ = first_delay + kLoadingSeconds;
  invoke("LoadNextScene", first_delay, [this] { load_next_scene(); });
  set_shown(LoadingBar, true);
  show_progress();
}

void UserConsentManager::load_next_scene() {
  invoke("Loading", kLoadingSeconds, [this] { loading(); });
}

void UserConsentManager::loading() {
  // Ends the waiting state before the load, so the bar and the countdown stop here.
  handover_seconds_ = 0;
  SceneManager::load(SceneManager::active_build_index() + 1);
}

double UserConsentManager::seconds_to_next_scene() const {
  if (!waiting_for_next_scene()) return 0;
  // A frame that lands past the planned end would give a negative number, so the result stops at
  // 0.
  return std::max(0.0, handover_from_ + handover_seconds_ - Time::time());
}

void UserConsentManager::update() {
  if (waiting_for_next_scene()) show_progress();
}

void UserConsentManager::show_progress() {
  if (Image* fill = LoadingFill.get()) {
    // Callers make sure that a hand-over is pending, which keeps the divisor above zero. With a
    // total of 6 s, 3 s elapsed gives a fill of 0.5.
    double elapsed = Time::time() - handover_from_;
    fill->fill_amount = static_cast<float>(std::clamp(elapsed / handover_seconds_, 0.0, 1.0));
  }
}

}  // namespace mf
