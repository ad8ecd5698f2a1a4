// The entry point of the store's child processes (see prefs_support.h).
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

TEST(PrefsChild, Run) {
  const char* name = std::getenv(kScenarioVar);
  if (!name) GTEST_SKIP() << "runs only as a child process of another Prefs test";
  auto it = child_scenarios().find(name);
  ASSERT_NE(it, child_scenarios().end()) << "no scenario named " << name;
  ChildContext context;
  context.folder = std::getenv(kFolderVar);
  context.signal_fd = std::atoi(std::getenv(kSignalFdVar));
  it->second(context);
}

}  // namespace
}  // namespace mf::test
