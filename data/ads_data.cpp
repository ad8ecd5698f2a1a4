/*
 * Turns the TOML text of the ads settings into an AdsConfig, or into a failure carrying the
 * reader's message. load_ads_config() works through a ParsedFiles object built on
 * parse_ads_config(), which walks the primary and secondary tables for each platform and then the
 * optional sandbox table. One TomlReader is passed through all the helpers and holds the error
 * state, so they return plain values and the outcome is decided once, at the end, by
 * reader.failed().
 */
#include "data/ads_data.h"

#include <cctype>

#include "data/parsed_files.h"
#include "data/toml_reader.h"

namespace mf {
namespace {

using data_detail::TomlReader;

bool digits(std::string_view s, std::size_t n) {
  if (s.size() != n) return false;
  // isdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes; the
  // cast prevents that.
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "nv-app-" + 16 digits + separator + 10 digits.
bool primary_form(std::string_view id, char separator) {
  std::string_view prefix = ads::primary::kIdPrefix;
  if (id.substr(0, prefix.size()) != prefix) return false;
  id.remove_prefix(prefix.size());
  // 27 is 16 digits + 1 separator + 10 digits. The length is tested first because id[16] and
  // substr(17) rely on it.
  return id.size() == 27 && id[16] == separator && digits(id.substr(0, 16), 16) && digits(id.substr(17), 10);
}

// Finds a required sub-table, or records why it can't and returns null. key is looked up in
// parent, while name is the full dotted path for the message, such as "android" and
// "primary.android".
const toml::table* table_at(TomlReader& reader, const toml::table& parent, std::string_view key,
                            std::string_view name) {
  // After an earlier failure nothing more is looked up, so the first error is not replaced by a
  // later one from here. text() and three_units() start the same way.
  if (reader.failed()) return nullptr;
  const toml::node* node = parent.get(key);
  if (!node) {
    reader.fail(parent.source(), "missing table [" + std::string(name) + "]");
    return nullptr;
  }
  if (!node->as_table()) {
    reader.fail(node->source(), "'" + std::string(name) + "' must be a table");
    return nullptr;
  }
  return node->as_table();
}

// Reads a required string. form is only the wording for the error message; valid does the
// checking, and a null valid accepts any string.
std::string text(TomlReader& reader, const toml::table& table, std::string_view key, std::string_view form,
                 bool (*valid)(std::string_view)) {
  if (reader.failed()) return {};
  const toml::node* node = table.get(key);
  if (!node) {
    reader.fail(table.source(), "missing field '" + std::string(key) + "'");
    return {};
  }
  const auto* value = node->as_string();
  if (!value) {
    reader.fail(node->source(), "'" + std::string(key) + "' must be a string");
    return {};
  }
  std::string v = value->get();
  // A value of the wrong form is still returned after the failure is recorded, so callers must ask
  // reader.failed() before relying on it.
  if (valid && !valid(v)) reader.fail(node->source(), "'" + std::string(key) + "' is '" + v + "', expected " + std::string(form));
  return v;
}

void three_units(TomlReader& reader, const toml::table& table, std::string_view key, std::array<std::string, 3>& out) {
  if (reader.failed()) return;
  const toml::node* node = table.get(key);
  const toml::array* list = node ? node->as_array() : nullptr;
  if (!list || list->size() != 3) {
    // Points at the value when there is one, and at the enclosing table when the key is missing.
    reader.fail(node ? node->source() : table.source(),
                "'" + std::string(key) + "' must be a list of three ad unit ids (slots 1, 2, 3)");
    return;
  }
  // Slots count from 1 in messages, so index 0 is reported as slot 1. A bad second entry leaves
  // out[0] already written; that does no harm, as a failed parse drops the whole config.
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* value = (*list)[i].as_string();
    if (!value || !primary_form(value->get(), '/')) {
      reader.fail((*list)[i].source(), "slot " + std::to_string(i + 1) + " of '" + std::string(key) +
                                           "' must be an ad unit id nv-app-<16 digits>/<10 digits>");
      return;
    }
    out[i] = value->get();
  }
}

PrimaryIds read_primary(TomlReader& reader, const toml::table& t, bool ios) {
  PrimaryIds ids;
  ids.application_id = text(reader, t, "application_id", "nv-app-<16 digits>~<10 digits>",
                            [](std::string_view v) { return primary_form(v, '~'); });
  // app_open is read for iOS only, and the key list below allows it under the same condition. A
  // new field has to be added both here and in that list.
  if (ios)
    ids.app_open = text(reader, t, "app_open", "nv-app-<16 digits>/<10 digits>",
                        [](std::string_view v) { return primary_form(v, '/'); });
  three_units(reader, t, "smart_banner", ids.smart_banner);
  three_units(reader, t, "medium_rectangle", ids.medium_rectangle);
  three_units(reader, t, "interstitial", ids.interstitial);
  three_units(reader, t, "rewarded", ids.rewarded);
  if (!reader.failed())
    reader.only_keys(t, ios ? std::set<std::string_view>{"application_id", "app_open", "smart_banner",
                                                         "medium_rectangle", "interstitial", "rewarded"}
                            : std::set<std::string_view>{"application_id", "smart_banner", "medium_rectangle",
                                                         "interstitial", "rewarded"},
                     ios ? "[primary.ios]" : "[primary.android]");
  return ids;
}

SecondaryIds read_secondary(TomlReader& reader, const toml::table& t, bool ios) {
  SecondaryIds ids;
  // Both platforms must have the key, but iOS may leave it as an empty string, while Android needs
  // exactly seven digits.
  ids.game_id = ios ? text(reader, t, "game_id", "seven digits or empty",
                           [](std::string_view v) { return v.empty() || digits(v, 7); })
                    : text(reader, t, "game_id", "seven digits", [](std::string_view v) { return digits(v, 7); });
  auto placement = [](std::string_view v) { return !v.empty(); };
  ids.banner = text(reader, t, "banner", "a placement id", placement);
  ids.interstitial = text(reader, t, "interstitial", "a placement id", placement);
  ids.rewarded = text(reader, t, "rewarded", "a placement id", placement);
  if (!reader.failed())
    reader.only_keys(t, {"game_id", "banner", "interstitial", "rewarded"},
                     ios ? "[secondary.ios]" : "[secondary.android]");
  return ids;
}

void read_sandbox(TomlReader& reader, const toml::table& root, ads::SandboxSettings& s) {
  if (reader.failed()) return;
  const toml::node* node = root.get("sandbox");
  // Unlike the primary and secondary tables, this one may be left out; the settings then keep
  // their defaults.
  if (!node) return;
  const toml::table* t = node->as_table();
  if (!t) return reader.fail(node->source(), "'sandbox' must be a table");
  // Reads one optional number within min and max. A missing key, or no value from the reader,
  // leaves the default in out.
  auto real = [&](std::string_view key, float& out, double min, double max) {
    if (!t->get(key)) return;
    if (auto v = reader.real(*t, key, min, max)) out = static_cast<float>(*v);
  };
  real("fill_rate", s.fill_rate, 0, 1);
  real("latency_seconds", s.latency_seconds, 0, 60);
  real("show_failure_rate", s.show_failure_rate, 0, 1);
  real("auto_close_seconds", s.auto_close_seconds, 0, 600);
  real("reward_seconds", s.reward_seconds, 0, 600);
  // The lower bound of 0 makes the cast to unsigned keep the value, and 1 << 62 still fits the
  // signed 64-bit type it is written in.
  if (t->get("seed"))
    if (auto v = reader.integer(*t, "seed", 0, 1ll << 62)) s.seed = static_cast<std::uint64_t>(*v);
  if (t->get("unfilled_error")) {
    std::string v = text(reader, *t, "unfilled_error", "no_fill, network_error, internal_error or timeout",
                         [](std::string_view x) { return ads::parse_unfilled_error(x).has_value(); });
    // The check must come before the dereference: text() hands back a rejected word too, and
    // parsing that again would give an empty optional. secondary_init below depends on the same
    // order.
    if (!reader.failed()) s.unfilled_error = *ads::parse_unfilled_error(v);
  }
  if (t->get("secondary_init")) {
    std::string v = text(reader, *t, "secondary_init", "complete, internal_error, invalid_game_id or ad_blocked",
                         [](std::string_view x) { return ads::parse_init_outcome(x).has_value(); });
    if (!reader.failed()) s.secondary_init = *ads::parse_init_outcome(v);
  }
  if (!reader.failed())
    reader.only_keys(*t, {"fill_rate", "latency_seconds", "show_failure_rate", "unfilled_error", "secondary_init",
                          "auto_close_seconds", "reward_seconds", "seed"},
                     "[sandbox]");
}

// The parameter text is the file's content and hides the helper function of that name in this
// body; file only goes to the reader.
DataResult<AdsConfig> parse_ads_config(std::string_view text, const std::filesystem::path& file) {
  TomlReader reader(file);
  if (!reader.parse(text)) return DataResult<AdsConfig>::failure(reader.error());
  AdsConfig config;
  const toml::table& root = reader.root();
  if (const auto* primary = table_at(reader, root, "primary", "primary")) {
    // Each platform table is required once its parent is found, so a file with only the Android
    // ids fails.
    if (const auto* t = table_at(reader, *primary, "android", "primary.android"))
      config.primary_android = read_primary(reader, *t, false);
    if (const auto* t = table_at(reader, *primary, "ios", "primary.ios")) config.primary_ios = read_primary(reader, *t, true);
  }
  if (const auto* secondary = table_at(reader, root, "secondary", "secondary")) {
    if (const auto* t = table_at(reader, *secondary, "android", "secondary.android"))
      config.secondary_android = read_secondary(reader, *t, false);
    if (const auto* t = table_at(reader, *secondary, "ios", "secondary.ios"))
      config.secondary_ios = read_secondary(reader, *t, true);
  }
  read_sandbox(reader, root, config.sandbox);
  if (!reader.failed()) reader.only_keys(root, {"primary", "secondary", "sandbox"}, "the file");
  // A config filled only in part never leaves this function: any recorded failure returns the
  // error in its place.
  if (reader.failed()) return DataResult<AdsConfig>::failure(reader.error());
  return DataResult<AdsConfig>::success(std::move(config));
}

}  // namespace

DataResult<AdsConfig> load_ads_config(const std::filesystem::path& file) {
  // Being static, the object is built on the first call and shared by later ones, so what it keeps
  // from one load is still there for the next.
  static data_detail::ParsedFiles<AdsConfig> parsed(&parse_ads_config);
  return parsed.load(file);
}

}  // namespace mf
