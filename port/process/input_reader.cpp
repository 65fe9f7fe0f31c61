#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>

#include "port/process.h"

namespace port::process {

// What the posted blocks share with the reader: they may run after it is gone, so they find the
// handlers here and run them only while it lives.
struct InputReader::Shared {
  std::mutex lock;
  bool alive = true;
  ChunkHandler onChunk;
  EndHandler onEnd;
  // Chunks posted and not yet handled: the reader waits while kChunksInFlight are, so a sender
  // faster than the queue leaves its bytes in the pipe rather than in queued copies.
  std::size_t inFlight = 0;
  std::condition_variable handled;
};

InputReader::InputReader(int fd, std::shared_ptr<dispatch::Queue> queue, ChunkHandler onChunk, EndHandler onEnd)
    : fd_(fd), queue_(std::move(queue)), shared_(std::make_shared<Shared>()) {
  shared_->onChunk = std::move(onChunk);
  shared_->onEnd = std::move(onEnd);
  wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ < 0 || !queue_) {
    // Nothing can be watched: the input counts as ended.
    reading_ = false;
    if (queue_) Post([](Shared& s) { if (s.onEnd) s.onEnd(); });
    return;
  }
  thread_ = std::thread([this] { Run(); });
}

InputReader::~InputReader() {
  stop_ = true;
  {
    // Taken so the reader is either before its wait (and sees the flag) or in it (and is woken).
    std::lock_guard<std::mutex> g(shared_->lock);
  }
  shared_->handled.notify_all();
  if (wake_ >= 0) {
    const std::uint64_t one = 1;
    // The reader thread only needs to see the descriptor readable; a failed write leaves poll's time-out.
    [[maybe_unused]] ssize_t ignored = write(wake_, &one, sizeof one);
  }
  if (thread_.joinable()) thread_.join();
  if (wake_ >= 0) close(wake_);
  std::lock_guard<std::mutex> g(shared_->lock);
  shared_->alive = false;
}

bool InputReader::Reading() const { return reading_; }

void InputReader::Post(std::function<void(Shared&)> step) {
  queue_->Async([shared = shared_, step = std::move(step)] {
    std::unique_lock<std::mutex> g(shared->lock);
    if (!shared->alive) return;
    g.unlock();
    step(*shared);
  });
}

void InputReader::Run() {
  std::vector<std::uint8_t> buffer(kChunkSize);
  while (!stop_) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
    // The time-out only bounds a missed wake-up; the eventfd ends the wait at once.
    const int ready = poll(fds, 2, 1000);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0 || stop_) continue;
    if (fds[0].revents == 0) continue;
    const ssize_t n = read(fd_, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    std::vector<std::uint8_t> chunk(buffer.begin(), buffer.begin() + n);
    {
      std::lock_guard<std::mutex> g(shared_->lock);
      ++shared_->inFlight;
    }
    Post([chunk = std::move(chunk)](Shared& s) mutable {
      if (s.onChunk) s.onChunk(std::move(chunk));
      {
        std::lock_guard<std::mutex> g(s.lock);
        --s.inFlight;
      }
      s.handled.notify_all();
    });
    std::unique_lock<std::mutex> g(shared_->lock);
    while (!stop_ && shared_->inFlight >= kChunksInFlight) shared_->handled.wait_for(g, std::chrono::seconds(1));
  }
  reading_ = false;
  if (!stop_) Post([](Shared& s) { if (s.onEnd) s.onEnd(); });
}

}  // namespace port::process
