#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/handles.h"
#include "platform/modules.h"
#include "temp_dir.h"

namespace {

TEST(ModulePath, GetModuleFileNameCopiesWithinTheBuffer) {
  const std::string path(40, 'p');
  SetModulePath(path.c_str());
  EXPECT_STREQ(GetModulePath(), path.c_str());
  char big[260];
  std::memset(big, 'x', sizeof big);
  EXPECT_EQ(GetModuleFileName(nullptr, big, sizeof big), 40u);
  EXPECT_STREQ(big, path.c_str());
  char small[12];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(GetModuleFileName(nullptr, small, 10), 10u);
  EXPECT_EQ(std::string(small, 10), std::string(10, 'p'));
  EXPECT_EQ(small[10], 'x') << "nothing past len";
  SetModulePath("");
}

using ProbeAnswerFn = int (*)();
using ProbeSetFn = void (*)(const char*);
using ProbeGetFn = const char* (*)();

TEST(Modules, LoadsABundleAndFindsItsFunctionsByName) {
  HMODULE bundle = LoadLibrary(PROBE_BUNDLE_DIR);
  ASSERT_NE(bundle, nullptr);
  auto answer = reinterpret_cast<ProbeAnswerFn>(GetProcAddress(bundle, "ProbeAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(bundle, "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetProcAddress(bundle, "SetModulePath"), nullptr) << "the bundle exports only its list";
  EXPECT_EQ(answer(), 42) << "a missing name leaves the bundle usable";

  // The bundle's copy of the layer keeps its own module path.
  SetModulePath("/host/path");
  auto set = reinterpret_cast<ProbeSetFn>(GetProcAddress(bundle, "ProbeSetModulePath"));
  auto get = reinterpret_cast<ProbeGetFn>(GetProcAddress(bundle, "ProbeGetModulePath"));
  ASSERT_TRUE(set && get);
  EXPECT_STREQ(get(), "");
  set("/bundle/path");
  EXPECT_STREQ(get(), "/bundle/path");
  EXPECT_STREQ(GetModulePath(), "/host/path");
  SetModulePath("");

  EXPECT_EQ(FreeLibrary(bundle), 1);
  EXPECT_EQ(FreeLibrary(nullptr), 0);
}

TEST(Modules, NothingAtThePathGivesNoBundle) {
  EXPECT_EQ(LoadLibrary("/nonexistent/KorvaneLR_Pro.bundle"), nullptr);
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "ProbeAnswer"), nullptr);
}

TEST(Files, WriteReadSizeAndDelete) {
  TempDir dir;
  const std::string path = dir.file("data.bin");
  HANDLE f = CreateFile(path.c_str(), O_RDWR, 0600, nullptr, O_CREAT, 0);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  long n = -7;
  EXPECT_EQ(WriteFile(f, "abcdef", 6, &n, nullptr), 1);
  EXPECT_EQ(n, 6);
  int dummyOverlapped = 0;
  n = -7;
  EXPECT_EQ(WriteFile(f, "zz", 2, &n, &dummyOverlapped), 0);
  EXPECT_EQ(n, -7) << "left unchanged";
  unsigned long high = 9;
  EXPECT_EQ(GetFileSize(f, &high), 6u);
  EXPECT_EQ(high, 0u);
  EXPECT_EQ(FlushFileBuffers(f), 1);
  EXPECT_EQ(CloseHandle(f), 1);

  f = CreateFile(path.c_str(), O_RDONLY, 0, nullptr, 0, 0);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  char buf[16] = {};
  EXPECT_EQ(ReadFile(f, buf, sizeof buf, &n, nullptr), 1);
  EXPECT_EQ(n, 6);
  EXPECT_STREQ(buf, "abcdef");
  EXPECT_EQ(ReadFile(f, buf, sizeof buf, &n, nullptr), 1);
  EXPECT_EQ(n, 0) << "end of file";
  EXPECT_EQ(ReadFile(f, buf, sizeof buf, &n, &dummyOverlapped), 0);
  CloseHandle(f);

  EXPECT_EQ(DeleteFile(path.c_str()), 1);
  EXPECT_EQ(DeleteFile(path.c_str()), 0);
  EXPECT_EQ(CreateFile(path.c_str(), O_RDONLY, 0, nullptr, 0, 0), INVALID_HANDLE_VALUE);
}

TEST(Files, CallsOnBadHandlesFailCleanly) {
  long n = 3;
  char buf[4];
  EXPECT_EQ(WriteFile(nullptr, "x", 1, &n, nullptr), 0);
  EXPECT_EQ(ReadFile(nullptr, buf, 1, &n, nullptr), 0);
  EXPECT_EQ(ReadFile(INVALID_HANDLE_VALUE, buf, 1, &n, nullptr), 0);
  EXPECT_EQ(FlushFileBuffers(nullptr), 0);
  EXPECT_EQ(n, 3);
  HANDLE event = CreateEvent(nullptr, 0, 0, nullptr);
  EXPECT_EQ(WriteFile(event, "x", 1, &n, nullptr), 0) << "an event is not a file";
  EXPECT_EQ(FlushFileBuffers(event), 0);
  CloseHandle(event);
}

TEST(Files, TempPathFollowsTmpdir) {
  const char* saved = std::getenv("TMPDIR");
  const std::string keep = saved ? saved : "";
  char buf[260];
  ::unsetenv("TMPDIR");
  EXPECT_EQ(GetTempPath(sizeof buf, buf), 4u);
  EXPECT_STREQ(buf, "/tmp");
  ::setenv("TMPDIR", "/var/tmp/x", 1);
  EXPECT_EQ(GetTempPath(sizeof buf, buf), 10u);
  EXPECT_STREQ(buf, "/var/tmp/x");
  EXPECT_EQ(GetTempPath(5, buf), 4u);
  EXPECT_STREQ(buf, "/var");
  if (saved)
    ::setenv("TMPDIR", keep.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

TEST(Files, CheckDestinationWritesAndRemovesItsTestFile) {
  TempDir dir;
  const std::string folder = dir.path().string();
  EXPECT_EQ(CheckDestination(folder), 0);
  EXPECT_EQ(CheckDestination(folder + "/"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "___test.___"));
  EXPECT_EQ(CheckDestination(""), -1);
  EXPECT_EQ(CheckDestination(folder + "/missing"), -1);

  // A link in the test file's place is not written through.
  const std::string victim = dir.file("victim");
  WriteAll(victim, "keep me!");
  ASSERT_EQ(::symlink(victim.c_str(), dir.file("___test.___").c_str()), 0);
  EXPECT_EQ(CheckDestination(folder), -1);
  EXPECT_EQ(ReadAll(victim), "keep me!");
}

TEST(Files, CheckDestinationRefusesAReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);
  EXPECT_EQ(CheckDestination(dir.path().string()), -1);
}

}  // namespace
