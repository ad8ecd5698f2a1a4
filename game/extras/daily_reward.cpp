/*
 * Shows the seven-day calendar and pays out the day on offer. The state rests on two stored
 * values, the day number and the calendar day of the last claim; the day on offer is worked out
 * from them and today's date whenever it is needed, for painting, for claiming and for the dump. A
 * claim passes its store writes to the payout together with the prize. Opening the panel holds the
 * board, and closing or claiming releases it.
 */
#include "game/extras/daily_reward.h"

#include "game/extras/extras_keys.h"
#include "game/extras/payout.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/wall_clock.h"

namespace mf::extras {

namespace {
const Vec4 kPlateDone{0.3f, 0.6f, 0.35f, 1.0f};
const Vec4 kPlateToday{0.95f, 0.75f, 0.2f, 1.0f};
const Vec4 kPlateLater{0.25f, 0.28f, 0.36f, 1.0f};

// Tells a missing key from a stored number, because no claim yet always offers day 1.
std::optional<int> stored(const char* key) {
  if (!PlayerPrefs::has_key(key)) return std::nullopt;
  return PlayerPrefs::get_int(key);
}

int unit_kind(const Payout& payout, const DailyPrize& p) {
  return payout.highest_kind(p.warrior ? Family::ranged : Family::melee);
}

int today() { return WallClock::day_number(WallClock::now()); }
}  // namespace

const std::array<DailyPrize, kCalendarDays>& daily_calendar() {
  static const std::array<DailyPrize, kCalendarDays> days{{
      {.coins = 50},
      {.coins = 100},
      {.coins = 150},
      {.coins = 200, .unit = true, .warrior = false},
      {.coins = 250},
      {.coins = 350},
      {.coins = 500, .unit = true, .warrior = true},
  }};
  return days;
}

std::optional<int> claimable_day(std::optional<int> last_day, int streak, int day) {
  if (!last_day) return 1;
  if (day <= *last_day) return std::nullopt;
  // Example: last claim on day number 100 with streak 3. Day 101 offers 4, day 102 offers 1, and
  // days 100 and 99 offer nothing. With streak 7, day 101 offers 1. A stored streak outside 1 to 6
  // also restarts, so the result stays a valid calendar day.
  if (day == *last_day + 1 && streak >= 1 && streak < kCalendarDays) return streak + 1;
  return 1;
}

std::string prize_text(const DailyPrize& prize, int kind) {
  if (prize.unit) return std::string(prize.warrior ? "WARRIOR" : "MONSTER") + "\nKIND " + std::to_string(kind);
  return "+" + std::to_string(prize.coins);
}

void DailyReward::awake() {
  expose(Names::kClaim, [this] { btn_claim_daily(); });
  expose(Names::kClose, [this] { btn_close_daily(); });
  expose(Names::kOpen, [this] { btn_open_daily(); });
  section_ = Automation::add_dump_section([](Json& out) {
    auto day = claimable_day(stored(kDailyDayKey), PlayerPrefs::get_int(kDailyStreakKey), today());
    out["daily_streak"] = PlayerPrefs::get_int(kDailyStreakKey);
    out["daily_claimable"] = day ? *day : 0;
  });
}

void DailyReward::on_destroy() { Automation::remove_dump_section(section_); }

void DailyReward::start() { refresh(); }

// The button goes with SET and CARDS when the fight starts: the calendar holds the board, and
// closing it would switch a decided match on again behind its result panel.
void DailyReward::update() {
  const GameObject* control = game_control.get();
  GameObject* b = btn_daily.get();
  if (control && !control->active_self() && b && b->active_self()) b->set_active(false);
}

void DailyReward::btn_open_daily() {
  refresh();
  if (GameObject* p = panel.get()) p->set_active(true);
  payout.hold_board(true);
}

void DailyReward::refresh() {
  auto day = claimable_day(stored(kDailyDayKey), PlayerPrefs::get_int(kDailyStreakKey), today());
  int streak = PlayerPrefs::get_int(kDailyStreakKey);
  for (int i = 0; i < kCalendarDays; ++i) {
    const DailyPrize& prize = daily_calendar()[i];
    if (Label* l = day_labels[i].get()) l->text = "DAY " + std::to_string(i + 1) + "\n" + prize_text(prize, unit_kind(payout, prize));
    // With day 4 on offer, plates 1 to 3 are done, 4 is today's and 5 to 7 are later. Once day 4
    // is claimed nothing is on offer, and the streak itself marks 1 to 4 as done.
    Vec4 colour = kPlateLater;
    if (day && i + 1 == *day) colour = kPlateToday;
    else if ((day && i + 1 < *day) || (!day && i + 1 <= streak)) colour = kPlateDone;
    if (Image* plate = day_plates[i].get()) plate->color = colour;
  }
  if (GameObject* b = btn_claim.get()) b->set_active(day.has_value());
  // Not in the very first level, which plays as it always has.
  bool offered = day.has_value() && stored_level() >= 1;
  if (GameObject* b = btn_daily.get()) b->set_active(offered);
}

void DailyReward::btn_claim_daily() {
  // Read once, so the day checked and the day stored agree even if midnight passes in between.
  int d = today();
  auto day = claimable_day(stored(kDailyDayKey), PlayerPrefs::get_int(kDailyStreakKey), d);
  if (!day) return;
  const DailyPrize& prize = daily_calendar()[*day - 1];
  // The writes refer to this call's local variables, so they must be run before the method
  // returns.
  StoreWrites claimed = [&](Prefs& store) {
    store.set_int(kDailyDayKey, d);
    store.set_int(kDailyStreakKey, *day);
  };
  if (GameObject* p = panel.get()) p->set_active(false);
  // Released before any payment, so no way out of this method leaves the board held.
  payout.hold_board(false);
  Family family = prize.warrior ? Family::ranged : Family::melee;
  // When no unit can be given, the same claim goes on to the coins below: day 4 then pays 200.
  if (prize.unit && payout.give_unit(family, unit_kind(payout, prize), claimed)) {  // the scene reloads
    Debug::log(Names::kLogDay + std::to_string(*day));
    return;
  }
  // The claim and its coins land in one transaction: never one without the other.
  if (!payout.pay_coins(prize.coins, claimed)) return refresh();
  Debug::log(Names::kLogDay + std::to_string(*day));
  refresh();
}

void DailyReward::btn_close_daily() {
  if (GameObject* p = panel.get()) p->set_active(false);
  payout.hold_board(false);
}

}  // namespace mf::extras
