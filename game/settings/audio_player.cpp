/*
 * Plays sounds by looking their name up in AudioList. The search goes on past the first match, so
 * entries that share a name can act together as layers. Flat effects share the player's own
 * source, while placed effects and music each get a new object with a source of its own. Volumes
 * are multiplied when a sound is set up, so a later change of sfx_volume or music_volume does not
 * reach placed effects or music already playing.
 */
#include "game/settings/audio_player.h"

#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mf {

namespace {

// An entry without variants has nothing to play; it is passed over rather than failing.
ClipRef random_variant(const AudioItem& item) {
  if (item.clip.empty()) return nullptr;
  return item.clip[static_cast<std::size_t>(Random::range(0, static_cast<int>(item.clip.size())))];
}

void log_missing(std::string_view name) { Debug::log(AudioPlayer::Names::kLogMissing + std::string(name)); }

// A transform without a parent is its own root, so a player at the top of the scene gets placed
// effects directly beneath itself.
Transform& root_of(Transform& t) {
  Transform* root = &t;
  while (root->parent()) root = root->parent();
  return *root;
}

}  // namespace

void AudioPlayer::awake() {
  source = get<AudioSource>();
  if (!source) source = &object().add<AudioSource>();
}

void AudioPlayer::play_sfx(std::string_view name) {
  if (name.empty()) return;
  bool found = false;
  for (AudioItem& item : AudioList) {
    if (item.name != name) continue;
    // Set before the source and variant are checked, so the log names only effects absent from the
    // list, not ones that had nothing to play.
    found = true;
    AudioSource* out = source.get();
    if (!out) continue;
    if (ClipRef clip = random_variant(item)) out->play_one_shot(clip);
    // The source's settings follow the last effect played; a one-shot takes them when it starts
    // at the end of the frame.
    out->volume = sfx_volume * item.volume;
    out->loop = item.loop;
  }
  if (!found) log_missing(name);
}

void AudioPlayer::play_sfx_at_position(std::string_view name, Vec3 position) {
  play_sfx_at_position(name, position, &root_of(transform()));
}

void AudioPlayer::play_sfx_at_position(std::string_view name, Vec3 position, Transform* parent) {
  if (name.empty()) return;
  bool found = false;
  const float now = static_cast<float>(Time::time());
  for (AudioItem& item : AudioList) {
    if (item.name != name) continue;
    found = true;
    // With a gap of 0.5 and a placed play at 10.0, a call at 10.25 returns here and one at 10.5
    // plays. Returning also skips later entries of the same name.
    if (now - item.last_time_played < item.min_time_between_calls) return;
    // Stamped before the variant is picked, so an entry without variants starts its gap as well.
    item.last_time_played = now;
    ClipRef clip = random_variant(item);
    if (!clip) continue;

    // A null parent is allowed: the effect then goes into the player's own scene, without a parent
    // object.
    Scene& scene = parent ? parent->object().scene() : object().scene();
    GameObject& holder = scene.create(item.name, parent ? &parent->object() : nullptr);
    holder.transform().set_position(position);
    auto& placed = holder.add<AudioSource>();
    placed.clip = clip;
    placed.spatial_blend = 1.0f;
    placed.min_distance = kPlacedMinDistance;
    placed.volume = item.volume * sfx_volume;
    if (AudioSource* own = source.get()) placed.output_group = own->output_group;
    placed.loop = item.loop;
    placed.play();
    // A finished one-off effect leaves no object behind.
    if (!item.loop) destroy(holder, clip->length() + 0.1f);
  }
  if (!found) log_missing(name);
}

void AudioPlayer::play_music(std::string_view name) {
  GameObject& holder = object().scene().create("Music");
  auto& music = holder.add<AudioSource>();
  music.output_group = music_group;
  for (AudioItem& item : AudioList) {
    if (item.name != name) continue;
    if (!item.clip.empty()) music.clip = item.clip.front();
    music.loop = true;
    music.volume = item.volume * music_volume;
    music.play();
  }
}

}  // namespace mf
