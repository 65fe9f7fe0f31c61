// The baseline encoder: the forward DCT, block coding, marker segments, restart markers and
// whole files decoded by libturbojpeg.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "encoding_fixtures.h"
#include "imagecodec/jpeg/jpeg_compressor.h"
#include "imagecodec/jpeg/jpeg_encoder.h"
#include "imagecodec/jpeg/jpeg_jif_writer.h"
#include "jpeg_pictures.h"

using namespace codec_status;

namespace {

using W = JPEG_JIFWriter;

// A complete file of the image; restartInterval MCUs per interval.
Bytes Encode(const Image_YCC& image, std::uint16_t restartInterval = 0) {
  // Works outwards in file order: tables are installed before the segments that need them, the
  // interval, frame and scan headers precede the coded data, and close() comes last, before the
  // bytes are taken. The checks are EXPECT, not ASSERT, because a fatal assertion returns without
  // a value and cannot stand in a function that returns Bytes.
  WriteOver out;
  JPEG_JIFWriter writer(out.stream);
  EXPECT_EQ(writer.open(), kOk);
  InstallAnnexKTables(writer);
  writer.setRestartInterval(restartInterval);
  EXPECT_EQ(writer.writeQuantizeTable(), kOk);
  EXPECT_EQ(writer.writeHuffmanTable(), kOk);
  EXPECT_EQ(writer.writeInterval(), kOk);
  EXPECT_EQ(writer.writeFrame(&image), kOk);
  EXPECT_EQ(writer.writeScan(), kOk);
  EXPECT_EQ(writer.writeYCCImage(&image), kOk);
  EXPECT_EQ(writer.close(), kOk);
  return out.bytes();
}

TEST(JpegEncoderTables, AreTheAnnexKTablesLibjpegInstalls) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // libjpeg reports errors through this manager, so it has to be attached before
  // jpeg_create_compress runs.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  c.in_color_space = JCS_YCbCr;
  c.input_components = 3;
  // The defaults depend on the input colour space set above. This call also installs the standard
  // Huffman tables that the second half of the test compares.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 50, TRUE);  // scale 100 %: the tables as printed
  const std::int16_t* ours[2] = {W::defaultQuantizeTableForLuma, W::defaultQuantizeTableForChroma};
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < 64; ++k) {
      // Our tables are stored in zigzag order and libjpeg keeps quantval in row order, so entry k
      // is compared with position zigZag[k]. For k = 2 that is position 8, the first coefficient
      // of the second row.
      EXPECT_EQ(ours[t][k], c.quant_tbl_ptrs[t]->quantval[JPEG_Encoder::zigZag[k]]) << t << " " << k;
    }
  }
  const std::uint8_t* dc[2] = {W::defaultHuffmanTableForLumaDC, W::defaultHuffmanTableForChromaDC};
  const std::uint8_t* ac[2] = {W::defaultHuffmanTableForLumaAC, W::defaultHuffmanTableForChromaAC};
  for (int t = 0; t < 2; ++t) {
    for (auto [ourTable, theirs] : {std::pair{dc[t], c.dc_huff_tbl_ptrs[t]}, std::pair{ac[t], c.ac_huff_tbl_ptrs[t]}}) {
      const std::uint32_t bytes = W::huffmanTableBytes(ourTable);
      // A specification is 16 counts, one per code length, followed by the symbols: 16 + 12 = 28
      // bytes for a DC table and 16 + 162 = 178 for an AC table.
      ASSERT_EQ(bytes, 16u + (ourTable == dc[t] ? 12u : 162u));
      // libjpeg leaves bits[0] unused so that the index equals the code length; our counts start
      // with length 1, hence the offset of one.
      EXPECT_EQ(0, std::memcmp(ourTable, theirs->bits + 1, 16));
      EXPECT_EQ(0, std::memcmp(ourTable + 16, theirs->huffval, bytes - 16));
    }
  }
  jpeg_destroy_compress(&c);
}

// Checks the integer transform against a direct double-precision sum. Both sides are in row order,
// with the vertical frequency v selecting the row.
TEST(JpegForwardDct, MatchesTheTrueDctWithinOne) {
  std::mt19937 random(7);
  // The two flat blocks reach the ends of the DC range: all 0 gives -128 * 64 / 8 = -1024 and all
  // 255 gives 127 * 64 / 8 = 1016.
  std::vector<std::vector<std::uint8_t>> blocks = {std::vector<std::uint8_t>(64, 0), std::vector<std::uint8_t>(64, 255)};
  for (int n = 0; n < 200; ++n) {
    std::vector<std::uint8_t> b(64);
    for (auto& s : b) s = static_cast<std::uint8_t>(random() % 256);
    blocks.push_back(b);
  }
  for (const auto& samples : blocks) {
    std::int16_t ours[64];
    JPEG_Encoder::JPEGforwardDCT(samples.data(), ours);
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        double sum = 0;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) {
            // The samples are shifted by 128 here because JPEGforwardDCT takes them unshifted and
            // has to do the level shift itself.
            sum += (samples[8 * y + x] - 128.0) * std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16);
          }
        }
        const double cu = u == 0 ? M_SQRT1_2 : 1, cv = v == 0 ? M_SQRT1_2 : 1;
        EXPECT_NEAR(ours[8 * v + u], sum * cu * cv / 4, 1.0) << u << "," << v;
      }
    }
  }
}

// One coded symbol: the Huffman symbol (of the DC table when dc), then extra bits.
struct Sym {
  bool dc;
  int symbol;
  // Number of raw bits that follow the Huffman code; 0 when the symbol carries no value, as for
  // EOB and ZRL.
  int extra;
  // The raw bits as they appear in the stream. A negative value v of n bits is stored as v + 2^n -
  // 1, so -3 in two bits is 0b00 and -5 in three bits is 0b010.
  std::uint32_t value;
};

// Runs the callback on a fresh bit stream and returns the flushed bytes. The block coding test
// sends both the encoder's output and the expected symbols through here, so padding and byte
// stuffing are the same on both sides and a difference must come from the codes.
Bytes Flushed(const std::function<void(JPEG_WriteBitStream&)>& write) {
  WriteOver out(4096);
  JPEG_WriteBitStream bits(out.stream);
  write(bits);
  EXPECT_EQ(bits.flushBits(), kOk);
  return out.bytes();
}

// Compares whole blocks with symbol lists worked out by hand. Expected codes are looked up in
// separately built tables, so the test fixes which symbols are chosen and leaves their bit
// patterns to the table tests.
TEST(JpegBlockCoding, CodesTheSymbolsOfEachCase) {
  static std::int16_t ones[64];
  // A quantizer of 1 everywhere leaves the coefficients as listed, so the cases can name the coded
  // values directly.
  std::fill(std::begin(ones), std::end(ones), std::int16_t{1});
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> zigzagValues;  // position, value; others 0
    // The quantized DC of the preceding block. The coded value is the difference from it: DC 2
    // after predictor 5 gives -3.
    std::int16_t predictor;
    // Selects encode62To, which codes zigzag positions 0 to 61 and leaves out the rest.
    bool only62;
    std::vector<Sym> expected;
  };
  // The AC symbols hold the zero run in the high nibble and the value's bit count in the low one.
  // A value at position 63 follows 62 zeros: three ZRL take 48 and a run of 14 is left, hence
  // 0xE1. A 300 at position 61 follows 60 zeros: 48 plus 12, and 300 needs 9 bits, hence 0xC9.
  const std::vector<Case> cases = {
      {"flat block", {}, 0, false, {{true, 0, 0, 0}, {false, 0x00, 0, 0}}},
      {"DC difference -3", {{0, 2}}, 5, false, {{true, 2, 2, 0b00}, {false, 0x00, 0, 0}}},
      {"last coefficient ends without EOB", {{0, 0}, {63, 1}}, 0, false, {{true, 0, 0, 0}, {false, 0xF0, 0, 0}, {false, 0xF0, 0, 0}, {false, 0xF0, 0, 0}, {false, 0xE1, 1, 1}}},
      {"62-coefficient block drops it and ends with EOB", {{63, 1}}, 0, true, {{true, 0, 0, 0}, {false, 0x00, 0, 0}}},
      {"17 zeros then a value: ZRL and run 1", {{18, -5}}, 0, false, {{true, 0, 0, 0}, {false, 0xF0, 0, 0}, {false, 0x13, 3, 0b010}, {false, 0x00, 0, 0}}},
      {"value at position 61 of a 62 block", {{61, 300}}, 0, true, {{true, 0, 0, 0}, {false, 0xF0, 0, 0}, {false, 0xF0, 0, 0}, {false, 0xF0, 0, 0}, {false, 0xC9, 9, 300}, {false, 0x00, 0, 0}}},
  };
  JPEG_Encoder::HuffmanEncodeTable dc, ac;
  ASSERT_EQ(dc.initialize(W::defaultHuffmanTableForLumaDC), kOk);
  ASSERT_EQ(ac.initialize(W::defaultHuffmanTableForLumaAC), kOk);
  for (const Case& c : cases) {
    std::int16_t coefficients[64] = {};
    // The cases name zigzag positions while the encoder takes coefficients in row order, so each
    // value is moved to its place in the block.
    for (auto [k, v] : c.zigzagValues) coefficients[JPEG_Encoder::zigZag[k]] = static_cast<std::int16_t>(v);
    JPEG_Encoder encoder;
    ASSERT_EQ(encoder.setHuffmanTables(W::defaultHuffmanTableForLumaDC, W::defaultHuffmanTableForLumaAC), kOk);
    encoder.quantizationTable = ones;
    encoder.predictor = c.predictor;
    const Bytes got = Flushed([&](JPEG_WriteBitStream& bits) {
      EXPECT_EQ(c.only62 ? encoder.encode62To(coefficients, bits) : encoder.encodeTo(coefficients, bits), kOk);
    });
    int expectedBits = 0;
    const Bytes want = Flushed([&](JPEG_WriteBitStream& bits) {
      for (const Sym& s : c.expected) {
        const auto e = (s.dc ? dc : ac).entries[s.symbol];
        bits.writeBits(e.length, e.code);
        if (s.extra) bits.writeBits(s.extra, s.value);
        // Counted before the flush, so the padding of the last byte is left out, just as
        // encoder.totalBits has to leave it out.
        expectedBits += e.length + s.extra;
      }
    });
    EXPECT_EQ(got, want) << c.name;
    EXPECT_EQ(encoder.totalBits, expectedBits) << c.name;
  }
}

TEST(JpegBlockCoding, FlatSamplesAreDcZeroAndEobAndQuantizationRoundsHalfAway) {
  // The encoder is given a pointer to this array, which therefore has to outlive its use.
  static std::int16_t sixteen[64];
  std::fill(std::begin(sixteen), std::end(sixteen), std::int16_t{16});
  JPEG_Encoder encoder;
  ASSERT_EQ(encoder.setHuffmanTables(W::defaultHuffmanTableForLumaDC, W::defaultHuffmanTableForLumaAC), kOk);
  encoder.quantizationTable = sixteen;
  const std::vector<std::uint8_t> flat(64, 128);
  // Bits 00 1010, padded with ones.
  EXPECT_EQ(Flushed([&](JPEG_WriteBitStream& b) { EXPECT_EQ(encoder.encodeTo(flat.data(), b), kOk); }),
            Bytes{0b00101011});
  EXPECT_EQ(encoder.totalBits, 0);  // the sample form does not count

  // DC values 7 and -8 against quantizer 16: 7 rounds to 0, 8 to 1 and -8 to -1.
  struct Q {
    std::int16_t dc;
    std::int16_t quantized;
  };
  // With quantizer 16, 23 / 16 = 1.44 goes to 1, while 24 / 16 = 1.5 is a tie and goes away from
  // zero to 2. The negative ties mirror the positive ones.
  for (Q q : {Q{7, 0}, Q{8, 1}, Q{-8, -1}, Q{23, 1}, Q{24, 2}, Q{-24, -2}}) {
    std::int16_t coefficients[64] = {q.dc};
    encoder.predictor = 0;
    Flushed([&](JPEG_WriteBitStream& b) { EXPECT_EQ(encoder.encodeTo(coefficients, b), kOk); });
    // A coded block leaves its quantized DC in the predictor, which shows the rounding without
    // decoding the bits.
    EXPECT_EQ(encoder.predictor, q.quantized) << q.dc;
  }
}

// Uses only the DC coefficient and reads the quantized value back from the predictor, so a
// rounding error is tied to one quantizer and one input.
TEST(JpegBlockCoding, QuantizationIsExactForEveryQuantizerAndBoundary) {
  // Around every multiple of every 8-bit quantizer, and at the ends of the 16-bit range.
  std::int16_t tables[256][64];
  // One large buffer serves all the blocks; it is rewound before each of them.
  WriteOver sink(1 << 20);
  JPEG_WriteBitStream bits(sink.stream);
  for (int q = 1; q <= 255; ++q) {
    JPEG_Encoder encoder;
    ASSERT_EQ(encoder.setHuffmanTables(W::defaultHuffmanTableForLumaDC, W::defaultHuffmanTableForLumaAC), kOk);
    std::fill(std::begin(tables[q]), std::end(tables[q]), static_cast<std::int16_t>(q));
    encoder.quantizationTable = tables[q];
    // -32768 matters because its magnitude does not fit in 16 signed bits, so a quantizer that
    // negates in 16 bits would go wrong here.
    std::vector<int> values = {-32768, 32767, 0};
    for (int m = q; m <= 2100; m += q) {
      // The offsets sit on both sides of each rounding step. For q = 16 and m = 32 they give 23,
      // 24, 32, 39 and 40, which quantize to 1, 2, 2, 2 and 3.
      for (int d : {-(q >> 1) - 1, -(q >> 1), 0, q - (q >> 1) - 1, q - (q >> 1)}) {
        values.push_back(m + d);
        values.push_back(-(m + d));
      }
    }
    for (int c : values) {
      std::int16_t coefficients[64] = {static_cast<std::int16_t>(c)};
      encoder.predictor = 0;
      sink.stream.movePosition(0);
      // Drops the bits still pending from the previous block; rewinding the stream alone would
      // leave them in the bit writer.
      bits.length = 0;
      encoder.encodeTo(coefficients, bits);
      const int magnitude = c < 0 ? -c : c;
      // Rounds to nearest with ties away from zero. The first branch agrees with the division: for
      // q = 5, magnitude 2 gives (2 + 2) / 5 = 0 and magnitude 3 gives (3 + 2) / 5 = 1.
      const int want = magnitude < q - (q >> 1) ? 0 : (magnitude + (q >> 1)) / q;
      ASSERT_EQ(encoder.predictor, static_cast<std::int16_t>(c < 0 ? -want : want)) << "q " << q << " c " << c;
    }
  }
}

TEST(JpegBlockCoding, SetHuffmanTablesKeepsNeitherOnAFailure) {
  JPEG_Encoder encoder;
  // The DC table is valid and only the AC table is missing, so this catches an encoder that keeps
  // the first table before it has checked the second.
  EXPECT_EQ(encoder.setHuffmanTables(W::defaultHuffmanTableForLumaDC, nullptr), kOutOfRange);
  EXPECT_EQ(encoder.dcTable.entries, nullptr);
  EXPECT_EQ(encoder.dcSpecification, nullptr);
  WriteOver out(16);
  JPEG_InterleavedCompressor compressor(out.stream);
  EXPECT_EQ(compressor.initialize(0), kOutOfRange);
  EXPECT_EQ(compressor.initialize(3), kOk);
  // An index past the components leads back to an existing encoder: with three in use, 4 gives the
  // encoder of 1.
  EXPECT_EQ(&compressor.encoder(4), &compressor.encoder(1));
}

// Covers refused calls first, then two streams whose bytes are compared with segments written out
// by hand.
TEST(JpegSegments, HeadersAreWrittenByteForByte) {
  WriteOver out(4096);
  JPEG_JIFWriter writer(out.stream);
  EXPECT_EQ(writer.writeQuantizeTable(), kWrongState);
  EXPECT_EQ(writer.writeHuffmanTable(), kWrongState);
  // The refusals cover zero width, a horizontal sampling factor of 3, zero height and a null
  // image, one at a time with the other arguments usable.
  EXPECT_EQ(writer.writeFrame(0, 100, 2, 1), kOutOfRange);
  EXPECT_EQ(writer.writeFrame(100, 100, 3, 1), kOutOfRange);
  EXPECT_EQ(writer.writeFrame(100, 0, 1, 1), kOutOfRange);
  EXPECT_EQ(writer.writeFrame(nullptr), kOutOfRange);
  // The refused calls must not have put even a marker into the stream, or the segments after it
  // would follow a broken one.
  EXPECT_EQ(out.stream.size(), 0u);

  // The id byte has the table class in the high nibble, 0 for DC and 1 for AC, and the table
  // number in the low one.
  writer.addHuffmanTable(0x00, W::defaultHuffmanTableForLumaDC);
  writer.addHuffmanTable(0x10, W::defaultHuffmanTableForLumaAC);
  EXPECT_EQ(writer.huffmanTable(0x10), W::defaultHuffmanTableForLumaAC);
  ASSERT_EQ(writer.writeHuffmanTable(), kOk);
  Bytes b = out.bytes();
  // Both tables share one segment. Its length field counts itself but not the marker: 2 + (1 + 28)
  // + (1 + 178) = 210.
  ASSERT_EQ(b.size(), 2u + 210u);
  EXPECT_EQ(Be16(b, 0), 0xFFC4u);
  EXPECT_EQ(Be16(b, 2), 210u);
  EXPECT_EQ(b[4], 0x00);
  EXPECT_EQ(b[4 + 1 + 28], 0x10);

  WriteOver frame(4096);
  JPEG_JIFWriter f(frame.stream);
  f.addQuantizeTable(5, W::defaultQuantizeTableForChroma);  // id 5 AND 3 = 1
  EXPECT_EQ(f.quantizeTable(1), W::defaultQuantizeTableForChroma);
  // The arguments go to Y, Cb and Cr in turn. Cr asks for 5, which is reduced to 1 in the same way
  // as the id above and appears so in the frame header.
  f.selectQuantizeTable(0, 1, 5);
  // Each nibble is brought to 0 or 1, the two table numbers baseline allows, so 0x33 comes out as
  // 0x11 in the scan header.
  f.selectHuffmanTable(0x00, 0x11, 0x33);
  // The two bytes differ so that a swapped byte order would show; the same holds for the width and
  // height below.
  f.setRestartInterval(0x0102);
  ASSERT_EQ(f.open(), kOk);
  ASSERT_EQ(f.writeQuantizeTable(), kOk);
  ASSERT_EQ(f.writeInterval(), kOk);
  // The call takes the width first and the segment stores the height first, so 0x00F0 precedes
  // 0x0140 in the expected bytes.
  ASSERT_EQ(f.writeFrame(0x0140, 0x00F0, 2, 1), kOk);
  ASSERT_EQ(f.writeScan(), kOk);
  b = frame.bytes();
  // SOI, then DQT with length 67 = 2 + 1 + 64, the table id 1 and the first three entries of the
  // chroma table.
  const Bytes head = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 1, 17, 18, 18};
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 10), head);
  const Bytes tail = {0xFF, 0xDD, 0, 4, 1, 2,                                               // DRI
                      0xFF, 0xC0, 0, 17, 8, 0, 0xF0, 1, 0x40, 3, 1, 0x21, 0, 2, 0x11, 1, 3, 0x11, 1,  // SOF0
                      0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};               // SOS
  ASSERT_EQ(b.size(), 4u + 67u + tail.size());
  // The tail starts at 71: two markers of 2 bytes each, SOI and DQT, and then the 67 bytes of the
  // quantization segment.
  EXPECT_EQ(Bytes(b.begin() + 71, b.end()), tail);

  // Nothing without an interval.
  f.setRestartInterval(0);
  const std::uint32_t before = frame.stream.size();
  EXPECT_EQ(f.writeInterval(), kOk);
  EXPECT_EQ(frame.stream.size(), before);
}

TEST(JpegSegments, ImagesMustBeWholeBlocksAndTablesPresent) {
  Image_YCC odd(1, 1);
  // 100 is not a multiple of 8, so the last block column and row would be incomplete.
  ASSERT_EQ(odd.create(100, 100), kOk);
  WriteOver out(1 << 16);
  JPEG_JIFWriter writer(out.stream);
  InstallAnnexKTables(writer);
  EXPECT_EQ(writer.writeYCCImage(&odd), kOutOfRange);
  Image_YCC even(1, 1);
  ASSERT_EQ(even.create(16, 16), kOk);
  // forwardDCT hands over a new array that the caller owns; the unique_ptr releases it.
  std::unique_ptr<std::int16_t[]> coefficients(JPEG_Encoder::forwardDCT(&even));
  EXPECT_EQ(writer.writeYCCImageWithDCT(&even, nullptr), kOutOfRange);
  EXPECT_EQ(writer.writeYCCImageWithDCT(&odd, coefficients.get()), kOutOfRange);
  // Whole blocks but not whole MCUs: the compressor would code one MCU column or row fewer than
  // the frame of the image declares.
  for (auto [h, v, width, height] : {std::array{2, 1, 168, 16}, std::array{2, 2, 176, 24}, std::array{1, 2, 24, 8}}) {
    // A 2x1 MCU is 16 pixels wide, so 168 pixels make 10.5 MCUs: the frame would declare 11
    // columns and the compressor would code 10. The other two fail by height, 24 rows against MCUs
    // of 16 and 8 against 16.
    Image_YCC part(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
    ASSERT_EQ(part.create(width, height), kOk);
    std::unique_ptr<std::int16_t[]> partCoefficients(JPEG_Encoder::forwardDCT(&part));
    EXPECT_EQ(writer.writeYCCImage(&part), kOutOfRange) << h << "x" << v << " " << width << "x" << height;
    EXPECT_EQ(writer.writeYCCImageWithDCT(&part, partCoefficients.get()), kOutOfRange) << h << "x" << v;
  }
  // Every refusal above has to come before the first coded byte.
  EXPECT_EQ(out.stream.size(), 0u);
  // Starts again without tables, so that only what is added below is present. The image is valid
  // this time, and the status must therefore name the missing table and not the size.
  writer.cleanup();
  writer.addQuantizeTable(0, W::defaultQuantizeTableForLuma);
  writer.addHuffmanTable(0x00, W::defaultHuffmanTableForLumaDC);
  writer.addHuffmanTable(0x10, W::defaultHuffmanTableForLumaAC);
  writer.selectQuantizeTable(0, 0, 1);  // Cr's table 1 is missing
  EXPECT_EQ(writer.writeYCCImage(&even), kWrongState);
}

// Positions of the markers inside the entropy-coded data and the file's last bytes.
std::vector<std::uint8_t> MarkersAfterScan(const Bytes& jpeg) {
  std::size_t at = FindSegment(jpeg, 0xDA);
  std::vector<std::uint8_t> markers;
  // A search result of 0 falls back to offset 2, just behind SOI. The bound keeps jpeg[at + 1]
  // inside the file.
  for (at = at ? at : 2; at + 1 < jpeg.size(); ++at) {
    // 0xFF followed by 0 is a stuffed data byte and not a marker. 0xDA is passed over so that the
    // scan header where the search starts is not counted.
    if (jpeg[at] == 0xFF && jpeg[at + 1] != 0 && jpeg[at + 1] != 0xDA) markers.push_back(jpeg[at + 1]);
  }
  return markers;
}

TEST(JpegRestarts, FollowEveryIntervalOfARowAndEoiReplacesTheLast) {
  // 4 MCUs per row at 4:4:4, 2 rows, interval 2: RST0, RST1 in row 1, RST2, RST3 in row 2.
  std::vector<std::uint8_t> rgb = DrawPicture(32, 16);
  auto ycc = ToYCC(rgb, 32, 16, 1, 1);
  const Bytes jpeg = Encode(*ycc, 2);
  const auto markers = MarkersAfterScan(jpeg);
  // 8 MCUs in intervals of 2 make four intervals. The first three are closed by RST0 to RST2, the
  // fourth by EOI alone.
  EXPECT_EQ(markers, (std::vector<std::uint8_t>{0xD0, 0xD1, 0xD2, 0xD9}));
  EXPECT_EQ(Be16(jpeg, jpeg.size() - 2), 0xFFD9u);
  const auto decoded = TurboDecodeRGB(jpeg, 32, 16);
  EXPECT_GT(Psnr(rgb, decoded), 30.0);
}

TEST(JpegRoundTrip, LibturbojpegDecodesOurFilesAsWellAsItsOwn) {
  // At the Annex K tables (scale 1024 of the EXIF writers, quality 50 of libturbojpeg).
  const int w = 128, h = 96;
  struct Case {
    int hf, vf, tjSampling;
    std::uint16_t restart;
  };
  const Case cases[] = {{1, 1, TJSAMP_444, 0}, {2, 1, TJSAMP_422, 0}, {2, 2, TJSAMP_420, 0},
                        {1, 1, TJSAMP_444, 4}, {2, 1, TJSAMP_422, 2}, {2, 2, TJSAMP_420, 8}};
  for (bool smooth : {true, false}) {
    std::vector<std::uint8_t> rgb = smooth ? DrawSmoothPicture(w, h) : DrawPicture(w, h);
    // Each sampling runs once without and once with restarts; the restart intervals divide the
    // MCUs of a row evenly, which the marker count below relies on.
    for (Case c : cases) {
      SCOPED_TRACE(testing::Message() << (smooth ? "smooth " : "edged ") << c.hf << "x" << c.vf << " restart " << c.restart);
      auto ycc = ToYCC(rgb, w, h, c.hf, c.vf);
      ASSERT_TRUE(ycc);
      const Bytes ours = Encode(*ycc, c.restart);
      const double ourPsnr = Psnr(rgb, TurboDecodeRGB(ours, w, h));
      // Both files are measured against the same source picture, so the loss from chroma
      // subsampling weighs on both and the comparison is about the encoders.
      const double theirPsnr = Psnr(rgb, TurboDecodeRGB(TurboEncode(rgb, w, h, c.tjSampling, 50), w, h));
      // The absolute floor holds for the smooth picture only; with sharp edges, just the distance
      // to libturbojpeg is tested.
      if (smooth) {
        EXPECT_GE(ourPsnr, 30.0);
      }
      EXPECT_GT(ourPsnr, theirPsnr - 1.0);
      // Intervals per row times MCU rows, with EOI standing in for the last restart marker. For
      // 4:2:0 and restart 8 that is 128 / 16 / 8 = 1 per row over 6 rows, so 6; without restarts
      // EOI is the only marker.
      EXPECT_EQ(MarkersAfterScan(ours).size(), c.restart ? (w / (8 * c.hf) / c.restart) * (h / (8 * c.vf)) : 1u);
    }
  }
}

TEST(JpegCoefficients, CodeTheSameScanAndCountBytesPerComponent) {
  const int w = 64, h = 32;
  std::vector<std::uint8_t> rgb = DrawPicture(w, h);
  auto ycc = ToYCC(rgb, w, h, 2, 1);
  // An MCU of 16 x 8 has two luma blocks and one of each chroma, 256 coefficients. The 64 x 32
  // picture has 4 x 4 of them, 4096 in all.
  ASSERT_EQ(JPEG_Encoder::coefficientCount(ycc.get()), (64u * 2 + 128) * 4 * 4);
  std::unique_ptr<std::int16_t[]> coefficients(JPEG_Encoder::forwardDCT(ycc.get()));
  ASSERT_TRUE(coefficients);

  // Codes only the image data, without any headers, once from samples and once from the
  // precomputed coefficients.
  auto scanOf = [&](bool withDct, std::uint32_t* componentBytes) {
    WriteOver out(1 << 16);
    JPEG_JIFWriter writer(out.stream);
    InstallAnnexKTables(writer);
    EXPECT_EQ(withDct ? writer.writeYCCImageWithDCT(ycc.get(), coefficients.get()) : writer.writeYCCImage(ycc.get()), kOk);
    // The counters belong to the writer, which ends with the lambda, so they are copied out before
    // the return.
    if (componentBytes) std::memcpy(componentBytes, writer.componentBytes, sizeof writer.componentBytes);
    return out.bytes();
  };
  std::uint32_t bytes[3] = {};
  const Bytes fromDct = scanOf(true, bytes);
  EXPECT_EQ(fromDct, scanOf(false, nullptr));
  EXPECT_GT(bytes[0], bytes[1]);
  EXPECT_GT(bytes[1], 0u);
  EXPECT_GT(bytes[2], 0u);
  EXPECT_LE(bytes[0] + bytes[1] + bytes[2], fromDct.size());
  // The counts may fall short of the scan by one stuffed zero for each 0xFF and by three further
  // bytes, one for each component.
  EXPECT_GE(bytes[0] + bytes[1] + bytes[2] + 3, fromDct.size() - std::count(fromDct.begin(), fromDct.end(), 0xFF));

  // The image has sampling factors but no planes, since create() was not called; the transform has
  // to answer with null.
  Image_YCC empty(2, 1);
  EXPECT_EQ(JPEG_Encoder::forwardDCT(&empty), nullptr);
}

}  // namespace
