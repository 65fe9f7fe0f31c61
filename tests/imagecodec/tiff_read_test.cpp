// Opening TIFF storages and reading directories from hand-made bytes in both byte orders.
#include <gtest/gtest.h>

#include "byte_builders.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_subfile.h"

using namespace codec_status;

namespace {

// A storage and the first directory over the given bytes.
struct Opened {
  // The members are built in declaration order: the stream takes the bytes, the storage refers to
  // the stream and the directory to the storage. Reordering the declarations would hand a
  // constructor an object that does not exist yet.
  explicit Opened(Bytes bytes) : in(std::move(bytes)), storage(in.stream), ifd(storage) {}
  // The storage has to open first, because the directory's position comes from the header it
  // reads. The first failure is returned, so a bad header never reaches the directory.
  CodecStatus open() {
    if (CodecStatus s = storage.open(); s != kOk) return s;
    return ifd.read(storage.firstIFDOffset());
  }
  ReadStream in;
  TIFF_Storage storage;
  TIFF_Subfile ifd;
};

// The file takes 38 bytes: 8 for the header, 2 for the entry count, 2 * 12 for the entries and 4
// for the next offset. Both SHORT values sit inside their entries, so nothing follows the
// directory.
Bytes TwoEntryTiff() {
  TiffBytes t;
  t.appendIfd({Short(0x0100, {3}), Short(0x0101, {4})}, 0);
  return t.bytes;
}

TEST(TIFF_Storage, OpenChecksTheHeaderAndThatTheFirstDirectoryFits) {
  Bytes exact = TwoEntryTiff();
  ASSERT_EQ(exact.size(), 38u);
  // Dropping one byte cuts into the next-directory offset, the last part of the directory that has
  // to fit.
  Bytes shortByOne(exact.begin(), exact.end() - 1);
  Bytes badMark = exact;
  // Each copy below breaks one header field. The mark becomes "IM", which is neither byte order,
  // and the magic becomes 43 instead of 42.
  badMark[1] = 'M';
  Bytes badMagic = exact;
  badMagic[2] = 43;
  Bytes lowOffset = exact;
  // Bytes 4 to 7 hold the little-endian offset of the first directory. An offset of 7 points into
  // the 8-byte header, and 37 leaves one byte where the entry count needs two.
  lowOffset[4] = 7;
  Bytes pastEnd = exact;
  pastEnd[4] = 37;
  Bytes farPastEnd = exact;
  // Byte 7 is the highest byte of the offset, so 8 becomes 0xFF000008.
  farPastEnd[7] = 0xFF;
  struct Case {
    const char* name;
    Bytes bytes;
    CodecStatus status;
  };
  const Case cases[] = {
      {"exact", exact, kOk},           {"37 bytes", shortByOne, kMalformedTiff},
      {"7 bytes", Bytes(7, 'I'), kMalformedTiff}, {"mark", badMark, kMalformedTiff},
      {"magic", badMagic, kMalformedTiff},       {"offset 7", lowOffset, kMalformedTiff},
      {"offset 37", pastEnd, kMalformedTiff},    {"offset near 4 GiB", farPastEnd, kMalformedTiff},
  };
  for (const Case& c : cases) {
    ReadStream in(c.bytes);
    TIFF_Storage storage(in.stream);
    EXPECT_EQ(storage.open(), c.status) << c.name;
  }
  ReadStream in(exact);
  TIFF_Storage storage(in.stream);
  ASSERT_EQ(storage.open(), kOk);
  // A second open is refused and leaves the byte order as it was. Since the machine order is
  // expected to be II, this test passes on little-endian hosts.
  EXPECT_EQ(storage.open(), kWrongState);
  EXPECT_EQ(storage.fileByteOrder(), kByteOrderII);
  EXPECT_EQ(storage.machineByteOrder(), kByteOrderII);
}

TEST(TIFF_Storage, TypedReadsBeforeOpenAreRefused) {
  ReadStream in(TwoEntryTiff());
  TIFF_Storage storage(in.stream);
  std::uint16_t v = 0;
  // Values of more than one byte cannot be converted until the file's byte order is known, so
  // these calls depend on open or createAs having succeeded.
  EXPECT_EQ(storage.readShort(1, &v), kWrongState);
  EXPECT_EQ(storage.writeShort(1, &v), kWrongState);
  std::uint32_t at = 0;
  EXPECT_EQ(storage.allocate(4, &at), kWrongState);
}

TEST(TIFF_Subfile, BigEndianValuesComeBackInMachineOrder) {
  TiffBytes t(true);
  // The values read differently when their bytes are reversed: 0x0102 would come back as 0x0201. A
  // value such as 0x0101 would hide a missing swap.
  t.appendIfd({Short(0x0112, {0x0102}), Short(0x0102, {8, 8, 8}), Long(0x0111, {0x01020304}),
               Rational(0x011A, {300, 1}), Ascii(0x010F, "Maker")});
  Opened o(t.bytes);
  ASSERT_EQ(o.open(), kOk);
  EXPECT_EQ(o.storage.fileByteOrder(), kByteOrderMM);
  std::uint16_t orientation[2] = {};
  EXPECT_EQ(o.ifd.valueAt(0x0112, orientation), kOk);
  EXPECT_EQ(orientation[0], 0x0102);
  // The entry itself also holds its inline value in machine order, so code that uses search
  // directly need not swap.
  EXPECT_EQ(o.ifd.search(0x0112)->value.shorts[0], 0x0102);
  std::uint16_t bits[3] = {};
  EXPECT_EQ(o.ifd.valueAt(0x0102, bits), kOk);
  EXPECT_EQ(bits[2], 8);
  std::uint32_t strip = 0;
  EXPECT_EQ(o.ifd.valueAt(0x0111, &strip), kOk);
  EXPECT_EQ(strip, 0x01020304u);
  TIFF_Rational r{};
  EXPECT_EQ(o.ifd.valueAt(0x011A, &r), kOk);
  EXPECT_EQ(r.numerator, 300u);
  EXPECT_EQ(r.denominator, 1u);
  char maker[6] = {};
  EXPECT_EQ(o.ifd.valueAt(0x010F, maker), kOk);
  EXPECT_STREQ(maker, "Maker");
}

TEST(TIFF_Subfile, UnknownTypesAreDroppedAndTheNextOffsetReadFromItsPlace) {
  TiffBytes t;
  // Types 13 and 0 are not kept, so two of the four entries remain. The next offset must still be
  // found from the four in the file, at 8 + 2 + 4 * 12 = 58. Using the kept count would give 34,
  // the start of the third entry.
  t.appendIfd({RawEntry(0x0100, 3, 1, 7), RawEntry(0x0101, 13, 1, 0xDEADBEEF), RawEntry(0x0102, 4, 1, 9),
               RawEntry(0x0103, 0, 1, 0)},
              0x1234);
  Opened o(t.bytes);
  ASSERT_EQ(o.open(), kOk);
  EXPECT_EQ(o.ifd.count(), 2);
  EXPECT_EQ(o.ifd.nextIFDOffset(), 0x1234u);
  EXPECT_EQ(o.ifd.search(0x0101), nullptr);
  EXPECT_EQ(o.ifd.countAt(0x0102), 1u);
}

TEST(TIFF_Subfile, EntryCountLimitAndDirectoriesThatDoNotFit) {
  // 2048 entries are the most a directory accepts. Using the index as the tag keeps the tags
  // distinct and already in order.
  for (std::uint32_t n : {2048u, 2049u}) {
    std::vector<Field> fields;
    for (std::uint32_t i = 0; i < n; ++i) fields.push_back(RawEntry(static_cast<std::uint16_t>(i), 3, 1, i));
    TiffBytes t;
    t.appendIfd(fields);
    ReadStream in(t.bytes);
    TIFF_Storage storage(in.stream);
    // The storage checks only that the first directory fits; the count limit is the directory's.
    ASSERT_EQ(storage.open(), kOk) << n;
    TIFF_Subfile ifd(storage);
    EXPECT_EQ(ifd.read(8), n == 2048 ? kOk : kMalformedTiff) << n;
    // A refused directory ends with no entries, not with the first 2048.
    EXPECT_EQ(ifd.count(), n == 2048 ? 2048 : 0);
  }
  Opened o(TwoEntryTiff());
  ASSERT_EQ(o.storage.open(), kOk);
  TIFF_Subfile late(o.storage);
  // Offset 30 is the value field of the second entry, so its 4 is taken as an entry count. Four
  // entries need 54 bytes and only 8 remain. The next offset lies outside the stream altogether
  // and gives a different status.
  EXPECT_EQ(late.read(30), kMalformedTiff);
  EXPECT_EQ(late.read(0xFFFFFFF0u), kOutOfRange);
  // A failed read leaves the directory empty and reusable.
  EXPECT_EQ(late.read(8), kOk);
  // A directory that has been filled cannot be read into again.
  EXPECT_EQ(late.read(8), kWrongState);
}

TEST(TIFF_Subfile, EntriesAreSortedAndSearchStopsAtALargerTag) {
  TiffBytes t;
  // The largest tag is listed first, so the index checks below depend on sorting.
  t.appendIfd({Short(0x0112, {1}), Ascii(0x010F, "A"), Ascii(0x0110, "B")});
  Opened o(t.bytes);
  ASSERT_EQ(o.open(), kOk);
  EXPECT_EQ(o.ifd.indexAt(0)->tag, 0x010F);
  EXPECT_EQ(o.ifd.indexAt(1)->tag, 0x0110);
  EXPECT_EQ(o.ifd.indexAt(2)->tag, 0x0112);
  EXPECT_EQ(o.ifd.indexAt(3), nullptr);
  // 0x0111 falls between two present tags. The search must return null there and not the next
  // larger entry.
  EXPECT_EQ(o.ifd.search(0x0111), nullptr);
  EXPECT_NE(o.ifd.search(0x0112), nullptr);
}

TEST(TIFF_Subfile, ValueReadsInlineAndAtTheirOffset) {
  TiffBytes t;
  // The two SHORTs and "abc" with its terminator take exactly 4 bytes and stay inline. The longer
  // text takes 20 bytes with its terminator and is read from its offset.
  t.appendIfd({Short(0x0102, {3, 65535}), Ascii(0x010E, "abc"), Ascii(0x010F, "nineteen characters"),
               Rational(0x011A, {1, 2})});
  Opened o(t.bytes);
  ASSERT_EQ(o.open(), kOk);
  // Each SHORT is widened to 32 bits without a sign, so 65535 does not turn into a negative value.
  std::uint32_t wide[2] = {};
  EXPECT_EQ(o.ifd.intValueAt(0x0102, wide), kOk);
  EXPECT_EQ(wide[0], 3u);
  EXPECT_EQ(wide[1], 65535u);
  char small[4] = {};
  EXPECT_EQ(o.ifd.valueAt(0x010E, small), kOk);
  EXPECT_STREQ(small, "abc");
  char text[20] = {};
  EXPECT_EQ(o.ifd.sizeAt(0x010F), 20u);
  EXPECT_EQ(o.ifd.valueAt(0x010F, text), kOk);
  EXPECT_STREQ(text, "nineteen characters");

  struct Case {
    const char* name;
    std::uint16_t tag;
    bool integer;
    std::uint64_t capacity;
    CodecStatus status;
  };
  // Capacities are in bytes of output. The two SHORTs occupy 4 bytes in the file but 8 once
  // widened, so 7 is refused. A rational has no integer form, whatever the capacity.
  const Case cases[] = {
      {"text fits", 0x010F, false, 20, kOk},
      {"text one short", 0x010F, false, 19, kBadCount},
      {"widened fits", 0x0102, true, 8, kOk},
      {"widened needs 8", 0x0102, true, 7, kBadCount},
      {"absent", 0x0200, false, 64, kTagAbsent},
      {"absent int", 0x0200, true, 64, kTagAbsent},
      {"int of a rational", 0x011A, true, 64, kBadType},
  };
  for (const Case& c : cases) {
    std::uint8_t buffer[64] = {};
    const CodecStatus s = c.integer ? o.ifd.intValueAt(c.tag, buffer, c.capacity) : o.ifd.valueAt(c.tag, buffer, c.capacity);
    EXPECT_EQ(s, c.status) << c.name;
  }
}

// Counts and offsets from a file that point past its end fail cleanly, before any copy.
TEST(TIFF_Subfile, HostileCountsAndOffsetsGiveAStatus) {
  TiffBytes t;
  // Three of these sizes would shrink in 32 bits: 0x80000002 SHORTs and 0x40000001 LONGs to 4
  // bytes, 0x20000000 eight-byte values to 0. The rational at 0xFFFFFFFC would end at 4 if its end
  // were computed in 32 bits. Sizes and ends therefore need 64-bit arithmetic.
  t.appendIfd({RawEntry(0x0100, 3, 0x80000002u, 0x10), RawEntry(0x0101, 4, 0x40000001u, 8),
               RawEntry(0x0102, 2, 100, 30), RawEntry(0x0103, 5, 1, 0xFFFFFFFCu), RawEntry(0x0104, 12, 0x20000000u, 0)});
  Opened o(t.bytes);
  ASSERT_EQ(o.open(), kOk);
  // A SHORT of count 0x80000002 is 0x100000004 bytes: not inline.
  EXPECT_EQ(o.ifd.sizeAt(0x0100), 0x100000004ull);
  EXPECT_FALSE(o.ifd.search(0x0100)->isInline());
  EXPECT_EQ(o.ifd.sizeAt(0x0104), 0x100000000ull);
  std::uint32_t small[4] = {};
  // The buffer holds 16 bytes and the smallest of these values needs 100. The capacity is checked
  // before the offset, so 0x0102 gives kBadCount here although it also runs past the end of the
  // file.
  for (std::uint16_t tag : {0x0100, 0x0101, 0x0102, 0x0104}) {
    EXPECT_EQ(o.ifd.valueAt(tag, small, sizeof small), kBadCount) << tag;
  }
  EXPECT_EQ(o.ifd.intValueAt(0x0100, small, sizeof small), kBadCount);
  // One rational is 8 bytes and fits the buffer, so this call gets as far as the offset check.
  EXPECT_EQ(o.ifd.valueAt(0x0103, small, sizeof small), kOutOfRange);
  // Without a capacity the bound is the stream: the value lies past its end.
  EXPECT_EQ(o.ifd.valueAt(0x0102, small), kOutOfRange);
  EXPECT_EQ(o.ifd.valueAt(0x0103, small), kOutOfRange);
  EXPECT_EQ(o.ifd.intValueAt(0x0100, small), kOutOfRange);
  EXPECT_EQ(o.ifd.valueAt(0x0104, small), kOutOfRange);
}

}  // namespace
