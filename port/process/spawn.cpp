#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "port/process.h"

extern char** environ;

namespace port::process {
namespace {

// Collects the children SpawnDetached started, so none stays a zombie. Its thread starts with the
// first child, checks every pending child in short interruptible waits and is joined at exit.
class ChildReaper {
 public:
  ~ChildReaper() {
    {
      std::lock_guard<std::mutex> g(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(pid_t pid) {
    std::lock_guard<std::mutex> g(lock_);
    pending_.push_back(pid);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
  }

  std::size_t Pending() {
    std::lock_guard<std::mutex> g(lock_);
    return pending_.size();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> g(lock_);
    while (!stop_) {
      std::erase_if(pending_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // Gone already (reaped by someone else) counts as reaped too.
        return r == pid || (r < 0 && errno == ECHILD);
      });
      wake_.wait_for(g, std::chrono::milliseconds(pending_.empty() ? 1000 : 50));
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::vector<pid_t> pending_;
  bool stop_ = false;
  std::thread thread_;
};

ChildReaper& Reaper() {
  static ChildReaper reaper;
  return reaper;
}

// posix_spawn's file actions, released on every road.
class FileActions {
 public:
  FileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  ~FileActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  bool ToDevNull(int fd, int flags) {
    return ok_ && posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", flags, 0) == 0;
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

}  // namespace

std::optional<pid_t> SpawnDetached(const std::string& program, const std::vector<std::string>& argv) {
  if (program.empty()) return std::nullopt;
  FileActions actions;
  if (!actions.ToDevNull(STDIN_FILENO, O_RDONLY) || !actions.ToDevNull(STDOUT_FILENO, O_WRONLY) ||
      !actions.ToDevNull(STDERR_FILENO, O_WRONLY))
    return std::nullopt;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  if (args.empty()) args.push_back(const_cast<char*>(program.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, args.data(), environ) != 0) return std::nullopt;
  Reaper().Add(pid);
  return pid;
}

std::size_t UnreapedChildren() { return Reaper().Pending(); }

}  // namespace port::process
