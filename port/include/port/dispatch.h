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
// Posts through the toolkit's poster and takes the block; false (the block kept) without one.
bool PostToMainQueue(Block& block);

// Runs block on the main queue and returns when it has run: inline on the main thread, else posted
// and waited for. With no poster installed it runs inline on the calling thread, which is safe only
// for blocks that touch no toolkit objects (none exist without a toolkit).
void SyncOnMainQueue(const Block& block);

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

// Stops the global pool and the timer after what they hold has run, and joins their threads.
void Shutdown();

}  // namespace port::dispatch
