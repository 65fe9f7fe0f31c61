#pragma once
// Stopping a run of this program that an earlier start left behind.
#include <sys/types.h>

#include <chrono>
#include <cstdint>

namespace tether {

// Stops the process with the stored id when it is another run of this very program (its executable
// is this one's) under this user; this process itself, another program or another user's process
// is never signalled. SIGTERM first, then up to five times: while it still runs this program, wait
// `grace` and send SIGKILL. True when a signal was sent.
bool StopEarlierRun(std::int64_t storedPid, std::chrono::milliseconds grace = std::chrono::seconds(1));

}  // namespace tether
