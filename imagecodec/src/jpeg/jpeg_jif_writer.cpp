// The marker segments of a baseline JPEG and the table selection of its three components.
#include "imagecodec/jpeg/jpeg_jif_writer.h"

#include "imagecodec/image/image_ycc.h"
#include "imagecodec/jpeg/jpeg_compressor.h"
#include "imagecodec/jpeg/jpeg_markers.h"

using namespace codec_status;

JPEG_JIFWriter::JPEG_JIFWriter(IO_Stream& out) : stream(&out) { cleanup(); }

// The tables are only pointed at, never freed here: they belong to the caller and must stay alive
// while the writer uses them.
void JPEG_JIFWriter::cleanup() {
  for (Component& c : components) c = {0x11, 0, 0};
  for (auto& t : quantizationTables) t = nullptr;
  for (auto& t : huffmanTables) t = nullptr;
  restartInterval_ = 0;
}

CodecStatus JPEG_JIFWriter::open() { return writeMarker(jpeg_marker::kSOI); }

// Resets the table selection and restart interval before ending the stream, so another image needs
// them set again. The last two bytes are then read back to decide where EOI goes.
CodecStatus JPEG_JIFWriter::close() {
  cleanup();
  // A restart marker written after the last MCU would promise more data: EOI replaces it.
  const std::uint32_t at = stream->position();
  if (at >= 2) {
    std::uint8_t last[2];
    if (CodecStatus s = stream->movePosition(at - 2); s != kOk) return s;
    if (CodecStatus s = stream->readByte(2, last); s != kOk) return s;
    // FF followed by a nonzero byte is a marker, while FF 00 is a stuffed data byte that has to
    // stay. A trailing FF D3 is therefore overwritten by FF D9, but after FF 00 the EOI is
    // appended.
    if (!(last[0] == 0xFF && last[1] != 0)) {
      if (CodecStatus s = stream->movePosition(at); s != kOk) return s;
    } else if (CodecStatus s = stream->movePosition(at - 2); s != kOk) {
      return s;
    }
  }
  return writeMarker(jpeg_marker::kEOI);
}

// The OR lets a code be given whole or as its low byte: 0xFFD9 and 0xD9 both write FF D9.
CodecStatus JPEG_JIFWriter::writeMarker(std::uint16_t code) { return write2Bytes(static_cast<std::uint16_t>(0xFF00 | code)); }

CodecStatus JPEG_JIFWriter::writeMarker(std::uint16_t code, std::uint16_t length) {
  if (CodecStatus s = writeMarker(code); s != kOk) return s;
  return write2Bytes(length);
}

CodecStatus JPEG_JIFWriter::write1Byte(std::uint8_t value) { return stream->writeByte(1, &value); }

// Split by shifts, so the high byte goes first whatever the host's byte order.
CodecStatus JPEG_JIFWriter::write2Bytes(std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  return stream->writeByte(2, bytes);
}

// Masked to two bits, which keeps each selection inside the four table slots.
void JPEG_JIFWriter::selectQuantizeTable(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
  components[0].quantization = y & 3;
  components[1].quantization = cb & 3;
  components[2].quantization = cr & 3;
}

// Keeps one bit per class, laid out as the scan header wants it: bit 4 picks the DC table and bit
// 0 the AC table. 0x10 means DC table 1 with AC table 0.
void JPEG_JIFWriter::selectHuffmanTable(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
  components[0].huffman = y & 0x11;
  components[1].huffman = cb & 0x11;
  components[2].huffman = cr & 0x11;
}

// A definition is 16 counts, one per code length, followed by that many symbols. Counts that add
// up to 12 make 28 bytes.
std::uint32_t JPEG_JIFWriter::huffmanTableBytes(const std::uint8_t* definition) {
  std::uint32_t n = 16;
  for (int i = 0; i < 16; ++i) n += definition[i];
  return n;
}

// All tables that are set share one DQT segment. Each takes 65 bytes, an id and 64 values, so two
// tables give a length of 2 + 130 = 132.
CodecStatus JPEG_JIFWriter::writeQuantizeTable() {
  int present = 0;
  for (const auto* t : quantizationTables) present += t != nullptr;
  if (present == 0) return kWrongState;
  if (CodecStatus s = writeMarker(jpeg_marker::kDQT, static_cast<std::uint16_t>(2 + 65 * present)); s != kOk) return s;
  for (std::uint8_t id = 0; id < 4; ++id) {
    const std::int16_t* table = quantizationTables[id];
    if (!table) continue;
    std::uint8_t body[65];
    body[0] = id;  // 8-bit precision
    // Values go out in the array's own order, one byte each, so a table must already be in file
    // order and hold nothing above 255.
    for (int k = 0; k < 64; ++k) body[1 + k] = static_cast<std::uint8_t>(table[k]);
    if (CodecStatus s = stream->writeByte(sizeof body, body); s != kOk) return s;
  }
  return kOk;
}

CodecStatus JPEG_JIFWriter::writeHuffmanTable() {
  std::uint32_t length = 2;
  for (const auto* t : huffmanTables) {
    // The extra byte is the class and id in front of each table; a 28-byte definition on its own
    // gives a segment length of 31.
    if (t) length += 1 + huffmanTableBytes(t);
  }
  if (length == 2) return kWrongState;
  if (length > 0xFFFF) return kOutOfRange;
  if (CodecStatus s = writeMarker(jpeg_marker::kDHT, static_cast<std::uint16_t>(length)); s != kOk) return s;
  for (int slot = 0; slot < 4; ++slot) {
    const std::uint8_t* t = huffmanTables[slot];
    if (!t) continue;
    // Slot 2 x id + class; the byte is class << 4 | id.
    if (CodecStatus s = write1Byte(static_cast<std::uint8_t>((slot & 1) << 4 | slot >> 1)); s != kOk) return s;
    if (CodecStatus s = stream->writeByte(huffmanTableBytes(t), t); s != kOk) return s;
  }
  return kOk;
}

// An interval of 0 means no restarts, so leaving the segment out counts as success.
CodecStatus JPEG_JIFWriter::writeInterval() {
  if (restartInterval_ == 0) return kOk;
  if (CodecStatus s = writeMarker(jpeg_marker::kDRI, 4); s != kOk) return s;
  return write2Bytes(restartInterval_);
}

CodecStatus JPEG_JIFWriter::writeFrame(const Image_YCC* image) {
  if (!image) return kOutOfRange;
  return writeFrame(static_cast<std::uint16_t>(image->width), static_cast<std::uint16_t>(image->height),
                    image->hSubsampling, image->vSubsampling);
}

CodecStatus JPEG_JIFWriter::writeFrame(std::uint16_t width, std::uint16_t height, std::int16_t h, std::int16_t v) {
  if (width == 0 || height == 0 || (h != 1 && h != 2) || (v != 1 && v != 2)) return kOutOfRange;
  // Only the first component carries the subsampling, horizontal factor in the high nibble: h = 2
  // and v = 1 give 0x21. The other two keep the sampling that cleanup set.
  components[0].sampling = static_cast<std::uint8_t>(h << 4 | v);
  // The length 17 is 8 fixed bytes plus 3 for each of three components; the marker's two bytes are
  // not counted. The 8 that follows is the sample precision.
  std::uint8_t body[2 + 17] = {0xFF, 0xC0, 0, 17, 8};
  body[5] = static_cast<std::uint8_t>(height >> 8);
  body[6] = static_cast<std::uint8_t>(height);
  body[7] = static_cast<std::uint8_t>(width >> 8);
  body[8] = static_cast<std::uint8_t>(width);
  body[9] = 3;
  for (int i = 0; i < 3; ++i) {
    // The ids 1 to 3 must match those in writeScan, because a decoder pairs scan and frame
    // components by id.
    body[10 + 3 * i] = static_cast<std::uint8_t>(i + 1);
    body[11 + 3 * i] = components[i].sampling;
    body[12 + 3 * i] = components[i].quantization;
  }
  return stream->writeByte(sizeof body, body);
}

// Writes the selections as they stand, so selectHuffmanTable has to come first. The length 12 is 6
// fixed bytes plus 2 per component.
CodecStatus JPEG_JIFWriter::writeScan() {
  std::uint8_t body[14] = {0xFF, 0xDA, 0, 12, 3};
  for (int i = 0; i < 3; ++i) {
    body[5 + 2 * i] = static_cast<std::uint8_t>(i + 1);
    body[6 + 2 * i] = components[i].huffman;
  }
  body[11] = 0;   // spectral start
  body[12] = 63;  // spectral end
  body[13] = 0;   // successive approximation
  return stream->writeByte(sizeof body, body);
}

// Gives each encoder the tables its component selected. The encoders are set up after
// compressor.initialize, and the quantization table is passed as a pointer into the caller's data.
CodecStatus JPEG_JIFWriter::initializeCompressor(JPEG_YCCInterleavedCompressor& compressor) const {
  if (CodecStatus s = compressor.initialize(3); s != kOk) return s;
  for (std::uint16_t i = 0; i < 3; ++i) {
    const Component& c = components[i];
    const std::int16_t* q = quantizationTables[c.quantization & 3];
    // DC tables sit in even slots and AC tables in odd ones: a selection of 0x10 takes DC from
    // slot 2 and AC from slot 1.
    const std::uint8_t* dc = huffmanTables[2 * ((c.huffman >> 4) & 1)];
    const std::uint8_t* ac = huffmanTables[2 * (c.huffman & 1) + 1];
    // A selected but unset table ends the call here, before the callers reach compress.
    if (!q || !dc || !ac) return kWrongState;
    JPEG_Encoder& e = compressor.encoder(i);
    e.quantizationTable = q;
    if (CodecStatus s = e.setHuffmanTables(dc, ac); s != kOk) return s;
    // DC values are coded as differences, and the first one in a scan is taken against 0.
    e.predictor = 0;
  }
  return kOk;
}

// An MCU covers 8h by 8v pixels. With h = 2 and v = 1 that is 16 by 8, so a width of 640 passes
// and 648 does not. Checking the factors first also rules out a remainder by zero.
bool JPEG_JIFWriter::holdsWholeMcus(const Image_YCC& image) {
  const std::int32_t h = image.hSubsampling, v = image.vSubsampling;
  if ((h != 1 && h != 2) || (v != 1 && v != 2)) return false;
  return image.width > 0 && image.height > 0 && image.width % (8 * h) == 0 && image.height % (8 * v) == 0;
}

// Produces only the coded scan data. The table, frame and scan segments are separate calls that
// have to come before it.
CodecStatus JPEG_JIFWriter::writeYCCImage(const Image_YCC* image) {
  if (!image || !holdsWholeMcus(*image)) return kOutOfRange;
  JPEG_YCCInterleavedCompressor compressor(*stream);
  compressor.setTotal(static_cast<std::uint32_t>(image->height));
  compressor.setRestartInterval(restartInterval_);
  if (CodecStatus s = initializeCompressor(compressor); s != kOk) return s;
  if (CodecStatus s = compressor.compress(image); s != kOk) return s;
  return compressor.flush();
}

CodecStatus JPEG_JIFWriter::writeYCCImageWithDCT(const Image_YCC* image, const std::int16_t* coefficients) {
  if (!image || !coefficients || !holdsWholeMcus(*image)) return kOutOfRange;
  JPEG_YCCInterleavedCompressor compressor(*stream);
  compressor.setTotal(static_cast<std::uint32_t>(image->height));
  if (CodecStatus s = initializeCompressor(compressor); s != kOk) return s;
  if (CodecStatus s = compressor.compress(image, coefficients); s != kOk) return s;
  if (CodecStatus s = compressor.flush(); s != kOk) return s;
  for (std::uint16_t i = 0; i < 3; ++i) {
    // Bits are rounded up to whole bytes: 17 bits count as 3.
    componentBytes[i] = static_cast<std::uint32_t>((compressor.encoder(i).totalBits + 7) / 8);
  }
  return kOk;
}
