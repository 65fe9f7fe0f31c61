#include <chrono>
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
  // Kept before anything can fail: a delivery that times out again leaves the input buffered.
  m_accumulatedData.insert(m_accumulatedData.end(), bytes, bytes + n);
  if (m_pending && !addMessageToQueue(m_pending)) return;

  std::size_t p = 0;
  const std::size_t total = m_accumulatedData.size();
  while (total - p >= 4) {
    const std::int32_t length = ReadInt(m_accumulatedData.data() + p);
    if (length < kMinFrameLength || length > kMaxFrameLength) {
      // The stream cannot be followed past it: the run ends as at the end of input, so the camera
      // is released and the host sees the channel close.
      debugmsg("host channel: frame length %d refused; the input ends here", length);
      m_accumulatedData.clear();
      m_accumulatedData.shrink_to_fit();
      endInput();
      return;
    }
    // The whole frame first: values are read only inside it.
    if (total - p - 4 < static_cast<std::size_t>(length)) break;
    std::unique_ptr<CRCMessage> message = parseFrame(m_accumulatedData.data() + p + 4, length);
    p += 4 + static_cast<std::size_t>(length);
    if (message && !addMessageToQueue(message)) {
      m_pending = std::move(message);
      break;
    }
  }
  m_accumulatedData.erase(m_accumulatedData.begin(), m_accumulatedData.begin() + static_cast<std::ptrdiff_t>(p));
}

std::unique_ptr<CRCMessage> AgRCMessageAccumulator::parseFrame(const std::uint8_t* frame, std::int32_t length) {
  const AgByteBlock block(frame, frame + length);
  AgNSDataReadStreamBuf in(&block);
  auto message = std::make_unique<CRCMessage>();
  message->frameLength = length;
  message->messageId = ReadInt(frame);
  in.pubseekpos(4);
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
