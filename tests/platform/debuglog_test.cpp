/*
 * Checks the debug log through the files it leaves behind: line format, length limit, escaping,
 * and the refusal to write into folders that others can change. The log path is process-wide state
 * set by InitLogFile, so each test starts a log and then sends messages, and the folder has to
 * exist before the first message. Most tests read the log back through Lines and compare the text
 * after the time prefix. The last test covers the folder helper by itself.
 */
#include "platform/debuglog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/shared_place.h"
#include "temp_dir.h"

namespace {

// Splits at line feeds and drops them. Text after the last line feed is not returned but fails the
// test; an empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  EXPECT_EQ(start, text.size()) << "every line ends with a line feed";
  return out;
}

class DebugLog : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::chmod(dir_.path().c_str(), 0700), 0); }
  void TearDown() override { InitLogFile(""); }
  // Declared first because the initialisers of log_ and folder_ call it, and members are built in
  // order of declaration.
  TempDir dir_;
  std::string log_ = dir_.file("kvdbg/kv_plugin.log");
  std::string folder_ = dir_.file("kvdbg");
};

TEST_F(DebugLog, NothingIsWrittenWhileTheFolderIsMissing) {
  InitLogFile(log_.c_str());
  debugmsg("x=%d", 1);
  EXPECT_FALSE(std::filesystem::exists(folder_));
}

TEST_F(DebugLog, LinesCarryTheLocalTimeWithMilliseconds) {
  ASSERT_TRUE(platform::MakePrivateFolder(folder_, 0700));
  InitLogFile(log_.c_str());
  debugmsg("x=%d", 1);
  debugmsg("x=%d", 1);
  // Goes through the call without a format string, where a lone percent sign must survive
  // unchanged.
  OutputDebugString("100%");
  const auto lines = Lines(ReadAll(log_));
  ASSERT_EQ(lines.size(), 3u);
  const std::regex prefix(R"(^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\.\d{3} )");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_search(line, prefix)) << line;
  // The prefix is 24 characters: 10 for the date, a space, 12 for the time with milliseconds, and
  // a space.
  EXPECT_EQ(lines[0].substr(24), "x=1");
  EXPECT_EQ(lines[2].substr(24), "100%") << "written literally";
  struct stat st {};
  ASSERT_EQ(::stat(log_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u) << "the log is the user's own";
}

TEST_F(DebugLog, LongMessagesAreCutTo10239Characters) {
  ASSERT_TRUE(platform::MakePrivateFolder(folder_, 0700));
  InitLogFile(log_.c_str());
  const std::string longText(20000, 'm');
  debugmsg("%s", longText.c_str());
  const auto lines = Lines(ReadAll(log_));
  ASSERT_EQ(lines.size(), 1u);
  // The limit counts the message only: of 20000 characters 10239 remain, and the 24 of the prefix
  // come on top.
  EXPECT_EQ(lines[0].size() - 24, 10239u);
}

TEST_F(DebugLog, InitLogFileStartsANewLog) {
  ASSERT_TRUE(platform::MakePrivateFolder(folder_, 0700));
  WriteAll(log_, "old run\n");
  InitLogFile(log_.c_str());
  debugmsg("new run");
  const auto lines = Lines(ReadAll(log_));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(24), "new run");
}

// The log folder is a shared place: lines go only into a private folder and never through a link.
TEST_F(DebugLog, SharedPlacesThatOthersControlGetNoLines) {
  const std::string victim = dir_.file("victim");
  struct Case {
    const char* name;
    void (*prepare)(const std::string& folder, const std::string& log, const std::string& victim);
  };
  const Case cases[] = {
      {"world-writable folder",
       [](const std::string& folder, const std::string&, const std::string&) {
         ::mkdir(folder.c_str(), 0700);
         ::chmod(folder.c_str(), 0777);
       }},
      {"folder is a link",
       [](const std::string& folder, const std::string&, const std::string& victim) {
         std::filesystem::create_directory(victim + ".dir");
         ::symlink((victim + ".dir").c_str(), folder.c_str());
       }},
      {"log file is a link",
       [](const std::string& folder, const std::string& log, const std::string& victim) {
         ::mkdir(folder.c_str(), 0700);
         ::symlink(victim.c_str(), log.c_str());
       }},
      {"log file has a second name",
       [](const std::string& folder, const std::string& log, const std::string& victim) {
         ::mkdir(folder.c_str(), 0700);
         ::link(victim.c_str(), log.c_str());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from nothing. For a linked folder, remove_all deletes the link and not its
    // target, so the target has its own call.
    std::filesystem::remove_all(folder_);
    std::filesystem::remove_all(victim + ".dir");
    WriteAll(victim, "");
    InitLogFile(log_.c_str());
    c.prepare(folder_, log_, victim);  // after InitLogFile, which would remove a prepared name
    // In the two folder cases nothing leads to the victim file itself, so this direct open is what
    // shows the refusal there.
    EXPECT_FALSE(platform::OpenInPrivateFolder(log_, O_WRONLY | O_APPEND | O_CREAT));
    debugmsg("secret");
    EXPECT_EQ(ReadAll(victim), "");
  }
  std::filesystem::remove_all(folder_);
}

// The start-up removes the previous log only from a private folder: not through a linked one.
TEST_F(DebugLog, StartUpDeletesNothingThroughALinkedFolder) {
  const std::string elsewhere = dir_.file("elsewhere");
  ASSERT_TRUE(platform::MakePrivateFolder(elsewhere, 0700));
  WriteAll(elsewhere + "/kv_plugin.log", "someone's file\n");
  ASSERT_EQ(::symlink(elsewhere.c_str(), folder_.c_str()), 0);
  InitLogFile(log_.c_str());
  debugmsg("x");
  // One comparison covers both steps: a deletion by InitLogFile or a line appended by debugmsg
  // would change this text.
  EXPECT_EQ(ReadAll(elsewhere + "/kv_plugin.log"), "someone's file\n");
}

TEST_F(DebugLog, LineBreaksInAMessageAreWrittenEscaped) {
  ASSERT_TRUE(platform::MakePrivateFolder(folder_, 0700));
  InitLogFile(log_.c_str());
  debugmsg("model=%s", "X\n2024/01/01 00:00:00.000 forged\r\n");
  OutputDebugString("a\nb");
  const auto lines = Lines(ReadAll(log_));
  // Written raw, the three line feeds inside the messages would make five lines out of two.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(24), R"(model=X\n2024/01/01 00:00:00.000 forged\r\n)");
  EXPECT_EQ(lines[1].substr(24), R"(a\nb)");
}

// A log folder that is there but refused (here the user's own with mode 775) is reported once per
// log start; a missing folder, the usual way to keep the log off, is not.
TEST_F(DebugLog, ARefusedFolderIsReportedOnceOnStderr) {
  const auto messagesAfterStart = [&](int lines) {
    // Starts the log again, which also allows one new report; the calls below are then captured
    // together.
    InitLogFile(log_.c_str());
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < lines; ++i) debugmsg("x=%d", i);
    return ::testing::internal::GetCapturedStderr();
  };
  EXPECT_EQ(messagesAfterStart(2), "");
  ASSERT_EQ(::mkdir(folder_.c_str(), 0700), 0);
  // The umask can take bits away from the mode given to mkdir, so the group write bit is set by a
  // separate chmod.
  ASSERT_EQ(::chmod(folder_.c_str(), 0775), 0);
  for (int start = 0; start < 2; ++start) {
    const std::string said = messagesAfterStart(3);
    EXPECT_NE(said.find(folder_), std::string::npos) << said;
    // The first line feed must be the last character. Empty output would pass as well, since
    // size() - 1 wraps round to npos, but the check above has ruled it out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  }
  EXPECT_FALSE(std::filesystem::exists(log_));
}

TEST(SharedPlace, MakePrivateFolderNeverLoosensAnExistingFolder) {
  TempDir dir;
  const std::string folder = dir.file("KORVANE");
  ASSERT_TRUE(platform::MakePrivateFolder(folder, 0777));  // write bits for others are dropped
  struct stat st {};
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 022, 0u);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  // An existing folder with the wrong mode is refused, not repaired, and the lstat below confirms
  // that the mode stayed 0777.
  EXPECT_FALSE(platform::MakePrivateFolder(folder, 0700));
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0777u) << "not chmod-ed";
}

}  // namespace
