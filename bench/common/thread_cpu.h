#pragma once
// The calling thread's CPU time, for figures per frame or per call.
#include <time.h>

namespace bench {

inline double ThreadCpuUs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

}  // namespace bench
