#pragma once
// Waits taken on the main (interface) thread keep its event loop turning in short slices.

namespace port {

// True on the process's main thread (the thread whose id is the process id).
bool IsMainThread();

// The application installs a pump (its event loop's process-events call) run for at most ms.
using MainLoopPump = void (*)(int ms);
void SetMainLoopPump(MainLoopPump pump);

// Runs the main loop for one slice of ms when called on the main thread with a pump installed;
// otherwise sleeps ms.
void RunMainLoopSlice(int ms);

}  // namespace port
