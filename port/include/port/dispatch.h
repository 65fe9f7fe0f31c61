#pragma once
// Queues in place of the platform's dispatch library. The main queue runs blocks on the main thread
// through a poster the application's toolkit installs (port/appkit installs Qt's); without one there
// is no main loop to post to.
#include <functional>

namespace port::dispatch {

using Block = std::function<void()>;

// Hands a block to the main thread's event loop, to run there later; must not run it inline.
using MainQueuePoster = void (*)(Block block);
void SetMainQueuePoster(MainQueuePoster poster);
bool HasMainQueue();

// Runs block on the main queue and returns when it has run: inline on the main thread, else posted
// and waited for. With no poster installed it runs inline on the calling thread, which is safe only
// for blocks that touch no toolkit objects (none exist without a toolkit).
void SyncOnMainQueue(const Block& block);

}  // namespace port::dispatch
