/*
 * Wraps a stream as a TIFF file: it reads or writes the header, converts values between the file's
 * byte order and the machine's, and reserves room at the end of the stream. open or createAs must
 * come first, since they settle the byte order and the other methods return kWrongState without
 * it. Typed reads and writes go through readSwapped and writeSwapped and act at the current stream
 * position, which the caller sets.
 */
#include "imagecodec/tiff/tiff_storage.h"

#include <algorithm>
#include <memory>
#include <new>

#include "byte_order.h"

using namespace codec_status;

TIFF_Storage::TIFF_Storage(IO_Stream& stream)
    : stream_(&stream), machineByteOrder_(kByteOrderII), fileByteOrder_(0), firstIFDOffset_(0) {}

CodecStatus TIFF_Storage::open() {
  if (isOpen()) return kWrongState;
  const std::uint32_t total = stream_->size();
  // The header takes 8 bytes: two for the byte order mark, two for the magic number and four for
  // the offset of the first directory.
  if (total < 8) return kMalformedTiff;
  std::uint8_t mark[2];
  if (CodecStatus s = stream_->movePosition(0); s != kOk) return s;
  if (CodecStatus s = stream_->readByte(2, mark); s != kOk) return s;
  if (mark[0] != mark[1] || (mark[0] != 'I' && mark[0] != 'M')) return kMalformedTiff;
  // Has to be set before the first typed read, as readSwapped refuses a storage that is not open.
  fileByteOrder_ = mark[0] == 'I' ? kByteOrderII : kByteOrderMM;
  std::uint16_t magic = 0;
  std::uint32_t first = 0;
  if (CodecStatus s = readShort(1, &magic); s != kOk) return s;
  if (CodecStatus s = readLong(1, &first); s != kOk) return s;
  if (magic != kTiffMagic) return kMalformedTiff;
  firstIFDOffset_ = first;
  if (first < 8 || std::uint64_t{first} + 2 > total) return kMalformedTiff;
  std::uint16_t entries = 0;
  if (CodecStatus s = stream_->movePosition(first); s != kOk) return s;
  if (CodecStatus s = readShort(1, &entries); s != kOk) return s;
  // The entry count, 12 bytes per entry and the 4-byte next offset must all fit: 3 entries at
  // offset 8 need 8 + 2 + 36 + 4 = 50 bytes.
  if (std::uint64_t{first} + 2 + 12ull * entries + 4 > total) return kMalformedTiff;
  return kOk;
}

CodecStatus TIFF_Storage::createAs(std::uint16_t byteOrder) {
  if (isOpen()) return kWrongState;
  if (byteOrder == 0) byteOrder = machineByteOrder_;
  if (byteOrder != kByteOrderII && byteOrder != kByteOrderMM) return kOutOfRange;
  fileByteOrder_ = byteOrder;
  const std::uint8_t mark[2] = {static_cast<std::uint8_t>(byteOrder), static_cast<std::uint8_t>(byteOrder)};
  const std::uint16_t magic = kTiffMagic;
  CodecStatus s = stream_->movePosition(0);
  if (s == kOk) s = stream_->writeByte(2, mark);
  if (s == kOk) s = writeShort(1, &magic);
  // On a new storage this writes 0, which setFirstIFDOffset replaces once a directory has its
  // place.
  if (s == kOk) s = writeLong(1, &firstIFDOffset_);
  // Taken back on failure, so that createAs can be tried again.
  if (s != kOk) fileByteOrder_ = 0;
  return s;
}

CodecStatus TIFF_Storage::readSwapped(std::uint32_t count, std::uint32_t width, void* destination) {
  if (!isOpen()) return kWrongState;
  const std::uint64_t bytes = std::uint64_t{count} * width;
  // Compared before the size is narrowed: 0x40000001 longs are 0x100000004 bytes, which the cast
  // would cut to 4.
  if (bytes > stream_->size()) return kOutOfRange;
  if (CodecStatus s = stream_->readByte(static_cast<std::uint32_t>(bytes), destination); s != kOk) return s;
  if (swaps()) imagecodec::SwapInPlace(destination, count, width);
  return kOk;
}

CodecStatus TIFF_Storage::writeSwapped(std::uint32_t count, std::uint32_t width, const void* source) {
  if (!isOpen()) return kWrongState;
  const std::uint64_t bytes = std::uint64_t{count} * width;
  if (bytes > 0xFFFFFFFFull) return kNoRoom;
  if (!swaps()) return stream_->writeByte(static_cast<std::uint32_t>(bytes), source);
  // Values are swapped in a local copy, piece by piece, so the caller's data stays unchanged.
  std::uint8_t area[kSwapArea];
  const auto* from = static_cast<const std::uint8_t*>(source);
  // Rounded down, so that no value is split between two pieces.
  const std::uint32_t perChunk = kSwapArea / width;
  while (count != 0) {
    const std::uint32_t n = std::min(count, perChunk);
    std::copy(from, from + n * width, area);
    imagecodec::SwapInPlace(area, n, width);
    if (CodecStatus s = stream_->writeByte(n * width, area); s != kOk) return s;
    from += n * width;
    count -= n;
  }
  return kOk;
}

CodecStatus TIFF_Storage::readByte(std::uint32_t count, void* destination) {
  if (!isOpen()) return kWrongState;
  return stream_->readByte(count, destination);
}
CodecStatus TIFF_Storage::readShort(std::uint32_t count, void* destination) { return readSwapped(count, 2, destination); }
CodecStatus TIFF_Storage::readLong(std::uint32_t count, void* destination) { return readSwapped(count, 4, destination); }
CodecStatus TIFF_Storage::readRational(std::uint32_t count, void* destination) {
  // A rational is two longs, each swapped by itself. Twice 0x80000000 would wrap to 0 in 32 bits.
  if (count > 0x7FFFFFFFu) return kOutOfRange;
  return readSwapped(2 * count, 4, destination);
}

CodecStatus TIFF_Storage::writeByte(std::uint32_t count, const void* source) {
  if (!isOpen()) return kWrongState;
  return stream_->writeByte(count, source);
}
CodecStatus TIFF_Storage::writeShort(std::uint32_t count, const void* source) { return writeSwapped(count, 2, source); }
CodecStatus TIFF_Storage::writeLong(std::uint32_t count, const void* source) { return writeSwapped(count, 4, source); }
CodecStatus TIFF_Storage::writeRational(std::uint32_t count, const void* source) {
  if (count > 0x7FFFFFFFu) return kNoRoom;
  return writeSwapped(2 * count, 4, source);
}

// The room is made by really writing zeros at the end of the stream. `offset` may be null and is
// set on success only.
CodecStatus TIFF_Storage::allocate(std::uint32_t size, std::uint32_t* offset) {
  if (!isOpen()) return kWrongState;
  if (CodecStatus s = stream_->tail(); s != kOk) return s;
  std::uint32_t start = stream_->position();
  static constexpr std::uint8_t kSmallZeros[256] = {};
  // Blocks start at an even offset: if the stream ends at 101, one zero byte is added and the
  // block starts at 102.
  if (start % 2 != 0) {
    if (CodecStatus s = stream_->writeByte(1, kSmallZeros); s != kOk) return s;
    ++start;
  }
  const std::uint8_t* zeros = kSmallZeros;
  std::uint32_t chunk = sizeof kSmallZeros;
  std::unique_ptr<std::uint8_t[]> large;
  // Up to 256 bytes come from the static zeros without an allocation. Larger blocks repeat one
  // heap chunk.
  if (size > chunk) {
    chunk = IO_Stream::kCopyChunk;
    large.reset(new (std::nothrow) std::uint8_t[chunk]());
    if (!large) return kNoRoom;
    zeros = large.get();
  }
  for (std::uint32_t left = size; left != 0;) {
    const std::uint32_t n = std::min(left, chunk);
    if (CodecStatus s = stream_->writeByte(n, zeros); s != kOk) return s;
    left -= n;
  }
  if (offset) *offset = start;
  return kOk;
}

CodecStatus TIFF_Storage::setFirstIFDOffset(std::uint32_t offset) {
  if (!isOpen()) return kWrongState;
  firstIFDOffset_ = offset;
  // Byte 4 is where the offset stands in the header, behind the mark and the magic number.
  if (CodecStatus s = stream_->movePosition(4); s != kOk) return s;
  return writeLong(1, &offset);
}
