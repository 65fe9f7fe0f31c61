// Bit streams, Huffman tables, the block decoder, the inverse DCT and restart intervals, on
// hand-made entropy-coded bytes.
#include <gtest/gtest.h>

#include <algorithm>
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

// Keeps the bytes, their length and the stream over them together. The stream is opened on
// pointers to the other two members, so the object has to stay in place while it is read.
struct ReadOver {
  Bytes bytes;
  unsigned int length;
  FileStream stream;
  // The length comes from the member and not from b, which has been moved from by then. This works
  // because bytes is declared before length and is initialized first.
  explicit ReadOver(Bytes b) : bytes(std::move(b)), length(static_cast<unsigned int>(bytes.size())) {
    stream.open(bytes.data(), &length, false);
  }
};

TEST(JpegReadBitStream, RemovesStuffingAndReportsTheEnd) {
  // The zero after 0xFF is dropped, so three bytes give just 16 bits and the next read finds none
  // left.
  ReadOver in({0xFF, 0x00, 0x12});
  JPEG_ReadBitStream bits(in.stream);
  std::uint32_t v = 0;
  EXPECT_EQ(bits.readBits(16, &v), kOk);
  EXPECT_EQ(v, 0xFF12u);
  EXPECT_EQ(bits.readBits(5, &v), kEndOfData);

  ReadOver split({0xA5, 0xFF, 0x00, 0x3C});
  JPEG_ReadBitStream pieces(split.stream);
  // Without the stuffed zero the bits are 10100101 11111111 00111100. The widths cut them into
  // 101, 00101, 1, 1111111 and 00111100; a width of 0 yields 0 and still succeeds.
  const int widths[] = {3, 5, 1, 7, 8, 0};
  const std::uint32_t values[] = {5, 5, 1, 0x7F, 0x3C, 0};
  for (int i = 0; i < 6; ++i) {
    // The peek must return the same value as the read after it, so it must not consume anything.
    EXPECT_EQ(pieces.peekBits(widths[i], &v), kOk);
    EXPECT_EQ(v, values[i]);
    EXPECT_EQ(pieces.readBits(widths[i], &v), kOk);
    EXPECT_EQ(v, values[i]) << "read " << i;
  }
}

// Writes (width, value) pairs and returns the resulting bytes. With pad set, the stream is first
// brought to a byte boundary, which leaves nothing for the flush to fill.
Bytes Written(const std::vector<std::pair<int, std::uint32_t>>& writes, bool pad = false) {
  MemoStream out;
  out.initialize(1 << 16);
  JPEG_WriteBitStream bits(out);
  for (auto [n, v] : writes) EXPECT_EQ(bits.writeBits(n, v), kOk);
  if (pad) {
    EXPECT_EQ(bits.skipToBoundary(), kOk);
  }
  EXPECT_EQ(bits.flushBits(), kOk);
  // The size is taken after the flush; before it, the last bits would still be in the bit writer
  // and not in the stream.
  Bytes b(out.validSize);
  out.to(out.validSize, b.data());
  return b;
}

TEST(JpegWriteBitStream, StuffsAndFlushesWithOnes) {
  EXPECT_EQ(Written({{8, 0xFF}}), (Bytes{0xFF, 0x00}));
  EXPECT_EQ(Written({{3, 0b101}}), (Bytes{0xBF}));
  // Seven 1-bits and one padding bit make a full 0xFF, so the flush has to stuff a zero as well.
  EXPECT_EQ(Written({{7, 0x7F}}), (Bytes{0xFF, 0x00}));
  // The 16-bit value starts in the middle of a byte: 0001, then 1010101111001101, then 0010 are
  // regrouped into 1A BC D2.
  EXPECT_EQ(Written({{4, 0x1}, {16, 0xABCD}, {4, 0x2}}), (Bytes{0x1A, 0xBC, 0xD2}));
  EXPECT_EQ(Written({{2, 0}}, true), (Bytes{0x3F}));
  // More than one buffer of output, stuffed bytes included.
  std::vector<std::pair<int, std::uint32_t>> many(20000, {8, 0xFF});
  const Bytes big = Written(many);
  // Each 0xFF brings its own zero, so 20000 writes make 40000 bytes, which still fit the 65536 the
  // stream was set up with.
  ASSERT_EQ(big.size(), 40000u);
  EXPECT_EQ(big[39998], 0xFF);
  EXPECT_EQ(big[39999], 0x00);
}

// Builds decode and encode tables from the same specifications and checks sizes, single entries
// and the behaviour on bad input.
TEST(JpegHuffmanTables, BuildFromSpecifications) {
  JPEG_Decoder::HuffmanDecodeTable dc;
  ASSERT_EQ(dc.initialize(kLumaDcSpec), kOk);
  // The longest DC code has 9 bits, and the decode table is indexed with the next 9 bits of the
  // stream, hence 512 entries.
  EXPECT_EQ(dc.maxLength, 9);
  for (int i = 0; i < 512; ++i) {
    // Symbol 0 has the two-bit code 00. The remaining 7 index bits can be anything, so it fills
    // 2^7 = 128 entries.
    if (i < 128) {
      EXPECT_EQ(dc.entries[i].symbol, 0);
      EXPECT_EQ(dc.entries[i].length, 2);
    }
  }
  // The last code, 111111110 (symbol 11), and the unused 111111111.
  EXPECT_EQ(dc.entries[510].symbol, 11);
  EXPECT_EQ(dc.entries[510].length, 9);
  // Length 0 marks an index that no code begins, which lets the decoder tell bad data from symbol
  // 0.
  EXPECT_EQ(dc.entries[511].length, 0);

  JPEG_Encoder::HuffmanEncodeTable dcCodes;
  ASSERT_EQ(dcCodes.initialize(kLumaDcSpec), kOk);
  // The encode table is indexed by symbol, so its count is the highest symbol plus one: 11 + 1
  // here, and 250 + 1 for the AC table below although that one has only 162 codes.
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
  // Three codes of one bit, where only 0 and 1 exist.
  std::uint8_t overFull[16 + 3] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
  EXPECT_EQ(dc.initialize(empty), kBadHuffmanTable);
  // A failed initialize also drops the table that was there before, so old entries cannot be used
  // by mistake.
  EXPECT_EQ(dc.entries, nullptr);
  EXPECT_EQ(dc.initialize(overFull), kBadHuffmanTable);
  EXPECT_EQ(dc.initialize(nullptr), kOutOfRange);
  EXPECT_EQ(acCodes.initialize(nullptr), kOutOfRange);
  // An encode table without codes is accepted, unlike a decode table, and still has one entry.
  EXPECT_EQ(acCodes.initialize(empty), kOk);
  EXPECT_EQ(acCodes.count, 1u);
}

TEST(JpegHuffmanTables, EveryCodeDecodesToItsSymbolShortOrLong) {
  // The luminance AC table of Annex K (codes of 2 to 16 bits, most past the lookahead) and a
  // table with a code of each length 1 to 15 and two of 16: every symbol, coded by the encode
  // table, comes back through the lookahead or the lengths beyond it.
  std::vector<std::uint8_t> ladder(16 + 17);
  // One code per length gives 0, 10, 110 and so on; the two codes of 16 bits then use up the last
  // free patterns, so every bit sequence is a valid code.
  for (int i = 0; i < 15; ++i) ladder[i] = 1;
  ladder[15] = 2;
  for (int i = 0; i < 17; ++i) ladder[16 + i] = static_cast<std::uint8_t>(200 + i);
  for (const std::uint8_t* spec : {kLumaAcSpec, static_cast<const std::uint8_t*>(ladder.data())}) {
    JPEG_Encoder::HuffmanEncodeTable codes;
    ASSERT_EQ(codes.initialize(spec), kOk);
    std::vector<std::uint8_t> symbols;
    std::vector<std::pair<int, std::uint32_t>> writes;
    int total = 0;
    // The 16 counts add up to the number of symbols that follow them.
    for (int i = 0; i < 16; ++i) total += spec[i];
    for (int i = 0; i < total; ++i) {
      const std::uint8_t sym = spec[16 + i];
      symbols.push_back(sym);
      writes.push_back({codes.entries[sym].length, codes.entries[sym].code});
    }
    Bytes bytes = Written(writes);
    // The decoder looks ahead past the last code, and the marker gives it something to stop at.
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    ReadOver in(bytes);
    JPEG_ReadBitStream bits(in.stream);
    JPEG_Decoder::HuffmanDecodeTable table;
    ASSERT_EQ(table.initialize(spec), kOk);
    for (std::uint8_t want : symbols) {
      std::uint8_t got = 0;
      ASSERT_EQ(table.decode(bits, &got), kOk) << int(want);
      ASSERT_EQ(got, want);
    }
  }
  // The ladder's sixteen 1-bits are no code: neither the lookahead nor a longer length has it.
  ReadOver ones({0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xD9});
  JPEG_ReadBitStream bits(ones.stream);
  // With a single 16-bit code, the pattern of sixteen 1-bits is left unassigned. The stream holds
  // just those 16 bits before EOI.
  ladder[15] = 1;
  JPEG_Decoder::HuffmanDecodeTable table;
  ASSERT_EQ(table.initialize(ladder.data()), kOk);
  std::uint8_t got = 0;
  EXPECT_EQ(table.decode(bits, &got), kCorruptData);
}

TEST(JpegCoderTables, BitLengthAndZigZag) {
  const std::pair<int, int> lengths[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {127, 7}, {128, 8}, {255, 8}};
  // The number of bits needed for a magnitude, with steps at the powers of two: 127 takes 7 and
  // 128 takes 8. Zero takes none.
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
    // The writers live in an inner scope and are flushed there, so all the bits are in the stream
    // before it is read out.
    JPEG_WriteBitStream bits(out);
    BlockWriter w(bits);
    write(w);
    bits.flushBits();
  }
  Bytes b(out.validSize);
  out.to(out.validSize, b.data());
  // Left out for the pieces of a restart scan, which get their own markers.
  if (withEnd) b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// A decoder with quantizers of 1 and the luminance tables, so that decoded coefficients equal the
// coded ones.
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
  // A block with only a DC value is flat at DC / 8 + 128: 800 gives 228, and -1024 reaches the
  // lower end at 0.
  const std::pair<int, int> cases[] = {{0, 128}, {8, 129}, {-8, 127}, {800, 228}, {-1024, 0}};
  for (auto [d, sample] : cases) {
    ReadOver in(Scan([&](BlockWriter& w) { w.block(d); }));
    JPEG_ReadBitStream bits(in.stream);
    // A new decoder for each case starts with predictor 0, so the coded difference is the DC value
    // itself.
    BlockFixture f;
    std::uint8_t out[64];
    ASSERT_EQ(f.decoder.decodeFrom(out, 8, bits, 8, 8), kOk) << d;
    for (std::uint8_t s : out) ASSERT_EQ(s, sample) << "dc " << d;
    EXPECT_EQ(f.decoder.predictor, d);
  }
}

// One decoder reads all the sections, so the predictor and the contents of block carry over from
// one call to the next.
TEST(JpegDecoder, CoefficientsRunsAndFailures) {
  BlockFixture f;
  std::int16_t block[64];
  {
    // DC difference 3 then -2 accumulates in the predictor; AC values land at their zigzag
    // positions, ZRL skips 16 positions and EOB ends the block.
    ReadOver in(Scan([](BlockWriter& w) {
      // Each pair is a zero run and the value after it. {0, 5} lands on position 1; {2, -1} skips
      // positions 2 and 3 and lands on 4.
      w.block(3, {{0, 5}, {2, -1}});
      // The ZRL covers positions 1 to 16, which puts the 9 on position 17.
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
    // The 9 from the previous block must be gone: dehuffman has to clear the block, because only
    // nonzero coefficients are in the stream.
    for (int k = 1; k < 64; ++k) EXPECT_EQ(block[k], 0);
  }
  {
    // A coefficient at position 63 ends the block without EOB.
    ReadOver in(Scan([](BlockWriter& w) {
      // Three ZRL cover positions 1 to 48 and the run of 14 covers 49 to 62, so the 4 lands on 63.
      // The last argument leaves out the EOB.
      w.block(0, {{15, 0}, {15, 0}, {15, 0}, {14, 4}}, false);
      w.block(1);
    }));
    JPEG_ReadBitStream bits(in.stream);
    ASSERT_EQ(f.decoder.dehuffman(bits, block), kOk);
    EXPECT_EQ(block[63], 4);
    // Had the decoder looked for an EOB after position 63, it would have eaten the start of this
    // block.
    ASSERT_EQ(f.decoder.dehuffman(bits, block), kOk);
  }
  struct Bad {
    const char* what;
    Bytes bytes;
  };
  // In the first two cases three ZRL reach position 48. A run of 15 then puts a value on 64, and a
  // fourth ZRL also runs to 64, both one past the end. The single zero byte decodes as DC 0 and
  // two short AC codes and then runs dry.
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
    // All the failures share one status, also those where the bit stream has simply ended.
    EXPECT_EQ(f.decoder.dehuffman(bits, block), kCorruptData) << b.what;
  }
}

TEST(JpegInverseDct, AgreesWithTheDefinitionWithinOne) {
  // Pseudo-random sparse and dense blocks against the floating-point definition of the inverse
  // transform (T.81 A.3.3), plus the level shift.
  std::uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, so that a failing trial number names the
  // same block on each run. Its low bits repeat quickly, so the higher ones are used.
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
  };
  for (int trial = 0; trial < 200; ++trial) {
    std::int16_t block[64] = {};
    const int terms = trial % 3 == 0 ? 64 : 1 + trial % 7;
    // Every third block is dense and is filled in order; the others get 1 to 7 terms at random
    // places, which may coincide. Values run from -150 to 150.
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
    // The transform works in place and does not clamp, so expected values below 0 or above 255 can
    // be compared as they are.
    for (int i = 0; i < 64; ++i) ASSERT_NEAR(block[i], expected[i], 1.0) << "trial " << trial << " sample " << i;
  }
}

// The inverse DCT exactly as its formulas define it, one row and then one column at a time with
// 32-bit wrap-around, each with its zero shortcut: the reference for the vectorized transform.
void ReferenceInverseDct(std::int16_t* block) {
  using U = std::uint32_t;
  // One pass over eight values. The even inputs make the t terms and the odd ones the u and z
  // terms; the outputs are their sums and differences. All of it is unsigned because overflow then
  // wraps by definition, where signed overflow would be undefined.
  const auto transform = [](const std::int32_t* c, std::int32_t* out, U round, int shift, std::int32_t bias) {
    U z1 = (U(c[2]) + U(c[6])) * 4433u;
    const U t2 = z1 - U(c[6]) * 15137u, t3 = z1 + U(c[2]) * 6270u;
    // The other terms are multiplied by constants with 13 fraction bits; the shift brings these to
    // the same scale.
    const U t0 = (U(c[0]) + U(c[4])) << 13, t1 = (U(c[0]) - U(c[4])) << 13;
    const U t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;
    U u0 = U(c[7]), u1 = U(c[5]), u2 = U(c[3]), u3 = U(c[1]);
    z1 = u0 + u3;
    U z2 = u1 + u2, z3 = u0 + u2, z4 = u1 + u3;
    const U z5 = (z3 + z4) * 9633u;
    u0 *= 2446u;
    u1 *= 16819u;
    u2 *= 25172u;
    u3 *= 12299u;
    // Converting a negative constant to unsigned gives the same low 32 bits in the product as a
    // signed multiplication.
    z1 *= U(-7373);
    z2 *= U(-20995);
    z3 = z3 * U(-16069) + z5;
    z4 = z4 * U(-3196) + z5;
    u0 += z1 + z3;
    u1 += z2 + z4;
    u2 += z2 + z3;
    u3 += z1 + z4;
    const U sums[8] = {t10 + u3, t11 + u2, t12 + u1, t13 + u0, t13 - u0, t12 - u1, t11 - u2, t10 - u3};
    // The sum goes back to signed before the shift, so that negative results keep their sign.
    // round is half of 2^shift, which turns the shift into rounding to nearest.
    for (int i = 0; i < 8; ++i) out[i] = (static_cast<std::int32_t>(sums[i] + round) >> shift) + bias;
  };
  std::int32_t work[64];
  for (int r = 0; r < 8; ++r) {
    std::int32_t c[8];
    for (int i = 0; i < 8; ++i) c[i] = block[8 * r + i];
    if ((c[1] | c[2] | c[3] | c[4] | c[5] | c[6] | c[7]) == 0) {
      // The same result as the full row pass, since (c * 8192 + 1024) >> 11 is 4c.
      for (int i = 0; i < 8; ++i) work[8 * r + i] = static_cast<std::int32_t>(static_cast<U>(c[0]) << 2);
    } else {
      // Shifting by 11 and not 13 leaves two fraction bits in the intermediate values for the
      // column pass.
      transform(c, work + 8 * r, 1024, 11, 0);
    }
  }
  for (int col = 0; col < 8; ++col) {
    std::int32_t c[8], out[8];
    for (int i = 0; i < 8; ++i) c[i] = work[8 * i + col];
    if ((c[1] | c[2] | c[3] | c[4] | c[5] | c[6] | c[7]) == 0) {
      // Equal to the full column pass as long as c[0] << 13 fits 32 bits; beyond that the two
      // differ, so the shortcut is part of the defined result. A DC of 8 arrives here as 32 and
      // gives (32 + 16) >> 5 = 1, so 129.
      for (int i = 0; i < 8; ++i) out[i] = ((c[0] + 16) >> 5) + 128;
    } else {
      // The 18 bits are the 13 of the constants, the 2 kept by the row pass and 3 for the division
      // by 8.
      transform(c, out, 131072, 18, 128);
    }
    for (int i = 0; i < 8; ++i) block[8 * i + col] = static_cast<std::int16_t>(out[i]);
  }
}

// Demands equal bits, where the comparison with the floating-point definition allows a difference
// of one.
TEST(JpegInverseDct, IsTheDefinedArithmeticBitForBit) {
  // Sparse and dense blocks, dequantized magnitudes up to the 16-bit limits (where the 32-bit
  // arithmetic wraps), and the whole-block store with its clamp.
  std::uint32_t seed = 99;
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) & 0xFFFF);
  };
  for (int trial = 0; trial < 3000; ++trial) {
    std::int16_t block[64] = {};
    // The ranges give -32768 to 32767, -2048 to 2047 and -256 to 255. They cycle by 4 and the
    // density by 5, so dense and sparse blocks meet every range.
    const int range = trial % 4 == 0 ? 65536 : trial % 4 == 1 ? 4096 : 512;
    const int terms = trial % 5 == 0 ? 64 : 1 + trial % 9;
    for (int i = 0; i < terms; ++i) {
      block[trial % 5 == 0 ? i : next() % 64] = static_cast<std::int16_t>(next() % range - range / 2);
    }
    std::int16_t ours[64], theirs[64];
    // The transform overwrites its input, so each side gets a copy and the original is kept for
    // the store to samples.
    std::memcpy(ours, block, sizeof block);
    std::memcpy(theirs, block, sizeof block);
    JPEGinverseDCT(ours);
    ReferenceInverseDct(theirs);
    ASSERT_EQ(0, std::memcmp(ours, theirs, sizeof ours)) << "trial " << trial;
    // A stride of 11 leaves three bytes after each row of eight; they keep their 0xEE unless the
    // store writes too far.
    std::uint8_t samples[8 * 11];
    std::memset(samples, 0xEE, sizeof samples);
    JPEGinverseDCTToSamples(block, samples, 11);
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 11; ++c) {
        const int want = c < 8 ? std::clamp<int>(theirs[8 * r + c], 0, 255) : 0xEE;
        ASSERT_EQ(samples[11 * r + c], want) << "trial " << trial << " " << r << "," << c;
      }
    }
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
  // Stride 16, two blocks across and one down, then the visible 10 columns and 5 rows.
  ASSERT_EQ(f.decoder.decodeUnitsFrom(out, 16, 2, 1, bits, 10, 5), kOk);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int expected = y >= 5 || x >= 10 ? 0 : (x < 8 ? 129 : 130);
      EXPECT_EQ(out[y * 16 + x], expected) << x << "," << y;
    }
  }
  std::uint8_t last[64];
  ASSERT_EQ(f.decoder.decodeFrom(last, 8, bits, 8, 8), kOk);
  // The third block takes the DC from 16 back to 0. Any other sample than 128 would mean that
  // clipping had left bits unread or the predictor behind.
  EXPECT_EQ(last[0], 128);
}

// A one-component scan of 8-pixel-wide MCUs with the given restart interval: each MCU a DC-only
// block whose difference is +8, with markers written as the list says.
Bytes RestartScan(int mcus, int interval, const std::vector<std::uint8_t>& markers) {
  Bytes out;
  std::size_t next = 0;
  for (int m = 0; m < mcus; m += interval) {
    const int n = std::min(interval, mcus - m);
    // Each interval is written and flushed on its own, so it starts on a byte boundary. The coded
    // difference is 8 for every block, whether or not the decoder resets its predictor.
    Bytes part = Scan([&](BlockWriter& w) {
      for (int i = 0; i < n; ++i) w.block(8);
    }, false);
    out.insert(out.end(), part.begin(), part.end());
    // Markers stand between intervals and not after the last one, so the list needs one entry
    // fewer than there are intervals: 6 MCUs at interval 2 take two.
    if (m + n < mcus) {
      out.push_back(0xFF);
      out.push_back(markers[next++]);
    }
  }
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

// A one-component decoder over its own bytes. The member order matters: the decompressor is built
// on in.stream, so in has to come before d.
struct GreyDecode {
  ReadOver in;
  std::uint16_t quant[64];
  JPEG_YCCInterleavedDecompressor d;
  Image_YCC image;
  GreyDecode(Bytes bytes, int width, std::uint16_t interval) : in(std::move(bytes)), d(in.stream, interval), image(2, 2) {
    for (auto& q : quant) q = 1;
    // The decoders are set up after initialize, which is told the number of components.
    EXPECT_EQ(d.initialize(1), kOk);
    d.decoder(0).setQuantizationTable(quant);
    EXPECT_EQ(d.decoder(0).setHuffmanTable(kLumaDcSpec, kLumaAcSpec), kOk);
    // Eight rows make a single row of MCUs, each 8 pixels wide.
    EXPECT_EQ(image.create(width, 8), kOk);
  }
};

TEST(JpegDecompressor, RestartMarkersResetThePredictor) {
  // Interval 2: the predictor restarts after every second MCU, so samples go 129, 130, 129, ...
  GreyDecode ok(RestartScan(6, 2, {0xD0, 0xD1}), 48, 2);
  ASSERT_EQ(ok.d.decompress(ok.image), kOk);
  for (int m = 0; m < 6; ++m) EXPECT_EQ(ok.image.yPlane[8 * m], m % 2 == 0 ? 129 : 130) << "MCU " << m;
  // The scan has no chroma, so the decompressor itself has to fill both planes with the neutral
  // 128, up to the last sample.
  EXPECT_EQ(ok.image.cbPlane[0], 128);
  EXPECT_EQ(ok.image.crPlane[ok.image.chromaWidth * ok.image.chromaHeight() - 1], 128);
  EXPECT_EQ(ok.d.mcuRowsDone, 1u);

  struct Bad {
    const char* what;
    Bytes bytes;
    CodecStatus status;
  };
  // The image needs 6 MCUs. The last two scans end after the first 2, where a restart marker is
  // due: finding EOI there is a wrong marker, finding nothing at all is corrupt data.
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
  // Nine markers for ten intervals: RST0 to RST7 and then RST0 again.
  for (int i = 0; i < 9; ++i) cycle.push_back(static_cast<std::uint8_t>(0xD0 + (i & 7)));
  GreyDecode wrap(RestartScan(10, 1, cycle), 80, 1);
  ASSERT_EQ(wrap.d.decompress(wrap.image), kOk);
  // With an interval of 1 every MCU starts from predictor 0, so all of them show 129; a missed
  // reset would let the samples climb.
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
  // Plane 1 now takes component 2, as the entry at index 1 of the assignment says.
  EXPECT_EQ(d.componentOfPlane[1], 2);
  EXPECT_EQ(d.setAssign(repeated), kOutOfRange);
  // The refused assignment must leave the previous one whole, so the check has to come before
  // anything is stored.
  EXPECT_EQ(d.componentOfPlane[1], 2);
  EXPECT_EQ(d.setAssign(nullptr), kOk);
}

}  // namespace
