// What one large request on the photo editor's channel costs the helper: a frame of the largest
// length the channel carries (16 MiB), one text argument filling it, handed to the accumulator in
// the chunks standard input gives, parsed and dropped. Prints the peak memory rise while it is read
// and parsed, over the frame's size, and the resident memory once it is gone against before.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "port/process.h"
#include "proc_status.h"
#include "tether/host_message.h"

namespace {

using bench::ResetPeak;
using bench::StatusKiB;

void PutInt(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
  out.insert(out.end(), b, b + 4);
}

// A string value as the host writes it: tag, length with the closing zero, the bytes, the zero.
void PutText(std::vector<std::uint8_t>& out, std::size_t bytes, char fill) {
  PutInt(out, AgLuaTE::kString);
  PutInt(out, static_cast<std::int32_t>(bytes + 1));
  out.insert(out.end(), bytes, static_cast<std::uint8_t>(fill));
  out.push_back(0);
}

// One frame of exactly `total` bytes, built in one block that is kept, so that building it does
// not move the allocator's thresholds before the measurement.
std::vector<std::uint8_t> RequestFrame(std::size_t total) {
  const char* name = "notifyVersion";
  const char* key = "lr_version";
  const std::size_t fixed = 4 + 4 + (8 + std::strlen(name) + 1) + 8 + (8 + std::strlen(key) + 1) + 8 + 1;
  std::vector<std::uint8_t> frame;
  frame.reserve(total);
  PutInt(frame, static_cast<std::int32_t>(total - 4));
  PutInt(frame, 7);
  PutInt(frame, AgLuaTE::kString);
  PutInt(frame, static_cast<std::int32_t>(std::strlen(name) + 1));
  frame.insert(frame.end(), name, name + std::strlen(name) + 1);
  PutInt(frame, AgLuaTE::kTable);
  PutInt(frame, 1);
  PutInt(frame, AgLuaTE::kString);
  PutInt(frame, static_cast<std::int32_t>(std::strlen(key) + 1));
  frame.insert(frame.end(), key, key + std::strlen(key) + 1);
  PutText(frame, total - fixed, '1');
  return frame;
}

struct Heard : AgRCMessageListener {
  int messages = 0;
  void messageIsAvailable() override { ++messages; }
  void readHandleIsFinished() override {}
};

void Feed(AgRCMessageAccumulator& accumulator, const std::vector<std::uint8_t>& frame) {
  for (std::size_t at = 0; at < frame.size(); at += port::process::InputReader::kChunkSize)
    accumulator.dataWasRead(frame.data() + at, std::min(port::process::InputReader::kChunkSize, frame.size() - at));
}

}  // namespace

int main() {
  const std::size_t total = 4 + static_cast<std::size_t>(AgRCMessageAccumulator::kMaxFrameLength);
  const std::vector<std::uint8_t> large = RequestFrame(total);
  const std::vector<std::uint8_t> small = RequestFrame(4096);
  Heard heard;
  AgRCMessageAccumulator accumulator(&heard);
  // A small request first: the channel's own start-up allocations are not the large frame's.
  Feed(accumulator, small);
  accumulator.getNextMessage().reset();

  const long before = StatusKiB("VmRSS:");
  ResetPeak();
  Feed(accumulator, large);
  std::unique_ptr<CRCMessage> message = accumulator.getNextMessage();
  const long peak = StatusKiB("VmHWM:");
  const bool whole = message && message->frameLength == AgRCMessageAccumulator::kMaxFrameLength && message->arguments;
  message.reset();
  const long settled = StatusKiB("VmRSS:");

  const double frameMiB = static_cast<double>(total) / (1024.0 * 1024.0);
  std::printf("one %.1f MiB request on the host channel (%s, %d messages heard)\n", frameMiB,
              whole ? "parsed whole" : "NOT PARSED", heard.messages);
  std::printf("peak memory rise while read and parsed: %.1f MiB, %.2f of the frame\n", (peak - before) / 1024.0,
              (peak - before) / 1024.0 / frameMiB);
  std::printf("resident memory once it is gone: %+.1f MiB against before (%.1f -> %.1f MiB), %zu bytes buffered\n",
              (settled - before) / 1024.0, before / 1024.0, settled / 1024.0, accumulator.buffered());
  return whole ? 0 : 1;
}
