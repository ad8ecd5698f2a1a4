#pragma once
// Progress arithmetic stops at the 32-bit limits instead of wrapping: a balance near the top
// plus a hit's coins stays at the top, a price or a level never turns negative by growing.

#include <cstdint>
#include <limits>

namespace mf {

inline constexpr std::int32_t kProgressMax = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kProgressMin = std::numeric_limits<std::int32_t>::min();

constexpr std::int32_t saturate(std::int64_t value) {
  if (value > kProgressMax) return kProgressMax;
  if (value < kProgressMin) return kProgressMin;
  return static_cast<std::int32_t>(value);
}

constexpr std::int32_t saturating_add(std::int32_t a, std::int32_t b) {
  return saturate(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t saturating_sub(std::int32_t a, std::int32_t b) {
  return saturate(static_cast<std::int64_t>(a) - b);
}

}  // namespace mf
