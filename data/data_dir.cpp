#include "data/data_dir.h"

#include <cstdlib>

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
  return MF_DATA_DIR;
}

void set_data_dir(std::filesystem::path folder) { override_dir() = std::move(folder); }

}  // namespace mf
