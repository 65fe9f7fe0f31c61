/*
 * Keeps the current host channel and sends named messages through it. Callers take a shared_ptr
 * copy under gChannelLock and work on it after the lock is released, so replacing the channel does
 * not destroy one still in use. Replies are written on the calling thread; events go through the
 * channel's queue.
 */
#include "tether/host_sender.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <mutex>

#include "platform/debuglog.h"

namespace {
std::mutex gChannelLock;
std::shared_ptr<HostMessageChannel> gChannel;
}  // namespace

void HostMessageChannel::sendMessage(std::int32_t messageId, const char* name, const AgLuaTE* arguments) {
  if (m_writer) m_writer(EncodeHostFrame(messageId, name, arguments));
}

void SetHostChannel(std::shared_ptr<HostMessageChannel> channel) {
  std::lock_guard lock(gChannelLock);
  gChannel = std::move(channel);
}

std::shared_ptr<HostMessageChannel> GetHostChannel() {
  std::lock_guard lock(gChannelLock);
  return gChannel;
}

void SendMessageToClient(long messageId, const char* name, AgLuaTETable* arguments) {
  std::shared_ptr<HostMessageChannel> channel = GetHostChannel();
  if (!channel || name == nullptr) return;
  // A non-zero id answers a request and is sent here at once; id 0 marks an event, which is
  // queued.
  if (messageId != 0) {
    try {
      channel->sendMessage(static_cast<std::int32_t>(messageId), name, arguments);
    } catch (const std::exception&) {
      debugmsg("Exception!! server sendMessage");
    }
    return;
  }
  // The table is copied before changing threads, so the caller may reuse it at once.
  std::shared_ptr<AgLuaTE> copied(arguments ? arguments->copy() : nullptr);
  std::string eventName(name);
  channel->queue()->Async([channel, eventName, copied] {
    try {
      channel->sendMessage(0, eventName.c_str(), copied.get());
    } catch (const std::exception&) {
      debugmsg("Exception!! sendMessagesendMessage");
    }
  });
}

void RunOnRequestQueue(std::function<void()> work) {
  std::shared_ptr<HostMessageChannel> channel = GetHostChannel();
  if (!channel || !channel->queue()) return;
  channel->queue()->Async(std::move(work));
}

// A write may take only part of the bytes, so the loop resumes at done: 10 bytes with 4 accepted
// continues at offset 4 with 6 left.
bool WriteAllToDescriptor(int fd, const AgByteBlock& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
