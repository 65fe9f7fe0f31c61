#pragma once
// Where replies and events leave for the host. The delegate installs one channel once it has
// finished launching; until then frames are dropped. Replies are written on the calling thread
// (a request handler running on the request queue); events are copied and written from that same
// serial queue, so frames never interleave.
#include <cstdint>
#include <functional>
#include <memory>

#include "port/dispatch.h"
#include "tether/host_message.h"

class HostMessageChannel {
 public:
  // Writes one whole frame; false when the host's end is gone.
  using Writer = std::function<bool(const AgByteBlock& frame)>;

  HostMessageChannel(Writer writer, std::shared_ptr<port::dispatch::Queue> requestQueue)
      : m_writer(std::move(writer)), m_queue(std::move(requestQueue)) {}

  void sendMessage(std::int32_t messageId, const char* name, const AgLuaTE* arguments);
  const std::shared_ptr<port::dispatch::Queue>& queue() const { return m_queue; }

 private:
  Writer m_writer;
  std::shared_ptr<port::dispatch::Queue> m_queue;
};

void SetHostChannel(std::shared_ptr<HostMessageChannel> channel);
std::shared_ptr<HostMessageChannel> GetHostChannel();

// messageId 0 sends an event; the caller keeps its table.
void SendMessageToClient(long messageId, const char* name, AgLuaTETable* arguments);

// Runs work on the request queue, where replies are written: a reply that becomes known on another
// thread is sent from there, so its frame never interleaves with another. Without a channel the
// work is dropped, as its frames would be.
void RunOnRequestQueue(std::function<void()> work);

// Writes all bytes to a descriptor, across short writes and interruptions.
bool WriteAllToDescriptor(int fd, const AgByteBlock& bytes);
