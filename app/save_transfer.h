#pragma once
// `--export-save FILE` and `--import-save FILE`: the whole save as one JSON document, so that a
// player can move progress between machines.
//
//   {"game": "mergefight", "version": 1, "keys": {"coin": 120, "level_general": 3, ...}}
//
// Import checks the whole document first (every value a 32-bit whole number, no other fields),
// then replaces every key of the store in one transaction: the store holds the file's keys, or
// stays as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mf::app {

using SaveKeys = std::vector<std::pair<std::string, int>>;

std::string save_to_json(const SaveKeys& keys);
// The keys of a document, or nothing with the first problem in `why`.
std::optional<SaveKeys> save_from_json(std::string_view text, std::string& why);

// Exit codes: 0 done, 1 the store or the file could not be read or written, 2 a file that is not
// an exported save. One line on stderr says what was done or what failed.
int export_save(const std::filesystem::path& data_dir, const std::filesystem::path& file);
int import_save(const std::filesystem::path& data_dir, const std::filesystem::path& file);

}  // namespace mf::app
