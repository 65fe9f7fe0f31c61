/*
 * Exercises the handle calls for events, threads, mutexes, semaphores and files, together with
 * Sleep, mostly by what a wait returns. Time-outs are tested on a virtual clock put in place by
 * ScopedClock, so long waits cost no real time; short real sleeps only give other threads a chance
 * to block. Gate holds a thread routine at a known point until the test lets it go. Where a test
 * closes a handle under its waiters, HandleUsers tells it that they have arrived.
 */
#include "platform/handles.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/handle_users.h"
#include "platform/semaphore_name.h"
#include "port/clock.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;

// A clock that stands still unless the test moves it.
port::VirtualClock FrozenClock() { return port::VirtualClock(std::chrono::nanoseconds(1)); }

// Closes its handle at the end of the scope. Copying is deleted because two owners would close the
// same handle twice. Tests that close a handle themselves use a plain HANDLE instead.
struct Handle {
  explicit Handle(HANDLE h) : h(h) {}
  ~Handle() { CloseHandle(h); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE h;
};

TEST(Events, ZeroWaitsFollowTheResetKind) {
  struct Case {
    int manualReset;
    std::vector<long> afterSet;  // three zero waits after one SetEvent
  };
  const Case cases[] = {
      {0, {WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_TIMEOUT}},
      {1, {WAIT_OBJECT_0, WAIT_OBJECT_0, WAIT_OBJECT_0}},
      {0x100, {WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_TIMEOUT}},  // only the low byte selects manual reset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manualReset);
    // The initial state is passed as 1, yet the first wait below must time out: a new event starts
    // unsignalled whatever this argument says.
    Handle e(CreateEvent(nullptr, c.manualReset, /*initialState=*/1, nullptr));
    EXPECT_EQ(WaitForSingleObject(e.h, 0), WAIT_TIMEOUT) << "created signalled";
    EXPECT_EQ(SetEvent(e.h), 1);
    for (long expected : c.afterSet) EXPECT_EQ(WaitForSingleObject(e.h, 0), expected);
    // Matters for the manual-reset case, where the three waits above leave the signal standing; in
    // the others the first wait has already used it up.
    EXPECT_EQ(ResetEvent(e.h), 1);
    EXPECT_EQ(WaitForSingleObject(e.h, 0), WAIT_TIMEOUT);
  }
}

TEST(Events, NullAndWrongHandlesFail) {
  EXPECT_EQ(SetEvent(nullptr), 0);
  EXPECT_EQ(ResetEvent(nullptr), 0);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(CloseHandle(nullptr), 0);
  EXPECT_EQ(WaitForSingleObject(INVALID_HANDLE_VALUE, 0), WAIT_FAILED);
  Handle mutex(CreateMutex(nullptr, 0, nullptr));
  EXPECT_EQ(SetEvent(mutex.h), 0) << "a mutex is not an event";
}

TEST(Events, FiniteWaitTimesOutOnTheClock) {
  port::VirtualClock clock(std::chrono::seconds(1));
  port::ScopedClock use(clock);
  Handle e(CreateEvent(nullptr, 0, 0, nullptr));
  const auto before = clock.now();
  // Nothing in the test advances the clock, so the wait itself has to move it through the 45
  // seconds.
  EXPECT_EQ(WaitForSingleObject(e.h, 45000), WAIT_TIMEOUT);
  EXPECT_GE(clock.now() - before, 45s);
}

// Three waiters with a finite time-out on one event and one SetEvent.
TEST(Events, OneSetReleasesAllManualWaitersOrOneAutoWaiter) {
  struct Case {
    int manualReset;
    int expectedReleased;
  };
  for (const Case c : {Case{1, 3}, Case{0, 1}}) {
    SCOPED_TRACE(c.manualReset);
    // With time standing still, no waiter can reach its 1000 ms deadline before the event is set,
    // however slowly the threads start.
    port::VirtualClock clock = FrozenClock();
    port::ScopedClock use(clock);
    Handle e(CreateEvent(nullptr, c.manualReset, 0, nullptr));
    std::atomic<int> entered{0}, released{0}, timedOut{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
      waiters.emplace_back([&] {
        // Counted just before the wait, so three entries do not yet prove three blocked threads;
        // the 20 ms sleep below covers that gap.
        ++entered;
        const long r = WaitForSingleObject(e.h, 1000);
        ++(r == WAIT_OBJECT_0 ? released : timedOut);
      });
    while (entered < 3) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);
    ASSERT_EQ(SetEvent(e.h), 1);
    while (released < c.expectedReleased) std::this_thread::sleep_for(1ms);
    // Comes only after the expected releases have been counted, or a waiter due for release could
    // time out first. Two seconds pass the 1000 ms deadline: with auto reset two waiters time out,
    // with manual reset none is left.
    clock.advance(2s);  // the others reach their deadline
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released, c.expectedReleased);
    EXPECT_EQ(timedOut, 3 - c.expectedReleased);
  }
}

TEST(Events, InfiniteWaitEndsWithTheSignal) {
  Handle e(CreateEvent(nullptr, 0, 0, nullptr));
  auto waiter = std::async(std::launch::async, [&] { return WaitForSingleObject(e.h, INFINITE); });
  // The result does not depend on this sleep: a signal set before the wait begins stays until the
  // wait takes it. The pause only makes a wait that really blocks likely.
  std::this_thread::sleep_for(10ms);
  SetEvent(e.h);
  EXPECT_EQ(waiter.get(), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e.h, 0), WAIT_TIMEOUT) << "the wait consumed the signal";
}

// A routine that runs until the test releases it.
struct Gate {
  std::promise<void> release;
  // Must follow release, whose future it takes when the members are initialised.
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> done{false};
};

unsigned long BlockUntilReleased(void* arg) {
  auto* gate = static_cast<Gate*>(arg);
  gate->released.wait();
  // The routine's last use of the gate. A test that destroys the gate while the thread may still
  // run has to wait for this flag first.
  gate->done = true;
  return 7;
}

unsigned long CountUp(void* arg) {
  ++*static_cast<std::atomic<int>*>(arg);
  return 0;
}

TEST(Threads, WaitOnAThreadEndsWhenItsRoutineReturned) {
  port::VirtualClock clock;
  port::ScopedClock use(clock);
  Gate gate;
  // Starts at 99 so that the 0 checked below proves the call wrote to it.
  unsigned long startError = 99;
  Handle t(CreateThread(nullptr, 0, BlockUntilReleased, &gate, 0, &startError));
  ASSERT_NE(t.h, nullptr);
  EXPECT_EQ(startError, 0u);
  EXPECT_EQ(WaitForSingleObject(t.h, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(t.h, 3000), WAIT_TIMEOUT) << "the routine runs longer than the time-out";
  gate.release.set_value();
  EXPECT_EQ(WaitForSingleObject(t.h, INFINITE), WAIT_OBJECT_0);
  // Unlike an auto-reset event, a finished thread stays signalled, so repeated waits succeed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(t.h, 0), WAIT_OBJECT_0);
  unsigned long joinResult = 99;
  EXPECT_EQ(GetExitCodeThread(t.h, &joinResult), 1);
  // The value is the result of the join, not the routine's return value, which is 7 here.
  EXPECT_EQ(joinResult, 0u);
  EXPECT_EQ(GetExitCodeThread(t.h, &joinResult), 1) << "a second call does not join twice";
}

TEST(Threads, HandleClosedWhileTheRoutineRunsIsHarmless) {
  Gate gate;
  HANDLE t = _beginthreadex(nullptr, 0, BlockUntilReleased, &gate, 0, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(CloseHandle(t), 1);
  gate.release.set_value();  // the thread signals its exit event on the record it still shares
  while (!gate.done) std::this_thread::sleep_for(1ms);
  // A second thread is started and waited for, to show that closing the first handle early left
  // the thread calls working.
  std::atomic<int> count{0};
  Handle other(CreateThread(nullptr, 0, CountUp, &count, 0, nullptr));
  EXPECT_EQ(WaitForSingleObject(other.h, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(count, 1);
}

TEST(Threads, WrongHandlesAreRefused) {
  Handle e(CreateEvent(nullptr, 1, 0, nullptr));
  unsigned long out = 5;
  EXPECT_EQ(GetExitCodeThread(e.h, &out), 0);
  // A refused call leaves the caller's variable untouched.
  EXPECT_EQ(out, 5u);
  EXPECT_NE(SetThreadPriority(nullptr, 1), 0);
}

TEST(Mutexes, OwnedBetweenWaitAndRelease) {
  // Created with the initial-owner argument set, yet one wait and one release below are enough for
  // the other thread to get the mutex: the argument adds no extra hold.
  Handle m(CreateMutex(nullptr, 1, nullptr));
  EXPECT_EQ(WaitForSingleObject(m.h, 0), WAIT_OBJECT_0);
  auto otherRelease = std::async(std::launch::async, [&] { return ReleaseMutex(m.h); });
  EXPECT_EQ(otherRelease.get(), 0) << "only the owner releases";
  auto otherWait = std::async(std::launch::async, [&] {
    const long r = WaitForSingleObject(m.h, 0);  // blocks whatever the time-out
    ReleaseMutex(m.h);
    return r;
  });
  // Lets the other thread reach its wait while this one still owns the mutex. A time-out of 0 does
  // not make that wait give up.
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(ReleaseMutex(m.h), 1);
  EXPECT_EQ(otherWait.get(), WAIT_OBJECT_0);
  EXPECT_EQ(ReleaseMutex(nullptr), 0);
}

// From another thread: can the mutex be taken (and given back) now? A mutex left locked for good
// answers false after a bounded wait; the blocked thread keeps its own share of the handle.
bool FreeForAnotherThread(HANDLE m) {
  // Shared with the detached thread, which may still be blocked after this function has returned
  // and must find the promise alive when it wakes.
  auto taken = std::make_shared<std::promise<bool>>();
  std::future<bool> result = taken->get_future();
  std::thread([m, taken] {
    const bool got = WaitForSingleObject(m, 0) == WAIT_OBJECT_0;
    if (got) ReleaseMutex(m);
    taken->set_value(got);
  }).detach();
  // The order matters: get() on a result that is not ready would block without limit, so it is
  // called only after the bounded wait succeeded.
  return result.wait_for(10s) == std::future_status::ready && result.get();
}

TEST(Mutexes, FreeAfterEveryReleasePath) {
  struct Case {
    const char* path;
    void (*run)(HANDLE m);
  };
  const Case cases[] = {
      {"wait and release", [](HANDLE m) {
         ASSERT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
         EXPECT_EQ(ReleaseMutex(m), 1);
       }},
      {"another thread's release refused first", [](HANDLE m) {
         ASSERT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
         EXPECT_EQ(std::async(std::launch::async, [m] { return ReleaseMutex(m); }).get(), 0);
         EXPECT_EQ(ReleaseMutex(m), 1);
       }},
      {"release without owning", [](HANDLE m) { EXPECT_EQ(ReleaseMutex(m), 0); }},
      {"released twice", [](HANDLE m) {
         ASSERT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
         EXPECT_EQ(ReleaseMutex(m), 1);
         EXPECT_EQ(ReleaseMutex(m), 0);
       }},
      {"owned by another thread before", [](HANDLE m) {
         EXPECT_TRUE(FreeForAnotherThread(m));
         ASSERT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
         EXPECT_EQ(ReleaseMutex(m), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Handle m(CreateMutex(nullptr, 0, nullptr));
    c.run(m.h);
    // Runs even after an ASSERT failed in the case, since that only leaves the lambda. The second
    // call finds out whether the first one's own wait and release left the mutex free.
    EXPECT_TRUE(FreeForAnotherThread(m.h)) << "left locked";
    EXPECT_TRUE(FreeForAnotherThread(m.h)) << "left locked after one more round";
  }
}

// Semaphore names are visible to other processes, so the process id keeps test runs at the same
// time apart.
std::string UniqueName(const char* what) { return std::string(what) + "." + std::to_string(::getpid()); }

TEST(Semaphores, OneReleaseLetsExactlyOneWaiterProceed) {
  const std::string name = UniqueName("one");
  Handle s(CreateSemaphore(nullptr, 0, 10, name.c_str()));
  std::atomic<int> passed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 2; ++i)
    waiters.emplace_back([&] {
      if (WaitForSingleObject(s.h, INFINITE) == WAIT_OBJECT_0) ++passed;
    });
  std::this_thread::sleep_for(20ms);
  // Asks for 5 but adds a single count: one waiter passes, and the other needs the second release
  // below.
  EXPECT_EQ(ReleaseSemaphore(s.h, 5, nullptr), 1);
  while (passed < 1) std::this_thread::sleep_for(1ms);
  // Time for the second waiter to slip through if more than one count had been added.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(passed, 1) << "the release count is not used";
  ReleaseSemaphore(s.h, 1, nullptr);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(passed, 2);
}

TEST(Semaphores, ClosedUnderAWaiterEndsItsWaitWithFailure) {
  const std::string name = UniqueName("closed");
  // A plain HANDLE because the test closes it itself; the wrapper would close it a second time.
  HANDLE s = CreateSemaphore(nullptr, 0, 1, name.c_str());
  std::atomic<bool> entered{false};
  auto waiter = std::async(std::launch::async, [&] {
    entered = true;
    return WaitForSingleObject(s, INFINITE);
  });
  while (!entered) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);
  // For this semaphore CloseHandle answers 0, while the thread and file handles in the other tests
  // give 1.
  EXPECT_EQ(CloseHandle(s), 0);
  EXPECT_EQ(waiter.get(), WAIT_FAILED);
  EXPECT_FALSE(std::filesystem::exists(platform::SemaphoreFilePath(platform::SemaphoreSystemName(name.c_str()))));
}

TEST(Semaphores, InitialCountCountsOnlyForANewName) {
  const std::string name = UniqueName("count");
  Handle a(CreateSemaphore(nullptr, 2, 2, name.c_str()));
  // Opens the existing semaphore, and its count of 5 is ignored. The two waits take the initial 2
  // down to 0, and the count released through a is then taken through b.
  Handle b(CreateSemaphore(nullptr, 5, 5, name.c_str()));
  EXPECT_EQ(WaitForSingleObject(b.h, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(a.h, 0), WAIT_OBJECT_0);
  EXPECT_EQ(ReleaseSemaphore(a.h, 1, nullptr), 1);
  EXPECT_EQ(WaitForSingleObject(b.h, 0), WAIT_OBJECT_0) << "one count shared under one name";
}

// Each unnamed semaphore is its own: closing one leaves another's waiter waiting, and neither
// leaves a name behind.
TEST(Semaphores, UnnamedOnesAreSeparateAndLeaveNoName) {
  Handle a(CreateSemaphore(nullptr, 0, 1, nullptr));
  HANDLE b = CreateSemaphore(nullptr, 0, 1, nullptr);
  // The file name a semaphore gets in /dev/shm: "sem." and then the system name without its slash.
  // The loop below wants no entry that starts with this prefix.
  const std::string prefix = "sem.capdeck." + std::to_string(::geteuid()) + ".sem." + std::to_string(::getpid()) + ".";
  for (const auto& entry : std::filesystem::directory_iterator("/dev/shm"))
    EXPECT_NE(entry.path().filename().string().rfind(prefix, 0), 0u) << entry.path();

  auto waiter = std::async(std::launch::async, [&] { return WaitForSingleObject(a.h, INFINITE); });
  while (platform::HandleUsers(a.h) < 2) std::this_thread::yield();
  // Sent only once a has two users, the open handle and the waiter, so a signal that crossed over
  // would find someone to wake.
  EXPECT_EQ(ReleaseSemaphore(b, 1, nullptr), 1);
  CloseHandle(b);
  EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout) << "woken through another semaphore";
  EXPECT_EQ(ReleaseSemaphore(a.h, 1, nullptr), 1);
  EXPECT_EQ(waiter.get(), WAIT_OBJECT_0);
}

TEST(Semaphores, NamesArePrivateAndSafe) {
  const std::string uid = std::to_string(::geteuid());
  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {nullptr, "/capdeck." + uid + ".sem"},
      {"", "/capdeck." + uid + ".sem"},
      {"download", "/capdeck." + uid + ".download"},
      {"../x y/z", "/capdeck." + uid + "..._x_y_z"},
  };
  // Dots stay while slashes and blanks become underscores: "../x y/z" turns into ".._x_y_z", which
  // follows the dot after the user id.
  for (const auto& c : cases) EXPECT_EQ(platform::SemaphoreSystemName(c.name), c.expected);
  EXPECT_LE(platform::SemaphoreSystemName(std::string(5000, 'a').c_str()).size(), 230u);
}

// A name someone else prepared (a link, or a file anyone may write) is refused, not shared.
TEST(Semaphores, PreparedNamesAreRefused) {
  TempDir dir;
  const std::string target = dir.file("target");
  WriteAll(target, std::string(32, '\0'));
  for (const bool asLink : {true, false}) {
    SCOPED_TRACE(asLink);
    const std::string name = UniqueName(asLink ? "link" : "open");
    const std::string file = platform::SemaphoreFilePath(platform::SemaphoreSystemName(name.c_str()));
    if (asLink) {
      ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
    } else {
      // O_EXCL makes the test stop if the name already exists, so the file is sure to be the one
      // prepared here.
      const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
      ASSERT_GE(fd, 0);
      // The umask could strip the write bits for others from the mode given to open, so they are
      // set afterwards.
      ASSERT_EQ(::fchmod(fd, 0666), 0);
      ::close(fd);
    }
    // The initial count of 1 gives the next check its force: had the prepared name been accepted
    // or replaced, the zero wait could succeed.
    Handle s(CreateSemaphore(nullptr, 1, 1, name.c_str()));
    EXPECT_EQ(WaitForSingleObject(s.h, 0), WAIT_FAILED);
    EXPECT_EQ(ReleaseSemaphore(s.h, 1, nullptr), 0);
    ::unlink(file.c_str());
  }
}

// A handle closed while two threads wait on it: both waits end with WAIT_FAILED and nothing is
// freed under them (run under the sanitizers). One test per kind of handle.
struct WaitedKind {
  const char* what;
  HANDLE (*make)(Gate* gate);
  // True when a thread uses the gate, so that the round must not end before the routine has
  // finished with it.
  bool runsRoutine;
};

class CloseUnderWaiters : public ::testing::TestWithParam<WaitedKind> {};

TEST_P(CloseUnderWaiters, EndsBothWaitsWithFailure) {
  const WaitedKind& kind = GetParam();
  // Repeated with a new handle and gate each time, because the overlap of closing and waking
  // differs from round to round.
  for (int round = 0; round < 300; ++round) {
    auto gate = std::make_unique<Gate>();
    HANDLE h = kind.make(gate.get());
    ASSERT_NE(h, nullptr);
    long results[2] = {0, 0};
    std::thread waiters[2];
    for (int i = 0; i < 2; ++i) waiters[i] = std::thread([&, i] { results[i] = WaitForSingleObject(h, INFINITE); });
    while (platform::HandleUsers(h) < 3) std::this_thread::yield();
    // Closed only when the user count has reached 3, the open handle and both waiters, so neither
    // thread can start its wait on a handle already gone.
    CloseHandle(h);
    for (auto& w : waiters) w.join();
    EXPECT_EQ(results[0], WAIT_FAILED);
    EXPECT_EQ(results[1], WAIT_FAILED);
    // Opened after both results are in. The routine is therefore still running during the close,
    // and a thread's waiters cannot have ended by its normal exit.
    gate->release.set_value();
    while (kind.runsRoutine && !gate->done) std::this_thread::sleep_for(100us);  // it uses the gate
    // Stops at the first bad round instead of repeating the same failure up to 300 times.
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, CloseUnderWaiters,
    ::testing::Values(
        WaitedKind{"Thread", [](Gate* g) { return CreateThread(nullptr, 0, BlockUntilReleased, g, 0, nullptr); }, true},
        WaitedKind{"AutoResetEvent", [](Gate*) { return CreateEvent(nullptr, 0, 0, nullptr); }, false},
        WaitedKind{"ManualResetEvent", [](Gate*) { return CreateEvent(nullptr, 1, 0, nullptr); }, false},
        WaitedKind{"NamedSemaphore",
                   [](Gate*) { return CreateSemaphore(nullptr, 0, 1, UniqueName("closed-under-waiters").c_str()); },
                   false},
        WaitedKind{"UnnamedSemaphore", [](Gate*) { return CreateSemaphore(nullptr, 0, 1, nullptr); }, false}),
    [](const ::testing::TestParamInfo<WaitedKind>& info) { return std::string(info.param.what); });

TEST(Waits, FileHandlesCannotBeWaitedOn) {
  TempDir dir;
  HANDLE f = CreateFile(dir.file("f").c_str(), O_WRONLY, 0600, nullptr, O_CREAT, 0);
  // CreateFile reports failure with INVALID_HANDLE_VALUE, not with null as the thread tests expect
  // from CreateThread.
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WaitForSingleObject(f, 0), WAIT_FAILED);
  EXPECT_EQ(CloseHandle(f), 1);
}

TEST(Sleep, RunsOnTheClock) {
  port::VirtualClock clock;
  port::ScopedClock use(clock);
  const auto before = clock.now();
  EXPECT_EQ(Sleep(0), 0);
  // A sleep of 0 must not move the clock at all, while 1500 moves it by exactly that many
  // milliseconds.
  EXPECT_EQ(clock.now(), before);
  EXPECT_EQ(Sleep(1500), 0);
  EXPECT_EQ(clock.now() - before, 1500ms);
}

// Does nothing, but has to be installed: the default action of SIGUSR2 would end the process, and
// an ignored signal would not interrupt the sleep.
void NoteSignal(int) {}

TEST(Sleep, ASignalDeliveredToTheThreadEndsItEarly) {
  // A handler without SA_RESTART, as a caller that uses signals to wake a sleeper installs.
  struct sigaction action {}, previous{};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR2, &action, &previous), 0);
  std::atomic<pthread_t> sleeper{};
  std::atomic<bool> started{false};
  std::future<int> slept = std::async(std::launch::async, [&] {
    // Stored before started is set, so the loop below never signals a thread id that has not been
    // filled in.
    sleeper = pthread_self();
    started = true;
    return Sleep(120000);
  });
  while (!started) std::this_thread::yield();
  // The signal may come before the thread is inside its sleep: send it until the sleep ends, within
  // a bound far below the two minutes asked.
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (slept.wait_for(1ms) != std::future_status::ready && std::chrono::steady_clock::now() < giveUp)
    pthread_kill(sleeper.load(), SIGUSR2);
  ASSERT_EQ(slept.wait_for(0s), std::future_status::ready) << "the sleep was not cut short";
  // A sleep cut short answers -1, where one that ran its full time answers 0.
  EXPECT_EQ(slept.get(), -1);
  // Put back only after the sleeper has ended, so no signal sent above can meet the previous
  // action while it sleeps.
  sigaction(SIGUSR2, &previous, nullptr);
}

}  // namespace
