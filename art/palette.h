/*
 * Holds the shared colour constants and two helpers that derive shades from them. Colours are
 * written as 0 to 255 channels and converted at compile time to opaque vectors of 0 to 1, the
 * range the shading helpers work in.
 */
#pragma once
// The game's colours: bright, a little warm, never pure black.

#include "platform/transform.h"

namespace mf::art::palette {

// Channels are not clamped, so keep them within 0 to 255. For example, (255, 196, 40) becomes
// about (1.0, 0.769, 0.157) with alpha 1.
constexpr Vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

inline constexpr Vec4 kWhite = rgb(250, 250, 245);
inline constexpr Vec4 kEyeWhite = rgb(255, 255, 255);
inline constexpr Vec4 kPupil = rgb(30, 28, 40);
inline constexpr Vec4 kMouth = rgb(90, 20, 40);
inline constexpr Vec4 kTooth = rgb(255, 250, 230);
inline constexpr Vec4 kHorn = rgb(250, 236, 200);
inline constexpr Vec4 kDarkHorn = rgb(70, 55, 70);
inline constexpr Vec4 kGold = rgb(255, 196, 40);
inline constexpr Vec4 kGoldDark = rgb(214, 140, 20);
inline constexpr Vec4 kSilver = rgb(200, 210, 225);
inline constexpr Vec4 kSteel = rgb(140, 152, 170);
inline constexpr Vec4 kWood = rgb(150, 96, 52);
inline constexpr Vec4 kWoodDark = rgb(105, 64, 34);
inline constexpr Vec4 kLeather = rgb(128, 78, 46);
inline constexpr Vec4 kSkin = rgb(255, 205, 160);
inline constexpr Vec4 kSkinDark = rgb(196, 132, 92);
inline constexpr Vec4 kString = rgb(240, 235, 220);
inline constexpr Vec4 kFeather = rgb(250, 80, 70);

inline constexpr Vec4 kGrass = rgb(120, 200, 90);
inline constexpr Vec4 kGrassDark = rgb(84, 164, 70);
inline constexpr Vec4 kSand = rgb(240, 200, 130);
inline constexpr Vec4 kSandDark = rgb(214, 160, 96);
inline constexpr Vec4 kSnow = rgb(238, 246, 255);
inline constexpr Vec4 kIce = rgb(170, 214, 250);
inline constexpr Vec4 kRock = rgb(150, 140, 150);
inline constexpr Vec4 kStone = rgb(196, 190, 200);
inline constexpr Vec4 kTileLight = rgb(120, 170, 230);
inline constexpr Vec4 kTileDark = rgb(92, 140, 210);
inline constexpr Vec4 kHighlight = rgb(255, 238, 90);

// Here k is the share of brightness kept: 1 changes nothing and 0 gives black. Alpha passes
// through.
inline Vec4 darker(Vec4 c, float k = 0.75f) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Here k is the share of the way to white, so a larger value changes more: a channel of 0.2 at
// 0.35 becomes 0.2 + 0.8 * 0.35 = 0.48.
inline Vec4 lighter(Vec4 c, float k = 0.35f) {
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

}  // namespace mf::art::palette
