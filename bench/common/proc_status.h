#pragma once
// Memory figures from a process's /proc status (its own, or a child's), for benches that print memory.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/<process>/status in KiB ("VmRSS:", "VmHWM:"); -1 when absent.
inline long StatusKiB(const char* field, const std::string& process = "self") {
  std::ifstream in("/proc/" + process + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}

// The peak (VmHWM) from now on starts at the process's resident size.
inline void ResetPeak(const std::string& process = "self") { std::ofstream("/proc/" + process + "/clear_refs") << "5"; }

}  // namespace bench
