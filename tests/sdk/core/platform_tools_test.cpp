// Platform tools: bounded strings, fields, memory, threads, the semaphore, waits, versions.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "core/platform_dependent_for_mac.h"
#include "gtest/gtest.h"
#include "port/bundle.h"
#include "port/clock.h"

// Checks the platform tools one at a time, each built directly with no SDK instance around it. The
// string tests pin down what happens at the edge of a buffer, the thread and lock tests depend on
// joins for their order, and the wait test swaps in a virtual clock. Several out values are preset
// to a marker, so that an untouched value can be told from a written one.
TEST(ToolString, GetFieldSplitsAtTheDelimiter) {
  CToolString s;
  struct Row {
    const char* text;
    unsigned index;
    unsigned length;
    const char* field;  // null: out untouched
  };
  // Length 0 has two meanings. Field 1 of "a,,c" exists but is empty, so out becomes ""; field 3
  // of "a,b,c" does not exist, so out keeps "XX".
  const Row rows[] = {
      {"a,b,c", 0, 1, "a"}, {"a,b,c", 1, 1, "b"}, {"a,b,c", 2, 1, "c"}, {"a,b,c", 3, 0, nullptr},
      {"a", 0, 1, "a"},     {"a,,c", 1, 0, ""},   {"12,345", 1, 3, "345"}, {"", 0, 0, ""},
  };
  for (const Row& r : rows) {
    char out[8] = "XX";
    EXPECT_EQ(s.GetField(r.text, ',', r.index, out, sizeof out), r.length) << r.text << " " << r.index;
    EXPECT_STREQ(out, r.field ? r.field : "XX") << r.text << " " << r.index;
  }
  char small[3];
  // The return value is the full field length, 5 for "23456", even though three bytes hold only
  // two characters and the terminator. A result not below the buffer size therefore means the text
  // was cut.
  EXPECT_EQ(s.GetField("1,23456", ',', 1, small, sizeof small), 5u) << "length of the field";
  EXPECT_STREQ(small, "23") << "cut to the buffer and terminated";
}

TEST(ToolString, WritersStayInsideTheirBuffers) {
  CToolString s;
  char buf[6];
  std::memset(buf, 'Z', sizeof buf);
  s.StrCopy(buf, 4, "abcdef");
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(buf[4], 'Z');
  s.StrCopy(buf, sizeof buf, "abcdef", 2);
  EXPECT_STREQ(buf, "ab");
  s.AppendStr(buf, sizeof buf, "cdefgh");
  EXPECT_STREQ(buf, "abcde");
  // The full text "12-xyz" needs seven bytes with its terminator and buf has six. The result is
  // the 5 characters written, not the 6 that snprintf would report.
  EXPECT_EQ(s.StrWithFormat(buf, sizeof buf, "%d-%s", 12, "xyz"), 5);
  EXPECT_STREQ(buf, "12-xy");
  EXPECT_EQ(s.StrToInt("-42"), -42);
  EXPECT_EQ(s.StrToUInt("42"), 42u);
  // Twelve bytes are exactly enough for the longest int: "-2147483648" is 11 characters plus the
  // terminator.
  char num[12];
  s.IntToStr(-2147483647 - 1, num);
  EXPECT_STREQ(num, "-2147483648");
  EXPECT_NE(s.StrFind("hello", "ll"), nullptr);
  EXPECT_EQ(s.StrCmp("a", "a"), 0);
}

TEST(ToolMemory, HoldsOneBlock) {
  CToolMemoryForMac m;
  void* h = m.MemAllocHandle(16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(m.GetHandleSize(h), 16u);
  EXPECT_EQ(m.LockMemHandle(h), h);
  m.MemClear(h, 16);
  EXPECT_EQ(static_cast<unsigned char*>(h)[15], 0);
  m.MemFreeHandle(h);
  EXPECT_EQ(m.GetHandleSize(h), 0u);
  EXPECT_EQ(m.LockMemHandle(nullptr), nullptr);
}

TEST(ToolThread, TerminateWaitsForACooperativeEnd) {
  struct Work {
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
  } work;
  CToolThreadForMac thread;
  EXPECT_FALSE(thread.TerminateThread()) << "nothing started";
  ASSERT_TRUE(thread.CreateThread(
      [](void* arg) -> unsigned {
        auto* w = static_cast<Work*>(arg);
        while (!w->stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w->ended = true;
        return 0;
      },
      &work));
  EXPECT_FALSE(thread.CreateThread([](void*) -> unsigned { return 0; }, nullptr)) << "one thread a tool";
  // The flag must be set before TerminateThread, which waits for the thread function to return;
  // with stop still false the loop would never end. Until here the thread is surely running, so
  // the second CreateThread above is refused every time.
  work.stop = true;
  EXPECT_TRUE(thread.TerminateThread());
  EXPECT_TRUE(work.ended.load()) << "joined, not cancelled";
}

TEST(ToolMutex, SemaphoreNamesArePerUserAndSafe) {
  const std::string name = CToolMutexForMac::SemaphoreNameFor("KV0022:../../etc/x y");
  // The search starts at 1 to pass over the leading slash that a POSIX semaphore name begins with.
  EXPECT_EQ(name.find('/', 1), std::string::npos);
  EXPECT_EQ(name.find(':'), std::string::npos);
  EXPECT_EQ(name.rfind("/capdeck." + std::to_string(::getuid()) + ".", 0), 0u);
  // Linux keeps a named semaphore as a file with "sem." in front, and a file name ends at 255
  // bytes, so long names have to be shortened.
  EXPECT_LT(CToolMutexForMac::SemaphoreNameFor(std::string(1000, 'a').c_str()).size(), 251u);
}

TEST(ToolMutex, SecondCreateOfOneNameGivesNoHandle) {
  CToolMutexForMac tool;
  std::string unique = "coretest-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand());
  void* first = nullptr;
  void* second = reinterpret_cast<void*>(1);
  EXPECT_EQ(tool.CreateMutex(unique.data(), &first), 0);
  ASSERT_NE(first, nullptr);
  const std::string file = "/dev/shm/sem." + CToolMutexForMac::SemaphoreNameFor(unique.c_str()).substr(1);
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    EXPECT_EQ(st.st_mode & 077, 0u) << "no access for other users";
  }
  EXPECT_EQ(tool.CreateMutex(unique.data(), &second), 0);
  // The call returned 0 both times, so a caller learns that the name is taken from the null
  // handle, not from the result.
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(tool.ReleaseMutex(first), 0);
  EXPECT_EQ(tool.ReleaseMutex(nullptr), 0);
  ::unlink(file.c_str());  // the tool never removes names; the test cleans up after itself
}

TEST(ToolUtility, WaitRunsOnTheInjectableClock) {
  port::VirtualClock clock(std::chrono::milliseconds(10));
  port::ScopedClock use(clock);
  CToolUtilityForMac utility;
  const auto start = clock.now();
  std::thread([&] { utility.Wait(45000); }).join();
  EXPECT_GE(clock.now() - start, std::chrono::milliseconds(45000));
}

TEST(ToolUtility, VersionStringOfABundle) {
  auto bundle = port::Bundle::Create(std::string(CORE_TEST_APPS) + "/Fake.app/Contents/Resources/KV9999API.bundle");
  ASSERT_TRUE(bundle);
  CToolUtilityForMac utility;
  char version[64], path[1024];
  EXPECT_TRUE(utility.GetVersionString(bundle.get(), version, sizeof version, path, sizeof path));
  // The date part changes with the bundle, so only its start and the total length are compared.
  EXPECT_TRUE(std::string(version).rfind("1.0.0 20", 0) == 0) << version;
  EXPECT_EQ(std::strlen(version), std::strlen("1.0.0 2026/12/21"));
  EXPECT_NE(std::string(path).find("KV9999API"), std::string::npos);
  char tiny[4];
  EXPECT_TRUE(utility.GetVersionString(bundle.get(), tiny, sizeof tiny, nullptr, 0));
  EXPECT_STREQ(tiny, "1.0");
  // A null bundle is no failure: the version part is empty and the date all zeros, which leaves
  // the leading space.
  EXPECT_TRUE(utility.GetVersionString(nullptr, version, sizeof version, nullptr, 0));
  EXPECT_STREQ(version, " 0000/00/00");
}

TEST(ToolCriticalSection, SerialisesThreads) {
  CToolCriticalSectionForMac lock;
  // A plain int on purpose: only the lock keeps the 4 x 1000 increments from overwriting each
  // other.
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        lock.EnterCriticalSection();
        ++counter;
        lock.LeaveCriticalSection();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 4000);
}
