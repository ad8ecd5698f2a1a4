#pragma once
// What the process writes on standard error while a piece of a test runs.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/platform/prefs_support.h"

namespace mf::test {

template <class Body>
std::string stderr_of(Body body) {
  TempFolder folder;
  const std::filesystem::path file = folder / "stderr.txt";
  std::fflush(stderr);
  int saved = ::dup(2);
  std::FILE* out = std::fopen(file.c_str(), "w");
  ::dup2(::fileno(out), 2);
  body();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(out);
  return read_file(file);
}

}  // namespace mf::test
