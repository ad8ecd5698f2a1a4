// The window hands links to the system's opener (xdg-open here); a link that cannot be handed
// over is logged, and the record of opened links is kept either way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/window.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

// PATH decides which program answers to xdg-open, so each test points it at its own temporary
// folder after SetUp has saved the old value.
class OpenUrl : public testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    old_path_ = path ? path : "";
    window_ = Window::open({.offscreen = true});
    ASSERT_TRUE(window_);
    window_->install_url_handler();
  }
  void TearDown() override { ::setenv("PATH", old_path_.c_str(), 1); }

  Engine engine_;
  TempFolder bin_;
  std::string old_path_;
  std::unique_ptr<Window> window_;
};

TEST_F(OpenUrl, TheLinkReachesTheSystemOpenerUnchanged) {
  const fs::path seen = bin_ / "seen.txt";
  const fs::path opener = bin_ / "xdg-open";
  // printf '%s' adds no newline, so the file holds the first argument byte for byte and can be
  // compared with the link directly.
  write_file(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen.string() + "'\n");
  fs::permissions(opener, fs::perms::owner_all);
  ::setenv("PATH", (bin_.path().string() + ":/usr/bin:/bin").c_str(), 1);

  // A shell given this link unquoted would split it at & and run $(touch x).
  const std::string url = "https://mergefight.example/terms?a=1&b=$(touch x)";
  EXPECT_TRUE(App::open_url(url));
  // The opener may still be running when open_url returns, so the file is polled until it has
  // content, for at most 20 seconds.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (read_file(seen).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(read_file(seen), url);
  EXPECT_EQ(App::opened_urls(), std::vector<std::string>{url});
}

TEST_F(OpenUrl, NoOpenerIsLoggedAndRecorded) {
  ::setenv("PATH", bin_.path().c_str(), 1);
  Debug::Capture log;
  EXPECT_FALSE(App::open_url("https://mergefight.example/privacy"));
  ASSERT_EQ(log.lines().size(), 1u);
  // rfind with position 0 matches at the start only, so this is a prefix test.
  EXPECT_EQ(log.lines()[0].rfind("error: cannot open https://mergefight.example/privacy", 0), 0u) << log.lines()[0];
  EXPECT_EQ(App::opened_urls(), std::vector<std::string>{"https://mergefight.example/privacy"});
}

}  // namespace
}  // namespace mf::test
