/*
 * Turns the text of a levels file into a list of layouts, or into one message about the first
 * problem. load_levels gives parse_levels to a cache that lives as long as the process and calls
 * it only for new or changed text. One TomlReader carries the error state through the whole parse:
 * the helpers record a problem there and return, and parse_levels tests failed() before it relies
 * on what they read.
 */
#include "data/levels_data.h"

#include "data/unit_kinds.h"
#include "data/parsed_files.h"
#include "data/toml_reader.h"

namespace mf {
namespace {

using data_detail::TomlReader;

// Reads one rank ("monsters" or "warriors"); a missing rank is an empty one.
void read_rank(TomlReader& reader, const toml::table& level, std::string_view key, int max_kind,
               std::vector<int>& out) {
  const toml::node* node = level.get(key);
  if (!node) return;
  const toml::array* kinds = node->as_array();
  if (!kinds) {
    reader.fail(node->source(), "'" + std::string(key) + "' must be a list of unit kinds, like [1, 2]");
    return;
  }
  // Checked before the entries are read, so an overlong list gets one message about its size: 8
  // entries pass, 9 fail.
  if (static_cast<int>(kinds->size()) > kMaxRankSize) {
    reader.fail(node->source(), "'" + std::string(key) + "' lists " + std::to_string(kinds->size()) +
                                    " units; a rank holds at most " + std::to_string(kMaxRankSize));
    return;
  }
  for (const toml::node& k : *kinds) {
    const auto* value = k.as_integer();
    if (!value) {
      reader.fail(k.source(), "a unit kind in '" + std::string(key) + "' must be a whole number");
      return;
    }
    // The range is tested on the 64-bit value, before the narrowing to int below, so a huge number
    // cannot wrap round into a valid kind.
    if (value->get() < 1 || value->get() > max_kind) {
      reader.fail(k.source(), "unit kind " + std::to_string(value->get()) + " in '" + std::string(key) +
                                  "' is out of range, expected 1 to " + std::to_string(max_kind));
      return;
    }
    out.push_back(static_cast<int>(value->get()));
  }
}

using Result = DataResult<std::vector<LevelLayout>>;

Result parse_levels(std::string_view text, const std::filesystem::path& file) {
  TomlReader reader(file);
  if (!reader.parse(text)) return Result::failure(reader.error());
  reader.only_keys(reader.root(), {"level"}, "the levels file");
  const toml::node* node = reader.root().get("level");
  if (!reader.failed() && !node) reader.fail_file("no [[level]] tables; the game needs at least one level");
  const toml::array* entries = node ? node->as_array() : nullptr;
  // A missing node has already failed just above, so failed() short-circuits here and node is
  // never null when its source is read.
  if (!reader.failed() && (!entries || !entries->is_array_of_tables()))
    reader.fail(node->source(), "'level' must be written as [[level]] tables");
  if (reader.failed()) return Result::failure(reader.error());

  std::vector<LevelLayout> levels;
  for (const toml::node& entry : *entries) {
    const toml::table& table = *entry.as_table();
    reader.only_keys(table, {"monsters", "warriors", "boss_health", "escort_dropped"}, "a [[level]] table");
    LevelLayout layout;
    read_rank(reader, table, "monsters", kMonsterKinds, layout.monsters);
    read_rank(reader, table, "warriors", kWarriorKinds, layout.warriors);
    if (table.contains("boss_health")) layout.boss_health = reader.real(table, "boss_health", 0.5, 20.0);
    if (table.contains("escort_dropped")) {
      // The upper bound is two full ranks, 2 * 8 = 16 units.
      auto dropped = reader.integer(table, "escort_dropped", 0, 2 * kMaxRankSize);
      if (dropped) layout.escort_dropped = static_cast<int>(*dropped);
    }
    // An empty list counts the same as a missing one. The current level is not stored yet, so with
    // two levels in the vector the message says level 3.
    if (!reader.failed() && layout.monsters.empty() && layout.warriors.empty())
      reader.fail(table.source(), "level " + std::to_string(levels.size() + 1) +
                                      " has no enemy unit; give it 'monsters' or 'warriors'");
    if (reader.failed()) return Result::failure(reader.error());
    levels.push_back(std::move(layout));
  }
  return Result::success(std::move(levels));
}

}  // namespace

DataResult<std::vector<LevelLayout>> load_levels(const std::filesystem::path& file) {
  static data_detail::ParsedFiles<std::vector<LevelLayout>> parsed(&parse_levels);
  return parsed.load(file);
}

}  // namespace mf
