/*
 * Turns two small scores, kept as chord tables and note patterns, into looping sound clips. A name
 * is looked up in the recipe table, which pairs a tempo with a compose function. That function
 * walks the bars and adds tones and noises to a Mix, through two helpers that trim each one at the
 * loop's end. Finishing the mix gives the clip. The lazy and the direct entry points end in the
 * same synthesis step, and an unknown name yields null or a length of zero.
 */
#include "art/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/synth.h"

namespace mf::art {

namespace {

using namespace synth;

// Equal temperament: note 69 is 440 Hz and 12 notes double the frequency, so 60 gives 440 *
// 2^(-9/12), about 261.6 Hz.
float hz(int midi_note) { return 440.0f * std::pow(2.0f, static_cast<float>(midi_note - 69) / 12.0f); }

// Three chord tones as MIDI notes, root first.
using Chord = std::array<int, 3>;
// Major chords step up by 4 then 3 semitones, minor ones by 3 then 4. kEm and kE differ just in
// the middle note, 55 against 56.
constexpr Chord kC{60, 64, 67}, kAm{57, 60, 64}, kF{53, 57, 60}, kG{55, 59, 62}, kEm{52, 55, 59}, kE{52, 56, 59};

constexpr int kBars = 8;
// The composers also write a bar as eight eighths and place beats by number, so a change here
// means changing those loops and tables too.
constexpr int kBeatsPerBar = 4;

struct Song {
  float beat;  // seconds
  // The loop's full length: kCalm gives 0.625 * 4 * 8 = 20 s, kBattle about 14.54 s.
  float seconds() const { return beat * kBeatsPerBar * kBars; }
};

// Adds a note, cut short where it would run past the loop's end (so nothing spills over the seam).
void note(Mix& m, const Song& song, Tone t) {
  // The last bell of the calm loop starts at 19.6875 s and asks for 0.6 s; it is cut to 0.3075 s,
  // ending 5 ms before the seam.
  t.length = std::min(t.length, song.seconds() - t.start - 0.005f);
  // Drops what the cut leaves at 10 ms or less, including the negative length of a note starting
  // past the end.
  if (t.length > 0.01f) m.add(t);
}
void hit(Mix& m, const Song& song, Noise n) {
  n.length = std::min(n.length, song.seconds() - n.start - 0.005f);
  if (n.length > 0.01f) m.add(n);
}

constexpr Song kCalm{0.625f};    // 96 beats a minute
constexpr Song kBattle{0.4545f}; // 132 beats a minute

// The board: a warm pad, a round bass on the strong beats, bell arpeggios in eighths.
void calm(Mix& m) {
  const Song& s = kCalm;
  const std::array<Chord, kBars> chords{kC, kAm, kF, kG, kC, kEm, kF, kG};
  const std::array<int, 8> arpeggio{0, 1, 2, 3, 2, 1, 0, 1};  // chord tone, 3 = the root an octave up
  const float bar = s.beat * kBeatsPerBar;
  for (int b = 0; b < kBars; ++b) {
    const Chord& c = chords[static_cast<std::size_t>(b)];
    const float t0 = bar * static_cast<float>(b);
    for (int tone : c)
      note(m, s, Tone{.start = t0, .length = bar - 0.04f, .from_hz = hz(tone - 12), .to_hz = hz(tone - 12), .amp = 0.16f,
                      .shape = Shape::Triangle, .env = {0.35f, 2.2f}, .vibrato = 0.003f});
    for (int beat : {0, 2})
      note(m, s, Tone{.start = t0 + s.beat * static_cast<float>(beat), .length = s.beat * 1.8f,
                      .from_hz = hz(c[0] - 24), .to_hz = hz(c[0] - 24), .amp = 0.55f, .env = {0.01f, 0.45f}});
    for (int i = 0; i < 8; ++i) {
      const int k = arpeggio[static_cast<std::size_t>(i)];
      // Index 3 must be caught before the lookup, as a chord has just three entries. Over kC the
      // pattern climbs 72, 76, 79, 84 and comes back down.
      const int midi = (k == 3 ? c[0] + 12 : c[static_cast<std::size_t>(k)]) + 12;
      note(m, s, Tone{.start = t0 + s.beat * 0.5f * static_cast<float>(i), .length = 0.6f, .from_hz = hz(midi),
                      .to_hz = hz(midi), .amp = i % 2 == 0 ? 0.26f : 0.18f, .shape = Shape::Bell,
                      .env = {0.004f, 0.28f}});
    }
  }
}

// The fight: kick and snare, ticking hats, a bass in eighths and a short lead figure each bar.
void battle(Mix& m) {
  const Song& s = kBattle;
  const std::array<Chord, kBars> chords{kAm, kF, kC, kG, kAm, kF, kG, kE};
  const float bar = s.beat * kBeatsPerBar, eighth = s.beat * 0.5f;
  struct Step {
    float beat;
    int tone;  // chord tone, 3 = the root an octave up
    float length;
  };
  // Starts and lengths are in beats, so the figure follows the tempo. Over kAm it plays 76, 72,
  // 69, 72, 81, and the last note ends at beat 3.8, inside its bar.
  const std::array<Step, 5> lead{{{0.0f, 2, 0.6f}, {0.75f, 1, 0.3f}, {1.5f, 0, 0.4f}, {2.0f, 1, 0.8f}, {3.0f, 3, 0.8f}}};
  for (int b = 0; b < kBars; ++b) {
    const Chord& c = chords[static_cast<std::size_t>(b)];
    const float t0 = bar * static_cast<float>(b);
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const float t = t0 + s.beat * static_cast<float>(beat);
      if (beat % 2 == 0) {
        note(m, s, Tone{.start = t, .length = 0.26f, .from_hz = 140, .to_hz = 45, .amp = 1.0f, .env = {0.002f, 0.08f}});
      } else {
        hit(m, s, Noise{.start = t, .length = 0.18f, .amp = 0.5f, .env = {0.001f, 0.05f}, .from_hz = 2000, .to_hz = 1100,
                        .resonance = 1.3f});
        note(m, s, Tone{.start = t, .length = 0.08f, .from_hz = 230, .to_hz = 170, .amp = 0.3f, .env = {0.001f, 0.03f}});
      }
    }
    for (int i = 0; i < 8; ++i) {
      const float t = t0 + eighth * static_cast<float>(i);
      hit(m, s, Noise{.start = t, .length = 0.05f, .amp = i % 2 ? 0.12f : 0.08f, .env = {0.001f, 0.012f},
                      .from_hz = 8500, .to_hz = 8000, .resonance = 0.4f});
      // The bass sits two octaves below the chord's root, and the eighth note of the bar jumps up
      // one of them.
      const int root = c[0] - 24 + (i == 7 ? 12 : 0);
      note(m, s, Tone{.start = t, .length = eighth * 0.9f, .from_hz = hz(root), .to_hz = hz(root), .amp = 0.34f,
                      .shape = Shape::SoftSquare, .env = {0.003f, 0.09f}});
    }
    for (const Step& step : lead) {
      const int midi = (step.tone == 3 ? c[0] + 12 : c[static_cast<std::size_t>(step.tone)]) + 12;
      note(m, s, Tone{.start = t0 + s.beat * step.beat, .length = s.beat * step.length, .from_hz = hz(midi),
                      .to_hz = hz(midi), .amp = 0.2f, .shape = Shape::SoftSquare, .env = {0.006f, 0.16f},
                      .vibrato = 0.005f});
    }
  }
}

struct Recipe {
  std::string_view name;
  // Held by reference, so a recipe needs a song that lives as long as it does, as the
  // namespace-level constants do.
  const Song& song;
  void (*compose)(Mix& mix);
};
const std::array<Recipe, 2> kRecipes{{{"calm", kCalm, calm}, {"battle", kBattle, battle}}};

// The result points into the constant table and stays valid for the whole run, so a deferred
// callback may keep it.
const Recipe* find_recipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

// Music sits under the effects: a lower peak than theirs.
constexpr float kPeak = 0.45f;

ClipRef synthesise(const Recipe& r) {
  // The second argument depends on the name alone, so repeated synthesis within a run passes the
  // same value.
  Mix m(r.song.seconds(), static_cast<std::uint32_t>(std::hash<std::string_view>{}(r.name)));
  r.compose(m);
  return m.finish("music_" + std::string(r.name), kPeak);
}

}  // namespace

float music_length(std::string_view name) {
  const Recipe* r = find_recipe(name);
  return r ? r->song.seconds() : 0.0f;
}

ClipRef synthesise_music(std::string_view name) {
  const Recipe* r = find_recipe(name);
  return r ? synthesise(*r) : nullptr;
}

ClipRef make_music(std::string_view name) {
  const Recipe* r = find_recipe(name);
  if (!r) return nullptr;
  // The length comes from the tempo without composing anything. It is the same expression that
  // sizes the Mix, and the two must stay equal.
  return synth::lazy_clip("music:" + std::string(r->name), "music_" + std::string(r->name), r->song.seconds(),
                          [r] { return synthesise(*r)->samples(); });
}

}  // namespace mf::art
