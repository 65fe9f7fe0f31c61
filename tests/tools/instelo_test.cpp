// Instelo run as the user runs it, against a temporary HOME.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "port/loginitems.h"
#include "scoped_temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kApp = "/Applications/KORVANE Savrin/SavrinMng.app";
constexpr const char* kAddLines = "isAdd = ture\nRegister to auto start on login application.\n";
constexpr const char* kAddedAlready = "isAdd = ture\n";
constexpr const char* kRemoveLines = "isAdd = false\nRemove to auto start on login application.\n";
constexpr const char* kNothingToRemove = "isAdd = false\n";

class Instelo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.made()); }

  fs::path Autostart() const { return home_ / ".config" / "autostart"; }

  // Runs the tool with HOME set to the test's folder; returns its standard output.
  std::string Run(const std::vector<std::string>& args) {
    std::vector<std::string> env = {"HOME=" + home_.string(), "PATH=/usr/bin:/bin"};
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = CAPDECK_BUILD_DIR "/Instelo";
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipefd[2];
    EXPECT_EQ(::pipe(pipefd), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, n);
    ::close(pipefd[0]);
    int status = -1;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the exit code is always 0";
    return out;
  }

  std::vector<std::string> ItemPaths() const {
    std::vector<std::string> paths;
    for (const auto& item : port::LoginItemList(Autostart()).Snapshot()) paths.push_back(item.applicationPath);
    return paths;
  }

  void PutEntry(const std::string& file, const std::string& text) {
    fs::create_directories(Autostart());
    std::ofstream(Autostart() / file) << text;
  }

  ScopedTempDir tmp_{"capdeck-instelo"};
  const fs::path home_ = tmp_.path();
};

TEST_F(Instelo, AddTwiceLeavesOneEntryAndARemoveTakesItAway) {
  const struct {
    std::vector<std::string> args;
    const char* output;
    std::size_t itemsAfter;
  } steps[] = {
      {{"add"}, kAddLines, 1},
      {{"add"}, kAddedAlready, 1},
      {{}, kRemoveLines, 0},
      {{}, kNothingToRemove, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.args.empty() ? "(no argument)" : s.args[0]);
    EXPECT_EQ(Run(s.args), s.output);
    EXPECT_EQ(ItemPaths().size(), s.itemsAfter);
  }
}

TEST_F(Instelo, ModeIsAddOnlyForExactlyOneExactAdd) {
  const std::vector<std::string> removing[] = {{"add", "x"}, {"ADD"}, {"remove"}, {"add "}};
  for (const auto& args : removing) {
    SCOPED_TRACE(args[0]);
    ASSERT_EQ(Run({"add"}), kAddLines);
    EXPECT_EQ(Run(args), kRemoveLines);
    EXPECT_TRUE(ItemPaths().empty());
  }
}

TEST_F(Instelo, TheAddedEntryStartsTheApplication) {
  Run({"add"});
  ASSERT_EQ(ItemPaths(), std::vector<std::string>{kApp});
  int entries = 0;
  for (const auto& e : fs::directory_iterator(Autostart())) {
    ++entries;
    EXPECT_EQ(e.path().extension(), ".desktop");
    std::ifstream in(e.path());
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "[Desktop Entry]");
  }
  EXPECT_EQ(entries, 1) << "no temporary file stays";
}

TEST_F(Instelo, LongerPathsWithTheSameBeginningCountAsTheApplication) {
  for (const std::string& path : {std::string(kApp) + "/Contents/MacOS/SavrinMng", std::string(kApp) + "2"}) {
    SCOPED_TRACE(path);
    PutEntry("other.desktop", "[Desktop Entry]\nType=Application\nExec=\"" + path + "\" --quiet\n");
    EXPECT_EQ(Run({"add"}), kAddedAlready);
    EXPECT_EQ(Run({}), kRemoveLines);
    EXPECT_TRUE(ItemPaths().empty());
  }
}

TEST_F(Instelo, EachRemoveTakesOneOfTwoMatchingItems) {
  PutEntry("a.desktop", port::DesktopEntryFor(kApp));
  PutEntry("b.desktop", port::DesktopEntryFor(kApp));
  EXPECT_EQ(Run({}), kRemoveLines);
  EXPECT_EQ(ItemPaths().size(), 1u);
  EXPECT_TRUE(fs::exists(Autostart() / "b.desktop")) << "the first one goes";
  EXPECT_EQ(Run({}), kRemoveLines);
  EXPECT_TRUE(ItemPaths().empty());
}

TEST_F(Instelo, OtherAndUnresolvableItemsStay) {
  PutEntry("editor.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/editor %f\n");
  PutEntry("broken.desktop", "[Desktop Entry]\nType=Application\nName=No command\n");
  PutEntry("notes.txt", "Exec=/Applications/KORVANE Savrin/SavrinMng.app\n");
  EXPECT_EQ(Run({}), kNothingToRemove);
  EXPECT_EQ(Run({"add"}), kAddLines);
  auto paths = ItemPaths();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{std::string(kApp), "/usr/bin/editor"}));
  EXPECT_EQ(Run({}), kRemoveLines);
  EXPECT_EQ(ItemPaths(), std::vector<std::string>{"/usr/bin/editor"});
  EXPECT_TRUE(fs::exists(Autostart() / "broken.desktop"));
  EXPECT_TRUE(fs::exists(Autostart() / "notes.txt"));
}

}  // namespace
