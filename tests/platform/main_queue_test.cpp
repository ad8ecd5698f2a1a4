// Work posted from other threads runs on the main thread, in order, during a frame.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/main_queue.h"
#include "platform/scene.h"

namespace mf {
namespace {

// Posts closures to a MainThreadQueue from worker threads or from the test itself and checks on
// which thread, in what order and in which drain they run. Two tests own a queue and call drain()
// by hand; the last goes through main_thread_queue() and lets Engine::frame() do the draining. The
// closures capture the test's locals by reference, so they must have run before those locals go
// away.
TEST(MainThreadQueue, RunsPostsFromManyThreadsOnTheMainThreadInEachThreadsOrder) {
  MainThreadQueue queue;
  constexpr int kThreads = 4, kPosts = 500;
  std::vector<std::vector<int>> seen(kThreads);
  const auto main_id = std::this_thread::get_id();
  std::atomic<int> off_main{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i)
        queue.post([&, t, i] {
          if (std::this_thread::get_id() != main_id) ++off_main;
          // Needs no lock: the closures run inside drain() on the main thread, while the workers
          // only post.
          seen[t].push_back(i);
        });
    });
  // Drain while the workers are still posting, as frames do.
  for (int frame = 0; frame < 50; ++frame) queue.drain();
  for (auto& w : workers) w.join();
  // The 50 drains may end before the workers do. After the joins nothing more is posted, so this
  // one must empty the queue.
  queue.drain();
  EXPECT_EQ(off_main.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
  }
  EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  MainThreadQueue queue;
  int runs = 0;
  queue.post([&] {
    ++runs;
    queue.post([&] { ++runs; });
  });
  queue.drain();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(queue.empty());
  queue.drain();
  EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, TheEngineDrainsItOncePerFrameBeforeUpdates) {
  EngineConfig config;
  Engine engine(config);
  SceneManager::register_scene(90, "queue", [](Scene&) {});
  engine.load_scene_now(90);
  std::atomic<bool> posted{false};
  int ran_in_frame = -1, frame = 0;
  std::thread worker([&] {
    main_thread_queue().post([&] { ran_in_frame = frame; });
    posted = true;
  });
  worker.join();
  ASSERT_TRUE(posted);
  // Set after the join, so a closure run at posting time would have recorded 0.
  frame = 1;
  engine.frame();
  EXPECT_EQ(ran_in_frame, 1);
}

}  // namespace
}  // namespace mf
