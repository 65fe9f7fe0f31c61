// The two forms of a Huffman table built from a DHT table definition (T.81 Annex C).
#include <algorithm>
#include <new>

#include "imagecodec/jpeg/jpeg_decoder.h"
#include "imagecodec/jpeg/jpeg_encoder.h"

using namespace codec_status;

// Turns a table definition, 16 counts of codes by length followed by the symbols, into a lookup
// for decoding and a symbol-indexed array for encoding. Both assign canonical codes: consecutive
// within a length, then doubled for the next. Codes too long for the decoding lookup are left to
// decodeLong, which uses the limits for each length that initialize fills. Given a definition,
// initialize drops the old table first and sets entries only on success.
void JPEG_Decoder::HuffmanDecodeTable::release() {
  delete[] entries;
  entries = nullptr;
  maxLength = 0;
  lookBits = 0;
}

CodecStatus JPEG_Decoder::HuffmanDecodeTable::initialize(const std::uint8_t* spec) {
  if (!spec) return kOutOfRange;
  release();
  int longest = 16;
  while (longest > 0 && spec[longest - 1] == 0) --longest;
  if (longest == 0) return kBadHuffmanTable;
  // The canonical codes, left-justified to the longest: each takes 2^(longest - L) of the
  // 2^longest places, and together they must fit.
  const std::uint8_t* symbol = spec + 16;
  std::uint32_t next = 0, code = 0, index = 0;
  for (int length = 1; length <= 16; ++length) {
    const std::uint32_t count = spec[length - 1];
    // With longest = 2, one code of length 1 takes 2 of the 4 places; three codes of length 2
    // would bring the sum to 5, so the table is refused.
    if (length <= longest && next + (count << (longest - length)) > (std::uint32_t{1} << longest)) {
      return kBadHuffmanTable;
    }
    if (length <= longest) next += count << (longest - length);
    // Added to a code of this length, the offset gives its index in symbols_. With one code of
    // length 2 and five of length 3, length 3 starts at code 2 and index 1: offset -1, maxCode_ 6.
    offset_[length] = static_cast<std::int32_t>(index) - static_cast<std::int32_t>(code);
    maxCode_[length] = count == 0 ? -1 : static_cast<std::int32_t>(code + count - 1);
    code = (code + count) << 1;
    index += count;
  }
  std::copy(symbol, symbol + index, symbols_);
  const int look = std::min(longest, kLookahead);
  const std::uint32_t size = std::uint32_t{1} << look;
  Entry* table = new (std::nothrow) Entry[size];
  if (!table) return kNoRoom;
  std::fill(table, table + size, Entry{0, 0});
  std::uint32_t place = 0;
  for (int length = 1; length <= look; ++length) {
    // A code shorter than look fills every entry that begins with it: with look = 8, a 6-bit code
    // takes 4. Entries left at length 0 start a longer code or none.
    const std::uint32_t span = std::uint32_t{1} << (look - length);
    for (int i = 0; i < spec[length - 1]; ++i, ++symbol) {
      std::fill(table + place, table + place + span, Entry{*symbol, static_cast<std::uint8_t>(length)});
      place += span;
    }
  }
  entries = table;
  maxLength = static_cast<std::uint16_t>(longest);
  lookBits = static_cast<std::uint16_t>(look);
  return kOk;
}

CodecStatus JPEG_Decoder::HuffmanDecodeTable::decodeLong(JPEG_ReadBitStream& bits, std::uint8_t* symbol) const {
  for (int length = lookBits + 1; length <= maxLength; ++length) {
    const std::int32_t code = static_cast<std::int32_t>(bits.look(length));
    // A length without codes has maxCode_ -1 and cannot match. The caller must already have ruled
    // out codes of up to lookBits bits, or the index could fall outside this length's symbols.
    if (code <= maxCode_[length]) {
      bits.skip(length);
      *symbol = symbols_[offset_[length] + code];
      return kOk;
    }
  }
  return kCorruptData;
}

void JPEG_Encoder::HuffmanEncodeTable::release() {
  delete[] entries;
  entries = nullptr;
  count = 0;
}

CodecStatus JPEG_Encoder::HuffmanEncodeTable::initialize(const std::uint8_t* spec) {
  if (!spec) return kOutOfRange;
  release();
  std::uint32_t total = 0;
  for (int i = 0; i < 16; ++i) total += spec[i];
  const std::uint8_t* symbols = spec + 16;
  // Sized by the highest symbol, not by the number of codes: a highest symbol of 11 gives 12
  // entries.
  const std::uint32_t n = total == 0 ? 1 : 1u + *std::max_element(symbols, symbols + total);
  Entry* table = new (std::nothrow) Entry[n];
  if (!table) return kNoRoom;
  std::fill(table, table + n, Entry{0, 0});
  std::uint32_t code = 0;
  const std::uint8_t* symbol = symbols;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < spec[length - 1]; ++i, ++symbol) {
      table[*symbol] = {static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(length)};
      ++code;
    }
    code <<= 1;
  }
  entries = table;
  count = n;
  return kOk;
}

// The number of bits needed to write the index: 0 gives 0, 5 gives 3, 255 gives 8.
const std::uint8_t JPEG_Encoder::bitLength[256] = {
#define L4(n) n, n, n, n
#define L8(n) L4(n), L4(n)
#define L16(n) L8(n), L8(n)
#define L32(n) L16(n), L16(n)
#define L64(n) L32(n), L32(n)
    0, 1, 2, 2, L4(3), L8(4), L16(5), L32(6), L64(7), L64(8), L64(8)
#undef L64
#undef L32
#undef L16
#undef L8
#undef L4
};

// Maps a position in the zigzag scan to row * 8 + column: position 2 holds 8, which is row 1,
// column 0.
const std::uint8_t JPEG_Encoder::zigZag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
