// The baseline header walk on hand-made markers.
#include <gtest/gtest.h>

#include "byte_builders.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"

using namespace codec_status;

namespace {

// Gives only the status: the stream and reader die on return, so tests that go on to query the
// reader build their own pair.
CodecStatus Analyze(const Bytes& bytes) {
  ReadStream in(bytes);
  JPEG_JIFReader reader(in.stream);
  return reader.analyze();
}

// Builds a DQT payload. Each head byte (precision in the high nibble, table id in the low one) is
// followed by 64 entries of 2, so two heads give 130 bytes. The extra zeros make the length no
// longer a multiple of 65.
Bytes Dqt(std::initializer_list<std::uint8_t> heads, std::size_t extra = 0) {
  Bytes p;
  for (std::uint8_t h : heads) {
    p.push_back(h);
    p.insert(p.end(), 64, 2);
  }
  p.insert(p.end(), extra, 0);
  return p;
}

TEST(JPEG_JIFReader, AnalyzeGivesTheFrameAndKeepsTheTables) {
  Bytes bytes = Jpeg({{0xE0, Bytes(14, 0)}, {0xDD, {0, 16}}}, BaselineTail(640, 480));
  ReadStream in(bytes);
  JPEG_JIFReader reader(in.stream);
  ASSERT_EQ(reader.analyze(), kOk);
  EXPECT_EQ(reader.frameWidth(), 640);
  EXPECT_EQ(reader.frameHeight(), 480);
  EXPECT_EQ(reader.restartInterval(), 16);
  EXPECT_EQ(reader.frameComponentCount(), 1);
  ASSERT_NE(reader.quantizeTable(0), nullptr);
  EXPECT_EQ(reader.quantizeTable(0)[63], 1);
  EXPECT_NE(reader.huffmanTable(0x00), nullptr);
  EXPECT_NE(reader.huffmanTable(0x10), nullptr);
  // Keys hold the class in the high nibble and the id in the low one: 0x00 is DC table 0, 0x10 is
  // AC table 0, and 0x01 is DC table 1, which was not defined.
  EXPECT_EQ(reader.huffmanTable(0x01), nullptr);
  EXPECT_EQ(reader.huffmanTableBytes(0x00), 17u);
  // The scan header is parsed at decoding time, from the recorded position.
  EXPECT_EQ(in.stream.movePosition(reader.sosPosition()), kOk);
  EXPECT_EQ(reader.startOfScan(), kOk);
  // After release the reader reports an empty state: zero width and null tables.
  reader.release();
  EXPECT_EQ(reader.frameWidth(), 0);
  EXPECT_EQ(reader.quantizeTable(0), nullptr);
}

TEST(JPEG_JIFReader, FullWidthFramesAreUnsigned) {
  // Neither size fits a signed 16-bit integer, where 40000 would come back as -25536 and 65535 as
  // -1.
  Bytes bytes = Jpeg({}, BaselineTail(65535, 40000));
  ReadStream in(bytes);
  JPEG_JIFReader reader(in.stream);
  ASSERT_EQ(reader.analyze(), kOk);
  EXPECT_EQ(reader.frameWidth(), 65535);
  EXPECT_EQ(reader.frameHeight(), 40000);
}

TEST(JPEG_JIFReader, EdgeCasesOfTheHeader) {
  Bytes progressive = {0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x0B, 8, 0, 8, 0, 8, 1, 1, 0x11, 0,
                       0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0};
  Bytes fill = Jpeg({});
  // An extra 0xFF right after SOI is legal padding before a marker, so the walk has to skip it.
  fill.insert(fill.begin() + 2, 0xFF);
  Bytes twoTables = Jpeg({{0xDB, Dqt({0x01, 0x02})}});
  Bytes sof3 = BaselineTail();
  struct Case {
    const char* name;
    Bytes bytes;
    CodecStatus status;
  };
  // A broken marker structure, such as a missing SOI, a length below 2 or a segment running past
  // the data, expects kNotBaselineJpeg. A complete segment with bad contents expects kBadSegment.
  // The oversized DHT, for example, announces 200 symbols but carries one.
  const Case cases[] = {
      {"progressive SOF2", progressive, kNotBaselineJpeg},
      {"no SOI", Bytes{0xFF, 0xD9, 0xFF, 0xC0, 0, 2}, kNotBaselineJpeg},
      {"one byte", Bytes{0xFF}, kNotBaselineJpeg},
      {"fill byte", fill, kOk},
      {"two tables in one DQT", twoTables, kOk},
      {"DQT Pq 1", Jpeg({{0xDB, Dqt({0x10})}}), kBadSegment},
      {"DQT Tq 4", Jpeg({{0xDB, Dqt({0x04})}}), kBadSegment},
      {"DQT one byte long", Jpeg({{0xDB, Dqt({0x01}, 1)}}), kBadSegment},
      {"DRI length 5", Jpeg({{0xDD, {0, 16, 0}}}), kBadSegment},
      {"DHT class 2", Jpeg({{0xC4, Bytes{0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}), kBadSegment},
      {"DHT more symbols than bytes", Jpeg({{0xC4, Bytes{0x00, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}}),
       kBadSegment},
      {"APP0 length 0", Jpeg({}, Bytes{0xFF, 0xE0, 0x00, 0x00}) , kNotBaselineJpeg},
      {"segment past the end", Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0x01, 0x00, 8, 0}, kNotBaselineJpeg},
  };
  for (const Case& c : cases) EXPECT_EQ(Analyze(c.bytes), c.status) << c.name;
}

TEST(JPEG_JIFReader, FrameAndScanContentErrors) {
  // Defines quantization table 0 only, so a frame naming table 1 uses a valid id that has no table
  // behind it.
  const auto withFrame = [](Bytes sof) {
    Bytes out = {0xFF, 0xD8};
    Bytes dqt(65, 1);
    dqt[0] = 0;
    Segment(out, 0xDB, dqt);
    Segment(out, 0xC0, sof);
    Segment(out, 0xDA, {1, 1, 0x00, 0, 63, 0});
    return out;
  };
  struct Case {
    const char* name;
    Bytes sof;
    CodecStatus status;
  };
  // Bytes are precision, height, width, component count, then id, sampling and table per
  // component. Two well-formed components are kUnsupported, while three need 15 bytes and get 9,
  // hence kBadSegment.
  const Case cases[] = {
      {"12-bit", {12, 0, 8, 0, 8, 1, 1, 0x11, 0}, kBadSegment},
      {"zero height", {8, 0, 0, 0, 8, 1, 1, 0x11, 0}, kBadSegment},
      {"two components", {8, 0, 8, 0, 8, 2, 1, 0x11, 0, 2, 0x11, 0}, kUnsupported},
      {"sampling 5", {8, 0, 8, 0, 8, 1, 1, 0x51, 0}, kBadSegment},
      {"table 4", {8, 0, 8, 0, 8, 1, 1, 0x11, 4}, kBadSegment},
      {"three components in a short segment", {8, 0, 8, 0, 8, 3, 1, 0x11, 0}, kBadSegment},
      {"table 1 never defined", {8, 0, 8, 0, 8, 1, 1, 0x11, 1}, kBadSegment},
  };
  for (const Case& c : cases) EXPECT_EQ(Analyze(withFrame(c.sof)), c.status) << c.name;
}

TEST(JPEG_JIFReader, EveryTruncationGivesAStatus) {
  const Bytes whole = Jpeg({{0xE0, Bytes(14, 0)}, {0xDD, {0, 4}}});
  for (std::size_t n = 0; n < whole.size(); ++n) {
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    const CodecStatus s = Analyze(cut);
    // Up to the end of the scan header a cut is a structural failure; past it the header is whole.
    const std::size_t headerEnd = whole.size() - 4;
    // A cut exactly at headerEnd already passes, so analyze needs neither scan data nor EOI.
    if (n < headerEnd) {
      EXPECT_EQ(s, kNotBaselineJpeg) << n;
    } else {
      EXPECT_EQ(s, kOk) << n;
    }
  }
}

TEST(JPEG_JIFReader, ScanHeaderChecks) {
  struct Case {
    const char* name;
    Bytes sos;
    CodecStatus status;
  };
  // Here the selector's high nibble is the DC table and the low one the AC table, so 0x10 asks for
  // DC table 1, unlike the key 0x10 of huffmanTable.
  const Case cases[] = {
      {"good", {1, 1, 0x00, 0, 63, 0}, kOk},
      {"three components in a one-component frame", {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0}, kUnsupported},
      {"unknown component", {1, 9, 0x00, 0, 63, 0}, kBadSegment},
      {"DC table 1 never defined", {1, 1, 0x10, 0, 63, 0}, kBadSegment},
      {"AC table 2", {1, 1, 0x02, 0, 63, 0}, kBadSegment},
      {"short segment", {1, 1}, kBadSegment},
  };
  for (const Case& c : cases) {
    Bytes tail = BaselineTail();
    // The 10 is marker 2, length 2 and a 6-byte payload, so it must follow any change to the scan
    // that BaselineTail writes.
    const std::size_t sosAt = tail.size() - 4 - 10;  // the scan segment before the data and EOI
    tail.resize(sosAt);
    Segment(tail, 0xDA, c.sos);
    tail.insert(tail.end(), {0x00, 0xFF, 0xD9});
    ReadStream in(Jpeg({}, tail));
    JPEG_JIFReader reader(in.stream);
    // analyze succeeds even for the bad scan headers; their errors surface only in startOfScan,
    // once the stream is moved to sosPosition.
    ASSERT_EQ(reader.analyze(), kOk) << c.name;
    ASSERT_EQ(in.stream.movePosition(reader.sosPosition()), kOk);
    EXPECT_EQ(reader.startOfScan(), c.status) << c.name;
  }
}

}  // namespace
