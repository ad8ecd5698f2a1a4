#pragma once
// Checked reading of toml++ tables for the data loaders: every problem becomes one message
// "file:line:column: what is wrong", and nothing throws past the loader.
// Include only from data/*.cpp (toml++ is private to the game library).

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <toml++/toml.h>

namespace mf::data_detail {

class TomlReader {
 public:
  explicit TomlReader(std::filesystem::path file) : file_(std::move(file)) {}

  // Parses `text`, the file's contents; false with error() set when it is not valid TOML.
  bool parse(std::string_view text);
  const toml::table& root() const { return root_; }

  // The first problem found; later ones are dropped so the message points at the cause.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const toml::source_region& where, std::string_view what);
  void fail_file(std::string_view what);

  // Fields of a table. A missing or mistyped field, or a value outside [min, max], fails.
  std::optional<long long> integer(const toml::table& table, std::string_view key, long long min, long long max);
  std::optional<double> real(const toml::table& table, std::string_view key, double min, double max);
  // Fails on the first key of `table` that is not in `known` (catches misspelt fields).
  void only_keys(const toml::table& table, const std::set<std::string_view>& known, std::string_view what);

  std::string where(const toml::source_region& region) const;

 private:
  std::filesystem::path file_;
  toml::table root_;
  std::string error_;
};

}  // namespace mf::data_detail
