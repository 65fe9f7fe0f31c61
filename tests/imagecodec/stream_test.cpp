// Memory streams, sub-streams and copies between streams.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "byte_builders.h"
#include "imagecodec/stream/file_stream.h"
#include "imagecodec/stream/memo_stream.h"

using namespace codec_status;

namespace {

// Opening with false takes the block's ten bytes as content, so size() is 10 at once. The write
// test below passes true, and its size starts at 0.
TEST(FileStream, ReadsStopAtTheBlockAndLeaveThePosition) {
  std::uint8_t block[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  unsigned int length = sizeof block;
  FileStream s;
  ASSERT_EQ(s.open(block, &length, false), kOk);
  EXPECT_EQ(s.size(), 10u);
  std::uint8_t out[11] = {};
  EXPECT_EQ(s.readByte(10, out), kOk);
  EXPECT_EQ(s.position(), 10u);
  EXPECT_EQ(out[9], 9);
  // The first read left 0 here, so the marker makes visible that a refused read stores nothing in
  // the caller's buffer.
  out[0] = 0xAA;
  EXPECT_EQ(s.readByte(1, out), kOutOfRange);
  EXPECT_EQ(s.position(), 10u);
  EXPECT_EQ(out[0], 0xAA);
  // A position near 4 GiB plus a count must not wrap past the check.
  EXPECT_EQ(s.movePosition(0xFFFFFFF0u), kOk);
  EXPECT_EQ(s.readByte(0x20, out), kOutOfRange);
  // tail() sets the position to the size, so it brings the stream back from the far position
  // accepted above.
  EXPECT_EQ(s.tail(), kOk);
  EXPECT_EQ(s.position(), 10u);
  EXPECT_EQ(s.close(), kOk);
  EXPECT_EQ(s.size(), 0u);
  // After close() moving still succeeds, but with a size of 0 a one-byte read has nothing to
  // return.
  EXPECT_EQ(s.movePosition(0), kOk);
  EXPECT_EQ(s.readByte(1, out), kOutOfRange);
}

TEST(FileStream, WritesRaiseTheSizeToTheHighWaterMarkAndStopAtTheCapacity) {
  std::uint8_t block[8] = {};
  unsigned int length = sizeof block;
  FileStream s;
  s.open(block, &length, true);
  EXPECT_EQ(s.size(), 0u);
  const std::uint8_t four[4] = {1, 2, 3, 4};
  EXPECT_EQ(s.writeByte(4, four), kOk);
  EXPECT_EQ(s.size(), 4u);
  // An overwrite inside the content: one byte at 2 ends at 3, below the mark of 4, so the size
  // stays.
  s.movePosition(2);
  EXPECT_EQ(s.writeByte(1, four + 3), kOk);
  EXPECT_EQ(s.size(), 4u);
  EXPECT_EQ(block[2], 4);
  // 6 + 4 is 10, past the capacity of 8. The two bytes that would fit are not stored either;
  // block[6], the position and the size stay as they were.
  s.movePosition(6);
  EXPECT_EQ(s.writeByte(4, four), kNoRoom);
  EXPECT_EQ(s.position(), 6u);
  EXPECT_EQ(block[6], 0);
  EXPECT_EQ(s.size(), 4u);
  // Moving past the size succeeds; the read there fails.
  EXPECT_EQ(s.movePosition(5), kOk);
  // Position 5 lies inside the capacity of 8 but past the size of 4, so this shows that reads are
  // bounded by the size.
  std::uint8_t b = 0;
  EXPECT_EQ(s.readByte(1, &b), kOutOfRange);
}

TEST(MemoStream, OwnsItsBufferAndBehavesAsAFileStream) {
  MemoStream m;
  ASSERT_EQ(m.initialize(7), kOk);
  const std::uint8_t data[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(m.writeByte(8, data), kNoRoom);
  EXPECT_EQ(m.size(), 0u);
  EXPECT_EQ(m.writeByte(7, data), kOk);
  EXPECT_EQ(m.size(), 7u);
  std::uint8_t out[7] = {};
  // to() fetches from the start of the buffer without a movePosition(0) before it: out[6] is
  // data[6], which is 3.
  m.to(7, out);
  EXPECT_EQ(out[6], 3);
  // Unlike an overwrite through writeByte(), from() replaces the content: the size drops from 7 to
  // 5 and the position ends behind the new bytes.
  m.from(5, data + 4);
  EXPECT_EQ(m.size(), 5u);
  EXPECT_EQ(m.position(), 5u);
  m.movePosition(0);
  EXPECT_EQ(m.readByte(5, out), kOk);
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(m.readByte(1, out), kOutOfRange);
  m.empty();
  EXPECT_EQ(m.size(), 0u);
  // The lengths lie on both sides of multiples of four. Bytes from n on must stay 0, which catches
  // a copy that rounds its length up.
  for (std::uint32_t n : {0u, 1u, 3u, 4u, 5u, 9u}) {
    std::uint8_t to[9] = {};
    MemoStream::memcpy(to, data, n);
    EXPECT_TRUE(std::equal(to, to + n, data)) << n;
    EXPECT_TRUE(std::all_of(to + n, to + 9, [](std::uint8_t v) { return v == 0; })) << n;
  }
}

TEST(IO_Substream, ShiftsPositionsAndSizeByTheOrigin) {
  Bytes data(100);
  std::iota(data.begin(), data.end(), 0);
  ReadStream base(data);
  IO_Substream sub(base.stream, 20);
  EXPECT_EQ(sub.size(), 80u);
  // The sub-stream moves the base's own position, so it is set before reading; offset 0 here is
  // byte 20 of the base.
  sub.movePosition(0);
  std::uint8_t b = 0;
  EXPECT_EQ(sub.readByte(1, &b), kOk);
  EXPECT_EQ(b, 20);
  EXPECT_EQ(sub.movePosition(5), kOk);
  EXPECT_EQ(base.stream.position(), 25u);
  EXPECT_EQ(sub.position(), 5u);
  EXPECT_EQ(sub.tail(), kOk);
  EXPECT_EQ(base.stream.position(), 100u);
  // An offset that would pass 4 GiB once shifted must not wrap to the base's first bytes.
  EXPECT_EQ(sub.movePosition(0xFFFFFFF0u), kOk);
  // In 32 bits 0xFFFFFFF0 + 20 wraps to 4, where a read would succeed and return the base's byte
  // 4.
  EXPECT_EQ(sub.readByte(1, &b), kOutOfRange);
  // An origin past the base's 100 bytes gives size 0; a plain 100 - 120 in unsigned arithmetic
  // would give nearly 4 GiB.
  IO_Substream beyond(base.stream, 120);
  EXPECT_EQ(beyond.size(), 0u);
}

// A destination that records the size of every write it receives.
struct RecordingSink : IO_Stream {
  // The base receives the table of static functions, and each function that needs the sink's
  // fields casts the IO_Stream pointer back to RecordingSink.
  RecordingSink() : IO_Stream{&kTable} {}
  std::vector<std::uint32_t> writes;
  std::uint32_t total = 0;
  static CodecStatus Read(IO_Stream*, std::uint32_t, void*) { return kOutOfRange; }
  static CodecStatus Write(IO_Stream* s, std::uint32_t n, const void*) {
    auto* self = static_cast<RecordingSink*>(s);
    self->writes.push_back(n);
    self->total += n;
    return kOk;
  }
  // The sink only appends, so the running total serves as both position and size.
  static std::uint32_t Position(IO_Stream* s) { return static_cast<RecordingSink*>(s)->total; }
  static CodecStatus Move(IO_Stream*, std::uint32_t) { return kOk; }
  static std::uint32_t Size(IO_Stream* s) { return static_cast<RecordingSink*>(s)->total; }
  static CodecStatus Tail(IO_Stream*) { return kOk; }
  static constexpr IO_ProcTable kTable = {Read, Write, Position, Move, Size, Tail};
};

TEST(IO_Stream, CopyToRunsInChunksOf16384) {
  struct Case {
    std::uint32_t count;
    std::vector<std::uint32_t> chunks;
  };
  // 40000 is 2 * 16384 + 7232, so the last chunk carries the remainder. A count of 0 must produce
  // no write at all, not an empty one.
  const Case cases[] = {
      {40000, {16384, 16384, 7232}},
      {16384, {16384}},
      {1, {1}},
      {0, {}},
  };
  Bytes data(40000, 0x5A);
  for (const Case& c : cases) {
    ReadStream source(data);
    RecordingSink sink;
    EXPECT_EQ(source.stream.copyTo(sink, c.count), kOk);
    EXPECT_EQ(sink.writes, c.chunks) << c.count;
    EXPECT_EQ(source.stream.position(), c.count);
  }
  // The whole form copies from the position to the end; a read past the end stops the copy.
  ReadStream source(data);
  RecordingSink sink;
  source.stream.movePosition(100);
  EXPECT_EQ(source.stream.copyTo(sink), kOk);
  EXPECT_EQ(sink.total, 39900u);
  // 1000 bytes remain and 2000 are asked for. The sink accepts any write, so the status can only
  // come from the source's read.
  source.stream.movePosition(39000);
  EXPECT_EQ(source.stream.copyTo(sink, 2000), kOutOfRange);
}

}  // namespace
