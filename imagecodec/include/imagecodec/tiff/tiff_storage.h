#pragma once
// A TIFF file on a stream: its 8-byte header and typed reads and writes that convert between the
// file's byte order and the machine's ("II"). The stream is not owned and must outlive the storage.
#include <cstdint>

#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_types.h"

class TIFF_Storage {
 public:
  explicit TIFF_Storage(IO_Stream& stream);
  TIFF_Storage(const TIFF_Storage&) = delete;
  TIFF_Storage& operator=(const TIFF_Storage&) = delete;

  // Reads and checks the header of an existing file. The storage counts as open once a valid
  // byte-order mark was read, even when a later check fails.
  CodecStatus open();
  // Starts a new file in the given order (0 = the machine's).
  CodecStatus createAs(std::uint16_t byteOrder);

  // Typed reads at the stream position; SHORT, LONG and RATIONAL values come back in machine order.
  CodecStatus readByte(std::uint32_t count, void* destination);
  CodecStatus readShort(std::uint32_t count, void* destination);
  CodecStatus readLong(std::uint32_t count, void* destination);
  CodecStatus readRational(std::uint32_t count, void* destination);
  // Typed writes at the stream position in the file's order.
  CodecStatus writeByte(std::uint32_t count, const void* source);
  CodecStatus writeShort(std::uint32_t count, const void* source);
  CodecStatus writeLong(std::uint32_t count, const void* source);
  CodecStatus writeRational(std::uint32_t count, const void* source);

  CodecStatus movePosition(std::uint32_t position) { return stream_->movePosition(position); }
  std::uint32_t position() { return stream_->position(); }
  CodecStatus tail() { return stream_->tail(); }
  std::uint32_t size() { return stream_->size(); }

  // Reserves size zero bytes at the end of the stream, starting on an even offset.
  CodecStatus allocate(std::uint32_t size, std::uint32_t* offset);
  // Records the offset and writes it at byte 4.
  CodecStatus setFirstIFDOffset(std::uint32_t offset);

  std::uint16_t machineByteOrder() const { return machineByteOrder_; }
  std::uint16_t fileByteOrder() const { return fileByteOrder_; }
  std::uint32_t firstIFDOffset() const { return firstIFDOffset_; }
  bool isOpen() const { return fileByteOrder_ != 0; }
  bool swaps() const { return fileByteOrder_ != machineByteOrder_; }
  IO_Stream& stream() { return *stream_; }

  // The byte-swap work area of typed writes.
  static constexpr std::uint32_t kSwapArea = 256;

 private:
  CodecStatus readSwapped(std::uint32_t count, std::uint32_t width, void* destination);
  CodecStatus writeSwapped(std::uint32_t count, std::uint32_t width, const void* source);

  IO_Stream* stream_;
  std::uint16_t machineByteOrder_;
  std::uint16_t fileByteOrder_;
  std::uint32_t firstIFDOffset_;
};
