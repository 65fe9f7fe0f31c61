#include "process_figures.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace soak {

namespace {
// Entries of a /proc folder, without "." and "..".
int CountEntries(const std::string& path) {
  struct Closer {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  std::unique_ptr<DIR, Closer> dir(::opendir(path.c_str()));
  if (!dir) return -1;
  int n = 0;
  while (const dirent* e = ::readdir(dir.get()))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
  return n;
}
}  // namespace

ProcessFigures ReadProcessFigures(pid_t pid) {
  const std::string base = "/proc/" + std::to_string(pid);
  ProcessFigures f;
  if (std::unique_ptr<FILE, decltype(&std::fclose)> status(std::fopen((base + "/status").c_str(), "r"), &std::fclose);
      status) {
    char line[256];
    long long kb = 0;
    while (std::fgets(line, sizeof line, status.get()))
      if (std::sscanf(line, "VmRSS: %lld kB", &kb) == 1) f.rssKb = kb;
  }
  // The descriptor that reads the folder is counted too while it is open: one less.
  const int fds = CountEntries(base + "/fd");
  f.fds = fds < 0 ? -1 : (pid == ::getpid() ? fds - 1 : fds);
  f.threads = CountEntries(base + "/task");
  return f;
}

}  // namespace soak
