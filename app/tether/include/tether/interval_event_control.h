#pragma once
// Interval shooting: a picture every N seconds, a given number of times or without end, on a thread
// of its own. Before the series the camera is prepared (computer priority, live view paused, zoom 1,
// single AF) and afterwards what was changed is put back. Progress reaches the registered delegates,
// in list order, on the interval thread.
//
// The counters are written by the thread and read by the owner's and the settings list's threads,
// so each is atomic. A stop request ends the series within one wait slice; a shot in progress is
// finished first.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>

class CKVCamera;

// Codes the delegates hear.
enum IntervalEventCode : int {
  kIntervalShotStarting = 200,  // a shot is about to be taken (after a 204)
  kIntervalShotTaken = 201,     // a shot was taken, whatever its result
  kIntervalStarted = 202,       // the first thing the thread does
  kIntervalCompleted = 203,     // ended with the shot count equal to the repeat count
  kIntervalProgress = 204,      // remaining time or shot count changed
  kIntervalEnded = 205,         // ended otherwise: stopped, a failed shot, endless, no computer priority
};

// "%d h %d m %d s" with at least an hour, "%d m %d s" with at least a minute, else "%d s".
std::string FormatIntervalRemainTime(long long seconds);
// The count alone without an end (kEndless), else "count/repeat".
std::string FormatIntervalShootCount(int count, int repeat);

class CIntervalEventControl {
 public:
  using Callback = unsigned (*)(int code, void* user);
  static constexpr int kEndless = -1;
  static constexpr int kEndlessCountCap = 99999;

  // Works on the process-wide camera object.
  CIntervalEventControl();
  // Stops a running series and waits for its thread: the thread uses this object to its end.
  ~CIntervalEventControl();
  CIntervalEventControl(const CIntervalEventControl&) = delete;
  CIntervalEventControl& operator=(const CIntervalEventControl&) = delete;

  // An entry with the same key gets the new callback and user data; otherwise one is appended.
  void AddDelegate(void* key, Callback callback, void* user);
  // Removes the first entry with that key.
  void RemoveDelegate(void* key);

  // Starts a series of repeat shots (kEndless for no end), one every hours:minutes:seconds.
  void StartShooting(int hours, int minutes, int seconds, int repeat);
  // Asks the series to stop and waits for its thread without a time limit.
  void TerminateIntervalShooting();

  long long getRemainTime() const { return m_remainTime.load(); }
  int getIntervalShootingCount() const { return m_shootCount.load(); }
  int getRepeatCount() const { return m_repeatCount.load(); }
  // "%d h %d m %d s", "%d m %d s" or "%d s", by what remains.
  void getFormatRemainTime(std::string& text) const;
  // The count alone when endless, else "count/repeat".
  void getFormatShootCount(std::string& text) const;
  // Calls every delegate with the code; the last one's answer, 0 without delegates.
  unsigned sendEvent(int code);

 private:
  struct Delegate {
    void* key;
    Callback callback;
    void* user;
  };

  void IntervalShootingThreadProc();
  void RunShotLoop();
  bool TakeShot();
  // Waits up to ms for a stop request; true when one came (and consumes it, as an auto-reset event).
  bool WaitForStop(long ms);
  bool SetFocusMode(long mode);
  void StopThread();

  CKVCamera* m_pCamera;
  std::mutex m_threadLock;  // guards m_thread: the owner and the camera controller start and stop
  std::thread m_thread;
  std::mutex m_stopLock;
  std::condition_variable m_stopWake;
  bool m_stopRequested = false;  // under m_stopLock
  std::mutex m_delegateLock;
  std::list<Delegate> m_delegates;
  std::atomic<long long> m_interval{0};
  std::atomic<long long> m_remainTime{0};
  std::atomic<int> m_repeatCount{0};
  std::atomic<int> m_shootCount{0};
};
