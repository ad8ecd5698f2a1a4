/*
 * Copies the saved progress to a JSON file and back. An export goes from Prefs through
 * save_to_json to a file that is replaced as a whole. An import reads the file, has save_from_json
 * check all of it, and only then opens Prefs and swaps in the new keys. Both directions report on
 * stderr and return an exit code.
 */
#include "app/save_transfer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/prefs.h"

namespace mf::app {

namespace {

constexpr const char* kGameField = "game";
constexpr const char* kGameName = "mergefight";
constexpr const char* kVersionField = "version";
constexpr int kVersion = 1;
constexpr const char* kKeysField = "keys";

void say(const std::string& line) { std::fprintf(stderr, "mergefight: %s\n", line.c_str()); }

// Writes beside the target and renames over it, so that a failed export never leaves half a file
// where a good one was.
std::optional<std::string> write_whole_file(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  // Something that is not a plain file (a pipe, a device) is written straight into, as cp does.
  const bool in_place = std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec);
  // The temporary file lies beside the target, because a rename cannot cross file systems. The
  // process id keeps two exports apart: `a.json` is first `a.json.part-4711`.
  std::filesystem::path fresh = file;
  if (!in_place) fresh += ".part-" + std::to_string(::getpid());
  std::FILE* out = std::fopen(fresh.c_str(), "wb");
  if (!out) return std::string(std::strerror(errno));
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  ok = std::fflush(out) == 0 && ok;
  // The data must be on disk before the rename, or a power cut could leave the new name with
  // missing contents. `&& ok` stands last so that the call runs even after an earlier failure.
  if (!in_place) ok = ::fsync(::fileno(out)) == 0 && ok;
  // Read before fclose, which can change errno.
  int err = errno;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) err = err ? err : errno;
  if (in_place) return ok ? std::nullopt : std::optional<std::string>(std::strerror(err));
  if (ok) std::filesystem::rename(fresh, file, ec);
  if (!ok || ec) {
    // remove overwrites ec, so ok alone tells a failed write from a failed rename below.
    std::filesystem::remove(fresh, ec);
    return ok ? std::string("cannot rename into place") : std::string(std::strerror(err));
  }
  return std::nullopt;
}

}  // namespace

std::string save_to_json(const SaveKeys& keys) {
  nlohmann::ordered_json doc;
  doc[kGameField] = kGameName;
  doc[kVersionField] = kVersion;
  doc[kKeysField] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : keys) doc[kKeysField][key] = value;
  // strict makes dump throw on a key that is not valid UTF-8; a replaced character would bring the
  // value back under another key.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::strict) + "\n";
}

std::optional<SaveKeys> save_from_json(std::string_view text, std::string& why) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "not valid JSON";
    return std::nullopt;
  }
  // The object test comes first because value() throws on anything else. A missing field reads as
  // null, which differs from the name.
  if (!doc.is_object() || doc.value(kGameField, nlohmann::json()) != kGameName) {
    why = "not a save exported by this game (no \"game\": \"mergefight\")";
    return std::nullopt;
  }
  if (doc.value(kVersionField, nlohmann::json()) != kVersion) {
    why = "a save of another version (this game reads version " + std::to_string(kVersion) + ")";
    return std::nullopt;
  }
  for (const auto& [field, value] : doc.items()) {
    if (field != kGameField && field != kVersionField && field != kKeysField) {
      why = "unknown field \"" + field + "\"";
      return std::nullopt;
    }
  }
  auto keys = doc.find(kKeysField);
  if (keys == doc.end() || !keys->is_object()) {
    why = "no \"keys\" object";
    return std::nullopt;
  }
  SaveKeys out;
  for (const auto& [key, value] : keys->items()) {
    if (key.empty()) {
      why = "a key with an empty name";
      return std::nullopt;
    }
    bool whole = value.is_number_integer() || value.is_number_unsigned();
    // The separate unsigned test is needed: 18446744073709551615 read as a signed 64-bit number is
    // -1 and would pass the range check after it. 3000000000 is refused as above 2147483647, and
    // 1.0 because it is a float.
    if (!whole || (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max()) ||
        (value.is_number_integer() && (value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                       value.get<std::int64_t>() > std::numeric_limits<int>::max()))) {
      why = "the value of \"" + key + "\" is not a 32-bit whole number";
      return std::nullopt;
    }
    out.emplace_back(key, value.get<int>());
  }
  return out;
}

int export_save(const std::filesystem::path& data_dir, const std::filesystem::path& file) {
  Prefs prefs(data_dir);
  // Stops before the target is touched, so an unreadable save does not replace an earlier export.
  if (!prefs.opening().moved_aside.empty() || prefs.opening().in_memory) {
    say("cannot export: the save in " + data_dir.string() + " could not be read (" + prefs.last_error() + ")");
    return 1;
  }
  SaveKeys keys = prefs.all();
  if (auto err = write_whole_file(file, save_to_json(keys))) {
    say("cannot write " + file.string() + ": " + *err);
    return 1;
  }
  say("exported " + std::to_string(keys.size()) + " keys to " + file.string());
  return 0;
}

// Returns 2 when the file was read but its contents were refused, 1 for trouble reading the file
// or writing the save, and 0 on success.
int import_save(const std::filesystem::path& data_dir, const std::filesystem::path& file) {
  std::string why;
  std::optional<std::string> text = read_small_file(file, why);
  if (!text) {
    say("cannot read " + file.string() + ": " + why);
    return 1;
  }
  std::optional<SaveKeys> keys = save_from_json(*text, why);
  if (!keys) {
    say(file.string() + ": " + why + "; the save was not changed");
    return 2;
  }
  Prefs prefs(data_dir);
  if (!prefs.persistent()) {
    say("cannot import: the save in " + data_dir.string() + " cannot be written (" + prefs.last_error() + ")");
    return 1;
  }
  if (!prefs.replace_all(*keys, &why)) {
    say("cannot import: " + why + "; the save was not changed");
    return 1;
  }
  say("imported " + std::to_string(keys->size()) + " keys from " + file.string() + " into " + prefs.file().string());
  return 0;
}

}  // namespace mf::app
