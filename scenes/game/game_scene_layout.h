#pragma once
// Where things stand in the game scene. +z points from the camera towards the enemy; the board
// is a 3-column grid of 5 rows with cell 0 at the far left corner (nearest the enemy) and cell 14
// at the near right one, so the first-start monster (cell 2) stands in the front row and the
// first-start warrior (cell 12) at the back.

#include "platform/transform.h"

namespace mf::game_layout {

inline constexpr int kColumns = 3;
inline constexpr int kRows = 5;
inline constexpr int kCells = kColumns * kRows;
inline constexpr float kCellPitch = 2.2f;  // centre to centre, world units
inline constexpr float kCellSize = 2.0f;   // side of a cell's square
inline constexpr float kFrontRowZ = 3.0f;  // z of cells 0..2

inline Vec3 cell_position(int n) {
  int row = n / kColumns, column = n % kColumns;
  return {(column - 1) * kCellPitch, 0.0f, kFrontRowZ - row * kCellPitch};
}

// Enemy ranks: melee units in front, ranged units behind them, facing the board.
inline constexpr float kEnemyFrontZ = 11.0f;
inline constexpr float kEnemyBackZ = 14.5f;
inline constexpr float kEnemySpacing = 1.7f;

inline Vec3 rank_position(int index, int count, float z) {
  float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * kEnemySpacing;
  return {x, 0.0f, z};
}

// The battlefield the units walk on: board and enemy ranks with a margin.
inline constexpr Vec3 kArenaCentre{0.0f, 0.0f, 4.5f};
inline constexpr Vec3 kArenaSize{16.0f, 0.2f, 26.0f};

inline constexpr Vec3 kCameraPosition{0.0f, 19.5f, -16.5f};
inline constexpr Vec3 kCameraTarget{0.0f, 0.0f, 0.6f};
inline constexpr float kCameraFieldOfView = 55.0f;  // vertical, degrees

// A landscape window looks at the field from the left side, so the way from the board to the
// enemy runs across the screen's width: the board on the left, the enemy on the right.
inline constexpr Vec3 kLandscapeCameraPosition{18.5f, 19.0f, 3.4f};
inline constexpr Vec3 kLandscapeCameraTarget{1.5f, 0.0f, 3.4f};
inline constexpr float kLandscapeCameraFieldOfView = 44.0f;

}  // namespace mf::game_layout
