// The marker segments of a baseline header. Each parser is entered at the segment's length field
// (position p) and leaves the stream at p + length; a length too short for what the segment must
// hold is refused before anything past it is read or allocated.
#include <algorithm>
#include <new>

#include "imagecodec/jpeg/jpeg_jif_reader.h"

using namespace codec_status;

// Positions past 4 GiB stay at the last one, where the next read fails.
CodecStatus JPEG_JIFReader::moveTo(std::uint64_t position) {
  return stream_->movePosition(static_cast<std::uint32_t>(std::min<std::uint64_t>(position, UINT32_MAX)));
}

// The position is taken before the length is read because a length counts its own two bytes, which
// makes p + length the end of the segment.
CodecStatus JPEG_JIFReader::readLength(std::uint32_t* p, std::uint16_t* length, std::uint16_t least) {
  *p = stream_->position();
  if (CodecStatus s = read2Bytes(length); s != kOk) return s;
  return *length < least ? kBadSegment : kOk;
}

CodecStatus JPEG_JIFReader::startOfFrame() {
  std::uint32_t p = 0;
  std::uint16_t length = 0;
  // Two bytes of length and the six read next are the least a frame header can have.
  if (CodecStatus s = readLength(&p, &length, 8); s != kOk) return s;
  std::uint8_t head[6];
  if (CodecStatus s = stream_->readByte(6, head); s != kOk) return s;
  const std::uint8_t precision = head[0];
  const std::uint16_t lines = static_cast<std::uint16_t>(head[1] << 8 | head[2]);
  const std::uint16_t samples = static_cast<std::uint16_t>(head[3] << 8 | head[4]);
  const std::uint8_t components = head[5];
  if (precision != 8 || lines == 0 || samples == 0) return kBadSegment;
  if (components != 1 && components != 3) return kUnsupported;
  // One component needs a length of 11 and three need 17.
  if (length < 8 + 3 * components) return kBadSegment;
  height_ = lines;
  width_ = samples;
  frameComponents_ = components;
  scanComponents_ = components;
  maxH_ = 1;
  maxV_ = 1;
  for (int i = 0; i < components; ++i) {
    std::uint8_t c[3];
    if (CodecStatus s = stream_->readByte(3, c); s != kOk) return s;
    const std::uint8_t h = c[1] >> 4;
    const std::uint8_t v = c[1] & 0x0F;
    // Factors run from 1 to 4, and a table id above 3 has no slot in quant_.
    if (h < 1 || h > 4 || v < 1 || v > 4 || c[2] > 3) return kBadSegment;
    frame_[i] = {c[0], h, v, c[2]};
    // The largest factors over all components define the MCU size; both start from 1 for this
    // frame.
    maxH_ = std::max<std::uint16_t>(maxH_, h);
    maxV_ = std::max<std::uint16_t>(maxV_, v);
  }
  return moveTo(std::uint64_t{p} + length);
}

// One segment may hold several tables, so parsing repeats until its end. Counts and symbols are
// each checked against that end before they are read, which stops a table from running into the
// next segment.
CodecStatus JPEG_JIFReader::defineHuffmanTable() {
  std::uint32_t p = 0;
  std::uint16_t length = 0;
  if (CodecStatus s = readLength(&p, &length, 2); s != kOk) return s;
  const std::uint64_t end = std::uint64_t{p} + length;
  while (stream_->position() < end) {
    std::uint8_t classAndId = 0;
    if (CodecStatus s = readByte(&classAndId); s != kOk) return s;
    const std::uint8_t tc = classAndId >> 4;
    const std::uint8_t th = classAndId & 0x0F;
    // Baseline allows two tables per class, ids 0 and 1, which fill the four slots.
    if (tc > 1 || th > 1) return kBadSegment;
    std::uint8_t counts[16];
    if (std::uint64_t{stream_->position()} + 16 > end) return kBadSegment;
    if (CodecStatus s = stream_->readByte(16, counts); s != kOk) return s;
    std::uint32_t symbols = 0;
    for (std::uint8_t c : counts) symbols += c;
    if (std::uint64_t{stream_->position()} + symbols > end) return kBadSegment;
    // Sixteen counts of at most 255 limit the block to 16 + 4080 = 4096 bytes. The counts stay in
    // front of the symbols, so the block has the same layout as the segment.
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[16 + symbols]);
    if (!block) return kNoRoom;
    std::copy(counts, counts + 16, block.get());
    if (CodecStatus s = stream_->readByte(symbols, block.get() + 16); s != kOk) return s;
    const int index = (th << 1) | tc;
    // Stored only once fully read. A later table of the same class and id replaces this one and
    // frees it.
    huffman_[index] = std::move(block);
    huffmanBytes_[index] = 16 + symbols;
  }
  return stream_->position() == end ? kOk : kBadSegment;
}

// Works like the Huffman parser with a fixed 65 bytes per table: a length of 132 holds two. A
// repeated id replaces the earlier table.
CodecStatus JPEG_JIFReader::defineQuantizTable() {
  std::uint32_t p = 0;
  std::uint16_t length = 0;
  if (CodecStatus s = readLength(&p, &length, 2); s != kOk) return s;
  const std::uint64_t end = std::uint64_t{p} + length;
  while (stream_->position() < end) {
    std::uint8_t precisionAndId = 0;
    if (CodecStatus s = readByte(&precisionAndId); s != kOk) return s;
    const std::uint8_t pq = precisionAndId >> 4;
    const std::uint8_t tq = precisionAndId & 0x0F;
    // Only 8-bit tables are accepted; a nonzero high nibble would announce 16-bit values, which
    // this loop does not read.
    if (pq != 0 || tq > 3) return kBadSegment;
    if (std::uint64_t{stream_->position()} + kQuantValues > end) return kBadSegment;
    std::uint8_t bytes[kQuantValues];
    if (CodecStatus s = stream_->readByte(kQuantValues, bytes); s != kOk) return s;
    std::unique_ptr<std::uint16_t[]> table(new (std::nothrow) std::uint16_t[kQuantValues]);
    if (!table) return kNoRoom;
    // Widens each byte to 16 bits and keeps the order of the file.
    std::copy(bytes, bytes + kQuantValues, table.get());
    quant_[tq] = std::move(table);
  }
  return stream_->position() == end ? kOk : kBadSegment;
}

CodecStatus JPEG_JIFReader::defineRestartInterval() {
  std::uint16_t length = 0;
  if (CodecStatus s = read2Bytes(&length); s != kOk) return s;
  if (CodecStatus s = read2Bytes(&restartInterval_); s != kOk) return s;
  // Four bytes have been read by now, so the stream is at the segment's end only if the length is
  // exactly 4.
  return length == 4 ? kOk : kBadSegment;
}

// Steps over a segment without looking inside. A length of 2 is valid and means an empty one.
CodecStatus JPEG_JIFReader::unknownSegment() {
  std::uint32_t p = 0;
  std::uint16_t length = 0;
  if (CodecStatus s = readLength(&p, &length, 2); s != kOk) return s;
  return moveTo(std::uint64_t{p} + length);
}

// Depends on the frame and Huffman tables being parsed already, and expects the stream at the
// position readSegment kept in sosPosition_.
CodecStatus JPEG_JIFReader::startOfScan() {
  std::uint32_t p = 0;
  std::uint16_t length = 0;
  if (CodecStatus s = readLength(&p, &length, 3); s != kOk) return s;
  std::uint8_t ns = 0;
  if (CodecStatus s = readByte(&ns); s != kOk) return s;
  // The scan must carry as many components as startOfFrame recorded; a frame split over several
  // scans is refused.
  if (ns != scanComponents_) return kUnsupported;
  // The 6 is the length field, the component count and three closing bytes, so three components
  // need 12.
  if (length < 6 + 2 * ns) return kBadSegment;
  for (int i = 0; i < ns; ++i) {
    std::uint8_t c[2];
    if (CodecStatus s = stream_->readByte(2, c); s != kOk) return s;
    int found = -1;
    // Searched from the back, so if two frame components share an id the later one is used.
    for (int k = frameComponents_ - 1; k >= 0; --k) {
      if (frame_[k].id == c[0]) {
        found = k;
        break;
      }
    }
    if (found < 0) return kBadSegment;
    const std::uint8_t td = c[1] >> 4;
    const std::uint8_t ta = c[1] & 0x0F;
    // The first test refuses a DC id above 1, the second an AC id above 1.
    if (c[1] > 0x1F || ta > 1) return kBadSegment;
    // Bit 4 asks huffmanTable for the AC class. A table never defined comes back null and stops
    // the scan here.
    if (!huffmanTable(static_cast<std::uint8_t>(td)) || !huffmanTable(static_cast<std::uint8_t>(0x10 | ta))) {
      return kBadSegment;
    }
    scan_[i].frameIndex = static_cast<std::uint8_t>(found);
    scan_[i].acTable = ta;
    scan_[i].dcTable = td;
  }
  // Passes over the closing spectral bytes unread and ends at the first byte of coded data.
  return moveTo(std::uint64_t{p} + length);
}
