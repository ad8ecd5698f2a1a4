/*
 * Keeps two separate pieces of state, the wanted track and whether the switches let it be heard,
 * and apply() brings the source in line with both. A track asked for while muted is therefore
 * remembered and starts once the switches allow it.
 */
#include "game/settings/music_player.h"

#include "game/progress/match.h"
#include "game/progress/progress.h"
#include "game/progress/switches.h"

namespace mf {

namespace {
bool switches_allow() { return switches::sound() == 1 && switches::music() == 1; }
}  // namespace

void MusicPlayer::awake() {
  auto& source = object().add<AudioSource>();
  source.loop = true;
  source_ = &source;
}

void MusicPlayer::start() {
  if (Progress* p = progress.get()) p->match().decided.connect(*this, [this](MatchResult) { stop(); });
  audible_ = switches_allow();
  // A track asked for before start is kept instead of the calm one; it still needs apply(),
  // because audible_ was false until now.
  if (!wanted_) want(calm);
  else apply();
}

void MusicPlayer::follow_switches() {
  const bool allow = switches_allow();
  if (allow == audible_) return;
  audible_ = allow;
  apply();
}

void MusicPlayer::play_calm() { want(calm); }
void MusicPlayer::play_battle() { want(battle); }
void MusicPlayer::stop() { want(nullptr); }

void MusicPlayer::want(ClipRef clip) {
  const bool changed = clip != wanted_;
  wanted_ = std::move(clip);
  if (changed) {
    if (AudioSource* s = source_.get()) s->stop();
  }
  apply();
}

void MusicPlayer::apply() {
  AudioSource* s = source_.get();
  if (!s) return;
  if (!audible_ || !wanted_) {
    s->stop();
    return;
  }
  s->volume = volume;
  s->output_group = output_group;
  // A track that is already playing carries on from where it is; only a new or stopped one starts
  // from here.
  if (s->clip != wanted_ || !s->is_playing()) {
    s->clip = wanted_;
    s->loop = true;
    s->play();
  }
}

}  // namespace mf
