#pragma once
// Fighting values of every unit kind, read from data/units.toml.
//
//   [[monster]]                 one table per kind, kinds 1..10, each exactly once
//   kind = 1
//   damage = 10                 health taken per hit
//   health = 100                starting (and maximum) health
//   time_between_hit = 1.0      seconds between two melee hits
//   hit_coin = 5                coins per hit landed by the player's unit
//   speed = 3.5                 walking speed on the nav-mesh, world units per second
//
//   [[warrior]]                 kinds 1..9, each exactly once
//   kind = 1
//   damage = 6                  health taken per projectile
//   health = 60
//   hit_coin = 3                coins per projectile of the player's unit that arrives
//   hit_seconds = 1.2           length of the "hit" animation: one shot per cycle

#include <array>
#include <filesystem>

#include "data/unit_kinds.h"
#include "data/data_result.h"

namespace mf {

struct MonsterStats {
  int damage = 0;
  int health = 0;
  float time_between_hit = 1.0f;  // seconds
  int hit_coin = 0;
  float speed = 3.5f;             // world units per second
};

struct WarriorStats {
  int damage = 0;
  int health = 0;
  int hit_coin = 0;
  float hit_seconds = 1.0f;  // seconds per shot
};

struct UnitCatalogue {
  std::array<MonsterStats, kMonsterKinds> monsters;  // entry k - 1 for kind k
  std::array<WarriorStats, kWarriorKinds> warriors;
  const MonsterStats& monster(int kind) const { return monsters.at(kind - 1); }
  const WarriorStats& warrior(int kind) const { return warriors.at(kind - 1); }
};

// Reads and checks a units file: every kind present once, every value in range.
// The file is read at every call and parsed again only when its bytes changed (data/parsed_files.h).
DataResult<UnitCatalogue> load_units(const std::filesystem::path& file);

}  // namespace mf
