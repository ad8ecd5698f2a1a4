// Linked programs kept in the data folder: the first start compiles and keeps every one, the next
// start loads them all and compiles none, and a damaged file is compiled again and replaced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/mesh_builder.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/backends/gles/gl.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "tests/platform/render_support.h"
#include "tests/support/mergefight_run.h"

namespace mf {
namespace {

std::vector<std::filesystem::path> kept_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".bin") files.push_back(entry.path());
  return files;
}

// Starts of a renderer on a data folder of its own. The driver offers program binaries only with
// its own shader cache on: a private one here. The lines each start logs are kept.
struct Starts {
  explicit Starts(const char* name) : root(test::fresh_folder(name)) {
    ::setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    config.data_dir = root / "data";
    folder = config.data_dir / "programs";
  }
  bool start() {
    Engine engine(config);
    Debug::Capture log;
    testing::OffscreenRenderer view(engine);
    logged.insert(logged.end(), log.lines().begin(), log.lines().end());
    if (view.ok()) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return view.ok();
  }
  std::filesystem::path root;
  EngineConfig config;
  std::filesystem::path folder;  // the kept programs
  std::vector<std::string> logged;
  GLint formats = 0;
};

TEST(ProgramFolder, ASecondStartLoadsEveryProgramAndADamagedOneIsBuiltAgain) {
  Starts starts("programs");
  if (!starts.start()) GTEST_SKIP() << "no offscreen GL here";
  const gles::ProgramCounts first = gles::program_counts();
  ASSERT_GT(first.compiled, 0);
  if (starts.formats == 0) GTEST_SKIP() << "this driver offers no program binaries";
  const auto files = kept_files(starts.folder);
  ASSERT_GE(files.size(), 2u);
  EXPECT_EQ(static_cast<int>(files.size()), first.compiled);
  EXPECT_EQ(first.loaded, 0);

  ASSERT_TRUE(starts.start());
  const gles::ProgramCounts second = gles::program_counts();
  EXPECT_EQ(second.compiled, first.compiled) << "the second start compiled";
  EXPECT_EQ(second.loaded, first.compiled);

  // Damaged two ways: cut short, and the right length of rubbish.
  std::filesystem::resize_file(files[0], 10);
  const auto size = std::filesystem::file_size(files[1]);
  std::ofstream(files[1], std::ios::binary | std::ios::trunc) << std::string(size, 'x');
  ASSERT_TRUE(starts.start());
  const gles::ProgramCounts third = gles::program_counts();
  EXPECT_EQ(third.compiled, first.compiled + 2);
  EXPECT_EQ(third.loaded, second.loaded + first.compiled - 2);
  EXPECT_GT(std::filesystem::file_size(files[0]), 10u) << "the damaged file was replaced";
  EXPECT_EQ(kept_files(starts.folder).size(), files.size()) << "no stray files";
  EXPECT_TRUE(starts.logged.empty()) << starts.logged.front();
}

// A folder where a kept file should be (a program, or the list of builds used last time) is no
// program: the start builds what it needs and says nothing.
TEST(ProgramFolder, AFolderInAKeptFilesPlaceIsSkipped) {
  Starts starts("programs_folders");
  const gles::ProgramCounts before = gles::program_counts();  // counted for the whole process
  if (!starts.start()) GTEST_SKIP() << "no offscreen GL here";
  if (starts.formats == 0) GTEST_SKIP() << "this driver offers no program binaries";
  const auto files = kept_files(starts.folder);
  ASSERT_GE(files.size(), 1u);
  const gles::ProgramCounts first = gles::program_counts();
  const int built = first.compiled - before.compiled;
  for (const auto& in_place : {files[0], starts.folder / "mesh_variants"}) {
    std::filesystem::remove(in_place);
    std::filesystem::create_directories(in_place / "inside");
  }
  ASSERT_TRUE(starts.start());
  const gles::ProgramCounts second = gles::program_counts();
  EXPECT_EQ(second.compiled, first.compiled + 1) << "the program behind the folder is built";
  EXPECT_EQ(second.loaded, first.loaded + built - 1);
  EXPECT_TRUE(std::filesystem::is_directory(files[0])) << "the folder is left as it was";
  EXPECT_TRUE(starts.logged.empty()) << starts.logged.front();
}

// A scene shown in one start has its programs built by the next before it shows: one after
// each frame, starting after the first, while another scene (the consent screen) is up.
TEST(ProgramFolder, ProgramsAnEarlierStartUsedAreBuiltAheadOfTheSceneThatUsesThem) {
  EngineConfig config;
  config.data_dir = test::fresh_folder("remembered");
  auto scenes = [] {
    SceneManager::register_scene(0, "empty", [](Scene&) {});
    SceneManager::register_scene(1, "cube", [](Scene& s) {
    GameObject& cam = s.create("camera");
    cam.tag = "MainCamera";
    cam.transform().local_position = {0, 2, -6};
    cam.transform().look_at({0, 0.5f, 0});
    cam.add<Camera>();
    auto flat = make_material("flat", Vec4(0.9f, 0.2f, 0.1f, 1));
    flat->unlit = true;
    s.create("cube").add<MeshRenderer>(art::MeshBuilder().box({0, 0.5f, 0}, {1, 1, 1}).build(), std::vector{flat});
    });
  };
  auto compiled = [] { return gles::program_counts().compiled + gles::program_counts().loaded; };
  {
    Engine engine(config);
    testing::OffscreenRenderer view(engine);
    if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
    scenes();
    engine.load_scene_now(1);
    const int before = compiled();
    engine.frame();
    ASSERT_EQ(compiled(), before + 1) << "the cube's unlit program";
  }
  Engine engine(config);
  testing::OffscreenRenderer view(engine);
  ASSERT_TRUE(view.ok());
  scenes();
  engine.load_scene_now(0);
  const int at_start = compiled();
  engine.frame();
  EXPECT_EQ(compiled(), at_start) << "the first frame waits for nothing";
  engine.run_frames(3);
  EXPECT_EQ(compiled(), at_start + 1);
  engine.load_scene_now(1);
  engine.frame();
  EXPECT_EQ(compiled(), at_start + 1) << "the cube's program was ready";
}

// A program that does not build gives 0 and one error line: why its shader did not compile, or
// else why it did not link.
TEST(ProgramBuild, AProgramThatDoesNotBuildSaysWhyOnce) {
  constexpr const char* kVertex = "#version 300 es\nout vec3 v;\nvoid main() { v = vec3(1.0); gl_Position = vec4(0.0); }\n";
  constexpr const char* kFragment = "#version 300 es\nprecision mediump float;\nin vec3 v;\nout vec4 c;\n"
                                    "void main() { c = vec4(v, 1.0); }\n";
  struct Case {
    const char* vertex;
    const char* fragment;
    const char* expected;  // in the one line logged
  };
  const Case cases[] = {
      {"#version 300 es\nvoid main() { gl_Position = nope; }\n", kFragment, "broken vertex shader does not compile"},
      {kVertex, "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = nope; }\n",
       "broken fragment shader does not compile"},
      // Both compile, but the fragment shader reads a value the vertex shader never writes.
      {kVertex, "#version 300 es\nprecision mediump float;\nin vec4 w;\nout vec4 c;\nvoid main() { c = w; }\n",
       "broken program does not link"},
  };
  Engine engine{EngineConfig{}};
  testing::OffscreenRenderer view(engine);
  if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
  ASSERT_NE(gles::build_program("good", kVertex, kFragment), 0u);
  for (const Case& c : cases) {
    Debug::Capture log;
    EXPECT_EQ(gles::build_program("broken", c.vertex, c.fragment), 0u) << c.expected;
    ASSERT_EQ(log.lines().size(), 1u) << c.expected;
    EXPECT_NE(log.lines()[0].find(c.expected), std::string::npos) << log.lines()[0];
  }
}

}  // namespace
}  // namespace mf
