#include "art/sounds.h"

#include <array>
#include <functional>
#include <map>
#include <mutex>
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
ClipRef button(float p, std::uint32_t seed) {
  Mix m(0.09f, seed);
  m.add(Tone{.length = 0.09f, .from_hz = 1400 * p, .to_hz = 950 * p, .amp = 1.0f, .env = {0.002f, 0.018f}});
  m.add(Tone{.length = 0.04f, .from_hz = 2900 * p, .to_hz = 2100 * p, .amp = 0.25f, .env = {0.0015f, 0.007f}});
  return m.finish("button", 0.55f);
}

// A rising swoop that lands with a pop: something arrives on the board.
ClipRef deploy(float p, std::uint32_t seed) {
  Mix m(0.3f, seed);
  m.add(Tone{.length = 0.18f, .from_hz = 260 * p, .to_hz = 780 * p, .amp = 0.8f, .shape = Shape::Triangle,
             .env = {0.012f, 0.09f}});
  m.add(Noise{.length = 0.16f, .amp = 0.25f, .env = {0.02f, 0.05f}, .from_hz = 700, .to_hz = 2600, .resonance = 0.5f});
  m.add(Tone{.start = 0.13f, .length = 0.17f, .from_hz = 980 * p, .to_hz = 620 * p, .amp = 0.7f, .env = {0.003f, 0.035f}});
  return m.finish("deploy", 0.6f);
}

// A bright rising arpeggio with a sparkle on top: something new was unlocked.
ClipRef upgrade(float p, std::uint32_t seed) {
  Mix m(0.75f, seed);
  const std::array<float, 4> notes{kC5, kE5, kG5, kC6};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    m.add(Tone{.start = 0.075f * static_cast<float>(i), .length = last ? 0.45f : 0.2f, .from_hz = notes[i] * p,
               .to_hz = notes[i] * p, .amp = 0.6f, .shape = Shape::Bell, .env = {0.004f, last ? 0.22f : 0.09f}});
  }
  m.add(Tone{.start = 0.3f, .length = 0.3f, .from_hz = kG6 * p, .to_hz = kG6 * p, .amp = 0.18f, .env = {0.003f, 0.08f},
             .vibrato = 0.004f});
  m.add(Tone{.start = 0.37f, .length = 0.3f, .from_hz = kE6 * 2 * p, .to_hz = kE6 * 2 * p, .amp = 0.1f, .env = {0.003f, 0.06f}});
  return m.finish("upgrade", 0.6f);
}

// A short brass fanfare ending on a held major chord.
ClipRef win(float p, std::uint32_t seed) {
  Mix m(1.45f, seed);
  const std::array<float, 3> pickup{kG4, kC5, kE5};
  for (std::size_t i = 0; i < pickup.size(); ++i)
    m.add(Tone{.start = 0.11f * static_cast<float>(i), .length = 0.13f, .from_hz = pickup[i] * p, .to_hz = pickup[i] * p,
               .amp = 0.5f, .shape = Shape::Soft_square, .env = {0.01f, 0.08f}});
  for (float note : {kC5, kE5, kG5, kC6})
    m.add(Tone{.start = 0.36f, .length = 1.08f, .from_hz = note * p, .to_hz = note * p, .amp = 0.32f,
               .shape = Shape::Soft_square, .env = {0.02f, 0.45f}, .vibrato = 0.006f});
  m.add(Tone{.start = 0.36f, .length = 1.0f, .from_hz = kC6 * 2 * p, .to_hz = kC6 * 2 * p, .amp = 0.08f,
             .shape = Shape::Bell, .env = {0.01f, 0.3f}});
  return m.finish("win", 0.7f);
}

// The sad trombone: three falling steps and a long sinking last note.
ClipRef lose(float p, std::uint32_t seed) {
  Mix m(1.2f, seed);
  const std::array<float, 3> steps{kG4, kFs4, kF4};
  for (std::size_t i = 0; i < steps.size(); ++i)
    m.add(Tone{.start = 0.22f * static_cast<float>(i), .length = 0.21f, .from_hz = steps[i] * p, .to_hz = steps[i] * 0.985f * p,
               .amp = 0.55f, .shape = Shape::Soft_square, .env = {0.015f, 0.12f}});
  m.add(Tone{.start = 0.66f, .length = 0.54f, .from_hz = kE4 * p, .to_hz = kE4 * 0.9f * p, .amp = 0.6f,
             .shape = Shape::Soft_square, .env = {0.015f, 0.3f}, .vibrato = 0.02f});
  return m.finish("lose", 0.6f);
}

// The hiss of an arrow leaving the bow.
ClipRef arrow(float p, std::uint32_t seed) {
  Mix m(0.24f, seed);
  m.add(Noise{.length = 0.24f, .amp = 1.0f, .env = {0.015f, 0.07f}, .from_hz = 3400 * p, .to_hz = 900 * p, .resonance = 0.35f});
  m.add(Tone{.length = 0.12f, .from_hz = 1250 * p, .to_hz = 700 * p, .amp = 0.04f, .env = {0.01f, 0.04f}});
  return m.finish("arrow", 0.5f);
}

// A heavy landing with a growl: a monster arrives.
ClipRef add_monster(float p, std::uint32_t seed) {
  Mix m(0.5f, seed);
  m.add(Tone{.length = 0.35f, .from_hz = 115 * p, .to_hz = 52 * p, .amp = 1.0f, .env = {0.004f, 0.11f}});
  m.add(Noise{.length = 0.09f, .amp = 0.9f, .env = {0.002f, 0.03f}, .from_hz = 500, .to_hz = 180, .resonance = 1.2f});
  m.add(Tone{.start = 0.05f, .length = 0.45f, .from_hz = 92 * p, .to_hz = 70 * p, .amp = 0.45f, .shape = Shape::Growl,
             .env = {0.05f, 0.16f}});
  return m.finish("addmonstersound", 0.8f);
}

// A blade drawn from its sheath: a warrior arrives.
ClipRef add_warrior(float p, std::uint32_t seed) {
  Mix m(0.55f, seed);
  m.add(Noise{.length = 0.12f, .amp = 0.35f, .env = {0.01f, 0.04f}, .from_hz = 4500, .to_hz = 6500, .resonance = 0.5f});
  const std::array<std::array<float, 3>, 4> partials{{{1830, 0.5f, 0.22f}, {2710, 0.35f, 0.16f},
                                                      {3950, 0.25f, 0.12f}, {5220, 0.15f, 0.08f}}};
  for (auto& [hz, amp, decay] : partials)
    m.add(Tone{.start = 0.04f, .length = 0.5f, .from_hz = hz * p, .to_hz = hz * p, .amp = amp, .env = {0.002f, decay},
               .vibrato = 0.002f});
  m.add(Tone{.length = 0.12f, .from_hz = 210 * p, .to_hz = 260 * p, .amp = 0.3f, .shape = Shape::Triangle, .env = {0.006f, 0.04f}});
  return m.finish("addworriorsound", 0.7f);
}

// A blow that lands: a thump under a short burst.
ClipRef punch(float p, std::uint32_t seed) {
  Mix m(0.2f, seed);
  m.add(Tone{.length = 0.2f, .from_hz = 160 * p, .to_hz = 58 * p, .amp = 1.0f, .env = {0.0015f, 0.045f}});
  m.add(Noise{.length = 0.08f, .amp = 0.8f, .env = {0.001f, 0.022f}, .from_hz = 1900 * p, .to_hz = 350 * p, .resonance = 1.0f});
  return m.finish("worriorpunch", 0.8f);
}

struct Recipe {
  std::string_view name;
  ClipRef (*make)(float pitch, std::uint32_t seed);
};

constexpr std::array<Recipe, 9> kRecipes{{
    {"button", button}, {"deploy", deploy}, {"upgrade", upgrade}, {"win", win}, {"lose", lose}, {"arrow", arrow},
    {"addmonstersound", add_monster}, {"addworriorsound", add_warrior}, {"worriorpunch", punch},
}};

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
  // Variants: a semitone-ish up and down, and their own noise.
  static constexpr std::array<float, kEffectVariants> kPitch{1.0f, 0.94f, 1.06f};
  const int v = ((variant % kEffectVariants) + kEffectVariants) % kEffectVariants;
  for (const Recipe& r : kRecipes)
    if (r.name == name)
      return r.make(kPitch[static_cast<std::size_t>(v)], static_cast<std::uint32_t>(std::hash<std::string_view>{}(name)) + 7919u * static_cast<std::uint32_t>(v));
  return nullptr;
}

ClipRef make_sound(std::string_view name, int variant) {
  static std::mutex guard;
  static std::map<std::pair<std::string, int>, ClipRef, std::less<>> made;
  std::lock_guard lock(guard);
  auto key = std::make_pair(std::string(name), ((variant % kEffectVariants) + kEffectVariants) % kEffectVariants);
  auto it = made.find(key);
  if (it != made.end()) return it->second;
  ClipRef clip = synthesise_sound(name, key.second);
  if (clip) made.emplace(std::move(key), clip);
  return clip;
}

}  // namespace mf::art
