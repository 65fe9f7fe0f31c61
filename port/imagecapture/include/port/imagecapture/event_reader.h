#pragma once
// A camera's event reader: a thread of the link's own that reads its interrupt endpoint while the
// session is open, so an idle camera's events arrive when they are sent, not at the next request.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "port/imagecapture/event_poll.h"

namespace port::ic {

class EventReader {
 public:
  // How long one read waits; it bounds how long stop() takes to be heeded.
  static constexpr int kReadMs = 50;

  // Starts reading at once; every container read goes to sink, on the reader's thread.
  EventReader(std::shared_ptr<UsbLink> link, EventSink sink);
  // Stops and joins the thread; never from the sink (the thread cannot join itself).
  ~EventReader();
  EventReader(const EventReader&) = delete;
  EventReader& operator=(const EventReader&) = delete;

  // Asks the thread to end after its read in flight; returns at once. No container reaches the
  // sink once stop() has returned, except one being handed on at that moment.
  void stop();
  bool on_reader_thread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void run();

  std::shared_ptr<UsbLink> link_;
  EventSink sink_;
  std::atomic<bool> stop_{false};
  std::mutex m_;
  std::condition_variable cv_;
  std::thread thread_;
};

}  // namespace port::ic
