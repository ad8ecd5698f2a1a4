/*
 * Computes particles from a seed and the elapsed time instead of simulating them. play stores the
 * start time and a new seed, stop stores an end time, and collect rebuilds each living particle
 * from its index, so nothing is kept between frames. Drawing twice at the same moment, or skipping
 * frames, therefore changes nothing.
 */
#include <algorithm>
#include <cmath>

#include "platform/render.h"
#include "platform/time.h"

namespace mf {
namespace {

// A small integer hash: particles must not touch the game's random generator, or drawing
// would change what the game does.
std::uint32_t mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// A small random sequence. The order of the draws decides what each value is used for, so adding
// or moving one in collect changes the later values of that particle.
struct Dice {
  std::uint32_t state;
  float next() {  // [0, 1)
    state = mix(state + 0x9e3779b9U);
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
  // An even height plus an even angle spreads points evenly over the sphere; the height goes into
  // y.
  Vec3 on_sphere() {
    const float z = range(-1.0f, 1.0f), a = range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
  }
};

std::uint32_t g_effect_serial = 0;

const std::vector<Vec4>& palette(ParticleKind kind) {
  static const std::vector<Vec4> sparkle{{1.0f, 0.93f, 0.45f, 1}, {1, 1, 1, 1}, {1.0f, 0.78f, 0.25f, 1}, {0.7f, 0.95f, 1.0f, 1}};
  static const std::vector<Vec4> confetti{{1.0f, 0.3f, 0.35f, 1}, {1.0f, 0.85f, 0.2f, 1}, {0.3f, 0.85f, 0.45f, 1},
                                          {0.3f, 0.6f, 1.0f, 1},  {0.85f, 0.4f, 1.0f, 1}, {1.0f, 0.55f, 0.2f, 1}};
  static const std::vector<Vec4> sparks{{1.0f, 0.9f, 0.5f, 1}, {1.0f, 0.65f, 0.2f, 1}, {1.0f, 1.0f, 0.85f, 1}};
  static const std::vector<Vec4> impact{{1.0f, 1.0f, 0.9f, 1}, {1.0f, 0.75f, 0.35f, 1}, {1.0f, 0.5f, 0.3f, 1}};
  static const std::vector<Vec4> smoke{{0.75f, 0.75f, 0.78f, 0.7f}, {0.6f, 0.6f, 0.64f, 0.7f}, {0.85f, 0.85f, 0.88f, 0.7f}};
  switch (kind) {
    case ParticleKind::Sparkle: return sparkle;
    case ParticleKind::Confetti: return confetti;
    case ParticleKind::Sparks: return sparks;
    case ParticleKind::Impact: return impact;
    case ParticleKind::Smoke: return smoke;
  }
  return sparkle;
}

// Travel under gravity with linear drag `k` (1/s): a closed form, so any moment can be drawn.
Vec3 travel(Vec3 v0, float gravity, float k, float t) {
  // Near zero drag the closed form would divide by almost nothing, so plain ballistic motion is
  // used. With drag, sideways travel levels off at v0 / k: speed 10 at k 1.8 ends about 5.6 units
  // out.
  if (k < 1e-3f) return v0 * t + Vec3(0, 0.5f * gravity * t * t, 0);
  const float e = (1.0f - std::exp(-k * t)) / k;
  return v0 * e + Vec3(0, gravity / k * (t - e), 0);
}

// Stays 1 until from, then falls in a line to 0 at the end of life: fade_out(0.8, 0.6) is 0.5.
float fade_out(float life01, float from) {
  return life01 < from ? 1.0f : std::max(0.0f, 1.0f - (life01 - from) / (1.0f - from));
}

}  // namespace

// Sets the starting values for each kind. A duration of 0 makes the whole effect one burst.
ParticleEffect::ParticleEffect(ParticleKind k) : kind(k) {
  switch (k) {
    case ParticleKind::Sparkle:
      duration = 0.3f, lifetime = 1.0f, count = 26, speed = 2.2f, size = 0.13f, radius = 0.55f, gravity = -1.0f;
      break;
    case ParticleKind::Confetti:
      duration = 0.15f, lifetime = 2.6f, count = 90, speed = 10.0f, size = 0.13f, radius = 0.3f, gravity = -9.0f;
      break;
    case ParticleKind::Sparks:
      duration = 0.0f, lifetime = 0.5f, count = 18, speed = 6.0f, size = 0.05f, radius = 0.1f, gravity = -12.0f;
      break;
    case ParticleKind::Impact:
      duration = 0.0f, lifetime = 0.35f, count = 12, speed = 4.0f, size = 0.08f, radius = 0.3f, gravity = -6.0f;
      break;
    case ParticleKind::Smoke:
      duration = 0.4f, lifetime = 1.4f, count = 14, speed = 0.8f, size = 0.25f, radius = 0.3f, gravity = 0.6f;
      break;
  }
}

// Also restarts an effect that is still running. The serial gives each play its own seed, so
// repeated effects differ without the game's random generator.
void ParticleEffect::play() {
  started_ = Time::time();
  stopped_ = -1;
  ++play_count_;
  seed_ = mix(++g_effect_serial * 2654435761U);
}

void ParticleEffect::stop() {
  // Only the first stop after a play counts; later ones must not move the end time.
  if (started_ >= 0 && stopped_ < 0) stopped_ = Time::time();
}

void ParticleEffect::on_enable() {
  if (play_on_enable) play();
}

float ParticleEffect::elapsed() const {
  return started_ < 0 ? -1.0f : static_cast<float>(Time::time() - started_);
}

bool ParticleEffect::is_playing() const {
  if (started_ < 0) return false;
  const float t = elapsed();
  // Particles already born live on after a stop: stopped at 0.5 s with lifetime 1, the effect
  // plays until 1.5 s.
  if (stopped_ >= 0) return t < static_cast<float>(stopped_ - started_) + lifetime;
  if (loop) return true;
  return t < duration + lifetime;
}

void ParticleEffect::collect(std::vector<Particle>& out) const {
  if (!is_playing() || count <= 0) return;
  const float t = elapsed();
  const float stop_at = stopped_ >= 0 ? static_cast<float>(stopped_ - started_) : 1e30f;
  // Births are spread evenly over the duration; with 0 they share the moment of the start.
  const float spacing = duration > 0 ? duration / static_cast<float>(count) : 0.0f;
  const Vec3 origin = transform().position();
  const float scale = transform().lossy_scale().x;
  const auto& colours = colors.empty() ? palette(kind) : colors;

  // Indices of particles that can be alive now: one burst, or a sliding window when looping.
  long first = 0, last = count - 1;
  if (loop && spacing > 0) {
    // No particle outlives lifetime, so older indices can be skipped. At t 5 with lifetime 1 and
    // spacing 0.25 the window is 16 to 20.
    first = std::max(0L, static_cast<long>(std::floor((t - lifetime) / spacing)));
    last = static_cast<long>(std::floor(std::min(t, stop_at) / spacing));
  }
  for (long i = first; i <= last; ++i) {
    const float born = spacing * static_cast<float>(i);
    // Birth times rise with the index, so the rest are unborn too.
    if (born > t || born > stop_at) break;
    // Seeding by index gives a particle the same rolls in each frame, however many others are
    // alive.
    Dice dice{seed_ ^ mix(static_cast<std::uint32_t>(i) * 0x85ebca6bU + 1U)};
    const float life = lifetime * dice.range(0.7f, 1.0f);
    const float age = t - born;
    if (age >= life) continue;
    const float u = age / life;  // 0..1 over the particle's life

    Particle p;
    // The modulo keeps the index in range should the product round up to the size.
    p.color = colours[static_cast<std::size_t>(dice.next() * static_cast<float>(colours.size())) % colours.size()];
    const float phase = dice.range(0.0f, 6.2831853f);
    Vec3 offset{0.0f};
    switch (kind) {
      case ParticleKind::Sparkle: {
        const float a = dice.range(0.0f, 6.2831853f);
        const Vec3 ring{std::cos(a) * radius, dice.range(0.0f, 0.25f), std::sin(a) * radius};
        const Vec3 v = Vec3(ring.x * 0.6f, speed * dice.range(0.6f, 1.2f), ring.z * 0.6f);
        offset = ring + travel(v, gravity, 1.2f, age);
        p.shape = 1;
        // The sine makes the size twinkle between 0.3 and 1 times its value; the star then shrinks
        // away over the last 40% of its life.
        p.size = size * dice.range(0.6f, 1.3f) * (0.65f + 0.35f * std::sin(age * 18.0f + phase)) * fade_out(u, 0.6f);
        p.rotation = phase + age * 2.0f;
        break;
      }
      case ParticleKind::Confetti: {
        Vec3 dir = dice.on_sphere();
        // Folds the direction upwards: y lies between 0.6 and 2.2 before normalising, so no piece
        // starts downwards.
        dir.y = std::abs(dir.y) * 1.6f + 0.6f;
        const Vec3 v = glm::normalize(dir) * speed * dice.range(0.5f, 1.1f);
        offset = dice.on_sphere() * radius + travel(v, gravity, 1.8f, age);
        offset.x += std::sin(age * 5.0f + phase) * 0.25f;
        offset.z += std::cos(age * 4.0f + phase) * 0.2f;
        p.shape = 2;
        // The cosine narrows the size to 55% and back, which looks like paper tumbling.
        p.size = size * dice.range(0.7f, 1.2f) * (0.55f + 0.45f * std::abs(std::cos(age * 7.0f + phase)));
        p.rotation = phase + age * dice.range(-8.0f, 8.0f);
        p.color.a *= fade_out(u, 0.8f);
        break;
      }
      case ParticleKind::Sparks:
      case ParticleKind::Impact: {
        // The first particle of an impact stays at the origin and grows from 0.5 to 3 radii while
        // it fades.
        if (kind == ParticleKind::Impact && i == 0) {  // the flash
          p.shape = 3;
          p.size = radius * (0.5f + 2.5f * u);
          p.color = Vec4(1.0f, 0.95f, 0.8f, 0.9f * (1.0f - u));
          break;
        }
        Vec3 dir = dice.on_sphere();
        dir.y = std::abs(dir.y) * 0.8f + 0.2f;
        const Vec3 v = glm::normalize(dir) * speed * dice.range(0.5f, 1.5f);
        offset = dir * radius * 0.3f + travel(v, gravity, 1.5f, age);
        p.shape = 4;
        p.size = size * dice.range(0.7f, 1.4f) * (1.0f - 0.6f * u);
        p.color.a *= fade_out(u, 0.5f);
        break;
      }
      case ParticleKind::Smoke: {
        const Vec3 start = dice.on_sphere() * radius * 0.5f;
        const Vec3 v = Vec3(start.x, speed * dice.range(0.6f, 1.3f), start.z);
        offset = start + travel(v, gravity, 1.0f, age);
        p.shape = 0;
        p.size = size * dice.range(0.8f, 1.2f) * (1.0f + 1.6f * u);
        p.rotation = phase;
        // Smoke fades in over the first eighth of its life so it does not pop up, and thins out
        // towards the end.
        p.color.a *= (1.0f - u) * std::min(1.0f, u * 8.0f);
        break;
      }
    }
    if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
    // The offset is scaled but not turned, so effects keep the world's up whatever the object's
    // rotation.
    p.position = origin + offset * scale;
    p.size *= scale;
    out.push_back(p);
  }
}

}  // namespace mf
