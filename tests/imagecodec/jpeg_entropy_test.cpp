// Bit streams, Huffman tables, the block decoder, the inverse DCT and restart intervals, on
// hand-made entropy-coded bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "byte_builders.h"
#include "imagecodec/jpeg/jpeg_decoder.h"
#include "imagecodec/jpeg/jpeg_decompressor.h"
#include "imagecodec/stream/memo_stream.h"
#include "jpeg_tables.h"

using namespace codec_status;

namespace {

struct ReadOver {
  Bytes bytes;
  unsigned int length;
  FileStream stream;
  explicit ReadOver(Bytes b) : bytes(std::move(b)), length(static_cast<unsigned int>(bytes.size())) {
    stream.open(bytes.data(), &length, false);
  }
};

TEST(JpegReadBitStream, RemovesStuffingAndReportsTheEnd) {
  ReadOver in({0xFF, 0x00, 0x12});
  JPEG_ReadBitStream bits(in.stream);
  std::uint32_t v = 0;
  EXPECT_EQ(bits.readBits(16, &v), kOk);
  EXPECT_EQ(v, 0xFF12u);
  EXPECT_EQ(bits.readBits(5, &v), kEndOfData);

  ReadOver split({0xA5, 0xFF, 0x00, 0x3C});
  JPEG_ReadBitStream pieces(split.stream);
  const int widths[] = {3, 5, 1, 7, 8, 0};
  const std::uint32_t values[] = {5, 5, 1, 0x7F, 0x3C, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pieces.peekBits(widths[i], &v), kOk);
    EXPECT_EQ(v, values[i]);
    EXPECT_EQ(pieces.readBits(widths[i], &v), kOk);
    EXPECT_EQ(v, values[i]) << "read " << i;
  }
}

Bytes Written(const std::vector<std::pair<int, std::uint32_t>>& writes, bool pad = false) {
  MemoStream out;
  out.initialize(1 << 16);
  JPEG_WriteBitStream bits(out);
  for (auto [n, v] : writes) EXPECT_EQ(bits.writeBits(n, v), kOk);
  if (pad) {
    EXPECT_EQ(bits.skipToBoundary(), kOk);
  }
  EXPECT_EQ(bits.flushBits(), kOk);
  Bytes b(out.validSize);
  out.to(out.validSize, b.data());
  return b;
}

TEST(JpegWriteBitStream, StuffsAndFlushesWithOnes) {
  EXPECT_EQ(Written({{8, 0xFF}}), (Bytes{0xFF, 0x00}));
  EXPECT_EQ(Written({{3, 0b101}}), (Bytes{0xBF}));
  EXPECT_EQ(Written({{7, 0x7F}}), (Bytes{0xFF, 0x00}));
  EXPECT_EQ(Written({{4, 0x1}, {16, 0xABCD}, {4, 0x2}}), (Bytes{0x1A, 0xBC, 0xD2}));
  EXPECT_EQ(Written({{2, 0}}, true), (Bytes{0x3F}));
  // More than one buffer of output, stuffed bytes included.
  std::vector<std::pair<int, std::uint32_t>> many(20000, {8, 0xFF});
  const Bytes big = Written(many);
  ASSERT_EQ(big.size(), 40000u);
  EXPECT_EQ(big[39998], 0xFF);
  EXPECT_EQ(big[39999], 0x00);
}

TEST(JpegHuffmanTables, BuildFromSpecifications) {
  JPEG_Decoder::HuffmanDecodeTable dc;
  ASSERT_EQ(dc.initialize(kLumaDcSpec), kOk);
  EXPECT_EQ(dc.maxLength, 9);
  for (int i = 0; i < 512; ++i) {
    if (i < 128) {
      EXPECT_EQ(dc.entries[i].symbol, 0);
      EXPECT_EQ(dc.entries[i].length, 2);
    }
  }
  // The last code, 111111110 (symbol 11), and the unused 111111111.
  EXPECT_EQ(dc.entries[510].symbol, 11);
  EXPECT_EQ(dc.entries[510].length, 9);
  EXPECT_EQ(dc.entries[511].length, 0);

  JPEG_Encoder::HuffmanEncodeTable dcCodes;
  ASSERT_EQ(dcCodes.initialize(kLumaDcSpec), kOk);
  EXPECT_EQ(dcCodes.count, 12u);
  EXPECT_EQ(dcCodes.entries[0].code, 0);
  EXPECT_EQ(dcCodes.entries[0].length, 2);
  EXPECT_EQ(dcCodes.entries[1].code, 0b010);
  EXPECT_EQ(dcCodes.entries[1].length, 3);
  EXPECT_EQ(dcCodes.entries[11].code, 0b111111110);
  EXPECT_EQ(dcCodes.entries[11].length, 9);

  JPEG_Decoder::HuffmanDecodeTable ac;
  ASSERT_EQ(ac.initialize(kLumaAcSpec), kOk);
  EXPECT_EQ(ac.maxLength, 16);
  JPEG_Encoder::HuffmanEncodeTable acCodes;
  ASSERT_EQ(acCodes.initialize(kLumaAcSpec), kOk);
  EXPECT_EQ(acCodes.count, 251u);

  std::uint8_t empty[16] = {};
  std::uint8_t overFull[16 + 3] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
  EXPECT_EQ(dc.initialize(empty), kBadHuffmanTable);
  EXPECT_EQ(dc.entries, nullptr);
  EXPECT_EQ(dc.initialize(overFull), kBadHuffmanTable);
  EXPECT_EQ(dc.initialize(nullptr), kOutOfRange);
  EXPECT_EQ(acCodes.initialize(nullptr), kOutOfRange);
  EXPECT_EQ(acCodes.initialize(empty), kOk);
  EXPECT_EQ(acCodes.count, 1u);
}

TEST(JpegCoderTables, BitLengthAndZigZag) {
  const std::pair<int, int> lengths[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {127, 7}, {128, 8}, {255, 8}};
  for (auto [v, n] : lengths) EXPECT_EQ(JPEG_Encoder::bitLength[v], n) << v;
  const int head[] = {0, 1, 8, 16, 9, 2, 3, 10, 17, 24};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(JPEG_Encoder::zigZag[k], head[k]);
  EXPECT_EQ(JPEG_Encoder::zigZag[63], 63);
}

// Entropy-coded bytes made by the block writer, flushed with 1-bits and followed by EOI (the
// decoder looks ahead by the longest code, as a file always has a marker behind its scan).
template <typename F>
Bytes Scan(F&& write, bool withEnd = true) {
  MemoStream out;
  out.initialize(1 << 16);
  {
    JPEG_WriteBitStream bits(out);
    BlockWriter w(bits);
    write(w);
    bits.flushBits();
  }
  Bytes b(out.validSize);
  out.to(out.validSize, b.data());
  if (withEnd) b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

struct BlockFixture {
  std::uint16_t quant[64];
  JPEG_Decoder decoder;
  BlockFixture() {
    for (auto& q : quant) q = 1;
    decoder.setQuantizationTable(quant);
    EXPECT_EQ(decoder.setHuffmanTable(kLumaDcSpec, kLumaAcSpec), kOk);
  }
};

TEST(JpegDecoder, DcOnlyBlocksDecodeToFlatSamples) {
  const std::pair<int, int> cases[] = {{0, 128}, {8, 129}, {-8, 127}, {800, 228}, {-1024, 0}};
  for (auto [d, sample] : cases) {
    ReadOver in(Scan([&](BlockWriter& w) { w.block(d); }));
    JPEG_ReadBitStream bits(in.stream);
    BlockFixture f;
    std::uint8_t out[64];
    ASSERT_EQ(f.decoder.decodeFrom(out, 8, bits, 8, 8), kOk) << d;
    for (std::uint8_t s : out) ASSERT_EQ(s, sample) << "dc " << d;
    EXPECT_EQ(f.decoder.predictor, d);
  }
}

TEST(JpegDecoder, CoefficientsRunsAndFailures) {
  BlockFixture f;
  std::int16_t block[64];
  {
    // DC difference 3 then -2 accumulates in the predictor; AC values land at their zigzag
    // positions, ZRL skips 16 positions and EOB ends the block.
    ReadOver in(Scan([](BlockWriter& w) {
      w.block(3, {{0, 5}, {2, -1}});
      w.block(-2, {{15, 0}, {0, 9}});
      w.block(0, {{15, 0}});
    }));
    JPEG_ReadBitStream bits(in.stream);
    ASSERT_EQ(f.decoder.dehuffman(bits, block), kOk);
    EXPECT_EQ(block[0], 3);
    EXPECT_EQ(block[1], 5);
    EXPECT_EQ(block[JPEG_Encoder::zigZag[4]], -1);
    ASSERT_EQ(f.decoder.dehuffman(bits, block), kOk);
    EXPECT_EQ(block[0], 1);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(block[JPEG_Encoder::zigZag[k]], 0);
    EXPECT_EQ(block[JPEG_Encoder::zigZag[17]], 9);
    ASSERT_EQ(f.decoder.dehuffman(bits, block), kOk);
    for (int k = 1; k < 64; ++k) EXPECT_EQ(block[k], 0);
  }
  {
    // A coefficient at position 63 ends the block without EOB.
    ReadOver in(Scan([](BlockWriter& w) {
      w.block(0, {{15, 0}, {15, 0}, {15, 0}, {14, 4}}, false);
      w.block(1);
    }));
    JPEG_ReadBitStream bits(in.stream);
    ASSERT_EQ(f.decoder.dehuffman(bits, block), kOk);
    EXPECT_EQ(block[63], 4);
    ASSERT_EQ(f.decoder.dehuffman(bits, block), kOk);
  }
  struct Bad {
    const char* what;
    Bytes bytes;
  };
  const Bad bad[] = {
      {"run to 64", Scan([](BlockWriter& w) { w.block(0, {{15, 0}, {15, 0}, {15, 0}, {15, 1}}, false); })},
      {"ZRL past 63", Scan([](BlockWriter& w) { w.block(0, {{15, 0}, {15, 0}, {15, 0}, {15, 0}}, false); })},
      {"code not in the table", {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}},
      {"data end inside the block", Bytes{0x00}},
      {"nothing at all", Bytes{}},
  };
  for (const Bad& b : bad) {
    ReadOver in(b.bytes);
    JPEG_ReadBitStream bits(in.stream);
    EXPECT_EQ(f.decoder.dehuffman(bits, block), kCorruptData) << b.what;
  }
}

TEST(JpegInverseDct, AgreesWithTheDefinitionWithinOne) {
  // Pseudo-random sparse and dense blocks against the floating-point definition of the inverse
  // transform (T.81 A.3.3), plus the level shift.
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
  };
  for (int trial = 0; trial < 200; ++trial) {
    std::int16_t block[64] = {};
    const int terms = trial % 3 == 0 ? 64 : 1 + trial % 7;
    for (int i = 0; i < terms; ++i) block[trial % 3 == 0 ? i : next() % 64] = static_cast<std::int16_t>(next() % 301 - 150);
    block[0] = static_cast<std::int16_t>(next() % 1601 - 800);
    double expected[64];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        double sum = 0;
        for (int v = 0; v < 8; ++v) {
          for (int u = 0; u < 8; ++u) {
            const double cu = u == 0 ? M_SQRT1_2 : 1, cv = v == 0 ? M_SQRT1_2 : 1;
            sum += cu * cv * block[8 * v + u] * std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16);
          }
        }
        expected[8 * y + x] = sum / 4 + 128;
      }
    }
    JPEGinverseDCT(block);
    for (int i = 0; i < 64; ++i) ASSERT_NEAR(block[i], expected[i], 1.0) << "trial " << trial << " sample " << i;
  }
}

TEST(JpegDecoder, DecodeUnitsClipsButKeepsTheStreamInStep) {
  // Two 8 x 8 luma blocks of DC 8 and 16 (samples 129, 130); clipped to 10 columns and 5 rows,
  // then a third block that must still decode as the next one in the stream.
  ReadOver in(Scan([](BlockWriter& w) {
    w.block(8);
    w.block(8);
    w.block(-16);
  }));
  JPEG_ReadBitStream bits(in.stream);
  BlockFixture f;
  std::uint8_t out[16 * 8];
  std::memset(out, 0, sizeof out);
  ASSERT_EQ(f.decoder.decodeUnitsFrom(out, 16, 2, 1, bits, 10, 5), kOk);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int expected = y >= 5 || x >= 10 ? 0 : (x < 8 ? 129 : 130);
      EXPECT_EQ(out[y * 16 + x], expected) << x << "," << y;
    }
  }
  std::uint8_t last[64];
  ASSERT_EQ(f.decoder.decodeFrom(last, 8, bits, 8, 8), kOk);
  EXPECT_EQ(last[0], 128);
}

// A one-component scan of 8-pixel-wide MCUs with the given restart interval: each MCU a DC-only
// block whose difference is +8, with markers written as the list says.
Bytes RestartScan(int mcus, int interval, const std::vector<std::uint8_t>& markers) {
  Bytes out;
  std::size_t next = 0;
  for (int m = 0; m < mcus; m += interval) {
    const int n = std::min(interval, mcus - m);
    Bytes part = Scan([&](BlockWriter& w) {
      for (int i = 0; i < n; ++i) w.block(8);
    }, false);
    out.insert(out.end(), part.begin(), part.end());
    if (m + n < mcus) {
      out.push_back(0xFF);
      out.push_back(markers[next++]);
    }
  }
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

struct GreyDecode {
  ReadOver in;
  std::uint16_t quant[64];
  JPEG_YCCInterleavedDecompressor d;
  Image_YCC image;
  GreyDecode(Bytes bytes, int width, std::uint16_t interval) : in(std::move(bytes)), d(in.stream, interval), image(2, 2) {
    for (auto& q : quant) q = 1;
    EXPECT_EQ(d.initialize(1), kOk);
    d.decoder(0).setQuantizationTable(quant);
    EXPECT_EQ(d.decoder(0).setHuffmanTable(kLumaDcSpec, kLumaAcSpec), kOk);
    EXPECT_EQ(image.create(width, 8), kOk);
  }
};

TEST(JpegDecompressor, RestartMarkersResetThePredictor) {
  // Interval 2: the predictor restarts after every second MCU, so samples go 129, 130, 129, ...
  GreyDecode ok(RestartScan(6, 2, {0xD0, 0xD1}), 48, 2);
  ASSERT_EQ(ok.d.decompress(ok.image), kOk);
  for (int m = 0; m < 6; ++m) EXPECT_EQ(ok.image.yPlane[8 * m], m % 2 == 0 ? 129 : 130) << "MCU " << m;
  EXPECT_EQ(ok.image.cbPlane[0], 128);
  EXPECT_EQ(ok.image.crPlane[ok.image.chromaWidth * ok.image.chromaHeight() - 1], 128);
  EXPECT_EQ(ok.d.mcuRowsDone, 1u);

  struct Bad {
    const char* what;
    Bytes bytes;
    CodecStatus status;
  };
  const Bad bad[] = {
      {"RST1 for RST0", RestartScan(6, 2, {0xD1, 0xD2}), kRestartOutOfSequence},
      {"EOI for RST0", RestartScan(2, 2, {}), kRestartOutOfSequence},
      {"data end before the marker", [] {
         Bytes b = RestartScan(2, 2, {});
         b.resize(b.size() - 2);
         return b;
       }(), kCorruptData},
  };
  for (const Bad& b : bad) {
    GreyDecode g(b.bytes, 48, 2);
    EXPECT_EQ(g.d.decompress(g.image), b.status) << b.what;
  }
  // Markers wrap from RST7 back to RST0 with an interval of 1.
  std::vector<std::uint8_t> cycle;
  for (int i = 0; i < 9; ++i) cycle.push_back(static_cast<std::uint8_t>(0xD0 + (i & 7)));
  GreyDecode wrap(RestartScan(10, 1, cycle), 80, 1);
  ASSERT_EQ(wrap.d.decompress(wrap.image), kOk);
  for (int m = 0; m < 10; ++m) EXPECT_EQ(wrap.image.yPlane[8 * m], 129);
}

TEST(JpegDecompressor, AssignmentMustBeAPermutation) {
  ReadOver in(Bytes{});
  JPEG_YCCInterleavedDecompressor d(in.stream, 0);
  EXPECT_EQ(d.initialize(0), kOutOfRange);
  ASSERT_EQ(d.initialize(3), kOk);
  const std::uint8_t swapped[3] = {0, 2, 1};
  const std::uint8_t repeated[3] = {0, 0, 1};
  EXPECT_EQ(d.setAssign(swapped), kOk);
  EXPECT_EQ(d.componentOfPlane[1], 2);
  EXPECT_EQ(d.setAssign(repeated), kOutOfRange);
  EXPECT_EQ(d.componentOfPlane[1], 2);
  EXPECT_EQ(d.setAssign(nullptr), kOk);
}

}  // namespace
