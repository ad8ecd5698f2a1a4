/*
 * Tries out a levels file by playing it with each bot policy and printing the first-try win rates
 * side by side. The file is parsed first, so a bad one ends the run before any folder is made. A
 * temporary data folder then stands in for the game's own while the bots play. The table is
 * printed afterwards from the results and layouts held in memory.
 */
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "app/balance.h"
#include "data/data_dir.h"
#include "scenes/game/game_scene_parts.h"

namespace mf::app {

namespace {

namespace fs = std::filesystem;

// A data folder that is the game's own with `levels` in place of its levels.toml, for as long
// as the object lives; the game scene reads its layouts from there.
class DataFolderWith {
 public:
  explicit DataFolderWith(const fs::path& levels) {
    std::string pattern = (fs::temp_directory_path() / "mergefight-levels-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so the pattern must be a
    // writable string. On failure the initial text of error_ remains as the message.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    error_.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data_dir(), ec))
      if (entry.path().extension() == ".toml" && entry.path().filename() != "levels.toml")
        fs::copy_file(entry.path(), folder_ / entry.path().filename(), ec);
    if (!ec) fs::copy_file(levels, folder_ / "levels.toml", ec);
    if (ec) {
      error_ = ec.message();
      return;
    }
    // Switched last, because the loop above still reads the source folder from data_dir().
    set_data_dir(folder_);
  }
  // Also runs after a failed setup, when folder_ may be empty and there is nothing to remove. The
  // data folder setting is reset before the files go.
  ~DataFolderWith() {
    set_data_dir({});
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  // A copy would remove the same folder when it is destroyed, while the other object still uses
  // it.
  DataFolderWith(const DataFolderWith&) = delete;
  DataFolderWith& operator=(const DataFolderWith&) = delete;
  bool ready() const { return !folder_.empty() && error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  fs::path folder_;
  std::string error_ = "cannot make a temporary folder";
};

}  // namespace

int check_levels(const fs::path& file, const BalanceOptions& o) {
  std::optional<sweep::Data> data = sweep::read(file);
  if (!data) return 2;
  const int count = data->count();

  // Indexed by policy in the order of kBotPolicies, then by level.
  std::vector<std::vector<LevelTrial>> results;
  {
    DataFolderWith folder(file);
    if (!folder.ready()) {
      std::fprintf(stderr, "mergefight: %s: %s\n", file.string().c_str(), folder.error().c_str());
      return 2;
    }
    for (BotPolicy policy : kBotPolicies) results.push_back(sweep::play(o, policy, count));
  }

  std::printf("%s: %d levels, %d players per policy, seed %llu; first-try win rates\n\n", file.string().c_str(),
              count, o.runs, static_cast<unsigned long long>(o.seed));
  sweep::print_heading();
  for (BotPolicy policy : kBotPolicies) std::printf("  %6s", std::string(policy_name(policy)).c_str());
  std::printf("  flags\n");
  int walls = 0;
  const std::size_t total = results.front().size();
  for (std::size_t i = 0; i < total; ++i) {
    sweep::print_level(*data, i, results.front()[i]);
    std::string flags = is_boss_level(static_cast<int>(i)) ? " boss" : "";
    for (std::size_t p = 0; p < results.size(); ++p) {
      const LevelTrial& t = results[p][i];
      // A level no player reached has no rate to show, so it gets a dash.
      if (t.reached) std::printf("  %5.0f%%", t.first_try_rate());
      else std::printf("  %6s", "-");
      std::string who(policy_name(kBotPolicies[p]));
      if (is_wall(results[p], i)) {
        flags += " wall(" + who + ")";
        // Counted per policy: one level that is a wall for two policies adds 2.
        ++walls;
      }
      if (is_free_win(results[p], i)) flags += " free(" + who + ")";
    }
    std::printf(" %s\n", flags.c_str());
  }
  std::printf("\n%d wall%s: a first-try rate more than %.0f points below the level before; free: nobody lost it "
              "(after level %d)\n",
              walls, walls == 1 ? "" : "s", kWallDrop, kSureWins);
  // Free wins are flagged in the table but do not affect the exit code.
  return walls == 0 ? 0 : 1;
}

}  // namespace mf::app
