/*
 * Reports the component lab's state as JSON for as long as its probe lives. write_lab_dump looks
 * for four components on each dump and writes a section for each one found, so a missing key means
 * that the component was not there.
 */
#include "scenes/automation/lab_automation.h"

#include "game/screens/complete_popup.h"
#include "game/screens/countdown.h"
#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "showroom/car_destruction_script.h"
#include "showroom/rag_doll.h"

namespace mf {

namespace {

// The dump's field names: scripts and tests read them as they are, whatever the code is called.
namespace fields {
constexpr const char* kCountdown = "countdown";
constexpr const char* kCompletePopup = "complete_popup";
constexpr const char* kRagdoll = "ragdoll";
constexpr const char* kCar = "car";
}  // namespace fields

void write_lab_dump(Json& out) {
  if (auto* c = find_object_of_type<Countdown>(true))
    out[fields::kCountdown] = {{"timeLeft", c->time_left},
                        {"stop", c->stop},
                        {"timerWarning", c->timer_warning},
                        {"text", c->text ? c->text->text : ""}};
  if (auto* p = find_object_of_type<CompletePopup>(true))
    out[fields::kCompletePopup] = {{"timer", p->timer},
                             {"coins", p->coins},
                             {"Time", p->Time ? p->Time->text : ""},
                             {"Coins", p->Coins ? p->Coins->text : ""}};
  if (auto* r = find_object_of_type<showroom::RagDoll>(true)) {
    const Animator* a = r->get<Animator>();
    // "released" needs an animator that exists and is switched off; a robot without one reports
    // false.
    out[fields::kRagdoll] = {{"time", r->time}, {"counter", r->counter}, {"released", a && !a->enabled()}};
  }
  if (auto* car = find_object_of_type<showroom::CarDestructionScript>(true))
    out[fields::kCar] = {{"shown", car->object().active_self()},
                  {"wreck_shown", car->wrecked_car && car->wrecked_car->active_self()}};
}

}  // namespace

void LabProbe::awake() { section_ = Automation::add_dump_section(write_lab_dump); }

void LabProbe::on_destroy() { Automation::remove_dump_section(section_); }

}  // namespace mf
