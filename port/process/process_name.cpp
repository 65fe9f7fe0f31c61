#include <limits.h>
#include <sys/stat.h>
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

std::optional<std::string> ProcessExecutable(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  char path[PATH_MAX];
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  const ssize_t n = readlink(link.c_str(), path, sizeof path);
  // A full buffer may be a cut path: not to be compared.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return std::nullopt;
  return std::string(path, static_cast<size_t>(n));
}

std::optional<uid_t> ProcessOwner(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  struct stat st{};
  if (stat(("/proc/" + std::to_string(pid)).c_str(), &st) != 0) return std::nullopt;
  return st.st_uid;
}

}  // namespace port::process
