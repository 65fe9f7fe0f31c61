#pragma once
// What a process holds, read from /proc: resident memory, open descriptors and threads.
#include <sys/types.h>

#include <cstdint>

namespace soak {

struct ProcessFigures {
  int64_t rssKb = -1;
  int fds = -1;
  int threads = -1;
  bool operator==(const ProcessFigures&) const = default;
};

// -1 in each figure that could not be read (the process gone).
ProcessFigures ReadProcessFigures(pid_t pid);

}  // namespace soak
