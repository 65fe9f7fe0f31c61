// The header walk of a baseline JPEG: the structural check and the marker loop up to SOS.
#include "imagecodec/jpeg/jpeg_jif_reader.h"

#include "imagecodec/jpeg/jpeg_markers.h"

using namespace codec_status;

JPEG_JIFReader::JPEG_JIFReader(IO_Stream& stream)
    : stream_(&stream),
      frame_{},
      scan_{{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}},
      frameComponents_(0),
      scanComponents_(0),
      huffmanBytes_{},
      height_(0),
      width_(0),
      maxH_(1),
      maxV_(1),
      sosPosition_(0),
      restartInterval_(0) {}

CodecStatus JPEG_JIFReader::initialize() {
  height_ = 0;
  width_ = 0;
  restartInterval_ = 0;
  return kOk;
}

void JPEG_JIFReader::release() {
  releaseDecompressor();
  for (auto& q : quant_) q.reset();
  for (int i = 0; i < kHuffmanTables; ++i) {
    huffman_[i].reset();
    huffmanBytes_[i] = 0;
  }
  height_ = 0;
  width_ = 0;
}

// Segment values are big-endian, so the first byte becomes the high half: FF D8 reads as 0xFFD8.
// On a failed read the caller's value stays untouched.
CodecStatus JPEG_JIFReader::read2Bytes(std::uint16_t* value) {
  std::uint8_t b[2];
  if (CodecStatus s = stream_->readByte(2, b); s != kOk) return s;
  *value = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
  return kOk;
}

CodecStatus JPEG_JIFReader::readByte(std::uint8_t* value) { return stream_->readByte(1, value); }

// Hops from segment to segment by their lengths alone and parses none of the contents. It succeeds
// only if a SOF0 came before the first SOS and each length stayed inside the stream. On success
// the stream stands at 2, just past SOI, where the marker loop of analyze takes over.
CodecStatus JPEG_JIFReader::checkFormat() {
  const std::uint32_t total = stream_->size();
  if (total < 2) return kNotBaselineJpeg;
  std::uint16_t soi = 0;
  if (CodecStatus s = stream_->movePosition(0); s != kOk) return s;
  if (read2Bytes(&soi) != kOk || soi != jpeg_marker::kSOI) return kNotBaselineJpeg;
  // Also keeps the unsigned total - 3 further down from wrapping.
  if (total < 6) return kNotBaselineJpeg;
  bool sawFrame = false;
  // Held in 64 bits so that adding a segment length near 4 GiB cannot wrap back to an earlier
  // position.
  std::uint64_t at = 2;
  for (;;) {
    if (at + 4 > total) return kNotBaselineJpeg;
    std::uint8_t head[4];
    if (stream_->movePosition(static_cast<std::uint32_t>(at)) != kOk || stream_->readByte(4, head) != kOk) {
      return kNotBaselineJpeg;
    }
    if (head[0] != 0xFF) return kNotBaselineJpeg;
    // Moves on by one byte only, since the second FF may itself open the marker: FF FF DB is one
    // fill byte followed by FF DB.
    if (head[1] == 0xFF) {
      // A header that runs out in fill bytes never reaches its scan.
      if (++at >= total - 3) return kNotBaselineJpeg;
      continue;
    }
    const std::uint16_t length = static_cast<std::uint16_t>(head[2] << 8 | head[3]);
    // A length counts its own two bytes; anything shorter would not move the walk forward.
    if (length < 2) return kNotBaselineJpeg;
    if (head[1] == 0xC0) sawFrame = true;
    // The length leaves out the two marker bytes, hence the extra 2: a DQT of length 67 at
    // position 2 puts the next marker at 71.
    at += length + 2u;
    if (at > total) return kNotBaselineJpeg;
    if (head[1] == 0xDA) break;
  }
  if (!sawFrame) return kNotBaselineJpeg;
  return stream_->movePosition(2);
}

// The marker read took two FF bytes, and the second may begin the real marker, so the stream goes
// back one byte: after reading 10 and 11 it returns to 11. At least two bytes must remain from
// there, or no marker can follow.
CodecStatus JPEG_JIFReader::skipFill() {
  const std::uint32_t at = stream_->position() - 1;
  const std::uint32_t total = stream_->size();
  if (total == 0 || at >= total - 1) return kNotBaselineJpeg;
  return stream_->movePosition(at);
}

CodecStatus JPEG_JIFReader::readSegment(std::uint16_t marker) {
  if (marker <= jpeg_marker::kLastNonMarker) return kBadSegment;
  switch (marker) {
    case jpeg_marker::kSOF0:
      return startOfFrame();
    case jpeg_marker::kDHT:
      return defineHuffmanTable();
    case jpeg_marker::kDQT:
      return defineQuantizTable();
    case jpeg_marker::kDRI:
      return defineRestartInterval();
    case jpeg_marker::kSOS:
      // The scan header is parsed when decoding starts.
      sosPosition_ = stream_->position();
      return kOk;
    case jpeg_marker::kSOI:
    case jpeg_marker::kEOI:
      return kBadSegment;
    default:
      return unknownSegment();
  }
}

// Runs after the marker loop because a DQT may follow the frame header that names it. Huffman
// tables are checked in startOfScan, where the scan says which ones it uses.
CodecStatus JPEG_JIFReader::checkComplete() const {
  for (int i = 0; i < frameComponents_; ++i) {
    if (!quant_[frame_[i].quantTable & 3]) return kBadSegment;
  }
  return kOk;
}

CodecStatus JPEG_JIFReader::analyze() {
  releaseDecompressor();
  initialize();
  CodecStatus s = checkFormat();
  while (s == kOk) {
    std::uint16_t marker = 0;
    if ((s = read2Bytes(&marker)) != kOk) break;
    if (marker == jpeg_marker::kFill) {
      s = skipFill();
      continue;
    }
    if ((s = readSegment(marker)) != kOk || marker == jpeg_marker::kSOS) break;
  }
  if (s == kOk) s = checkComplete();
  // A failure at any stage drops the tables and zeroes the size, so a half-read header is not left
  // behind.
  if (s != kOk) release();
  return s;
}

// Bit 0 of the selector is the table id and bit 4 the class, 0 for DC and 1 for AC. Selectors
// 0x00, 0x10, 0x01 and 0x11 give slots 0, 1, 2 and 3, the same order in which defineHuffmanTable
// stores them.
const std::uint8_t* JPEG_JIFReader::huffmanTable(std::uint8_t selector) const {
  return huffman_[((selector & 1) << 1) | ((selector >> 4) & 1)].get();
}

// The size covers the 16 code counts as well as the symbols, and is 0 for an empty slot.
std::uint32_t JPEG_JIFReader::huffmanTableBytes(std::uint8_t selector) const {
  return huffmanBytes_[((selector & 1) << 1) | ((selector >> 4) & 1)];
}

const std::uint16_t* JPEG_JIFReader::quantizeTable(std::uint8_t id) const { return quant_[id & 3].get(); }

// The array must hold at least scanComponents_ entries, in scan order.
void JPEG_JIFReader::setComponentAssign(const std::uint8_t* planes) {
  for (int i = 0; i < scanComponents_ && i < kMaxComponents; ++i) scan_[i].outputPlane = planes[i];
}
