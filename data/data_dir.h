#pragma once
// Where the game's data files (units.toml, levels.toml, ...) are read from.
//
// Default: an installed game's <prefix>/share/mergefight/data (found from the executable's own
// folder, <prefix>/bin), else the source tree's data/ folder (compile definition MF_DATA_DIR).
// The environment variable MF_DATA_DIR overrides both, and set_data_dir() overrides all
// (tests with bad files).

#include <filesystem>

namespace mf {

std::filesystem::path data_dir();
// An empty path goes back to the environment / built-in folder.
void set_data_dir(std::filesystem::path folder);

}  // namespace mf
