// The OpenAL Soft backend, heard through its loopback device: what comes out of the left and right
// channels for flat and placed voices, distance, group volumes, stops. And the default device on
// the null driver, as the tests' environment sets it.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/scene.h"
#include "tests/platform/audio_support.h"

namespace mf {
namespace {

using test::channel_rms;
using test::tone_clip;

constexpr int kRate = 44100;
constexpr int kBlock = 4096;

class OpenAlLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    audio = OpenAlAudio::open_loopback(kRate, &why);
    if (!audio) GTEST_SKIP() << why;
    clip = tone_clip("tone", 2.0f, 440.0f, kRate);
  }

  VoiceSettings placed(Vec3 where, float min_distance = 1.0f) {
    VoiceSettings s;
    s.clip = clip;
    s.spatial_blend = 1.0f;
    s.min_distance = min_distance;
    s.position = where;
    return s;
  }

  // Starts what was asked for, mixes a little to let the mixer settle, then a block to measure.
  std::vector<float> hear() {
    audio->advance(0.0f);
    audio->render(512);
    return audio->render(kBlock);
  }

  std::unique_ptr<OpenAlAudio> audio;
  ClipRef clip;
};

TEST_F(OpenAlLoopbackTest, NothingPlayingIsSilenceAndAFlatVoiceIsCentred) {
  auto quiet = hear();
  EXPECT_EQ(channel_rms(quiet, 0), 0.0);
  VoiceSettings flat;
  flat.clip = clip;
  audio->play(flat);
  auto out = hear();
  const double l = channel_rms(out, 0), r = channel_rms(out, 1);
  EXPECT_GT(l, 0.05);
  EXPECT_NEAR(l / r, 1.0, 0.02);
}

TEST_F(OpenAlLoopbackTest, APlacedVoiceIsHeardOnItsSideOfTheListener) {
  // Listener at the origin looking along +z: +x is to the right.
  audio->set_listener(Vec3(0.0f), Quat(1, 0, 0, 0));
  VoiceId right = audio->play(placed({3.0f, 0.0f, 0.0f}));
  auto out = hear();
  EXPECT_GT(channel_rms(out, 1), 3.0 * channel_rms(out, 0));
  audio->stop(right);

  audio->play(placed({-3.0f, 0.0f, 0.0f}));
  out = hear();
  EXPECT_GT(channel_rms(out, 0), 3.0 * channel_rms(out, 1));
}

TEST_F(OpenAlLoopbackTest, TurningTheListenerSwapsTheSides) {
  audio->set_listener(Vec3(0.0f), quat_from_euler({0.0f, 180.0f, 0.0f}));  // now looking along -z
  audio->play(placed({3.0f, 0.0f, 0.0f}));
  auto out = hear();
  EXPECT_GT(channel_rms(out, 0), 3.0 * channel_rms(out, 1));
}

TEST_F(OpenAlLoopbackTest, LoudnessFallsWithDistanceBeyondTheMinimumDistance) {
  auto loudness_at = [&](float z) {
    VoiceId id = audio->play(placed({0.0f, 0.0f, z}, 4.0f));
    auto out = hear();
    audio->stop(id);
    return channel_rms(out, 0) + channel_rms(out, 1);
  };
  const double near = loudness_at(2.0f), at_min = loudness_at(4.0f), far = loudness_at(16.0f);
  EXPECT_NEAR(near / at_min, 1.0, 0.05);
  EXPECT_NEAR(far / at_min, 0.25, 0.03);
}

TEST_F(OpenAlLoopbackTest, GroupVolumeAndStopSilenceAVoice) {
  VoiceSettings flat;
  flat.clip = clip;
  flat.group = "effects";
  VoiceId id = audio->play(flat);
  const double full = channel_rms(hear(), 0);
  audio->set_group_volume("effects", 0.5f);
  EXPECT_NEAR(channel_rms(hear(), 0) / full, 0.5, 0.03);
  audio->set_group_volume("effects", 0.0f);
  EXPECT_EQ(channel_rms(hear(), 0), 0.0);
  audio->set_group_volume("effects", 1.0f);
  audio->stop(id);
  EXPECT_EQ(channel_rms(hear(), 0), 0.0);
}

TEST_F(OpenAlLoopbackTest, ManyShortVoicesInTurnReuseTheirSources) {
  ClipRef blip = tone_clip("blip", 0.01f, 880.0f, kRate);
  for (int i = 0; i < 600; ++i) {
    VoiceSettings s;
    s.clip = blip;
    audio->play(s);
    audio->advance(0.0f);
    audio->advance(0.02f);
  }
  EXPECT_TRUE(audio->playing().empty());
  VoiceSettings last;
  last.clip = clip;
  audio->play(last);
  EXPECT_GT(channel_rms(hear(), 0), 0.05);  // a source was still to be had
}

TEST(OpenAlDevice, TheNullDriverOpensAndTheEngineKeepsItsBooksThroughIt) {
  std::string why;
  auto opened = open_openal_audio(&why);
  if (!opened) GTEST_SKIP() << why;
  Engine engine;
  engine.set_audio(std::move(opened));
  EXPECT_EQ(engine.audio().backend(), "openal");
  SceneManager::register_scene(0, "s", [](Scene& s) { s.create("speaker").add<AudioSource>(); });
  engine.load_scene_now(0);
  auto* src = SceneManager::active().find("speaker")->get<AudioSource>();
  src->clip = tone_clip("tone", 0.1f);
  src->play();
  engine.frame();
  EXPECT_EQ(engine.audio().history().size(), 1u);
  engine.run_seconds(0.2);
  EXPECT_FALSE(src->is_playing());
}

}  // namespace
}  // namespace mf
