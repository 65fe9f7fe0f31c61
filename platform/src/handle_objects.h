#pragma once
// The five kinds of handle object behind HANDLE.
#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/handles.h"

class HandleObj {
 public:
  explicit HandleObj(HandleType kind) : kind(kind) {}
  virtual ~HandleObj() = default;
  HandleObj(const HandleObj&) = delete;
  HandleObj& operator=(const HandleObj&) = delete;

  virtual int close() { return 1; }
  virtual std::int64_t wait_object(unsigned long /*ms*/) { return WAIT_FAILED; }
  virtual int flash() { return 0; }

  const HandleType kind;
};

namespace platform {

class FileHandle final : public HandleObj {
 public:
  explicit FileHandle(int fd) : HandleObj(kFileHandle), fd(fd) {}
  ~FileHandle() override { close(); }
  int close() override;
  int flash() override;

  int fd;
};

class EventHandle final : public HandleObj {
 public:
  explicit EventHandle(bool manualReset) : HandleObj(kEventHandle), manualReset_(manualReset) {}
  ~EventHandle() override { close(); }
  int close() override;
  std::int64_t wait_object(unsigned long ms) override;
  bool Set();
  bool Reset();

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool valid_ = true;
  bool signalled_ = false;
  const bool manualReset_;
};

// What a running thread shares with its handle; the handle may be closed first.
struct ThreadRecord {
  LPTHREAD_START_ROUTINE routine = nullptr;
  void* argument = nullptr;
  EventHandle exitEvent{true};
};

class ThreadHandle final : public HandleObj {
 public:
  ThreadHandle(LPTHREAD_START_ROUTINE routine, void* argument);
  ~ThreadHandle() override;
  int close() override;
  // Starts the thread; returns the start result (0 = started).
  long Start();
  EventHandle* ExitEvent() const { return record_ ? &record_->exitEvent : nullptr; }
  int SetPriority(int priority);
  int Join();

  long startError = -1;

 private:
  std::shared_ptr<ThreadRecord> record_;
  pthread_t thread_{};
  bool started_ = false;
  std::mutex joinMutex_;
  bool joined_ = false;
  int joinResult_ = 0;
};

class MutexHandle final : public HandleObj {
 public:
  MutexHandle();
  ~MutexHandle() override { close(); }
  int close() override;
  std::int64_t wait_object(unsigned long ms) override;
  bool Release();

 private:
  pthread_mutex_t mutex_;
  bool valid_ = true;
  // The owning thread, kept beside the mutex so that a release by another thread is refused
  // before it reaches the mutex.
  std::atomic<pthread_t> owner_{};
  std::atomic<bool> owned_{false};
};

// A named semaphore stays mapped while a waiter is still inside sem_wait.
struct SemaphoreRecord {
  ~SemaphoreRecord();
  sem_t* sem = nullptr;
  std::string name;
  std::atomic<bool> closed{false};
};

class SemaphoreHandle final : public HandleObj {
 public:
  SemaphoreHandle(const char* name, unsigned initialCount);
  ~SemaphoreHandle() override { close(); }
  int close() override;
  std::int64_t wait_object(unsigned long ms) override;
  bool Release();
  bool IsOpen() const {
    const std::shared_ptr<SemaphoreRecord> record = Record();
    return record && record->sem;
  }
  const std::string& Name() const;

 private:
  // Close can run on one thread while another waits: the record pointer is read under a lock.
  std::shared_ptr<SemaphoreRecord> Record() const {
    std::lock_guard<std::mutex> lock(recordLock_);
    return record_;
  }
  mutable std::mutex recordLock_;
  std::shared_ptr<SemaphoreRecord> record_;
};

// The handle as kind T, or null when it is null, invalid or of another kind.
template <class T>
T* HandleAs(HANDLE h, HandleType kind) {
  if (!h || h == INVALID_HANDLE_VALUE || h->kind != kind) return nullptr;
  return static_cast<T*>(h);
}

}  // namespace platform
