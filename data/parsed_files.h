#pragma once
// What each data loader keeps of the files it has parsed, so that a file is parsed once per
// process while it stays the same (the game scene loads them again for every level and retry).
//
// Every load still reads the whole file and compares its bytes with those of the last parse of
// that path; only a difference parses again. The bytes compared are the bytes parsed: the file is
// read once per load, so an edit between a check and a parse cannot pair one text with another's
// result. An error is kept like a result (the same bad file gives the same message); a file that
// cannot be read is reported as such each time and changes nothing kept.
//
// Why the bytes and not the size, modification time and inode: an edit in place keeps the inode,
// a same-size edit keeps the size, and the time does not always move: the browser build's file
// system keeps milliseconds, and file systems on coarse clocks keep one tick, so a tool or test
// that rewrites a file quickly would be handed the old catalogue. Reading a few KiB is cheap.
//
//   DataResult<UnitCatalogue> load_units(const std::filesystem::path& file) {
//     static ParsedFiles<UnitCatalogue> parsed(&parse_units);
//     return parsed.load(file);
//   }
//
// Include only from data/*.cpp (and their tests).

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_result.h"
#include "platform/files.h"

namespace mf::data_detail {

// "file: what is wrong", for problems that concern the whole file.
inline std::string file_error(const std::filesystem::path& file, std::string_view what) {
  return file.string() + ": " + std::string(what);
}

template <class T>
class ParsedFiles {
 public:
  // Makes the value of `text`, the contents of `file` (named in its messages).
  using Parse = DataResult<T> (*)(std::string_view text, const std::filesystem::path& file);
  // Paths kept at once; the one used longest ago goes first. The game reads one path per kind of
  // file; tests and tools that load many folders in one process parse again when they go back.
  static constexpr std::size_t kKeptPaths = 4;

  explicit ParsedFiles(Parse parse) : parse_(parse) {}
  ParsedFiles(const ParsedFiles&) = delete;
  ParsedFiles& operator=(const ParsedFiles&) = delete;

  DataResult<T> load(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> text = read_small_file(file, why);
    if (!text) return DataResult<T>::failure(file_error(file, "cannot open the file: " + why));
    std::lock_guard lock(mutex_);
    Kept entry = take(file);
    if (entry.file.empty() || entry.text != *text) {
      DataResult<T> result = parse_(*text, file);
      entry = Kept{file, std::move(*text), std::move(result)};
    }
    if (kept_.size() == kKeptPaths) kept_.erase(kept_.begin());
    kept_.push_back(std::move(entry));
    return kept_.back().result;
  }

 private:
  struct Kept {
    std::filesystem::path file;
    std::string text;
    DataResult<T> result;
  };
  // The entry of `file`, out of the list; one with an empty path if there is none.
  Kept take(const std::filesystem::path& file) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->file == file) {
        Kept found = std::move(*it);
        kept_.erase(it);
        return found;
      }
    return Kept{{}, {}, DataResult<T>::failure({})};
  }

  Parse parse_;
  std::mutex mutex_;
  std::vector<Kept> kept_;  // the newest last
};

}  // namespace mf::data_detail
