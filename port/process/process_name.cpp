#include <unistd.h>

#include <fstream>

#include "port/process.h"

namespace port::process {

std::optional<std::string> ProcessName(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  if (!comm) return std::nullopt;
  std::string name;
  if (!std::getline(comm, name)) return std::nullopt;
  // The kernel keeps at most 15 characters; anything longer is not a comm file.
  if (name.size() > 15) name.resize(15);
  return name;
}

std::optional<std::string> ParentProcessName() { return ProcessName(getppid()); }

}  // namespace port::process
