// The sound services of the game scene: interface sounds under the sound switch, effects with
// their variants, placed effects and their rate limit, music, and the hooks the board calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "game/progress/game_manager.h"
#include "game/settings/audio_player.h"
#include "game/settings/play_sfx_on_start.h"
#include "game/settings/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "game/settings/music_player.h"
#include "scenes/game/game_scene_settings.h"
#include "tests/platform/audio_support.h"

namespace mf {
namespace {

using test::tone_clip;

// Builds the real sound services in a small scene and checks which voices the audio system starts
// for interface sounds, effects, placed effects and music. Tests call the hooks or the players
// directly, run a frame so that the requests reach the audio system, and then read its history or
// its current voices. Clips are added to the effect player as needed, with short tones whose names
// identify them. The `services` member is filled by the scene builder, so it refers to the latest
// scene loaded.
class SoundServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::register_scene(1, "game", [this](Scene& s) {
      s.create("GameManager").add<GameManager>();
      services = build_sound_services(s);
      s.create("board");
    });
    engine.load_scene_now(1);
    engine.frame();
    // Drops what the first frame started, so that tests counting the history see only their own
    // sounds.
    audio().clear_history();
  }

  AudioSystem& audio() { return engine.audio(); }
  AudioPlayer& player() { return *services.effects; }
  // What plays now, the scene's own music aside.
  std::vector<VoiceInfo> sounds_playing() {
    // Voices are filtered by group, because the scene's music would otherwise add to each count.
    auto now = audio().playing();
    std::erase_if(now, [](const VoiceInfo& v) { return v.settings.group == "music"; });
    return now;
  }

  // Names of the clips that started playing in the frame run now.
  std::vector<std::string> played_now() {
    // Requests made before this call show up only once the frame runs, so a test plays first and
    // then asks. The names come in the order of the history, which some tests rely on.
    audio().clear_history();
    engine.frame();
    std::vector<std::string> names;
    for (const VoiceInfo& v : audio().history()) names.push_back(v.settings.clip->name);
    return names;
  }

  Engine engine;
  SoundServices services;
};

TEST_F(SoundServicesTest, InterfaceSoundsFollowTheSwitchWhileEffectsIgnoreIt) {
  struct Case {
    int stored;  // -1: key missing
    bool interface_plays;
  };
  // Only a stored 1 lets interface sounds through: 0, 2 and a missing key silence them, while the
  // effect plays in all four cases.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    if (c.stored < 0) PlayerPrefs::delete_key("sound");
    else PlayerPrefs::set_int("sound", c.stored);
    services.hooks.play_interface("deploy");
    services.hooks.play_effect("addmonstersound");
    const auto names = played_now();
    const bool deploy = std::count(names.begin(), names.end(), "deploy") == 1;
    EXPECT_EQ(deploy, c.interface_plays) << "stored sound " << c.stored;
    EXPECT_EQ(std::count(names.begin(), names.end(), "addmonstersound"), 1) << "stored sound " << c.stored;
  }
}

TEST_F(SoundServicesTest, EveryInterfaceNameHasItsOwnSoundAndUnknownNamesAreSilent) {
  for (std::string_view name : art::interface_sound_names()) {
    SceneManager::kept<SoundManager>()->Play(name);
    EXPECT_EQ(played_now(), std::vector<std::string>{std::string(name)});
  }
  // The capture shows that an unknown interface name is ignored without a message, unlike an
  // unknown effect name, which is logged.
  Debug::Capture log;
  SceneManager::kept<SoundManager>()->Play("Button");  // names are compared exactly
  SceneManager::kept<SoundManager>()->Play("");
  EXPECT_TRUE(played_now().empty());
  EXPECT_TRUE(log.lines().empty());
}

// Without a sound device nothing is synthesised, yet the voices last as long as their clips.
TEST_F(SoundServicesTest, TheSilentBackendPlaysTheClipsForTheirLengthWithoutMakingThem) {
  PlayerPrefs::set_int("sound", 1);
  SceneManager::kept<SoundManager>()->Play("win");
  services.hooks.play_effect("worriorpunch");
  engine.frame();
  // Made here just for its length, which sets how long the test waits.
  const ClipRef win = art::make_sound("win");
  ASSERT_EQ(sounds_playing().size(), 2u);
  // Stops about 0.1 s before the fanfare ends; the next 0.2 s carry it past the end.
  engine.run_seconds(win->length() - 0.1);
  EXPECT_EQ(sounds_playing().size(), 1u) << "the punch is over, the fanfare is not";
  engine.run_seconds(0.2);
  EXPECT_TRUE(sounds_playing().empty());
  // Asking a clip for its length or playing it on the silent backend must not build its samples,
  // so none of the scene's clips may be marked as made.
  for (const Sounds& entry : SceneManager::kept<SoundManager>()->sounds) EXPECT_FALSE(entry.clip->made()) << entry.name;
  for (const AudioItem& item : player().AudioList)
    for (const ClipRef& clip : item.clip) EXPECT_FALSE(clip->made()) << item.name;
  EXPECT_FALSE(services.music->calm->made()) << "the music";
}

TEST_F(SoundServicesTest, PlayingAnInterfaceSoundAgainRestartsIt) {
  SceneManager::kept<SoundManager>()->Play("win");
  engine.run_seconds(0.5);
  SceneManager::kept<SoundManager>()->Play("win");
  engine.frame();
  auto now = sounds_playing();
  ASSERT_EQ(now.size(), 1u);
  // Without a restart the voice would be about 0.5 s old, and a second overlapping voice would
  // break the count above.
  EXPECT_LT(now.front().elapsed, 0.05);
  EXPECT_EQ(now.front().settings.group, "interface");
}

TEST_F(SoundServicesTest, TheFirstManagerSurvivesReloadsAndLaterCopiesRemoveThemselves) {
  // A handle is kept, not a plain pointer, so that a destroyed manager would show as empty and
  // fail the comparison.
  Handle<SoundManager> first = SceneManager::kept<SoundManager>();
  SceneManager::load(1);
  // Two frames leave time for the load and for the new scene's extra manager to remove itself
  // before the count.
  engine.frame();
  engine.frame();
  EXPECT_EQ(SceneManager::kept<SoundManager>(), first.get());
  EXPECT_EQ(find_objects_of_type<SoundManager>(true).size(), 1u);
  // The survivor must still work after the reload, not merely exist.
  SceneManager::kept<SoundManager>()->Play("lose");
  EXPECT_EQ(played_now(), std::vector<std::string>{"lose"});
}

TEST_F(SoundServicesTest, AnEffectPlaysOneRandomVariantOfEveryEntryOfItsName) {
  ClipRef a1 = tone_clip("a1", 0.2f), a2 = tone_clip("a2", 0.2f), b = tone_clip("b", 0.2f);
  // Two entries share one name on purpose: a call plays each matching entry in list order,
  // choosing one clip from each.
  player().AudioList.push_back({.name = "twice", .volume = 1.0f, .min_time_between_calls = 0.0f, .loop = false,
                                .clip = {a1, a2}, .last_time_played = 0.0f});
  player().AudioList.push_back({.name = "twice", .volume = 0.5f, .min_time_between_calls = 0.0f, .loop = false,
                                .clip = {b}, .last_time_played = 0.0f});
  bool heard_a1 = false, heard_a2 = false;
  // If both variants are equally likely, the chance that 40 rounds miss one is 2 x 0.5^40, about 2
  // in a million million.
  for (int round = 0; round < 40; ++round) {
    player().play_sfx("twice");
    auto names = played_now();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[0] == "a1" || names[0] == "a2");
    EXPECT_EQ(names[1], "b");
    heard_a1 |= names[0] == "a1";
    heard_a2 |= names[0] == "a2";
  }
  EXPECT_TRUE(heard_a1 && heard_a2);
}

TEST_F(SoundServicesTest, AnEffectSetsThePlayersSourceToItsVolumeAndLoop) {
  // The heard volume is the player's times the entry's: 0.8 x 0.5 = 0.4.
  player().sfx_volume = 0.8f;
  player().AudioList.push_back({.name = "soft", .volume = 0.5f, .min_time_between_calls = 0.0f, .loop = true,
                                .clip = {tone_clip("soft", 0.2f)}, .last_time_played = 0.0f});
  player().play_sfx("soft");
  engine.frame();
  ASSERT_EQ(audio().history().size(), 1u);
  EXPECT_FLOAT_EQ(audio().history().front().gain, 0.4f);  // the volume set right after the play
  EXPECT_EQ(audio().history().front().settings.group, "effects");
  EXPECT_TRUE(player().source->loop);
}

TEST_F(SoundServicesTest, UnknownAndEmptyEffectNames) {
  Debug::Capture log;
  player().play_sfx("nothing");
  player().play_sfx_at_position("nothing", Vec3(0.0f));
  // The flat and the placed call each log the unknown name once. An empty name is treated as no
  // request and logs nothing.
  EXPECT_EQ(log.count("no sfx found with name: nothing"), 2);
  log.clear();
  player().play_sfx("");
  player().play_sfx_at_position("", Vec3(0.0f));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(played_now().empty());
}

TEST_F(SoundServicesTest, WithoutALivePlayerEffectCallsDoNothing) {
  // The hooks remain after the player is gone, so they must notice its absence. `player()` must
  // not be used after this line.
  destroy(player().object());
  engine.frame();
  Debug::Capture log;
  services.hooks.play_effect("addmonstersound");
  services.hooks.play_effect("worriorpunch");
  EXPECT_TRUE(played_now().empty());
  EXPECT_TRUE(log.lines().empty());
}

// The game's effects go to the player its scene built, also when another one is made later.
TEST_F(SoundServicesTest, EffectsPlayOnTheScenesOwnPlayer) {
  GameObject& other = SceneManager::active().create("other");
  other.add<AudioSource>();
  auto& second = other.add<AudioPlayer>();
  second.AudioList.push_back({.name = "only here", .volume = 1.0f, .min_time_between_calls = 0.0f, .loop = false,
                              .clip = {tone_clip("only here", 0.1f)}, .last_time_played = 0.0f});
  player().AudioList.push_back({.name = "scene's", .volume = 1.0f, .min_time_between_calls = 0.0f, .loop = false,
                                .clip = {tone_clip("scene's", 0.1f)}, .last_time_played = 0.0f});
  services.hooks.play_effect("scene's");
  EXPECT_EQ(played_now(), std::vector<std::string>{"scene's"});
  Debug::Capture log;
  // The entry exists on the second player, yet the call reports it as not found, which shows that
  // the hook does not search other players.
  services.hooks.play_effect("only here");
  EXPECT_TRUE(played_now().empty());
  EXPECT_EQ(log.count("no sfx found with name: only here"), 1);
}

// Adds an entry that may be placed at most once per 0.5 s. Its last time starts at 0, so a test
// must let half a second of game time pass before its first request, or that request is dropped.
class PlacedEffectTest : public SoundServicesTest {
 protected:
  void SetUp() override {
    SoundServicesTest::SetUp();
    player().AudioList.push_back({.name = "thud", .volume = 0.5f, .min_time_between_calls = 0.5f, .loop = false,
                                  .clip = {tone_clip("thud", 0.3f)}, .last_time_played = 0.0f});
  }
  GameObject& board() { return *SceneManager::active().find("board"); }
};

TEST_F(PlacedEffectTest, PlaysOnANewPlacedObjectUnderItsParentThatGoesWhenTheClipEnds) {
  engine.run_seconds(1.0);
  // The parent is moved off the origin to show that the given position is in world space: taken as
  // local, (4, 0, 2) would end up at (5, 0, 3).
  board().transform().set_position({1.0f, 0.0f, 1.0f});
  player().sfx_volume = 0.8f;
  player().play_sfx_at_position("thud", {4.0f, 0.0f, 2.0f}, &board().transform());
  ASSERT_EQ(board().children().size(), 1u);
  GameObject& holder = *board().children().front();
  EXPECT_EQ(holder.name, "thud");
  EXPECT_EQ(holder.transform().position(), Vec3(4.0f, 0.0f, 2.0f));
  engine.frame();
  ASSERT_EQ(audio().history().size(), 1u);
  const VoiceInfo& v = audio().history().front();
  EXPECT_EQ(v.settings.spatial_blend, 1.0f);
  EXPECT_EQ(v.settings.min_distance, 4.0f);
  // Again the player's volume times the entry's, 0.8 x 0.5.
  EXPECT_FLOAT_EQ(v.gain, 0.4f);
  EXPECT_EQ(v.settings.group, "effects");  // the player's own source's group
  EXPECT_EQ(v.settings.position, Vec3(4.0f, 0.0f, 2.0f));

  // The clip lasts 0.3 s, so after 0.5 s the holder is destroyed. The handle then reads as empty,
  // while the `holder` reference may no longer be used.
  Handle<GameObject> gone = &holder;
  engine.run_seconds(0.5);
  EXPECT_FALSE(gone);
}

TEST_F(PlacedEffectTest, TheTwoArgumentFormPlacesItUnderThePlayersRoot) {
  engine.run_seconds(1.0);
  player().play_sfx_at_position("thud", {0.0f, 1.0f, 0.0f});
  EXPECT_NE(player().object().find_child("thud"), nullptr);
}

TEST_F(PlacedEffectTest, RequestsWithinTheMinimumIntervalAreDroppedSilently) {
  Debug::Capture log;
  // Less than 0.5 s of game time after start: the first request is dropped as well.
  ASSERT_LT(Time::time(), 0.5);
  player().play_sfx_at_position("thud", Vec3(0.0f));
  EXPECT_TRUE(played_now().empty());

  engine.run_seconds(0.5);
  player().play_sfx_at_position("thud", Vec3(0.0f));
  EXPECT_EQ(played_now(), std::vector<std::string>{"thud"});
  // Only 0.3 s have passed since the last accepted request, less than the 0.5 s needed.
  engine.run_seconds(0.3);
  player().play_sfx_at_position("thud", Vec3(0.0f));
  EXPECT_TRUE(played_now().empty());
  // About 0.55 s since the request that played. The dropped one in between did not restart the
  // interval, or only 0.25 s would count and this would be dropped too.
  engine.run_seconds(0.25);
  player().play_sfx_at_position("thud", Vec3(0.0f));
  EXPECT_EQ(played_now(), std::vector<std::string>{"thud"});
  EXPECT_TRUE(log.lines().empty());

  // The flat form has no limit.
  player().play_sfx("thud");
  player().play_sfx("thud");
  EXPECT_EQ(played_now().size(), 2u);
}

TEST_F(PlacedEffectTest, ADroppedEntryEndsTheCallForTheEntriesAfterIt) {
  engine.run_seconds(1.0);
  // This second entry has no interval of its own, so only the first entry's limit can silence it.
  player().AudioList.push_back({.name = "thud", .volume = 1.0f, .min_time_between_calls = 0.0f, .loop = false,
                                .clip = {tone_clip("second thud", 0.3f)}, .last_time_played = 0.0f});
  player().play_sfx_at_position("thud", Vec3(0.0f));
  EXPECT_EQ(played_now(), (std::vector<std::string>{"thud", "second thud"}));
  // The first entry ends the whole call, so "second thud" is not heard either, although it would
  // be allowed by itself.
  player().play_sfx_at_position("thud", Vec3(0.0f));  // the first entry is too soon
  EXPECT_TRUE(played_now().empty());
}

TEST_F(PlacedEffectTest, PlaySfxOnStartPlaysAtItsObjectUnderItself) {
  engine.run_seconds(1.0);
  GameObject& spot = SceneManager::active().create("spot");
  spot.transform().set_position({2.0f, 0.0f, 5.0f});
  auto& sound = spot.add<PlaySFXOnStart>();
  // The sound's name and player must be set before the next frame, because the component's start
  // reads them there.
  sound.sfx = "thud";
  sound.player = &player();
  engine.frame();  // its start
  ASSERT_NE(spot.find_child("thud"), nullptr);
  // The first frame creates the placed object; this second one lets its voice reach the history.
  engine.frame();
  ASSERT_FALSE(audio().history().empty());
  EXPECT_EQ(audio().history().back().settings.position, Vec3(2.0f, 0.0f, 5.0f));
}

TEST_F(SoundServicesTest, MusicLoopsTheFirstVariantOnAMusicObject) {
  player().music_volume = 0.5f;
  // The entry says not to loop and offers two clips, but music ignores both: it loops, and takes
  // the first clip.
  player().AudioList.push_back({.name = "theme", .volume = 0.8f, .min_time_between_calls = 0.0f, .loop = false,
                                .clip = {tone_clip("theme", 0.2f), tone_clip("theme b", 0.2f)}, .last_time_played = 0.0f});
  player().play_music("theme");
  // Five times the clip's 0.2 s, so a voice still playing must be looping.
  engine.run_seconds(1.0);
  auto now = audio().playing();
  std::erase_if(now, [](const VoiceInfo& v) { return v.source != "Music"; });  // the scene's own music aside
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now.front().settings.clip->name, "theme");
  EXPECT_TRUE(now.front().settings.loop);
  // Music uses its own volume setting: 0.5 x 0.8 = 0.4.
  EXPECT_FLOAT_EQ(now.front().gain, 0.4f);
  EXPECT_EQ(now.front().source, "Music");

  player().play_music("no such music");  // still makes its (silent) object
  int music_objects = 0;
  SceneManager::active().for_each_object([&](GameObject& o) { music_objects += o.name == "Music"; });
  // One object from "theme" and one from the unknown name: a new request does not remove the
  // earlier object.
  EXPECT_EQ(music_objects, 2);
}

}  // namespace
}  // namespace mf
