// Host input two ways: one value straight through the decoder, and the bytes split into reads
// (the first byte chooses the read size) through the message accumulator.
#include <cstddef>
#include <cstdint>

#include "tether/host_message.h"

namespace {
struct Quiet : AgRCMessageListener {
  void messageIsAvailable() override {}
  void readHandleIsFinished() override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const AgByteBlock block(data, data + size);
  AgNSDataReadStreamBuf in(&block);
  try {
    delete AgLuaTE::createFromStream(in);
  } catch (const AgStreamError&) {
  }
  if (size == 0) return 0;
  Quiet quiet;
  AgRCMessageAccumulator accumulator(&quiet);
  const std::size_t piece = 1 + data[0] % 64;
  for (std::size_t at = 1; at < size; at += piece) accumulator.dataWasRead(data + at, std::min(piece, size - at));
  while (auto m = accumulator.getNextMessage()) {
  }
  accumulator.dataWasRead(nullptr, 0);
  return 0;
}
