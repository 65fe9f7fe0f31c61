#pragma once
// The framed channel to the photo-editor host: u32 length, u32 message id, the name value and the
// argument value. The accumulator turns bytes read from standard input into whole messages.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <streambuf>
#include <vector>

#include "tether/host_stream_buffers.h"
#include "tether/host_values.h"

// One received message; whoever takes it off the queue owns it.
struct CRCMessage {
  std::int32_t messageId = 0;
  std::unique_ptr<AgLuaTE> name;
  std::unique_ptr<AgLuaTE> arguments;
  std::int32_t frameLength = 0;
};

// What the accumulator tells its owner, on the thread that hands it the bytes.
class AgRCMessageListener {
 public:
  virtual ~AgRCMessageListener() = default;
  virtual void messageIsAvailable() = 0;
  virtual void readHandleIsFinished() = 0;
};

class AgRCMessageAccumulator {
 public:
  // A frame's length field counts the id, the name and the arguments: at least 12 bytes.
  static constexpr std::int32_t kMinFrameLength = 12;
  // A frame above this size is collected in blocks of its own, each freed as it is parsed.
  static constexpr std::size_t kLargeFrame = 1024 * 1024;
  static constexpr std::int32_t kMaxFrameLength = 16 * 1024 * 1024;

  // queueLockWait: how long either side waits for the queue's lock.
  explicit AgRCMessageAccumulator(AgRCMessageListener* listener,
                                  std::chrono::milliseconds queueLockWait = std::chrono::seconds(10))
      : m_listener(listener), m_queueLockWait(queueLockWait) {}

  // One chunk read from standard input; an empty chunk is the end of input (told once). A frame
  // length no channel can carry ends the input there too: nothing after it is read.
  void dataWasRead(const std::uint8_t* bytes, std::size_t n);
  void formMessagesWithData(const std::uint8_t* bytes, std::size_t n);
  // The queue between the reader and the dispatcher, each side waiting at most 10 s for its lock.
  bool addMessageToQueue(std::unique_ptr<CRCMessage>& message);
  std::unique_ptr<CRCMessage> getNextMessage();

  bool finished() const { return m_finished; }
  std::size_t buffered() const { return m_accumulatedData.size() + m_largeFrameHave; }
  // The queue's lock, held by the caller: deliveries wait on it meanwhile (at most queueLockWait).
  std::unique_lock<std::mutex> holdQueue();

 private:
  // Parses one frame whose bytes are all present; null when its content is not a message.
  std::unique_ptr<CRCMessage> parseFrame(const std::uint8_t* frame, std::int32_t length);
  // The same for the large frame collected in blocks, which it lets go.
  std::unique_ptr<CRCMessage> parseLargeFrame();
  std::unique_ptr<CRCMessage> parseValues(std::streambuf& values, std::int32_t messageId, std::int32_t length);
  void appendToLargeFrame(const std::uint8_t* bytes, std::size_t n);
  void endInput();

  static constexpr std::size_t kLargeFrameBlock = 1024 * 1024;

  AgRCMessageListener* m_listener;
  std::chrono::milliseconds m_queueLockWait;
  AgByteBlock m_accumulatedData;
  std::unique_ptr<CRCMessage> m_pending;  // parsed, waiting for the queue lock
  std::vector<AgMappedBlock> m_largeFrame;  // the large frame arriving, length field first
  std::size_t m_largeFrameBytes = 0;       // its whole size with the length field; 0: none arriving
  std::size_t m_largeFrameHave = 0;
  std::deque<std::unique_ptr<CRCMessage>> m_waitingMessages;
  std::mutex m_messageQueueLock;
  bool m_finished = false;
};

// The encoding of one value (nil when there is none).
AgByteBlock luaTableElementToNSData(const AgLuaTE* value);
// One whole frame: length, id, the name as a string value, the arguments or nil.
AgByteBlock EncodeHostFrame(std::int32_t messageId, const char* name, const AgLuaTE* arguments);
