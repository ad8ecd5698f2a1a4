/*
 * Wraps toml++ so that a loader can read several fields in a row and ask afterwards whether
 * something went wrong. The checks report through fail and fail_file, which keep only the first
 * message; the field readers also return an empty optional, so the caller can skip its assignment.
 * parse has to succeed before root() holds the file's tables.
 */
#include "data/toml_reader.h"

#include <sstream>

#include "data/parsed_files.h"

namespace mf::data_detail {

std::string TomlReader::where(const toml::source_region& region) const {
  std::ostringstream out;
  out << file_.string() << ":" << region.begin.line << ":" << region.begin.column;
  return out.str();
}

void TomlReader::fail(const toml::source_region& region, std::string_view what) {
  if (failed()) return;
  // The position prefix keeps the message non-empty whatever `what` holds, which matters because
  // failed() is only a test for a non-empty error_.
  error_ = where(region) + ": " + std::string(what);
}

void TomlReader::fail_file(std::string_view what) {
  if (failed()) return;
  error_ = file_error(file_, what);
}

bool TomlReader::parse(std::string_view text) {
  try {
    root_ = toml::parse(text, file_.string());
  } catch (const toml::parse_error& e) {
    fail(e.source(), std::string("not valid TOML: ") + std::string(e.description()));
    return false;
  }
  return true;
}

std::optional<long long> TomlReader::integer(const toml::table& table, std::string_view key, long long min,
                                             long long max) {
  const toml::node* node = table.get(key);
  // An absent key has no position of its own, so the message points at the table that lacks it.
  if (!node) {
    fail(table.source(), "missing field '" + std::string(key) + "'");
    return std::nullopt;
  }
  const auto* value = node->as_integer();
  if (!value) {
    fail(node->source(), "'" + std::string(key) + "' must be a whole number");
    return std::nullopt;
  }
  long long v = value->get();
  if (v < min || v > max) {
    fail(node->source(), "'" + std::string(key) + "' is " + std::to_string(v) + ", expected " +
                             std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
  }
  return v;
}

std::optional<double> TomlReader::real(const toml::table& table, std::string_view key, double min, double max) {
  const toml::node* node = table.get(key);
  if (!node) {
    fail(table.source(), "missing field '" + std::string(key) + "'");
    return std::nullopt;
  }
  std::optional<double> v;
  // Whole numbers are accepted too, so a field written as 3 is read as 3.0.
  if (const auto* f = node->as_floating_point()) v = f->get();
  else if (const auto* i = node->as_integer()) v = static_cast<double>(i->get());
  if (!v) {
    fail(node->source(), "'" + std::string(key) + "' must be a number");
    return std::nullopt;
  }
  // Written as a negated range test because TOML allows nan: both comparisons are false for it, so
  // it is refused here, while `v < min || v > max` would let it through.
  if (!(*v >= min && *v <= max)) {
    std::ostringstream msg;
    msg << "'" << key << "' is " << *v << ", expected " << min << " to " << max;
    fail(node->source(), msg.str());
    return std::nullopt;
  }
  return v;
}

void TomlReader::only_keys(const toml::table& table, const std::set<std::string_view>& known, std::string_view what) {
  for (const auto& [key, node] : table) {
    if (known.count(key.str())) continue;
    std::string list;
    for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    // Line numbers in toml++ start at 1, so a line of 0 means the key has no recorded position and
    // the value's is used instead.
    fail(key.source().begin.line ? key.source() : node.source(),
         "unknown field '" + std::string(key.str()) + "' in " + std::string(what) + " (known: " + list + ")");
    return;
  }
}

}  // namespace mf::data_detail
