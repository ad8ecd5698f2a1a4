/*
 * Tries the sources of the data folder in a fixed order and returns the first that gives a path.
 * The override and the environment variable are looked at on each call, while the search beside
 * the executable runs once per process and its answer is kept.
 */
#include "data/data_dir.h"

#include <cstdlib>

#include "platform/files.h"

namespace mf {
namespace {
std::filesystem::path& override_dir() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

std::filesystem::path data_dir() {
  if (!override_dir().empty()) return override_dir();
  if (const char* env = std::getenv("MF_DATA_DIR"); env && *env) return env;
  // An installed game keeps its data beside the binary: <prefix>/bin and <prefix>/share.
  static const std::filesystem::path installed = [] {
    std::filesystem::path exe = executable_folder();
    if (exe.empty()) return std::filesystem::path();
    std::filesystem::path dir = exe.parent_path() / "share" / "mergefight" / "data";
    std::error_code ec;
    // With an error_code a failed lookup counts as false instead of throwing, so the built-in
    // folder is used.
    return std::filesystem::is_regular_file(dir / "units.toml", ec) ? dir : std::filesystem::path();
  }();
  if (!installed.empty()) return installed;
  return MF_DATA_DIR;
}

void set_data_dir(std::filesystem::path folder) { override_dir() = std::move(folder); }

}  // namespace mf
