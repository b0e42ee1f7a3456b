/*
 * Checks where the score folder is looked for and under which conditions it is accepted. The first
 * test passes environment values directly to userDataFolder and touches no disk. The others build
 * real files, links and modes in a temporary folder of their own, call prepareUserFolder or
 * checkScoreDir, and then compare the result, the problem text and what is on disk. The main
 * difference between the two calls is a missing folder: prepareUserFolder makes it, checkScoreDir
 * refuses it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/score_folder.h"
#include "tests/support/long_path.h"

// The folder HS.DAT is kept in when the game starts from the desktop's menu,
// and the one --score-dir names.
namespace app {
namespace {

namespace fs = std::filesystem;

class ScoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("mopster_score_folder_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    // An earlier run that was killed may have left a folder under the same process id.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The umask has a say in the mode of a new folder. Setting 0755 explicitly gives the same
    // start everywhere: closed to writing by others, and known exactly for the later check that it
    // was left alone.
    fs::permissions(dir, fs::perms(0755));
  }
  void TearDown() override { fs::remove_all(dir); }

  // Reads the mode of the name itself without following a link. The mask 07777 keeps the sticky
  // bit as well as the permissions, and a missing entry gives 0, a mode that none of the tests
  // expect.
  static mode_t modeOf(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  fs::path dir;
};

TEST(UserDataFolder, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<fs::path> expected;
  };
  // XDG_DATA_HOME wins when it is an absolute path, even without HOME. Otherwise HOME is used,
  // under the same condition: with home/a there is no folder to offer, and the result is empty
  // instead of a path that depends on the current folder.
  const std::vector<Case> cases = {
      {"/data/x", "/home/a", "/data/x/mopster"},
      {"/data/x", nullptr, "/data/x/mopster"},
      {nullptr, "/home/a", "/home/a/.local/share/mopster"},
      {"", "/home/a", "/home/a/.local/share/mopster"},        // empty: unset
      {"data/x", "/home/a", "/home/a/.local/share/mopster"},  // relative: ignored
      {nullptr, "home/a", std::nullopt},
      {"", "", std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    // Prints an unset variable differently from an empty one, which are separate rows above.
    EXPECT_EQ(userDataFolder(c.xdg, c.home), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

TEST_F(ScoreFolder, MissingFoldersAreMadePrivateOnFirstUse) {
  const fs::path folder = dir / "share" / "deep" / "mopster";
  std::string problem;
  const auto made = prepareUserFolder(folder, problem);
  ASSERT_TRUE(made) << problem;
  // The path handed back has its links resolved, so it is compared with the canonical form; the
  // temporary folder may itself be reached through a link.
  EXPECT_EQ(*made, fs::canonical(folder));
  // Three levels were missing, and each one made on the way must be closed to others, not just the
  // last.
  for (const fs::path& p : {dir / "share", dir / "share" / "deep", folder}) {
    EXPECT_TRUE(fs::is_directory(p)) << p;
    EXPECT_EQ(modeOf(p), 0700u) << p;
  }
  EXPECT_EQ(modeOf(dir), 0755u) << "a folder that was there is left as it was";
  // The second start finds it ready.
  EXPECT_EQ(prepareUserFolder(folder, problem), made) << problem;
}

TEST_F(ScoreFolder, FoldersThatCannotBeTrustedAreRefused) {
  struct Case {
    std::string name;
    std::function<fs::path(const fs::path&)> plant;  // makes the scene, gives the folder
    std::string says;
  };
  const std::vector<Case> cases = {
      {"a file where the folder goes",
       [](const fs::path& d) {
         // An ordinary file under the folder's own name must be refused, not replaced.
         std::ofstream(d / "mopster") << "x";
         return d / "mopster";
       },
       "is not a folder"},
      {"a file on the way",
       [](const fs::path& d) {
         std::ofstream(d / "share") << "x";
         return d / "share" / "mopster";
       },
       "is not a folder"},
      {"a link to nowhere",
       [](const fs::path& d) {
         // The target does not exist, so making the folder through the link would create
         // elsewhere. The check after the call looks for exactly that.
         fs::create_directory_symlink(d / "elsewhere", d / "mopster");
         return d / "mopster";
       },
       "is not a folder"},
      {"a folder anybody can write into",
       [](const fs::path& d) {
         fs::create_directory(d / "mopster");
         // Set after creation, because the usual umask would take the write bits for others out of
         // the mode given at creation.
         fs::permissions(d / "mopster", fs::perms(0777));
         return d / "mopster";
       },
       "can be written by other users"},
      {"a link to a folder anybody can write into",
       [](const fs::path& d) {
         fs::create_directory(d / "open");
         fs::permissions(d / "open", fs::perms(0777));
         // The link is harmless to look at; the refusal has to come from the mode of the folder it
         // leads to.
         fs::create_directory_symlink(d / "open", d / "mopster");
         return d / "mopster";
       },
       "can be written by other users"},
      {"inside a folder anybody can rename things in",
       [](const fs::path& d) {
         // Here mopster does not exist yet, and the fault lies with its parent: whoever may write
         // there could rename a new folder and put another in its place.
         fs::create_directory(d / "open");
         fs::permissions(d / "open", fs::perms(0777));
         return d / "open" / "mopster";
       },
       "can be written by other users"},
      {"deep inside a folder anybody can write into",
       [](const fs::path& d) {
         fs::create_directory(d / "open");
         fs::permissions(d / "open", fs::perms(0777));
         // Two levels are missing, share and mopster. The open folder above them must be noticed
         // before share is made, or the entry count below would grow.
         return d / "open" / "share" / "mopster";
       },
       "can be written by other users"},
      {"a relative path", [](const fs::path&) { return fs::path("share/mopster"); },
       "not an absolute path"},
  };
  for (const Case& c : cases) {
    // Each case gets a folder numbered by its position in the table, so one scene cannot affect
    // the next.
    const fs::path scene = dir / std::to_string(&c - cases.data());
    fs::create_directory(scene);
    const fs::path folder = c.plant(scene);
    const auto before = fs::recursive_directory_iterator(scene);
    // Counting uses up the iterator, so the count after the call starts with a fresh one. Links
    // are counted as entries and not entered.
    const auto entries = std::distance(before, fs::recursive_directory_iterator());
    std::string problem;
    const auto made = prepareUserFolder(folder, problem);
    EXPECT_FALSE(made) << c.name << ": accepted as " << made.value_or("");
    EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
    EXPECT_FALSE(fs::exists(scene / "elsewhere")) << c.name << ": a link was followed";
    EXPECT_EQ(
        std::distance(fs::recursive_directory_iterator(scene), fs::recursive_directory_iterator()),
        entries)
        << c.name << ": a folder was made before the refusal";
  }
}

TEST_F(ScoreFolder, FoldersOfThePlayersOwnAreUsedAsTheyAre) {
  struct Case {
    std::string name;
    std::function<fs::path(const fs::path&)> plant;
    std::string realName;  // where the scores then go, under the scene
    mode_t mode;           // that folder's mode afterwards
  };
  const std::vector<Case> cases = {
      {"an existing folder readable by all",
       [](const fs::path& d) {
         fs::create_directory(d / "mopster");
         // Readable by others is fine as long as they cannot write; the mode must still be 0755
         // afterwards, not tightened to 0700.
         fs::permissions(d / "mopster", fs::perms(0755));
         return d / "mopster";
       },
       "mopster", 0755},
      {"a link of the player's to a private folder",
       [](const fs::path& d) {
         fs::create_directory(d / "kept");
         fs::permissions(d / "kept", fs::perms(0700));
         // The result names kept, the link's target, and not mopster.
         fs::create_directory_symlink(d / "kept", d / "mopster");
         return d / "mopster";
       },
       "kept", 0700},
      {"inside a shared folder with the sticky bit, as /tmp",
       [](const fs::path& d) {
         fs::create_directory(d / "shared");
         // With the sticky bit, others cannot rename or remove an entry that is not theirs, so
         // this parent passes where plain 0777 is refused. The folder made inside still gets 0700.
         fs::permissions(d / "shared", fs::perms(01777));
         return d / "shared" / "mopster";
       },
       "shared/mopster", 0700},
  };
  for (const Case& c : cases) {
    const fs::path scene = dir / std::to_string(&c - cases.data());
    fs::create_directory(scene);
    const fs::path folder = c.plant(scene);
    std::string problem;
    const auto made = prepareUserFolder(folder, problem);
    ASSERT_TRUE(made) << c.name << ": " << problem;
    EXPECT_EQ(*made, fs::canonical(scene / c.realName)) << c.name;
    EXPECT_EQ(modeOf(*made), c.mode) << c.name;
  }
}

TEST_F(ScoreFolder, ScoreDirMustBeAFolderThatIsThere) {
  std::ofstream(dir / "file") << "x";
  // A folder that is there, at a path longer than the system opens.
  const fs::path longPath = testing_support::makeLongPath(dir);
  struct Case {
    fs::path folder;
    std::string says;  // empty: accepted
  };
  // A path that goes through a plain file, as file/sub does, is reported as missing, not as
  // something that is no folder.
  const std::vector<Case> cases = {
      {dir, ""},
      {dir / "missing", "does not exist"},
      {dir / "file", "is not a folder"},
      {dir / "file" / "sub", "does not exist"},
      {longPath, "is too long"},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto checked = checkScoreDir(c.folder, problem);
    // An empty text in the table stands for acceptance, so one comparison covers both outcomes.
    EXPECT_EQ(checked.has_value(), c.says.empty()) << c.folder << ": " << problem;
    if (!c.says.empty()) {
      EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
    EXPECT_FALSE(fs::exists(dir / "missing")) << "--score-dir made a folder";
  }
}

}  // namespace
}  // namespace app
