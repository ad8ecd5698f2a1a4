#pragma once
// The six robot part families (A, B, H, L, S, W = 0..5), the five part kinds, and the two
// stepping rules every robot screen uses: the wrap of a family index and the next material.

#include <array>
#include <string>
#include <string_view>

namespace mf::showroom {

inline constexpr int kFamilies = 6;
inline constexpr int kMaterials = 8;
inline constexpr std::array<std::string_view, kFamilies> kFamilyLetters = {"A", "B", "H", "L", "S", "W"};

// Upper-case names of the kinds as they appear in part object names ("HEAD_A").
inline constexpr std::string_view kHead = "HEAD", kBody = "BODY", kArms = "ARMS", kLegs = "LEGS",
                                  kFace = "FACE";

// Path of the part of `kind` and `family` under the robot root `root`: "Plinkazor/HEAD_A".
inline std::string part_path(std::string_view root, std::string_view kind, int family) {
  return std::string(root) + "/" + std::string(kind) + "_" + std::string(kFamilyLetters[family]);
}

// The six paths of one kind, one per family.
inline std::array<std::string, kFamilies> part_paths(std::string_view root, std::string_view kind) {
  std::array<std::string, kFamilies> out;
  for (int i = 0; i < kFamilies; ++i) out[i] = part_path(root, kind, i);
  return out;
}

// A family index moved by a step: below 0 becomes 5, 6 or more becomes 0.
constexpr int wrap_family(int index) {
  if (index < 0) return kFamilies - 1;
  if (index >= kFamilies) return 0;
  return index;
}

// Material cycling: 7 is followed by 0, any other index by the next one.
constexpr int next_material(int index) { return index == kMaterials - 1 ? 0 : index + 1; }

}  // namespace mf::showroom
