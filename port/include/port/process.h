#pragma once
// The process's own channels and children: standard input read on a thread with what it reads handed
// to a queue, whole writes to standard output, the parent's name, and detached children.
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "port/dispatch.h"

namespace port::process {

// Reads a descriptor on its own thread. Every chunk, then the end of input (end of file or a read
// error), is posted to the queue and handled there in order; the end is told once. Destroy the reader
// on the queue's thread: blocks posted before that and not yet run are dropped then.
class InputReader {
 public:
  using ChunkHandler = std::function<void(std::vector<std::uint8_t> chunk)>;
  using EndHandler = std::function<void()>;

  static constexpr std::size_t kChunkSize = 64 * 1024;
  // At most this many chunks wait on the queue at once; reading resumes as they are handled.
  static constexpr std::size_t kChunksInFlight = 4;

  // Starts reading at once; the descriptor is borrowed and stays open.
  InputReader(int fd, std::shared_ptr<dispatch::Queue> queue, ChunkHandler onChunk, EndHandler onEnd);
  ~InputReader();
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  // False once the descriptor has ended or could not be watched.
  bool Reading() const;

 private:
  struct Shared;
  void Run();
  void Post(std::function<void(Shared&)> step);

  int fd_;
  int wake_ = -1;  // eventfd that interrupts the wait on destruction
  std::shared_ptr<dispatch::Queue> queue_;
  std::shared_ptr<Shared> shared_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> reading_{true};
  std::thread thread_;
};

// Writes all of data, completing partial writes and riding out EINTR and a full non-blocking pipe;
// false when the descriptor fails (a reader gone away gives EPIPE, as SIGPIPE is ignored).
bool WriteAll(int fd, const void* data, std::size_t size);

// Makes a write to a pipe whose reader has gone fail with EPIPE instead of ending the process.
void IgnoreSigpipe();

// The kernel's short command name of a process (at most 15 characters), empty when unreadable.
std::optional<std::string> ProcessName(pid_t pid);
// The short name of whoever started this process.
std::optional<std::string> ParentProcessName();
// The full path of a process's executable (at most PATH_MAX bytes), empty when unreadable (gone, a
// zombie, or another user's).
std::optional<std::string> ProcessExecutable(pid_t pid);
// The user id owning a process's /proc entry (its effective user id), empty when it cannot be read.
std::optional<uid_t> ProcessOwner(pid_t pid);

// Starts program with argv (argv[0] included) from the search path, its standard input, output and
// error on /dev/null; the child is reaped when it ends. The child's pid, or none when it could not
// be started.
std::optional<pid_t> SpawnDetached(const std::string& program, const std::vector<std::string>& argv);
// Children started by SpawnDetached that have not been reaped yet.
std::size_t UnreapedChildren();

}  // namespace port::process
