// The synthesised sounds: every name the game plays exists, starts and ends in silence, does not
// clip, and sounds unlike the others; variants differ and making a sound is repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/music.h"
#include "art/sounds.h"
#include "platform/engine.h"

namespace mf {
namespace {

std::vector<std::string_view> every_name() {
  std::vector<std::string_view> names = art::interface_sound_names();
  for (auto n : art::effect_sound_names()) names.push_back(n);
  return names;
}

float peak(const AudioClip& c, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  const auto& samples = c.samples();
  int top = 0;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) top = std::max(top, std::abs(int{samples[i]}));
  return static_cast<float>(top) / 32767.0f;
}

// Normalised correlation of two clips over their common length: 1 for the same waveform.
double likeness(const AudioClip& a, const AudioClip& b) {
  const auto &sa = a.samples(), &sb = b.samples();
  const std::size_t n = std::min(sa.size(), sb.size());
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += double(sa[i]) * sb[i];
    aa += double(sa[i]) * sa[i];
    bb += double(sb[i]) * sb[i];
  }
  return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) : 0.0;
}

TEST(Sounds, EveryNameIsAShortCleanClip) {
  for (std::string_view name : every_name()) {
    SCOPED_TRACE(std::string(name));
    ClipRef c = art::make_sound(name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, name);
    EXPECT_GE(c->length(), 0.05f);
    EXPECT_LE(c->length(), 1.6f);
    const float top = peak(*c);
    EXPECT_GT(top, 0.3f);   // audible next to the others
    EXPECT_LT(top, 0.95f);  // never clipped
    const std::size_t ms = static_cast<std::size_t>(c->sample_rate / 1000);
    // A soft start and a faded end: no click at either edge.
    const auto& samples = c->samples();
    EXPECT_LE(std::abs(int{samples.front()}), 330);
    EXPECT_LE(std::abs(int{samples.back()}), 330);
    EXPECT_LT(peak(*c, 0, ms / 2), top * 0.5f);
    EXPECT_LT(peak(*c, samples.size() - ms, samples.size()), top * 0.3f);
  }
  EXPECT_EQ(art::make_sound("no such sound"), nullptr);
}

TEST(Sounds, NoTwoSoundsAreAlike) {
  const auto names = every_name();
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_LT(likeness(*art::make_sound(names[i]), *art::make_sound(names[j])), 0.5)
          << names[i] << " and " << names[j];
}

TEST(Sounds, VariantsDifferAndEverySoundIsMadeTheSameWayEachTime) {
  for (std::string_view name : art::effect_sound_names()) {
    SCOPED_TRACE(std::string(name));
    ClipRef plain = art::synthesise_sound(name, 0);
    EXPECT_EQ(art::synthesise_sound(name, 0)->samples(), plain->samples());
    for (int v = 1; v < art::kEffectVariants; ++v) {
      ClipRef other = art::synthesise_sound(name, v);
      EXPECT_NE(other->samples(), plain->samples());
      EXPECT_NEAR(other->length(), plain->length(), 0.01f);
    }
  }
  Engine engine;
  EXPECT_EQ(art::make_sound("win").get(), art::make_sound("win").get());  // made once, shared in an engine
}

// The game's clips know their length at once and make their samples only when a device first
// asks: the very samples a fresh synthesis gives, the same length, for every variant.
TEST(Sounds, SharedClipsAreMadeOnFirstUseAndMatchAFreshSynthesis) {
  Engine engine;
  for (std::string_view name : every_name())
    for (int v = 0; v < art::kEffectVariants; ++v) {
      SCOPED_TRACE(std::string(name) + " variant " + std::to_string(v));
      ClipRef made = art::synthesise_sound(name, v);
      ClipRef shared = art::make_sound(name, v);
      EXPECT_FALSE(shared->made()) << "made before anything played it";
      EXPECT_EQ(shared->frame_count(), made->frame_count());
      EXPECT_EQ(shared->length(), made->length());
      EXPECT_EQ(shared->samples(), made->samples());
      EXPECT_TRUE(shared->made());
    }
}

// Clips are shared within one engine's life; the next engine (the next test, the next start in
// the same process) finds none of them made by the one before.
TEST(Sounds, ANewEngineStartsWithNoClipMade) {
  ClipRef sound, music;
  {
    Engine engine;
    sound = art::make_sound("win");
    music = art::make_music("calm");
    sound->samples();
    EXPECT_EQ(art::make_sound("win"), sound);
    EXPECT_EQ(art::make_music("calm"), music);
  }
  Engine engine;
  ClipRef again = art::make_sound("win");
  EXPECT_NE(again, sound);
  EXPECT_FALSE(again->made());
  EXPECT_EQ(again->frame_count(), sound->frame_count());
  EXPECT_NE(art::make_music("calm"), music);
}

}  // namespace
}  // namespace mf
