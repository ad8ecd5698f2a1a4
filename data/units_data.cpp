/*
 * Builds the unit catalogue from the text of a units file, all or nothing: a single problem
 * discards the values read so far and returns its message. parse_units runs the same two steps for
 * both families, first read_family to fill the slots and mark the kinds seen, then check_complete
 * to look for gaps. The steps share a FamilyTable per family and one TomlReader, whose failed()
 * state turns the later steps into no-ops. load_units keeps the parsed result for the life of the
 * process.
 */
#include "data/units_data.h"

#include "data/parsed_files.h"
#include "data/toml_reader.h"

namespace mf {
namespace {

using data_detail::TomlReader;

// One [[family]] array of tables, each checked and read by `read`. Problems inside the tables
// that are written come first; a family or kind that is absent is checked afterwards
// (`check_complete`), so a mistake on a line of the file is never hidden behind "missing".
template <class Stats, std::size_t N>
struct FamilyTable {
  std::string_view name;
  // Refers to the catalogue's own array, so entries are written straight into it and the catalogue
  // must outlive this object.
  std::array<Stats, N>& out;
  // Stays null when the file has no such key; check_complete takes that as the whole family being
  // absent.
  const toml::array* entries = nullptr;
  std::array<bool, N> seen{};
};

// An absent family returns without an error here, which leaves it to check_complete.
template <class Stats, std::size_t N, class ReadEntry>
void read_family(TomlReader& reader, FamilyTable<Stats, N>& family, ReadEntry read) {
  if (reader.failed()) return;
  const toml::node* node = reader.root().get(family.name);
  if (!node) return;
  family.entries = node->as_array();
  if (!family.entries || !family.entries->is_array_of_tables()) {
    reader.fail(node->source(), "'" + std::string(family.name) + "' must be written as [[" +
                                    std::string(family.name) + "]] tables");
    return;
  }
  for (const toml::node& entry : *family.entries) {
    const toml::table& table = *entry.as_table();
    // The kind is read first because it picks the slot. Its range of 1 to N keeps the index below
    // within both arrays: with N = 10, kind 10 goes to entry 9.
    auto kind = reader.integer(table, "kind", 1, static_cast<long long>(N));
    if (!kind) return;
    // Without this test a second table of the same kind would silently overwrite the first.
    if (family.seen[*kind - 1]) {
      reader.fail(table.source(), std::string(family.name) + " kind " + std::to_string(*kind) + " is listed twice");
      return;
    }
    family.seen[*kind - 1] = true;
    read(table, family.out[*kind - 1]);
    if (reader.failed()) return;
  }
}

template <class Stats, std::size_t N>
void check_complete(TomlReader& reader, const FamilyTable<Stats, N>& family) {
  if (reader.failed()) return;
  if (!family.entries) {
    reader.fail_file("no [[" + std::string(family.name) + "]] tables; expected one for each kind 1 to " +
                     std::to_string(N));
    return;
  }
  // Stops at the lowest missing kind: with kinds 4 and 7 absent, only 4 is reported.
  for (std::size_t k = 0; k < N; ++k)
    if (!family.seen[k]) {
      reader.fail(family.entries->source(), std::string(family.name) + " kind " + std::to_string(k + 1) +
                                                " is missing; every kind 1 to " + std::to_string(N) +
                                                " needs a table");
      return;
    }
}

DataResult<UnitCatalogue> parse_units(std::string_view text, const std::filesystem::path& file) {
  TomlReader reader(file);
  if (!reader.parse(text)) return DataResult<UnitCatalogue>::failure(reader.error());
  reader.only_keys(reader.root(), {"monster", "warrior"}, "the units file");

  UnitCatalogue units;
  FamilyTable<MonsterStats, kMonsterKinds> monsters{"monster", units.monsters};
  FamilyTable<WarriorStats, kWarriorKinds> warriors{"warrior", units.warriors};
  read_family(reader, monsters, [&](const toml::table& t, MonsterStats& s) {
    // "kind" has to be listed although it is not read here: read_family has already taken it, and
    // leaving it out would reject every valid table.
    reader.only_keys(t, {"kind", "damage", "health", "time_between_hit", "hit_coin", "speed"}, "a [[monster]] table");
    // A refused value leaves the default in place, but that default never reaches the game, since
    // the recorded failure makes parse_units drop the catalogue.
    if (auto v = reader.integer(t, "damage", 1, 1'000'000)) s.damage = static_cast<int>(*v);
    if (auto v = reader.integer(t, "health", 1, 100'000'000)) s.health = static_cast<int>(*v);
    if (auto v = reader.real(t, "time_between_hit", 0.05, 60.0)) s.time_between_hit = static_cast<float>(*v);
    if (auto v = reader.integer(t, "hit_coin", 0, 1'000'000)) s.hit_coin = static_cast<int>(*v);
    if (auto v = reader.real(t, "speed", 0.1, 100.0)) s.speed = static_cast<float>(*v);
  });
  read_family(reader, warriors, [&](const toml::table& t, WarriorStats& s) {
    reader.only_keys(t, {"kind", "damage", "health", "hit_coin", "hit_seconds"}, "a [[warrior]] table");
    if (auto v = reader.integer(t, "damage", 1, 1'000'000)) s.damage = static_cast<int>(*v);
    if (auto v = reader.integer(t, "health", 1, 100'000'000)) s.health = static_cast<int>(*v);
    if (auto v = reader.integer(t, "hit_coin", 0, 1'000'000)) s.hit_coin = static_cast<int>(*v);
    if (auto v = reader.real(t, "hit_seconds", 0.05, 60.0)) s.hit_seconds = static_cast<float>(*v);
  });
  // Runs only after both families are read, so a bad damage in a warrior table is reported ahead
  // of a missing monster kind.
  check_complete(reader, monsters);
  check_complete(reader, warriors);
  if (reader.failed()) return DataResult<UnitCatalogue>::failure(reader.error());
  return DataResult<UnitCatalogue>::success(units);
}

}  // namespace

DataResult<UnitCatalogue> load_units(const std::filesystem::path& file) {
  static data_detail::ParsedFiles<UnitCatalogue> parsed(&parse_units);
  return parsed.load(file);
}

}  // namespace mf
