/*
 * Holds a table of nine recipes, each a function that layers tones and noise into a mix.
 * make_sound returns a clip whose length is known and whose samples come from a later call to
 * synthesise; synthesise_sound does that work at once. Both wrap the variant into range, which
 * then picks a pitch factor and a noise seed. The mix is scaled to the recipe's peak last, so a
 * recipe only has to balance its own voices.
 */
#include "art/sounds.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "art/synth.h"

namespace mf::art {

namespace {

using namespace synth;

// Notes, hertz.
constexpr float kE4 = 329.63f, kF4 = 349.23f, kFs4 = 369.99f, kG4 = 392.0f;
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kC6 = 1046.5f, kE6 = 1318.5f, kG6 = 1567.98f;

// A soft wooden tap: short, high, quickly gone.
void button(Mix& m, float p) {
  m.add(Tone{.length = 0.09f, .from_hz = 1400 * p, .to_hz = 950 * p, .amp = 1.0f, .env = {0.002f, 0.018f}});
  m.add(Tone{.length = 0.04f, .from_hz = 2900 * p, .to_hz = 2100 * p, .amp = 0.25f, .env = {0.0015f, 0.007f}});
}

// A rising swoop that lands with a pop: something arrives on the board.
void deploy(Mix& m, float p) {
  // The swoop triples its pitch, and the pop enters at 0.13 s, before the swoop ends at 0.18 s, so
  // they overlap. The pop stops at 0.3 s, exactly the recipe's length.
  m.add(Tone{.length = 0.18f, .from_hz = 260 * p, .to_hz = 780 * p, .amp = 0.8f, .shape = Shape::Triangle,
             .env = {0.012f, 0.09f}});
  m.add(Noise{.length = 0.16f, .amp = 0.25f, .env = {0.02f, 0.05f}, .from_hz = 700, .to_hz = 2600, .resonance = 0.5f});
  m.add(Tone{.start = 0.13f, .length = 0.17f, .from_hz = 980 * p, .to_hz = 620 * p, .amp = 0.7f, .env = {0.003f, 0.035f}});
}

// A bright rising arpeggio with a sparkle on top: something new was unlocked.
void upgrade(Mix& m, float p) {
  const std::array<float, 4> notes{kC5, kE5, kG5, kC6};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The last note starts at 0.225 s and rings for 0.45 s, ending at 0.675 s inside the 0.75 s
    // mix; the earlier ones are short but overlap their successors.
    const bool last = i + 1 == notes.size();
    m.add(Tone{.start = 0.075f * static_cast<float>(i), .length = last ? 0.45f : 0.2f, .from_hz = notes[i] * p,
               .to_hz = notes[i] * p, .amp = 0.6f, .shape = Shape::Bell, .env = {0.004f, last ? 0.22f : 0.09f}});
  }
  m.add(Tone{.start = 0.3f, .length = 0.3f, .from_hz = kG6 * p, .to_hz = kG6 * p, .amp = 0.18f, .env = {0.003f, 0.08f},
             .vibrato = 0.004f});
  m.add(Tone{.start = 0.37f, .length = 0.3f, .from_hz = kE6 * 2 * p, .to_hz = kE6 * 2 * p, .amp = 0.1f, .env = {0.003f, 0.06f}});
}

// A short brass fanfare ending on a held major chord.
void win(Mix& m, float p) {
  // The pickup notes start at 0, 0.11 and 0.22 s; the third ends at 0.35 s, just before the chord
  // enters at 0.36 s.
  const std::array<float, 3> pickup{kG4, kC5, kE5};
  for (std::size_t i = 0; i < pickup.size(); ++i)
    m.add(Tone{.start = 0.11f * static_cast<float>(i), .length = 0.13f, .from_hz = pickup[i] * p, .to_hz = pickup[i] * p,
               .amp = 0.5f, .shape = Shape::SoftSquare, .env = {0.01f, 0.08f}});
  // Four voices of 0.32 can add up to more than 1; that does no harm, since the mix is kept in
  // floats until finish scales it.
  for (float note : {kC5, kE5, kG5, kC6})
    m.add(Tone{.start = 0.36f, .length = 1.08f, .from_hz = note * p, .to_hz = note * p, .amp = 0.32f,
               .shape = Shape::SoftSquare, .env = {0.02f, 0.45f}, .vibrato = 0.006f});
  m.add(Tone{.start = 0.36f, .length = 1.0f, .from_hz = kC6 * 2 * p, .to_hz = kC6 * 2 * p, .amp = 0.08f,
             .shape = Shape::Bell, .env = {0.01f, 0.3f}});
}

// The sad trombone: three falling steps and a long sinking last note.
void lose(Mix& m, float p) {
  // Each step sags by 1.5 % while it sounds. The third ends at 0.65 s, and the last note runs from
  // 0.66 s to the end of the mix at 1.2 s.
  const std::array<float, 3> steps{kG4, kFs4, kF4};
  for (std::size_t i = 0; i < steps.size(); ++i)
    m.add(Tone{.start = 0.22f * static_cast<float>(i), .length = 0.21f, .from_hz = steps[i] * p, .to_hz = steps[i] * 0.985f * p,
               .amp = 0.55f, .shape = Shape::SoftSquare, .env = {0.015f, 0.12f}});
  m.add(Tone{.start = 0.66f, .length = 0.54f, .from_hz = kE4 * p, .to_hz = kE4 * 0.9f * p, .amp = 0.6f,
             .shape = Shape::SoftSquare, .env = {0.015f, 0.3f}, .vibrato = 0.02f});
}

// The hiss of an arrow leaving the bow.
void arrow(Mix& m, float p) {
  m.add(Noise{.length = 0.24f, .amp = 1.0f, .env = {0.015f, 0.07f}, .from_hz = 3400 * p, .to_hz = 900 * p, .resonance = 0.35f});
  m.add(Tone{.length = 0.12f, .from_hz = 1250 * p, .to_hz = 700 * p, .amp = 0.04f, .env = {0.01f, 0.04f}});
}

// A heavy landing with a growl: a monster arrives.
void add_monster(Mix& m, float p) {
  m.add(Tone{.length = 0.35f, .from_hz = 115 * p, .to_hz = 52 * p, .amp = 1.0f, .env = {0.004f, 0.11f}});
  m.add(Noise{.length = 0.09f, .amp = 0.9f, .env = {0.002f, 0.03f}, .from_hz = 500, .to_hz = 180, .resonance = 1.2f});
  m.add(Tone{.start = 0.05f, .length = 0.45f, .from_hz = 92 * p, .to_hz = 70 * p, .amp = 0.45f, .shape = Shape::Growl,
             .env = {0.05f, 0.16f}});
}

// A blade drawn from its sheath: a warrior arrives.
void add_warrior(Mix& m, float p) {
  m.add(Noise{.length = 0.12f, .amp = 0.35f, .env = {0.01f, 0.04f}, .from_hz = 4500, .to_hz = 6500, .resonance = 0.5f});
  // Frequency, amplitude and decay of each partial. The frequencies are not whole multiples of the
  // lowest (2710 / 1830 is about 1.48), which makes the ring metallic; higher partials are quieter
  // and die sooner.
  const std::array<std::array<float, 3>, 4> partials{{{1830, 0.5f, 0.22f}, {2710, 0.35f, 0.16f},
                                                      {3950, 0.25f, 0.12f}, {5220, 0.15f, 0.08f}}};
  for (auto& [hz, amp, decay] : partials)
    m.add(Tone{.start = 0.04f, .length = 0.5f, .from_hz = hz * p, .to_hz = hz * p, .amp = amp, .env = {0.002f, decay},
               .vibrato = 0.002f});
  m.add(Tone{.length = 0.12f, .from_hz = 210 * p, .to_hz = 260 * p, .amp = 0.3f, .shape = Shape::Triangle, .env = {0.006f, 0.04f}});
}

// A blow that lands: a thump under a short burst.
void punch(Mix& m, float p) {
  m.add(Tone{.length = 0.2f, .from_hz = 160 * p, .to_hz = 58 * p, .amp = 1.0f, .env = {0.0015f, 0.045f}});
  m.add(Noise{.length = 0.08f, .amp = 0.8f, .env = {0.001f, 0.022f}, .from_hz = 1900 * p, .to_hz = 350 * p, .resonance = 1.0f});
}

// `seconds` has to cover the last voice, because a mix drops whatever runs past its end. It is
// also the length a lazy clip announces before any sample exists.
struct Recipe {
  std::string_view name;
  float seconds;  // length of the mix
  float peak;     // loudest sample, 0..1 of full scale
  void (*compose)(Mix& mix, float pitch);
};

// The names here are what lookups match, so the two name lists further down must be kept in step
// by hand.
constexpr std::array<Recipe, 9> kRecipes{{
    {"button", 0.09f, 0.55f, button},
    {"deploy", 0.3f, 0.6f, deploy},
    {"upgrade", 0.75f, 0.6f, upgrade},
    {"win", 1.45f, 0.7f, win},
    {"lose", 1.2f, 0.6f, lose},
    {"arrow", 0.24f, 0.5f, arrow},
    {"addmonstersound", 0.5f, 0.8f, add_monster},
    {"addworriorsound", 0.55f, 0.7f, add_warrior},
    {"worriorpunch", 0.2f, 0.8f, punch},
}};

// The result points into the constant table, so it stays valid for the whole run and may be
// captured by a maker.
const Recipe* find_recipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

// In C++ the remainder keeps the sign of the dividend, hence the second step: -1 gives -1, then 2,
// and stays 2; 4 gives 1.
int variant_index(int variant) { return ((variant % kEffectVariants) + kEffectVariants) % kEffectVariants; }

ClipRef synthesise(const Recipe& r, int variant) {
  // Variants: a semitone-ish up and down, and their own noise.
  static constexpr std::array<float, kEffectVariants> kPitch{1.0f, 0.94f, 1.06f};
  // The same name and variant give the same seed throughout a run, so the noise can be repeated;
  // the standard does not promise equal hashes between runs.
  const auto seed = static_cast<std::uint32_t>(std::hash<std::string_view>{}(r.name)) +
                    7919u * static_cast<std::uint32_t>(variant);
  Mix m(r.seconds, seed);
  r.compose(m, kPitch[static_cast<std::size_t>(variant)]);
  return m.finish(std::string(r.name), r.peak);
}

}  // namespace

const std::vector<std::string_view>& interface_sound_names() {
  static const std::vector<std::string_view> names{"button", "deploy", "upgrade", "win", "lose", "arrow"};
  return names;
}

const std::vector<std::string_view>& effect_sound_names() {
  static const std::vector<std::string_view> names{"addmonstersound", "addworriorsound", "worriorpunch"};
  return names;
}

ClipRef synthesise_sound(std::string_view name, int variant) {
  const Recipe* r = find_recipe(name);
  return r ? synthesise(*r, variant_index(variant)) : nullptr;
}

ClipRef make_sound(std::string_view name, int variant) {
  const Recipe* r = find_recipe(name);
  if (!r) return nullptr;
  // Wrapped before the key is built, so variants 1 and 4 of a sound share one clip.
  const int v = variant_index(variant);
  // Only the length now; the samples when a device first plays the clip.
  return synth::lazy_clip(std::string(r->name) + "#" + std::to_string(v), std::string(r->name), r->seconds,
                          [r, v] { return synthesise(*r, v)->samples(); });
}

}  // namespace mf::art
