// camsim's options, and the program itself: it says where it listens, serves, and stops cleanly.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

#include "camsim_journal.h"
#include "camsim_options.h"
#include "ptpip_test_client.h"

namespace {

using namespace sim;

// A --fault value splits on colons into a kind, an operation and fields that depend on the kind.
// drop:0x1009:1000000:1 becomes value 1000000 and times 1, while busy:0x1014:0x500D:2 becomes
// parameter 0x500D and times 2.
TEST(CamsimOptions, FlagsAndFaults) {
  std::string error;
  const auto o = ParseCamsimOptions({"--address", "127.0.0.2", "--ptpip-port", "0", "--model", "KV0021", "--init-busy",
                                     "3", "--fault", "drop:0x1009:1000000:1", "--fault", "busy:0x1004", "--fault", "busy:0x1014:0x500D:2", "--big-object-mb", "8",
                                     "--usb-socket", "/run/user/1000/camsim-usb.sock"},
                                    &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->address, "127.0.0.2");
  // Port 0 has to parse as a real value, because the program tests below pass it to get a free
  // port from the kernel.
  EXPECT_EQ(o->ptpip_port, 0);
  EXPECT_EQ(o->model, "KV0021");
  EXPECT_EQ(o->init_faults.busy_answers, 3u);
  EXPECT_EQ(o->big_object_mb, 8u);
  EXPECT_EQ(o->usb_socket, "/run/user/1000/camsim-usb.sock");
  // ASSERT rather than EXPECT, since the lines below index the vector and must not run on a
  // shorter one.
  ASSERT_EQ(o->faults.size(), 3u);
  EXPECT_EQ(o->faults[0].kind, OperationFaultKind::DropInData);
  EXPECT_EQ(o->faults[0].operation, 0x1009);
  EXPECT_EQ(o->faults[0].value, 1000000u);
  EXPECT_EQ(o->faults[0].times, 1u);
  // busy:0x1004 gives no count, and that parses as times 0.
  EXPECT_EQ(o->faults[1].times, 0u);
  // A busy fault's value is the one property it answers busy for.
  EXPECT_EQ(o->faults[2].kind, OperationFaultKind::Busy);
  EXPECT_EQ(o->faults[2].parameter, 0x500Du);
  EXPECT_EQ(o->faults[2].value, 0u);
  EXPECT_EQ(o->faults[2].times, 2u);
  EXPECT_EQ(o->faults[0].parameter, 0u);

  // Among the refused forms are a port above 65535, a flag whose value is missing, an unknown
  // fault kind, a fault without an operation, an operation wider than 16 bits (0x10000) and an
  // unknown flag.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--ptpip-port", "70000"}, {"--ptpip-port"}, {"--fault", "melt:0x1009"}, {"--fault", "busy"},
           {"--fault", "busy:0x10000"}, {"--init-fail", "0"}, {"--big-object-mb", "5000"}, {"--usb-socket"}, {"--what"}}) {
    EXPECT_FALSE(ParseCamsimOptions(bad, &error)) << bad[0];
  }
}

TEST(CamsimJournal, OneLineAnEntry) {
  std::string error;
  const auto o = ParseCamsimOptions({"--journal", "/tmp/j.txt"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->journal, "/tmp/j.txt");
  EXPECT_FALSE(ParseCamsimOptions({"--journal"}, &error));

  using Kind = JournalEntry::Kind;
  // The value's type picks its form after the code: integers print in decimal with their sign,
  // strings in quotes, bytes as two hex digits each. A capture differs, its integer printing as
  // eight hex digits, and with no value the line ends after the code.
  const struct {
    JournalEntry entry;
    const char* line;
  } cases[] = {
      {{Kind::Write, 0xD01B, int64_t{2}}, "write 0xD01B 2"},
      {{Kind::Write, 0x5010, int64_t{-33}}, "write 0x5010 -33"},
      {{Kind::Write, 0x5003, std::string("3:2")}, "write 0x5003 \"3:2\""},
      // A string the host sent cannot break the journal's lines or its quoting.
      {{Kind::Write, 0xD200, std::string("a\"b\nc")}, "write 0xD200 \"a\\\"b c\""},
      {{Kind::Write, 0xD2A0, std::vector<uint8_t>{0x01, 0xFF}}, "write 0xD2A0 bytes 01 ff"},
      {{Kind::Capture, 0x0001, {}}, "capture 0x0001"},
      {{Kind::Capture, 0x0000, int64_t{0x10002}}, "capture 0x0000 0x00010002"},
  };
  for (const auto& c : cases) EXPECT_EQ(JournalLine(c.entry), c.line);
}

// camsim started with the given flags (and free ports), its first line read; ended by SIGTERM.
class CamsimProgram {
 public:
  // Takes the flags by value because argv points into these strings. Returning from here means
  // that the first line has arrived or the output has ended, so a test needs no wait of its own.
  explicit CamsimProgram(std::vector<std::string> flags) {
    // The first element is argv[0]; the caller's flags follow the defaults.
    flags.insert(flags.begin(), {"camsim", "--ptpip-port", "0", "--discovery-port", "0", "--big-object-mb", "1"});
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      // execv wants a null-terminated array of mutable char pointers, hence data() on each string
      // and the nullptr at the end.
      std::vector<char*> argv;
      for (std::string& f : flags) argv.push_back(f.data());
      argv.push_back(nullptr);
      ::execv(CAPDECK_BUILD_DIR "/camsim", argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its write end by now, so if the child exits without printing, fgets
    // sees end of file instead of blocking.
    out_ = ::fdopen(out[0], "r");
    char line[512] = {};
    if (out_ && std::fgets(line, sizeof line, out_)) first_line_ = line;
  }
  // pid_ > 0 matters because kill with -1 would signal every process the user may signal, and
  // stopped_ keeps a test's own Stop() from being followed by a second one on a pid already
  // reaped.
  ~CamsimProgram() {
    if (pid_ > 0 && !stopped_) Stop();
    if (out_) std::fclose(out_);
  }
  const std::string& FirstLine() const { return first_line_; }
  // SIGTERM; the exit status.
  int Stop() {
    stopped_ = true;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // The result is the raw wait status, to be read with WIFEXITED and WEXITSTATUS.
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  std::string first_line_;
  bool stopped_ = false;
};

TEST(Camsim, ServesUntilTerminated) {
  CamsimProgram camsim({});
  std::smatch m;
  // The match results hold iterators into this string, so it has to be one that outlives m.
  const std::string& line = camsim.FirstLine();
  ASSERT_TRUE(std::regex_search(line, m, std::regex("^camsim: PTP/IP on 127\\.0\\.0\\.1:(\\d+), discovery on UDP")))
      << line;
  {
    // The port is the one the kernel chose, taken from the printed line. The inner block ends the
    // client's lifetime before SIGTERM is sent.
    simtest::PtpIpTestClient c(static_cast<uint16_t>(std::stoi(m[1].str())));
    ASSERT_TRUE(c.handshake());
    EXPECT_EQ(c.transact(0x1001).response.code, 0x2001);
  }
  const int status = camsim.Stop();
  // A process killed by an unhandled SIGTERM reports no exit at all, so this holds only if camsim
  // catches the signal and returns by itself.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The camera calls itself by the model it serves, as a body does on USB: the host chooses the
// model's module by that name. A name given is used instead.
TEST(Camsim, TheCameraIsNamedByItsModelUnlessNamed) {
  struct Row {
    std::vector<std::string> flags;
    const char* shown;
  };
  // Each row starts a process of its own, which the destructor ends before the next begins.
  for (const Row& row : {Row{{"--model", "Elvar"}, "camera name Elvar, model Elvar"},
                         Row{{"--model", "Zelko"}, "camera name Zelko, model Zelko"},
                         Row{{"--model", "Elvar", "--name", "Studio"}, "camera name Studio, model Elvar"}}) {
    CamsimProgram camsim(row.flags);
    EXPECT_NE(camsim.FirstLine().find(row.shown), std::string::npos) << camsim.FirstLine();
  }
}

}  // namespace
