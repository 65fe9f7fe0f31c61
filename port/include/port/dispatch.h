#pragma once
// Queues in place of the platform's dispatch library. The main queue runs blocks on the main thread
// through a poster the application's toolkit installs (port/appkit installs Qt's); without one there
// is no main loop to post to.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace port::dispatch {

using Block = std::function<void()>;

// Hands a block to the main thread's event loop, to run there later; must not run it inline.
using MainQueuePoster = void (*)(Block block);
void SetMainQueuePoster(MainQueuePoster poster);
bool HasMainQueue();
// Posts through the toolkit's poster and takes the block; false (the block kept) without one. Once
// the main queue stopped the block is taken and dropped.
bool PostToMainQueue(Block& block);

// The waiting rule for work on the main thread. Every wait for main has an answer: the work ran,
// or the main queue stopped and it never will. The main queue stops at Shutdown() (the application
// calls it once its loop has ended, before it tears anything down) and when the toolkit's loop
// ends; from then on a wait for main answers at once and blocks still queued for main are dropped.
// A wait taken on the main thread turns its loop meanwhile, so what the awaited thread needs from
// main still runs. A block that throws is caught and logged.

// Runs block on the main queue and returns true once it has run: inline on the main thread, else
// posted and waited for. False, the block not run, once the main queue stopped (also while this
// waits). With no poster installed it runs inline on the calling thread, which is safe only for
// blocks that touch no toolkit objects (none exist without a toolkit).
bool SyncOnMainQueue(const Block& block);

// A one-time answer a thread waits for and the main thread gives later (an alert dismissed, a
// folder chosen). The first of Answer and Release counts.
class MainAnswer {
 public:
  static std::shared_ptr<MainAnswer> Create();
  // The main side: the waiter goes on with true.
  void Answer();
  // Its owner stopping (a window's or the shell's teardown): the waiter goes on with false.
  void Release();
  // Until answered or released, or the main queue stopped: true only when answered.
  bool Wait();

 private:
  MainAnswer() = default;
  enum class State { kPending, kAnswered, kReleased };
  State state_ = State::kPending;  // under the queues' wait lock
};

// Waits until done() holds. done() runs under the queues' wait lock, so it may only take locks
// that are never held around WakeWaiters(); whoever makes it hold calls WakeWaiters() afterwards.
// On the main thread the loop turns meanwhile.
void WaitUntil(const std::function<bool()>& done);
void WakeWaiters();

// True once the main queue stopped (Shutdown, or the toolkit's loop ended) until it is reopened.
bool MainQueueStopped();
void StopMainQueue();
// Lets a stopped main queue take blocks again (a process that goes on after a loop ended, as a
// test binary does); blocks dropped at the stop stay dropped.
void ReopenMainQueue();

// A queue of blocks. The main queue runs them on the main thread, the global queue on one shared
// pool of threads (in any order), a serial queue one at a time, in order, on its own thread.
class Queue {
 public:
  virtual ~Queue() = default;
  virtual void Async(Block block) = 0;
  // Returns when the block has run; inline when already running on this queue (the main queue:
  // on the main thread; the global queue: always inline, as its blocks may run anywhere).
  virtual void Sync(const Block& block) = 0;
  // True on a thread that runs this queue's blocks.
  virtual bool IsCurrent() const = 0;
  virtual const std::string& Label() const = 0;
};

std::shared_ptr<Queue> MainQueue();
std::shared_ptr<Queue> GlobalQueue();
// A serial queue with its own worker thread; destroying the last reference runs what it holds,
// then joins the worker.
std::shared_ptr<Queue> CreateSerialQueue(std::string label);

// Runs the block on the queue once delay has passed on port::clock(); dropped when the queue is
// gone by then.
void After(const std::shared_ptr<Queue>& queue, std::chrono::milliseconds delay, Block block);

// Without a toolkit the main thread runs the main queue's blocks itself: here, and in every wait
// it takes through port::RunMainLoopSlice once InstallMainThreadDrain() was called.
void DrainMainQueue();
void InstallMainThreadDrain();

// Stops the global pool and the timer after what they hold has run, and joins their threads; both
// come back on demand.
void StopGlobalQueues();
// The application's end, before its teardown: stops the main queue (every wait for main answers),
// then the global pool and the timer. The main queue comes back only with ReopenMainQueue.
void Shutdown();

}  // namespace port::dispatch
