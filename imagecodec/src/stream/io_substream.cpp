#include <limits>

#include "imagecodec/stream/io_stream.h"

namespace {

IO_Substream& Self(IO_Stream* s) { return *static_cast<IO_Substream*>(s); }

CodecStatus ReadProc(IO_Stream* s, std::uint32_t count, void* destination) {
  return Self(s).base->readByte(count, destination);
}
CodecStatus WriteProc(IO_Stream* s, std::uint32_t count, const void* source) {
  return Self(s).base->writeByte(count, source);
}
std::uint32_t PositionProc(IO_Stream* s) { return Self(s).base->position() - Self(s).origin; }
// An offset that would pass 4 GiB once shifted lands on the last position instead of wrapping to
// the start of the base, so the next read fails rather than reading bytes before the window.
CodecStatus MoveProc(IO_Stream* s, std::uint32_t position) {
  const std::uint64_t shifted = std::uint64_t{position} + Self(s).origin;
  const std::uint64_t last = std::numeric_limits<std::uint32_t>::max();
  return Self(s).base->movePosition(static_cast<std::uint32_t>(shifted > last ? last : shifted));
}
// A window that starts beyond the base's end is empty rather than nearly 4 GiB long.
std::uint32_t SizeProc(IO_Stream* s) {
  const std::uint32_t total = Self(s).base->size();
  return total > Self(s).origin ? total - Self(s).origin : 0;
}
CodecStatus TailProc(IO_Stream* s) { return Self(s).base->tail(); }

}  // namespace

const IO_ProcTable IO_Substream::myProcTable = {ReadProc, WriteProc, PositionProc, MoveProc, SizeProc, TailProc};

IO_Substream::IO_Substream(IO_Stream& baseStream, std::uint32_t originInBase)
    : IO_Stream{&myProcTable}, base(&baseStream), origin(originInBase) {}
