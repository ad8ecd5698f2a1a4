// The save folder the game works out by itself is the one SDL gives, folders and all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/backends/devices/devices.h"
#include "platform/backends/system/pref_path.h"
#include "tests/support/mergefight_run.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the length of a test.
class EnvVar {
 public:
  // Copies the old value before changing anything, since the pointer from getenv may not survive a
  // setenv. A nullopt value unsets the variable, which is not the same as setting it to an empty
  // string.
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Restores by the same distinction: a variable that did not exist before is removed again, not
  // left behind empty.
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct EnvCase {
  const char* name;
  std::optional<std::string> data_home;  // under the test's folder; nullopt: unset
  std::optional<std::string> home;
  bool found;
};

class PrefPath : public testing::TestWithParam<EnvCase> {};

TEST_P(PrefPath, EqualsSdlsAnswerAndMakesTheSameFolders) {
  const EnvCase& c = GetParam();
  const fs::path root = mf::test::fresh_folder("pref");
  // Joins as plain text, not with the path operator, so that odd slashes reach the code being
  // tested: "//data//" becomes the root followed by exactly that.
  auto under_root = [&](const std::optional<std::string>& v) {
    return v ? std::optional<std::string>(root.string() + *v) : std::nullopt;
  };
  EnvVar data_home("XDG_DATA_HOME", under_root(c.data_home));
  EnvVar home("HOME", under_root(c.home));

  // Asked before SDL, so the folder examined below is one this call made itself and not one SDL
  // had already left there.
  const std::string ours = mf::system::pref_path(mf::system::kPrefOrg, mf::system::kPrefApp);
  EXPECT_EQ(!ours.empty(), c.found) << ours;
  if (!ours.empty()) {
    EXPECT_EQ(ours.back(), '/');
    struct stat st {};
    ASSERT_EQ(::stat(ours.c_str(), &st), 0) << ours;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Masks off the file type bits; what remains must be full access for the owner and none for
    // anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // SDL starts from the same empty folder.
  fs::remove_all(root);
  fs::create_directories(root);
  // Has to run while both EnvVar objects are alive, as they hold the environment the first answer
  // was worked out from. With neither variable set, both answers are expected to be empty.
  EXPECT_EQ(ours, mf::devices::pref_path());
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, PrefPath,
    testing::Values(EnvCase{"DataHomeSet", "/data", "/home", true},
                    EnvCase{"DataHomeWithTrailingSlash", "/deep/data/", "/home", true},
                    EnvCase{"DataHomeWithDoubledSlashes", "//data//", std::nullopt, true},
                    EnvCase{"OnlyHome", std::nullopt, "/home", true},
                    EnvCase{"HomeWithTrailingSlash", std::nullopt, "/home/", true},
                    EnvCase{"HomeWithSpacesAndAccents", std::nullopt, "/my h\xc3\xb4me dir", true},
                    EnvCase{"NeitherSet", std::nullopt, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty XDG_DATA_HOME is not a folder: the saves go under HOME, not under "/".
TEST(PrefPathEmptyDataHome, CountsAsUnset) {
  const fs::path root = mf::test::fresh_folder("pref-empty");
  EnvVar data_home("XDG_DATA_HOME", std::string());
  EnvVar home("HOME", root.string());
  EXPECT_EQ(mf::system::pref_path(mf::system::kPrefOrg, mf::system::kPrefApp),
            root.string() + "/.local/share/" + mf::system::kPrefOrg + "/" + mf::system::kPrefApp + "/");
  EXPECT_TRUE(fs::is_directory(root / ".local/share" / mf::system::kPrefOrg / mf::system::kPrefApp));
}

// A folder in the way that cannot be entered fails the same for both; one already there is kept.
TEST(PrefPathFolders, AFileInTheWayFailsAndAnExistingFolderIsKept) {
  const fs::path root = mf::test::fresh_folder("pref-in-the-way");
  EnvVar data_home("XDG_DATA_HOME", root.string());
  // The temporary stream closes at the end of the statement, so the file exists before the next
  // call. It has the name of the outer folder, so the inner one cannot be made beneath it.
  std::ofstream(root / mf::system::kPrefOrg) << "not a folder";
  EXPECT_EQ(mf::system::pref_path(mf::system::kPrefOrg, mf::system::kPrefApp), "");
  EXPECT_EQ(mf::devices::pref_path(), "");

  fs::remove(root / mf::system::kPrefOrg);
  fs::create_directories(root / mf::system::kPrefOrg / mf::system::kPrefApp);
  // This is mode 0744, unlike the 0700 expected of a newly made folder, so the last check would
  // notice if a call reset the permissions of a folder it found.
  fs::permissions(root / mf::system::kPrefOrg, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  std::ofstream(root / mf::system::kPrefOrg / mf::system::kPrefApp / "save.db") << "kept";
  const std::string ours = mf::system::pref_path(mf::system::kPrefOrg, mf::system::kPrefApp);
  EXPECT_EQ(ours, mf::devices::pref_path());
  EXPECT_TRUE(fs::exists(fs::path(ours) / "save.db"));
  EXPECT_EQ(fs::status(root / mf::system::kPrefOrg).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  fs::remove_all(root);
}

}  // namespace
