#include <algorithm>
#include <chrono>
#include <istream>
#include <cstring>
#include <thread>

#include "platform/debuglog.h"
#include "tether/host_message.h"

namespace {

// Takes the queue lock within the deadline. Polling try_lock rather than a timed mutex keeps the
// lock visible to the thread sanitizer.
bool LockWithin(std::mutex& m, std::chrono::steady_clock::duration wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!m.try_lock()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

std::int32_t ReadInt(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

void AgRCMessageAccumulator::dataWasRead(const std::uint8_t* bytes, std::size_t n) {
  if (m_finished) return;
  if (n == 0) {
    endInput();
    return;
  }
  formMessagesWithData(bytes, n);
}

void AgRCMessageAccumulator::endInput() {
  if (m_finished) return;
  m_finished = true;
  if (m_listener) m_listener->readHandleIsFinished();
}

std::unique_lock<std::mutex> AgRCMessageAccumulator::holdQueue() { return std::unique_lock<std::mutex>(m_messageQueueLock); }

void AgRCMessageAccumulator::formMessagesWithData(const std::uint8_t* bytes, std::size_t n) {
  if (m_finished) return;
  // Kept before anything can fail: a delivery that times out again leaves the input buffered. A
  // large frame's bytes go to its own blocks; what follows it, to the buffer.
  if (m_largeFrameBytes > 0) {
    const std::size_t take = std::min(n, m_largeFrameBytes - m_largeFrameHave);
    appendToLargeFrame(bytes, take);
    bytes += take;
    n -= take;
  }
  if (n > 0) m_accumulatedData.insert(m_accumulatedData.end(), bytes, bytes + n);
  if (m_pending && !addMessageToQueue(m_pending)) return;
  if (m_largeFrameBytes > 0) {
    if (m_largeFrameHave < m_largeFrameBytes) return;
    std::unique_ptr<CRCMessage> message = parseLargeFrame();
    if (message && !addMessageToQueue(message)) {
      m_pending = std::move(message);
      return;
    }
  }

  std::size_t p = 0;
  const std::size_t total = m_accumulatedData.size();
  while (total - p >= 4) {
    const std::int32_t length = ReadInt(m_accumulatedData.data() + p);
    if (length < kMinFrameLength || length > kMaxFrameLength) {
      // The stream cannot be followed past it: the run ends as at the end of input, so the camera
      // is released and the host sees the channel close.
      debugmsg("host channel: frame length %d refused; the input ends here", length);
      AgByteBlock().swap(m_accumulatedData);
      endInput();
      return;
    }
    // The whole frame first: values are read only inside it.
    if (total - p - 4 < static_cast<std::size_t>(length)) {
      if (4 + static_cast<std::size_t>(length) > kLargeFrame) {
        // The rest of a large frame arrives into blocks of its own rather than growing the buffer.
        m_largeFrameBytes = 4 + static_cast<std::size_t>(length);
        appendToLargeFrame(m_accumulatedData.data() + p, total - p);
        p = total;
      }
      break;
    }
    std::unique_ptr<CRCMessage> message = parseFrame(m_accumulatedData.data() + p + 4, length);
    p += 4 + static_cast<std::size_t>(length);
    if (message && !addMessageToQueue(message)) {
      m_pending = std::move(message);
      break;
    }
  }
  m_accumulatedData.erase(m_accumulatedData.begin(), m_accumulatedData.begin() + static_cast<std::ptrdiff_t>(p));
  // A buffer grown by a burst of small frames gives its room back once they are parsed.
  if (m_accumulatedData.capacity() > 2 * kLargeFrame && m_accumulatedData.size() < kLargeFrame) AgByteBlock(m_accumulatedData).swap(m_accumulatedData);
}

void AgRCMessageAccumulator::appendToLargeFrame(const std::uint8_t* bytes, std::size_t n) {
  while (n > 0) {
    if (m_largeFrame.empty() || m_largeFrame.back().size() == kLargeFrameBlock) {
      m_largeFrame.emplace_back();
      m_largeFrame.back().reserve(std::min(kLargeFrameBlock, m_largeFrameBytes - m_largeFrameHave));
    }
    AgMappedBlock& block = m_largeFrame.back();
    const std::size_t take = std::min(n, kLargeFrameBlock - block.size());
    block.insert(block.end(), bytes, bytes + take);
    m_largeFrameHave += take;
    bytes += take;
    n -= take;
  }
}

std::unique_ptr<CRCMessage> AgRCMessageAccumulator::parseLargeFrame() {
  // Each block is let go once the values are read past it: the frame and its values together
  // take little more than the frame.
  const auto length = static_cast<std::int32_t>(m_largeFrameBytes - 4);
  AgBlocksReadStreamBuf in(std::move(m_largeFrame));
  m_largeFrame.clear();
  m_largeFrameBytes = m_largeFrameHave = 0;
  std::uint8_t head[8];
  if (in.sgetn(reinterpret_cast<char*>(head), sizeof head) != sizeof head) return nullptr;
  return parseValues(in, ReadInt(head + 4), length);
}

std::unique_ptr<CRCMessage> AgRCMessageAccumulator::parseFrame(const std::uint8_t* frame, std::int32_t length) {
  // Read in place: the frame's bytes stay in the input buffer until the values are built.
  AgNSDataReadStreamBuf in(frame + 4, static_cast<std::size_t>(length) - 4);
  return parseValues(in, ReadInt(frame), length);
}

std::unique_ptr<CRCMessage> AgRCMessageAccumulator::parseValues(std::streambuf& values, std::int32_t messageId,
                                                                std::int32_t length) {
  auto message = std::make_unique<CRCMessage>();
  message->frameLength = length;
  message->messageId = messageId;
  std::istream in(&values);
  try {
    message->name.reset(AgLuaTE::createFromStream(in));
    if (message->name) message->arguments.reset(AgLuaTE::createFromStream(in));
  } catch (const AgStreamError&) {
    debugmsg("host channel: message %d overruns its frame; dropped", message->messageId);
    return nullptr;
  }
  if (!message->name || !message->arguments) {
    debugmsg("host channel: message %d holds an unknown value; dropped", message->messageId);
    return nullptr;
  }
  return message;
}

bool AgRCMessageAccumulator::addMessageToQueue(std::unique_ptr<CRCMessage>& message) {
  if (!LockWithin(m_messageQueueLock, m_queueLockWait)) {
    debugmsg("AgRemoteCommunicationMac: addMessageToQueue: Message is being lost because we timed out "
                     "waiting for the queue lock!");
    return false;  // the caller keeps it and delivers it again with the next input
  }
  m_waitingMessages.push_back(std::move(message));
  m_messageQueueLock.unlock();
  if (m_listener) m_listener->messageIsAvailable();
  return true;
}

std::unique_ptr<CRCMessage> AgRCMessageAccumulator::getNextMessage() {
  if (!LockWithin(m_messageQueueLock, m_queueLockWait)) return nullptr;
  std::lock_guard<std::mutex> lock(m_messageQueueLock, std::adopt_lock);
  if (m_waitingMessages.empty()) return nullptr;
  std::unique_ptr<CRCMessage> message = std::move(m_waitingMessages.front());
  m_waitingMessages.pop_front();
  return message;
}
