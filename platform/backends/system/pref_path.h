#pragma once
// The per-user folder where an app keeps its saves, worked out the way SDL_GetPrefPath does it on
// Linux, without loading SDL for it: $XDG_DATA_HOME (when set and not empty), else
// $HOME/.local/share, then "org/app/". SDL takes an empty XDG_DATA_HOME as set, which puts the
// saves under "/"; here it counts as unset, as the freedesktop base-directory rules say. Every folder on the way is created (mode 0700) if missing.
// The answer ends with '/'; empty when neither variable is set or a folder cannot be made.

#include <string>
#include <string_view>

namespace mf::system {

inline constexpr const char* kPrefOrg = "MergeFight";
inline constexpr const char* kPrefApp = "mergefight";

std::string pref_path(std::string_view org, std::string_view app);

}  // namespace mf::system
