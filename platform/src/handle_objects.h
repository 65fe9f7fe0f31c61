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

// A handle object is shared by its creator (until CloseHandle) and by every call that is using it
// at the moment, so a handle closed under a waiter is freed only after the waiter has left.
class HandleObj {
 public:
  explicit HandleObj(HandleType kind) : kind(kind) {}
  virtual ~HandleObj() = default;
  HandleObj(const HandleObj&) = delete;
  HandleObj& operator=(const HandleObj&) = delete;

  virtual int close() { return 1; }
  virtual std::int64_t wait_object(unsigned long /*ms*/) { return WAIT_FAILED; }
  virtual int flash() { return 0; }

  void AddUser() { users_.fetch_add(1, std::memory_order_relaxed); }
  // Deletes the object when the last user leaves.
  void DropUser() {
    if (users_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  int Users() const { return users_.load(std::memory_order_acquire); }

  const HandleType kind;

 private:
  std::atomic<int> users_{1};  // the creator's share
};

namespace platform {

// One call's share of a handle, for the length of the call.
class HandleUse {
 public:
  explicit HandleUse(HANDLE h) : h_(h && h != INVALID_HANDLE_VALUE ? h : nullptr) {
    if (h_) h_->AddUser();
  }
  ~HandleUse() {
    if (h_) h_->DropUser();
  }
  HandleUse(const HandleUse&) = delete;
  HandleUse& operator=(const HandleUse&) = delete;

  HandleObj* get() const { return h_; }
  // The handle as kind T, or null when it is null, invalid or of another kind.
  template <class T>
  T* As(HandleType kind) const {
    return h_ && h_->kind == kind ? static_cast<T*>(h_) : nullptr;
  }

 private:
  HandleObj* h_;
};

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
  // Ends every wait on the event with WAIT_FAILED; later calls fail.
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
  // Closes the exit event (ending the waits on the thread with WAIT_FAILED); the thread runs on.
  int close() override;
  std::int64_t wait_object(unsigned long ms) override { return record_->exitEvent.wait_object(ms); }
  // Starts the thread; returns the start result (0 = started).
  long Start();
  int SetPriority(int priority);
  int Join();

  long startError = -1;

 private:
  // Kept until the handle is deleted: a waiter may still be inside the exit event's wait.
  const std::shared_ptr<ThreadRecord> record_;
  std::atomic<bool> closed_{false};
  pthread_t thread_{};
  bool started_ = false;
  std::mutex joinMutex_;
  bool joined_ = false;
  int joinResult_ = 0;
};

class MutexHandle final : public HandleObj {
 public:
  MutexHandle();
  // The mutex is destroyed only here, once no call is inside it.
  ~MutexHandle() override;
  int close() override;
  std::int64_t wait_object(unsigned long ms) override;
  bool Release();

 private:
  pthread_mutex_t mutex_;
  bool initialised_ = false;
  std::atomic<bool> valid_{false};
  // The owning thread, kept beside the mutex so that a release by another thread is refused
  // before it reaches the mutex.
  std::atomic<pthread_t> owner_{};
  std::atomic<bool> owned_{false};
};

class SemaphoreHandle final : public HandleObj {
 public:
  SemaphoreHandle(const char* name, unsigned initialCount);
  ~SemaphoreHandle() override;
  // Ends every wait of this handle with WAIT_FAILED and removes the name.
  int close() override;
  std::int64_t wait_object(unsigned long ms) override;
  bool Release();
  bool IsOpen() const { return sem_ != nullptr; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  sem_t* sem_ = nullptr;
  std::atomic<bool> closed_{false};
  std::atomic<int> waiters_{0};
};

}  // namespace platform
