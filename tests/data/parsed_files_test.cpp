// A data file is parsed once while its bytes stay the same, and again after any edit: a same-size
// edit, going back to earlier bytes, a bad file (the same error each time), a removed file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "data/parsed_files.h"
#include "data/units_data.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

// Texts starting "bad" fail; the others are their own value. Counts its calls.
int parses = 0;
DataResult<std::string> parse_text(std::string_view text, const fs::path& file) {
  ++parses;
  if (text.starts_with("bad")) return DataResult<std::string>::failure(data_detail::file_error(file, "bad text"));
  return DataResult<std::string>::success(std::string(text));
}

constexpr const char* kRemove = "";  // a step that deletes its file
struct Step {
  int file;                     // 0 or 1: one of two paths
  const char* write = nullptr;  // written before the load; nullptr: the file as it is
};
struct ParseCase {
  const char* name;
  std::vector<Step> steps;  // each writes (or not), then loads
  const char* last;         // the last load's value, or its error after "file: "
  int parses;
};

const ParseCase kParseCases[] = {
    {"UnchangedIsParsedOnce", {{0, "a=1"}, {0}, {0}}, "a=1", 1},
    {"SameSizeEditIsParsedAgain", {{0, "a=1"}, {0, "a=2"}}, "a=2", 2},
    {"BackToEarlierBytes", {{0, "a=1"}, {0, "a=2"}, {0, "a=1"}}, "a=1", 3},
    {"UnchangedBadFileKeepsItsError", {{0, "bad 1"}, {0}, {0}}, "bad text", 1},
    {"BadThenMendedThenBadAgain", {{0, "bad 1"}, {0, "a=1"}, {0, "bad 1"}}, "bad text", 3},
    {"RemovedFileIsNotHandedItsOldValue", {{0, "a=1"}, {0, kRemove}}, "cannot open the file: No such file or directory", 1},
    {"RewrittenAsBeforeRemovalIsNotParsedAgain", {{0, "a=1"}, {0, kRemove}, {0, "a=1"}}, "a=1", 1},
    {"TwoPathsKeepTheirOwn", {{0, "a=1"}, {1, "a=2"}, {0}}, "a=1", 2},
    {"TwoPathsSameBytes", {{0, "a=1"}, {1, "a=1"}, {1}}, "a=1", 2},
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParsedFilesCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsedFilesCases, ParseOnlyWhenTheBytesChanged) {
  TempFolder folder;
  const fs::path files[] = {folder / "one.toml", folder / "two.toml"};
  data_detail::ParsedFiles<std::string> parsed(&parse_text);
  parses = 0;
  DataResult<std::string> result = DataResult<std::string>::failure("not loaded");
  for (const Step& step : GetParam().steps) {
    const fs::path& file = files[step.file];
    if (step.write == kRemove) fs::remove(file);
    else if (step.write) std::ofstream(file, std::ios::trunc) << step.write;
    result = parsed.load(file);
  }
  const fs::path& last_file = files[GetParam().steps.back().file];
  if (result) EXPECT_EQ(result.value(), GetParam().last);
  else EXPECT_EQ(result.error(), last_file.string() + ": " + GetParam().last);
  EXPECT_EQ(parses, GetParam().parses);
}

INSTANTIATE_TEST_SUITE_P(Steps, ParsedFilesCases, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParsedFiles, PathsUsedLongAgoAreLetGoButTheLatestStay) {
  TempFolder folder;
  data_detail::ParsedFiles<std::string> parsed(&parse_text);
  parses = 0;
  constexpr int kPaths = static_cast<int>(data_detail::ParsedFiles<std::string>::kKeptPaths) + 1;
  auto path = [&](int i) { return folder / ("f" + std::to_string(i) + ".toml"); };
  for (int i = 0; i < kPaths; ++i) {
    std::ofstream(path(i)) << "a=" << i;
    ASSERT_EQ(parsed.load(path(i)).value(), "a=" + std::to_string(i));
  }
  ASSERT_EQ(parses, kPaths);
  for (int i = 1; i < kPaths; ++i) EXPECT_EQ(parsed.load(path(i)).value(), "a=" + std::to_string(i));
  EXPECT_EQ(parses, kPaths) << "the latest paths are still kept";
  EXPECT_EQ(parsed.load(path(0)).value(), "a=0");
  EXPECT_EQ(parses, kPaths + 1) << "the oldest was let go";
}

// The game's own loaders keep what they parsed the same way: real files, real parses.
struct LoaderCase {
  const char* name;
  const char* file;
  std::function<std::string(const std::string& good)> same_size_bad;  // an edit that breaks it
  const char* bad_error;                                              // after "file:"
  std::function<std::string(const fs::path&)> load;                   // "ok: <a value>" or the error
};

std::string replace_first(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

const LoaderCase kLoaderCases[] = {
    {"Units", "units.toml", [](const std::string& good) { return replace_first(good, "speed = 3.5", "speed = 999"); },
     "14:9: 'speed' is 999, expected 0.1 to 100",
     [](const fs::path& f) {
       auto units = load_units(f);
       return units ? "ok: " + std::to_string(units->monster(1).speed) : units.error();
     }},
    {"Levels", "levels.toml", [](const std::string& good) { return replace_first(good, "monsters = [1]", "monsters = [0]"); },
     "18:13: unit kind 0 in 'monsters' is out of range, expected 1 to 10", [](const fs::path& f) {
       auto levels = load_levels(f);
       return levels ? "ok: " + std::to_string(levels->front().monsters.at(0)) : levels.error();
     }},
};

void PrintTo(const LoaderCase& c, std::ostream* out) { *out << c.name; }

class LoaderFiles : public testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderFiles, FollowEveryEditOfTheFile) {
  const LoaderCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder / c.file;
  fs::copy_file(data_dir() / c.file, file);
  const std::string good = read_file(file);
  const std::string good_result = c.load(file);
  ASSERT_TRUE(good_result.starts_with("ok: ")) << good_result;

  std::ofstream(file, std::ios::trunc) << c.same_size_bad(good);
  const std::string bad_error = c.load(file);
  EXPECT_EQ(bad_error, file.string() + ":" + c.bad_error);
  EXPECT_EQ(c.load(file), bad_error) << "an unchanged bad file gives the same error";

  std::ofstream(file, std::ios::trunc) << good;
  EXPECT_EQ(c.load(file), good_result);

  fs::remove(file);
  EXPECT_EQ(c.load(file), file.string() + ": cannot open the file: No such file or directory");
}

INSTANTIATE_TEST_SUITE_P(Files, LoaderFiles, testing::ValuesIn(kLoaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
