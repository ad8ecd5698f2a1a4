// What the engine's audio system says plays: sources, one-shots, groups, distance, listener, the
// end of a clip. The silent backend keeps the same books as a real one.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "tests/platform/audio_support.h"

namespace mf {
namespace {

using test::tone_clip;

// Checks the audio system's books by playing clips on a source in a scene and reading back the
// playing voices and the history. A play request becomes a recorded voice at the end of a frame,
// so the tests step the engine before they look. Each test gets its own engine, whose scene holds
// one object, "speaker", found again by name at every use. The standalone test at the end has no
// engine and steps the voices by hand.
class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::register_scene(0, "sound", [](Scene& s) { s.create("speaker"); });
    engine.load_scene_now(0);
  }
  AudioSystem& audio() { return engine.audio(); }
  GameObject& speaker() { return *SceneManager::active().find("speaker"); }
  // Adds another component at each call, so a test that wants a single source calls it once per
  // speaker.
  AudioSource& source(ClipRef clip) {
    auto& s = speaker().add<AudioSource>();
    s.clip = std::move(clip);
    return s;
  }

  Engine engine;
};

TEST_F(AudioSystemTest, APlayedClipIsRecordedWithItsSourceAndEndsWithTheClip) {
  AudioSource& s = source(tone_clip("beep", 0.25f));
  s.volume = 0.5f;
  s.output_group = "interface";
  s.play();
  EXPECT_TRUE(s.is_playing());  // at once, though it reaches the mixer at the end of the frame
  EXPECT_TRUE(audio().history().empty());
  engine.frame();
  ASSERT_EQ(audio().history().size(), 1u);
  const VoiceInfo& v = audio().history().front();
  EXPECT_EQ(v.settings.clip->name, "beep");
  EXPECT_EQ(v.source, "speaker");
  EXPECT_EQ(v.settings.group, "interface");
  EXPECT_FLOAT_EQ(v.gain, 0.5f);
  EXPECT_EQ(audio().backend(), "silent");

  // The clip lasts 0.25 s: after 0.2 s it is still playing, and 0.1 s more takes it past its end.
  engine.run_seconds(0.2);
  EXPECT_TRUE(s.is_playing());
  engine.run_seconds(0.1);
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(audio().playing().empty());
}

TEST_F(AudioSystemTest, PlayRestartsTheSourcesVoiceWhileOneShotsOverlap) {
  AudioSource& s = source(tone_clip("loop", 1.0f));
  s.play();
  // Half a second in, so an elapsed time under 0.05 can only come from a restart.
  engine.run_seconds(0.5);
  s.play();
  engine.frame();
  ASSERT_EQ(audio().playing().size(), 1u);
  EXPECT_LT(audio().playing().front().elapsed, 0.05);  // from the beginning again

  s.play_one_shot(tone_clip("hit", 0.3f));
  s.play_one_shot(tone_clip("hit", 0.3f), 0.5f);
  engine.frame();
  auto now = audio().playing();
  ASSERT_EQ(now.size(), 3u);
  EXPECT_FALSE(now[0].one_shot);
  EXPECT_TRUE(now[1].one_shot && now[2].one_shot);
  // The 0.5 passed to the second one-shot scales that voice alone.
  EXPECT_FLOAT_EQ(now[2].gain, 0.5f);
}

TEST_F(AudioSystemTest, SettingsChangedAfterPlayInTheSameFrameAreTheOnesItStartsWith) {
  AudioSource& s = source(tone_clip("a", 0.5f));
  s.play_one_shot(s.clip);
  s.volume = 0.3f;
  s.loop = true;  // does not make a one-shot loop
  engine.frame();
  ASSERT_EQ(audio().history().size(), 1u);
  EXPECT_FLOAT_EQ(audio().history().front().gain, 0.3f);
  EXPECT_FALSE(audio().history().front().settings.loop);
}

TEST_F(AudioSystemTest, ALoopingVoicePlaysOnUntilStopped) {
  AudioSource& s = source(tone_clip("music", 0.2f));
  s.loop = true;
  s.play();
  // Five passes of a 0.2 s clip; elapsed wraps at each pass, so it stays below the clip's length.
  engine.run_seconds(1.0);
  EXPECT_TRUE(s.is_playing());
  EXPECT_LT(audio().playing().front().elapsed, 0.2);
  s.stop();
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSystemTest, HidingOrDestroyingTheSourceStopsItsVoices) {
  AudioSource& s = source(tone_clip("a", 2.0f));
  s.play();
  s.play_one_shot(s.clip);
  engine.frame();
  // Hiding takes effect at once, for the source's own voice and its one-shot alike, with no frame
  // in between.
  speaker().set_active(false);
  EXPECT_TRUE(audio().playing().empty());
  s.play();  // a hidden source cannot play
  engine.frame();
  EXPECT_TRUE(audio().playing().empty());

  speaker().set_active(true);
  s.play();
  engine.frame();
  destroy(speaker());
  engine.frame();
  EXPECT_TRUE(audio().playing().empty());
}

TEST_F(AudioSystemTest, GroupAndMasterVolumesMultiplyTheGain) {
  AudioSource& s = source(tone_clip("a", 1.0f));
  s.volume = 0.8f;
  s.output_group = "effects";
  s.play();
  audio().set_group_volume("effects", 0.5f);
  audio().set_master_volume(0.5f);
  engine.frame();
  // 0.8 from the source, 0.5 from the group and 0.5 from the master give 0.2.
  EXPECT_FLOAT_EQ(audio().playing().front().gain, 0.2f);
  audio().set_group_volume("effects", 0.0f);
  engine.frame();
  EXPECT_FLOAT_EQ(audio().playing().front().gain, 0.0f);
  EXPECT_FLOAT_EQ(audio().group_volume("never set"), 1.0f);
}

TEST_F(AudioSystemTest, DistanceAttenuationFollowsBlendAndMinimumDistance) {
  struct Case {
    float blend, min_distance, distance, heard;
  };
  // Beyond the minimum, the expected gain is the minimum distance over the effective distance.
  // Half blend at 16 counts as 8, so 4 / 8 = 0.5; a distance of 1000 is held at 500, so 1 / 500.
  const Case cases[] = {
      {1.0f, 4.0f, 2.0f, 1.0f},    // inside the minimum distance: full
      {1.0f, 4.0f, 8.0f, 0.5f},    // twice as far: half
      {1.0f, 4.0f, 40.0f, 0.1f},
      {0.0f, 4.0f, 40.0f, 1.0f},   // flat: distance does not count
      {0.5f, 4.0f, 16.0f, 0.5f},   // half placed: as if half as far
      {1.0f, 1.0f, 1000.0f, 1.0f / 500.0f},  // no quieter beyond the maximum distance
  };
  for (const Case& c : cases) {
    AudioSource& s = source(tone_clip("a", 1.0f));
    s.spatial_blend = c.blend;
    s.min_distance = c.min_distance;
    // The scene has no camera, and the expected values take the listener to be at the origin, so x
    // is the distance.
    speaker().transform().set_position({c.distance, 0.0f, 0.0f});
    s.play();
    engine.frame();
    ASSERT_EQ(audio().playing().size(), 1u);
    EXPECT_NEAR(audio().heard_gain(audio().playing().front()), c.heard, 1e-4f)
        << "blend " << c.blend << " min " << c.min_distance << " at " << c.distance;
    // Removed at once, so that the next lookup by name finds the new speaker and not the old one.
    // The frame that follows runs before the next case expects exactly one voice.
    destroy_immediate(speaker());
    SceneManager::active().create("speaker");
    engine.frame();
  }
}

TEST_F(AudioSystemTest, TheListenerIsTheMainCameraAndVoicesFollowTheirObject) {
  auto& cam = SceneManager::active().create("camera");
  cam.tag = "MainCamera";
  cam.add<Camera>();
  cam.transform().set_position({0.0f, 10.0f, -5.0f});
  AudioSource& s = source(tone_clip("a", 1.0f));
  s.play();
  engine.frame();
  EXPECT_EQ(audio().listener_position(), Vec3(0.0f, 10.0f, -5.0f));
  speaker().transform().set_position({3.0f, 0.0f, 1.0f});
  engine.frame();
  EXPECT_EQ(audio().playing().front().settings.position, Vec3(3.0f, 0.0f, 1.0f));
}

TEST_F(AudioSystemTest, BeyondTheVoiceLimitTheOldestOneShotsGiveWay) {
  AudioSource& s = source(tone_clip("music", 1.0f));
  s.loop = true;
  s.play();
  engine.frame();
  ClipRef hit = tone_clip("hit", 1.0f);
  // With the music, seven voices more than the limit are asked for. The music is the oldest of
  // them but is not a one-shot, so it must survive.
  for (int i = 0; i < AudioSystem::kMaxVoices + 6; ++i) s.play_one_shot(hit);
  engine.frame();
  auto now = audio().playing();
  ASSERT_EQ(static_cast<int>(now.size()), AudioSystem::kMaxVoices);
  EXPECT_EQ(now.front().settings.clip->name, "music");  // the looping voice stays
}

TEST(AudioSystemStandalone, VoicesWithoutAnEngineAdvanceByTheGivenStep) {
  NullAudio audio;
  VoiceId id = audio.play({.clip = tone_clip("a", 0.5f), .volume = 1.0f, .loop = false, .spatial_blend = 0.0f,
                           .min_distance = 1.0f, .max_distance = 500.0f, .position = Vec3(0.0f), .group = ""});
  EXPECT_NE(id, 0u);
  EXPECT_EQ(audio.play({}), 0u);  // no clip, no voice
  // A zero step starts the voice without using up any of its time. Then 0.4 s is short of the 0.5
  // s clip, and 0.2 s more ends it.
  audio.advance(0.0f);
  audio.advance(0.4f);
  EXPECT_TRUE(audio.is_playing(id));
  audio.advance(0.2f);
  EXPECT_FALSE(audio.is_playing(id));
  // The finished voice stays in the history, while the refused request without a clip left no
  // entry.
  EXPECT_EQ(audio.history().size(), 1u);
}

}  // namespace
}  // namespace mf
