#include "port/imagecapture/event_reader.h"

#include <chrono>

namespace port::ic {
namespace {

// After a failed read (not a time-out), the next one waits this long: a broken endpoint must not
// turn the reader into a busy loop.
constexpr auto kRetryDelay = std::chrono::milliseconds(200);

}  // namespace

EventReader::EventReader(std::shared_ptr<UsbLink> link, EventSink sink)
    : link_(std::move(link)), sink_(std::move(sink)), thread_([this] { run(); }) {}

EventReader::~EventReader() {
  stop();
  if (thread_.joinable()) thread_.join();
}

void EventReader::stop() {
  {
    std::lock_guard<std::mutex> g(m_);
    stop_ = true;
  }
  cv_.notify_all();
}

void EventReader::run() {
  const EventSink deliver = [this](std::span<const uint8_t> c) {
    if (!stop_) sink_(c);
  };
  while (!stop_) {
    const LinkStatus s = poll_event_containers(*link_, kReadMs, deliver);
    if (s == LinkStatus::no_device) return;  // unplugged: the next transfer tells the owner
    if (s == LinkStatus::ok || s == LinkStatus::timeout) continue;
    // Real time, as the bus's: a reader waiting in the background must not move a test's virtual clock.
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait_for(lock, kRetryDelay, [this] { return stop_.load(); });
  }
}

}  // namespace port::ic
