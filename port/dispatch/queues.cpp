#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "port/clock.h"
#include "port/dispatch.h"
#include "port/runloop.h"
#include "waiting.h"

namespace port::dispatch {
namespace {

// Blocks waiting to run, with a stop flag; shared by the worker threads of one queue.
class WorkList {
 public:
  void Push(Block block) {
    {
      std::lock_guard<std::mutex> g(m_);
      blocks_.push_back(std::move(block));
    }
    cv_.notify_one();
  }
  // The next block, or false once stopped and empty (what was queued before the stop still runs).
  bool Pop(Block& out) {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [&] { return stop_ || !blocks_.empty(); });
    if (blocks_.empty()) return false;
    out = std::move(blocks_.front());
    blocks_.pop_front();
    return true;
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> g(m_);
      stop_ = true;
    }
    cv_.notify_all();
  }
  // A worker's last step.
  void Ended() {
    {
      std::lock_guard<std::mutex> g(detail::WaitLock());
      ++ended_;
    }
    WakeWaiters();
  }
  void WaitEnded(int workers) {
    std::unique_lock<std::mutex> lock(detail::WaitLock());
    detail::WaitLocked(lock, [&] { return ended_ >= workers; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Block> blocks_;
  bool stop_ = false;
  int ended_ = 0;  // under the wait lock
};

// A block waited for on another queue: signalled under the wait lock, so a main thread that waits
// turns its loop meanwhile (the block may need main).
struct Completion {
  bool done = false;  // under the wait lock
  void Signal() {
    {
      std::lock_guard<std::mutex> g(detail::WaitLock());
      done = true;
    }
    WakeWaiters();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(detail::WaitLock());
    detail::WaitLocked(lock, [&] { return done; });
  }
};

void RunAndWait(Queue& q, const Block& block) {
  auto completion = std::make_shared<Completion>();
  q.Async([completion, &block] {
    detail::RunGuarded(block);
    completion->Signal();
  });
  completion->Wait();
}

// Threads of a queue run its blocks; they know which queue they serve.
thread_local const Queue* t_current = nullptr;

class WorkerQueue : public Queue {
 public:
  WorkerQueue(std::string label, int threads) : label_(std::move(label)) {
    // The threads share the list, not the queue: a queue whose last reference goes inside one of
    // its own blocks is destroyed on that thread, which then finds the list stopped and ends.
    for (int i = 0; i < threads; ++i)
      threads_.emplace_back([work = work_, self = this] {
        t_current = self;
        Block b;
        while (work->Pop(b)) {
          detail::RunGuarded(b);
          b = nullptr;
        }
        t_current = nullptr;
        work->Ended();
      });
  }
  ~WorkerQueue() override { StopAndJoin(); }
  void StopAndJoin() {
    work_->Stop();
    // A block still running may wait for main: released on the main thread, the loop turns until
    // every worker has left its loop.
    if (IsMainThread()) work_->WaitEnded(static_cast<int>(threads_.size()));
    for (std::thread& t : threads_)
      if (t.joinable()) {
        // A queue released by one of its own blocks cannot join itself: that thread ends alone.
        if (t.get_id() == std::this_thread::get_id())
          t.detach();
        else
          t.join();
      }
  }
  void Async(Block block) override { work_->Push(std::move(block)); }
  bool IsCurrent() const override { return t_current == this; }
  const std::string& Label() const override { return label_; }

 protected:
  std::shared_ptr<WorkList> work_ = std::make_shared<WorkList>();
  std::vector<std::thread> threads_;
  std::string label_;
};

class SerialQueue final : public WorkerQueue {
 public:
  explicit SerialQueue(std::string label) : WorkerQueue(std::move(label), 1) {}
  void Sync(const Block& block) override {
    if (IsCurrent()) {
      block();
      return;
    }
    RunAndWait(*this, block);
  }
};

class GlobalPool final : public WorkerQueue {
 public:
  GlobalPool() : WorkerQueue("global", static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u))) {}
  void Sync(const Block& block) override { block(); }
};

class MainThreadQueue final : public Queue {
 public:
  void Async(Block block) override {
    if (PostToMainQueue(block)) return;
    {
      std::lock_guard<std::mutex> g(detail::WaitLock());
      if (detail::StoppedLocked()) return;
    }
    std::lock_guard<std::mutex> g(m_);
    pending_.push_back(std::move(block));
  }
  void Sync(const Block& block) override { SyncOnMainQueue(block); }
  bool IsCurrent() const override { return IsMainThread(); }
  const std::string& Label() const override { return label_; }
  void Drain() {
    std::deque<Block> run;
    {
      std::lock_guard<std::mutex> g(m_);
      run.swap(pending_);
    }
    for (Block& b : run)
      if (!MainQueueStopped()) detail::RunGuarded(b);
  }

 private:
  std::mutex m_;
  std::deque<Block> pending_;
  std::string label_ = "main";
};

// One thread holds the delayed blocks and hands each to its queue when its time has come.
class Timer {
 public:
  void Add(std::weak_ptr<Queue> queue, Clock::time_point due, Block block) {
    {
      std::lock_guard<std::mutex> g(m_);
      if (stop_) return;
      due_.emplace(due, Entry{std::move(queue), std::move(block)});
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    cv_.notify_all();
  }
  // Drops what is not due yet; the timer comes back with the next block, as the pool does.
  void StopAndJoin() {
    {
      std::lock_guard<std::mutex> g(m_);
      stop_ = true;
    }
    cv_.notify_all();
    // Add leaves thread_ alone while stop_ holds, so it is joined outside the lock.
    if (thread_.joinable()) thread_.join();
    std::multimap<Clock::time_point, Entry> dropped;  // destroyed after the lock is let go
    std::lock_guard<std::mutex> g(m_);
    dropped.swap(due_);
    stop_ = closed_;
  }
  // For good, at the process's end: no thread may start after the runtime is gone.
  void Close() {
    {
      std::lock_guard<std::mutex> g(m_);
      closed_ = true;
    }
    StopAndJoin();
  }

 private:
  struct Entry {
    std::weak_ptr<Queue> queue;
    Block block;
  };
  void Run() {
    std::unique_lock<std::mutex> lock(m_);
    while (!stop_) {
      if (due_.empty()) {
        cv_.wait(lock, [&] { return stop_ || !due_.empty(); });
        continue;
      }
      const Clock::time_point next = due_.begin()->first;
      const Clock::time_point now = clock().now();
      if (now < next) {
        const std::size_t count = due_.size();
        clock().wait_for(cv_, lock, next - now, [&] { return stop_ || due_.size() != count || due_.begin()->first < next; });
        continue;
      }
      Entry e = std::move(due_.begin()->second);
      due_.erase(due_.begin());
      lock.unlock();
      if (auto q = e.queue.lock()) q->Async(std::move(e.block));
      lock.lock();
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::multimap<Clock::time_point, Entry> due_;
  std::thread thread_;
  bool stop_ = false;
  bool closed_ = false;
};

struct Runtime {
  std::shared_ptr<MainThreadQueue> main = std::make_shared<MainThreadQueue>();
  std::mutex globalLock;
  std::shared_ptr<GlobalPool> global;
  Timer timer;
  ~Runtime() {
    timer.Close();
    Stop();
  }
  void Stop() {
    timer.StopAndJoin();
    std::shared_ptr<GlobalPool> pool;
    {
      std::lock_guard<std::mutex> g(globalLock);
      pool = std::move(global);
    }
    if (pool) pool->StopAndJoin();
  }
};

Runtime& TheRuntime() {
  static Runtime runtime;
  return runtime;
}

void DrainPump(int ms) {
  DrainMainQueue();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

std::shared_ptr<Queue> MainQueue() { return TheRuntime().main; }

std::shared_ptr<Queue> GlobalQueue() {
  Runtime& r = TheRuntime();
  std::lock_guard<std::mutex> g(r.globalLock);
  if (!r.global) r.global = std::make_shared<GlobalPool>();
  return r.global;
}

std::shared_ptr<Queue> CreateSerialQueue(std::string label) { return std::make_shared<SerialQueue>(std::move(label)); }

void After(const std::shared_ptr<Queue>& queue, std::chrono::milliseconds delay, Block block) {
  if (!queue) return;
  TheRuntime().timer.Add(queue, clock().now() + delay, std::move(block));
}

void DrainMainQueue() {
  if (IsMainThread()) TheRuntime().main->Drain();
}

void InstallMainThreadDrain() { SetMainLoopPump(DrainPump); }

void StopGlobalQueues() { TheRuntime().Stop(); }

void Shutdown() {
  // First: a pool block waiting for main is answered, so the pool's join ends.
  StopMainQueue();
  StopGlobalQueues();
}

}  // namespace port::dispatch
