// camsim's options, and the program itself: it says where it listens, serves, and stops cleanly.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

#include "camsim_options.h"
#include "ptpip_test_client.h"

namespace {

using namespace sim;

TEST(CamsimOptions, FlagsAndFaults) {
  std::string error;
  const auto o = ParseCamsimOptions({"--address", "127.0.0.2", "--ptpip-port", "0", "--model", "KV0021", "--init-busy",
                                     "3", "--fault", "drop:0x1009:1000000:1", "--fault", "busy:0x1004", "--fault", "busy:0x1014:0x500D:2", "--big-object-mb", "8",
                                     "--usb-socket", "/run/user/1000/camsim-usb.sock"},
                                    &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->address, "127.0.0.2");
  EXPECT_EQ(o->ptpip_port, 0);
  EXPECT_EQ(o->model, "KV0021");
  EXPECT_EQ(o->init_faults.busy_answers, 3u);
  EXPECT_EQ(o->big_object_mb, 8u);
  EXPECT_EQ(o->usb_socket, "/run/user/1000/camsim-usb.sock");
  ASSERT_EQ(o->faults.size(), 3u);
  EXPECT_EQ(o->faults[0].kind, OperationFaultKind::DropInData);
  EXPECT_EQ(o->faults[0].operation, 0x1009);
  EXPECT_EQ(o->faults[0].value, 1000000u);
  EXPECT_EQ(o->faults[0].times, 1u);
  EXPECT_EQ(o->faults[1].times, 0u);
  // A busy fault's value is the one property it answers busy for.
  EXPECT_EQ(o->faults[2].kind, OperationFaultKind::Busy);
  EXPECT_EQ(o->faults[2].parameter, 0x500Du);
  EXPECT_EQ(o->faults[2].value, 0u);
  EXPECT_EQ(o->faults[2].times, 2u);
  EXPECT_EQ(o->faults[0].parameter, 0u);

  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--ptpip-port", "70000"}, {"--ptpip-port"}, {"--fault", "melt:0x1009"}, {"--fault", "busy"},
           {"--fault", "busy:0x10000"}, {"--init-fail", "0"}, {"--big-object-mb", "5000"}, {"--usb-socket"}, {"--what"}}) {
    EXPECT_FALSE(ParseCamsimOptions(bad, &error)) << bad[0];
  }
}

TEST(Camsim, ServesUntilTerminated) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::execl(CAPDECK_BUILD_DIR "/camsim", "camsim", "--ptpip-port", "0", "--discovery-port", "0", "--big-object-mb",
            "1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  FILE* f = ::fdopen(out[0], "r");
  char line[512] = {};
  ASSERT_TRUE(std::fgets(line, sizeof line, f));
  std::cmatch m;
  ASSERT_TRUE(std::regex_search(line, m, std::regex("^camsim: PTP/IP on 127\\.0\\.0\\.1:(\\d+), discovery on UDP")))
      << line;
  {
    simtest::PtpIpTestClient c(static_cast<uint16_t>(std::stoi(m[1].str())));
    ASSERT_TRUE(c.handshake());
    EXPECT_EQ(c.transact(0x1001).response.code, 0x2001);
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::fclose(f);
}

}  // namespace
