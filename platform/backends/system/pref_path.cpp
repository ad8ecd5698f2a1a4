#include "platform/backends/system/pref_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace mf::system {

namespace {

void end_with_slash(std::string& path) {
  if (path.empty() || path.back() != '/') path += '/';
}

}  // namespace

std::string pref_path(std::string_view org, std::string_view app) {
  std::string path;
  // An empty XDG_DATA_HOME counts as unset: taken as set, the saves would go under "/".
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    path = data;
  } else if (const char* home = std::getenv("HOME")) {
    path = home;
    end_with_slash(path);
    path += ".local/share";
  } else {
    return {};
  }
  end_with_slash(path);
  if (!org.empty()) {
    path += org;
    path += '/';
  }
  path += app;
  path += '/';
  // Each folder on the way, the last one included; one that is already there (as anything) is
  // left as it is.
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    const std::string folder = path.substr(0, i);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  }
  return path;
}

}  // namespace mf::system
