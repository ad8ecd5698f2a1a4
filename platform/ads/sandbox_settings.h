#pragma once
// How the sandbox ad networks behave. Both client packages are sandboxes: they answer like real
// networks (after a latency, filled or not, sometimes failing), but nothing leaves the machine.
//
// The values come from data/ads.toml ([sandbox] table, read by the game's ad configuration) and
// the command line (--ads-fill P, --ads-latency S), which wins over the file:
//
//   mf::ads::SandboxOverrides cli;
//   cli.fill_rate = 0.5f;                 // from --ads-fill 0.5
//   mf::ads::set_sandbox_overrides(cli);  // any time; applies to requests made from then on
//
// Settings are read on the main thread when a request is made; changing them never affects a
// request already on its way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mf::ads {

// Why a load comes back empty when it is not filled.
enum class UnfilledError { NoFill, NetworkError, InternalError, Timeout };

// How the secondary network's initialisation ends (the primary one always completes).
enum class InitOutcome { Complete, InternalError, InvalidGameId, AdBlocked };

struct SandboxSettings {
  float fill_rate = 1.0f;             // chance in [0, 1] that a load is filled
  float latency_seconds = 0.5f;       // seconds (unscaled) from a request to its answer, >= 0
  float show_failure_rate = 0.0f;     // chance in [0, 1] that showing a loaded full-screen ad fails
  UnfilledError unfilled_error = UnfilledError::NoFill;
  InitOutcome secondary_init = InitOutcome::Complete;
  // Headless runs have nobody to press the close button: a full-screen ad closes by itself
  // after this many seconds (the window waits for the player).
  float auto_close_seconds = 6.0f;
  // A rewarded ad earns its reward once it has been on screen this long.
  float reward_seconds = 5.0f;
  std::uint64_t seed = 7;             // the networks' own generator (fill and failure draws)
};

// Command-line values; each one that is set replaces the file's value.
struct SandboxOverrides {
  std::optional<float> fill_rate;        // --ads-fill P, P in [0, 1]
  std::optional<float> latency_seconds;  // --ads-latency S, S >= 0
};

void set_sandbox_settings(const SandboxSettings& settings);
void set_sandbox_overrides(const SandboxOverrides& overrides);
// The file's values with the overrides applied; out-of-range values are clamped.
SandboxSettings sandbox_settings();

// "no_fill", "network_error", "internal_error", "timeout"; nullopt for anything else.
std::optional<UnfilledError> parse_unfilled_error(std::string_view text);
// "complete", "internal_error", "invalid_game_id", "ad_blocked"; nullopt for anything else.
std::optional<InitOutcome> parse_init_outcome(std::string_view text);

}  // namespace mf::ads
