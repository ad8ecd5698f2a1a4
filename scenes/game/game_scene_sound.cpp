// The game's sound tables: which clip each name plays, how loud, and in which mixing group.
#include "art/music.h"
#include "art/sounds.h"
#include "game/progress/progress.h"
#include "game/settings/audio_player.h"
#include "game/settings/music_player.h"
#include "game/settings/setting_ui.h"
#include "game/settings/sound_manager.h"
#include "platform/ui.h"
#include "scenes/game/game_scene_settings.h"

namespace mf {

namespace {

// Creates the scene's sound services, fills them with synthesised clips and ties them to the game.
// Callers play a sound by name through two hooks: one reaches the SoundManager kept for the run,
// the other this scene's AudioPlayer. connect_music comes later, once the fight button exists, and
// lets that button and the settings switches steer the MusicPlayer.
struct EffectLevel {
  std::string_view name;
  float volume;
};
// Punches come many to a fight, so they sit under the placement sounds.
constexpr EffectLevel kEffects[] = {{"addmonstersound", 0.9f}, {"addworriorsound", 0.8f}, {"worriorpunch", 0.55f}};

}  // namespace

SoundServices build_sound_services(Scene& scene) {
  SoundServices out;

  auto& manager = scene.create("SoundManager").add<SoundManager>();
  for (std::string_view name : art::interface_sound_names())
    manager.sounds.push_back({.name = std::string(name), .clip = art::make_sound(name), .audio = {}});
  out.sounds = &manager;

  GameObject& holder = scene.create("AudioPlayer");
  holder.add<AudioSource>().output_group = "effects";
  auto& player = holder.add<AudioPlayer>();
  player.sfx_volume = 1.0f;
  player.music_volume = 0.6f;
  for (const EffectLevel& effect : kEffects) {
    AudioItem item;
    item.name = std::string(effect.name);
    item.volume = effect.volume;
    // The variants all go into one item, so they share its name and volume.
    for (int v = 0; v < art::kEffectVariants; ++v) item.clip.push_back(art::make_sound(effect.name, v));
    player.AudioList.push_back(std::move(item));
  }
  out.effects = &player;

  auto& music = scene.create("GameMusic").add<MusicPlayer>();
  music.calm = art::make_music("calm");
  music.battle = art::make_music("battle");
  // Takes the 0.6 set above, so the player's volumes must be set first.
  music.volume = player.music_volume;
  out.music = &music;

  // Looks the manager up at each call instead of capturing this scene's one, which may be a copy
  // that removes itself after a reload.
  out.hooks.interface = [](std::string_view name) {
    if (SoundManager* kept = SceneManager::kept<SoundManager>()) kept->Play(name);
  };
  // Holds a handle, not a pointer: once this scene's player is gone, the name is dropped without a
  // sound.
  out.hooks.effect = [effects = Handle<AudioPlayer>(&player)](std::string_view name) {
    if (AudioPlayer* p = effects.get()) p->play_sfx(name);
  };
  return out;
}

void connect_music(MusicPlayer& music, Progress& progress, SettingUi* settings, Button& fight) {
  if (settings) settings->switched.connect(music, [&music] { music.follow_switches(); });
  fight.on_click.add_listener([h = Handle<MusicPlayer>(&music)] {
    if (h) h->play_battle();
  });
  music.progress = &progress;
}

}  // namespace mf
