// Building, laying out and copying directories, and the tag descriptions with their defaults.
#include <gtest/gtest.h>

#include <cstring>

#include "byte_builders.h"
#include "tiff_images.h"
#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/stream/memo_stream.h"
#include "imagecodec/tiff/tiff_entry.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_subfile.h"

using namespace codec_status;

namespace {

// A new TIFF being written into a MemoStream.
struct NewFile : NewTiff {
  // 64 KiB are enough for these directories, in place of the 4 MiB that NewTiff takes by default.
  NewFile(std::uint16_t order = 0) : NewTiff(order, 1 << 16) {}
};

TEST(TIFF_Storage, CreateAsChecksTheOrderAndWritesTheHeader) {
  NewFile bad(0x1234);
  // An unknown order mark must leave the storage closed, not half created.
  EXPECT_EQ(bad.created, kOutOfRange);
  EXPECT_FALSE(bad.storage.isOpen());
  NewFile mm(kByteOrderMM);
  ASSERT_EQ(mm.created, kOk);
  // A storage that is already open refuses to be created again, and the header checked next is
  // still the first one.
  EXPECT_EQ(mm.storage.createAs(0), kWrongState);
  EXPECT_EQ(mm.bytes(), (Bytes{'M', 'M', 0, 42, 0, 0, 0, 0}));
  // The directory offset is 0 until it is set. Setting it overwrites bytes 4 to 7 in place, so the
  // file is still 8 bytes long.
  EXPECT_EQ(mm.storage.setFirstIFDOffset(0x0A0B0C0D), kOk);
  EXPECT_EQ(mm.bytes(), (Bytes{'M', 'M', 0, 42, 0x0A, 0x0B, 0x0C, 0x0D}));
  // A swapped write larger than the 256-byte work area goes out in several chunks.
  std::vector<std::uint16_t> many(300);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::uint16_t>(i);
  // Writing continues at the end of the stream, so the 600 bytes must follow the header and not
  // overwrite it.
  mm.storage.tail();
  ASSERT_EQ(mm.storage.writeShort(300, many.data()), kOk);
  const Bytes b = mm.bytes();
  ASSERT_EQ(b.size(), 8u + 600u);
  // The last value is 299, or 0x012B, stored with its high byte first. It lies beyond the first
  // 512 bytes, so it is right only if the later chunks are swapped and placed correctly too.
  EXPECT_EQ(b[8 + 2 * 299], 0x01);
  EXPECT_EQ(b[8 + 2 * 299 + 1], 0x2B);
  // The reserved area starts on an even offset.
  std::uint32_t at = 0;
  // One byte makes the length odd, 609. The area must then start at 610 or another even offset,
  // and the stream already counts all 300 reserved bytes.
  mm.storage.writeByte(1, "x");
  EXPECT_EQ(mm.storage.allocate(300, &at), kOk);
  EXPECT_EQ(at % 2, 0u);
  EXPECT_EQ(mm.out.size(), at + 300);
}

TEST(TIFF_Subfile, AddRefusesDuplicatesBadFieldsAndTheEntryPastTheLimit) {
  NewFile f;
  TIFF_Subfile ifd(f.storage);
  EXPECT_EQ(ifd.add(0x0100, tiff_type::kShort, 1), kOk);
  EXPECT_EQ(ifd.add(0x0100, tiff_type::kShort, 1), kTagPresent);
  // 13 and 0 are not accepted as types, and a count of 0 is refused. None of the failed calls adds
  // the tag, so the later ones still meet a free 0x0101 and report their own error.
  EXPECT_EQ(ifd.add(0x0101, 13, 1), kBadType);
  EXPECT_EQ(ifd.add(0x0101, 0, 1), kBadType);
  EXPECT_EQ(ifd.add(0x0101, tiff_type::kShort, 0), kBadCount);
  TIFF_Subfile full(f.storage);
  for (std::uint32_t i = 0; i < 2048; ++i) ASSERT_EQ(full.add(static_cast<std::uint16_t>(i), 3, 1), kOk);
  // The tag is new, so only the limit of 2048 entries can refuse it.
  EXPECT_EQ(full.add(5000, 3, 1), kNoRoom);
  ASSERT_EQ(ifd.write(), kOk);
  // Writing fixes the directory's size and place, so no entry can be added afterwards.
  EXPECT_EQ(ifd.add(0x0102, tiff_type::kShort, 1), kWrongState);
}

TEST(TIFF_Subfile, TwoWritesLeaveEvenOffsetsThatReadBack) {
  for (std::uint16_t order : {kByteOrderII, kByteOrderMM}) {
    NewFile f(order);
    TIFF_Subfile ifd(f.storage);
    // An odd count of 7 makes the layout pad before whatever follows this value. The tags are also
    // added out of order.
    ASSERT_EQ(ifd.add(0x010F, tiff_type::kAscii, 7), kOk);
    ASSERT_EQ(ifd.add(0x0102, tiff_type::kShort, 3), kOk);
    ASSERT_EQ(ifd.add(0x0112, tiff_type::kShort, 1), kOk);
    ASSERT_EQ(ifd.add(0x011A, tiff_type::kRational, 1), kOk);
    ASSERT_EQ(ifd.add(0x0111, tiff_type::kLong, 1), kOk);
    // The first write gives the directory and its larger values their places. Only after it is the
    // offset known and can atPut store values.
    ASSERT_EQ(ifd.write(), kOk);
    const std::uint32_t dirAt = ifd.offset();
    ASSERT_EQ(dirAt % 2, 0u);
    const std::uint16_t bits[3] = {8, 8, 8};
    const std::uint16_t orientation = 6;
    const TIFF_Rational res = {72, 1};
    const std::uint32_t strip = 0x11223344;
    // atPut gets no length and relies on the entry's count, so the source must supply all 7 bytes:
    // five letters, the written zero and the literal's own terminator.
    ASSERT_EQ(ifd.atPut(0x010F, "Maker\0"), kOk);
    ASSERT_EQ(ifd.atPut(0x0102, bits), kOk);
    ASSERT_EQ(ifd.atPut(0x0112, &orientation), kOk);
    ASSERT_EQ(ifd.atPut(0x011A, &res), kOk);
    ASSERT_EQ(ifd.atPut(0x0111, &strip), kOk);
    // atPut fills entries that exist and does not create one for a missing tag.
    EXPECT_EQ(ifd.atPut(0x0200, &strip), kTagAbsent);
    // The second write brings the directory in the file up to date with the values just put. It
    // must reuse the same offset, because the header or another directory may already point there.
    ASSERT_EQ(ifd.write(), kOk);
    EXPECT_EQ(ifd.offset(), dirAt);
    for (std::uint16_t i = 0; i < ifd.count(); ++i) {
      const TIFF_DirectoryEntry* e = ifd.indexAt(i);
      // An inline entry keeps its value where others keep an offset, so the evenness rule applies
      // only to the rest.
      if (!e->isInline()) {
        EXPECT_EQ(e->value.offset % 2, 0u) << e->tag;
      }
    }
    // The header is set from this test's own directory. linkFirst would use ifd0, which is not
    // written here.
    ASSERT_EQ(f.storage.setFirstIFDOffset(dirAt), kOk);

    ReadStream back(f.bytes());
    TIFF_Storage storage(back.stream);
    ASSERT_EQ(storage.open(), kOk);
    TIFF_Subfile read(storage);
    ASSERT_EQ(read.read(storage.firstIFDOffset()), kOk);
    char maker[7] = {};
    std::uint16_t bitsBack[3] = {};
    TIFF_Rational resBack{};
    std::uint32_t stripBack = 0;
    EXPECT_EQ(read.valueAt(0x010F, maker), kOk);
    EXPECT_STREQ(maker, "Maker");
    EXPECT_EQ(read.valueAt(0x0102, bitsBack), kOk);
    EXPECT_EQ(bitsBack[1], 8);
    EXPECT_EQ(read.search(0x0112)->value.shorts[0], 6);
    EXPECT_EQ(read.valueAt(0x011A, &resBack), kOk);
    EXPECT_EQ(resBack.numerator, 72u);
    EXPECT_EQ(read.valueAt(0x0111, &stripBack), kOk);
    EXPECT_EQ(stripBack, strip);

    // The same values copied into a directory of a second file.
    NewFile g(order == kByteOrderII ? kByteOrderMM : kByteOrderII);
    TIFF_Subfile copy(g.storage);
    // The second file has the opposite byte order, so values must be converted and not copied byte
    // for byte: an 8 stored as 08 00 would read as 2048 in a big-endian file. The source reads
    // from its stream, which must still exist here.
    ASSERT_EQ(copy.copyEntries(read, nullptr), kOk);
    ASSERT_EQ(copy.write(), kOk);
    std::uint16_t bitsCopy[3] = {};
    char makerCopy[7] = {};
    EXPECT_EQ(copy.valueAt(0x0102, bitsCopy), kOk);
    EXPECT_EQ(bitsCopy[2], 8);
    EXPECT_EQ(copy.valueAt(0x010F, makerCopy), kOk);
    EXPECT_STREQ(makerCopy, "Maker");
  }
}

TEST(TIFF_Entry, GetChecksCountAndTypeOrGivesTheDefault) {
  TiffBytes t;
  t.appendIfd({Short(0x0112, {3}), Long(0x0100, {640}), Short(0x0101, {480}), Ascii(0x010F, "Maker"),
               Rational(0x011A, {72, 1})});
  ReadStream in(t.bytes);
  TIFF_Storage storage(in.stream);
  ASSERT_EQ(storage.open(), kOk);
  TIFF_Subfile ifd(storage);
  ASSERT_EQ(ifd.read(8), kOk);

  // Although the pointer is to the first description, get looks through the table for the tag it
  // is given.
  const TIFF_Entry* table = Exif_UncompRGBEntries;
  std::uint32_t width = 0, height = 0;
  EXPECT_EQ(table->get(0x0100, &width, ifd), kOk);
  // Height is stored as a SHORT and width as a LONG. Both arrive as 32-bit integers, so callers
  // need not know which one the file used.
  EXPECT_EQ(table->get(0x0101, &height, ifd), kOk);
  EXPECT_EQ(width, 640u);
  EXPECT_EQ(height, 480u);
  std::uint16_t planar = 0;
  EXPECT_EQ(table->get(0x011C, &planar, ifd), kOk);  // absent: its default
  EXPECT_EQ(planar, 1);
  std::uint32_t rows = 0;
  EXPECT_EQ(table->get(0x0116, &rows, ifd), kOk);
  // The default is 2^32 - 1, the TIFF way of saying that the whole image is one strip.
  EXPECT_EQ(rows, 4294967295u);
  std::uint16_t photometric = 0;
  EXPECT_EQ(table->get(0x0106, &photometric, ifd), kTagAbsent);  // absent without a default
  EXPECT_EQ(table->get(0x9999, &photometric, ifd), kOutOfRange);  // not in the table
  char maker[8] = {};
  EXPECT_EQ(table->get(0x010F, maker, ifd), kBadCount);  // var 1: only the capacity form fits
  EXPECT_EQ(table->get(0x010F, maker, 8, ifd), kOk);
  EXPECT_STREQ(maker, "Maker");
  // "Maker" needs 6 bytes with its terminator, so 5 is refused and the text is not cut short.
  EXPECT_EQ(table->get(0x010F, maker, 5, ifd), kBadCount);
  std::uint16_t transfer[256] = {};
  EXPECT_EQ(table->get(0x012D, transfer, 100, ifd), kBadCount);  // default larger than the capacity
  // The capacity here counts values and not bytes: 256 is enough for 256 SHORTs, which take 512
  // bytes.
  EXPECT_EQ(table->get(0x012D, transfer, 256, ifd), kOk);
  EXPECT_EQ(transfer[255], 65535);
  // A single description can be used without a table. Here the entry is a SHORT where a LONG is
  // asked for, while in the next one the description's own type is invalid, which gives a
  // different status.
  const TIFF_Entry wrongType = {0x0112, tiff_type::kLong, 1, nullptr};
  EXPECT_EQ(wrongType.get(&width, ifd), kBadType);
  const TIFF_Entry badType = {0x0112, 13, 1, nullptr};
  EXPECT_EQ(badType.get(&width, ifd), kOutOfRange);
  EXPECT_EQ(table->get(0x011A, nullptr, ifd), kOk);  // checks only
}

TEST(TIFF_Subfile, RequestTablesFillBuffersCountsAndDefaults) {
  TiffBytes t;
  t.appendIfd({Ascii(0x010F, "Maker"), Short(0x0128, {3})});
  ReadStream in(t.bytes);
  TIFF_Storage storage(in.stream);
  ASSERT_EQ(storage.open(), kOk);
  TIFF_Subfile ifd(storage);
  ASSERT_EQ(ifd.read(8), kOk);
  char maker[16] = {};
  std::uint16_t unit = 0;
  TIFF_Rational xres{};
  TIFF_Entry requests[] = {
      {0x010F, tiff_type::kAscii | TIFF_Entry::kVariableCount, 16, maker},
      {0x0128, tiff_type::kShort, 1, &unit},
      {0x011A, tiff_type::kRational, 1, &xres},
      kTableEnd,
  };
  // The count goes in as the capacity and comes back as the number of values found: 16 becomes 6.
  // The absent resolution is filled from the second table as 720000/10000, which is 72.
  EXPECT_EQ(ifd.getAll(requests, Exif_CompMandatoryEntries), kOk);
  EXPECT_STREQ(maker, "Maker");
  EXPECT_EQ(requests[0].count, 6u);
  EXPECT_EQ(unit, 3);
  EXPECT_EQ(xres.numerator, 720000u);
  EXPECT_EQ(xres.denominator, 10000u);
  requests[2].count = 1;
  // Without a table of defaults an absent tag is not an error. Its count becomes 0, which is how a
  // caller tells that the buffer was not filled.
  EXPECT_EQ(ifd.getAll(requests, nullptr), kOk);
  EXPECT_EQ(requests[2].count, 0u);
}

TEST(TIFF_Subfile, CopiesFollowTheDescriptions) {
  TiffBytes t;
  t.appendIfd({Long(0x0100, {640}), Short(0x0102, {8, 8}), Ascii(0x010F, "Maker"), Short(0x0112, {6})});
  ReadStream in(t.bytes);
  TIFF_Storage storage(in.stream);
  ASSERT_EQ(storage.open(), kOk);
  TIFF_Subfile source(storage);
  ASSERT_EQ(source.read(8), kOk);
  struct Case {
    const char* name;
    TIFF_Entry description;
    CodecStatus status;
  };
  // With kVariableCount the description's count of 1 does not keep out the 6 bytes of "Maker".
  // Without it the counts must be equal, so two values do not satisfy a description of three.
  const Case cases[] = {
      {"integer takes LONG", {0x0100, tiff_type::kInteger, 1, nullptr}, kOk},
      {"type differs", {0x0112, tiff_type::kLong, 1, nullptr}, kBadType},
      {"count differs", {0x0102, tiff_type::kShort, 3, nullptr}, kBadCount},
      {"count is an upper bound", {0x010F, tiff_type::kAscii | TIFF_Entry::kVariableCount, 1, nullptr}, kOk},
      {"absent in the source", {0x0200, tiff_type::kLong, 1, nullptr}, kOk},
  };
  for (const Case& c : cases) {
    NewFile f;
    TIFF_Subfile copy(f.storage);
    const TIFF_Entry table[] = {c.description, kTableEnd};
    EXPECT_EQ(copy.addEntries(source, table), c.status) << c.name;
    // A refused entry is not added, and a tag absent from the source is passed over without an
    // error, so both leave the directory empty.
    EXPECT_EQ(copy.count(), c.status == kOk && c.description.tag != 0x0200 ? 1 : 0) << c.name;
  }
  // putAll stores requests whose type and count match and passes over the others.
  NewFile f;
  TIFF_Subfile copy(f.storage);
  // addEntries brings over tags, types and counts but no values. The directory is written before
  // putAll so that the values have their places.
  ASSERT_EQ(copy.addEntries(source), kOk);
  ASSERT_EQ(copy.write(), kOk);
  const std::uint16_t orientation = 3;
  const std::uint32_t wrong = 9;
  const TIFF_Entry requests[] = {{0x0112, tiff_type::kShort, 1, &orientation}, {0x0100, tiff_type::kShort, 1, &wrong}, kTableEnd};
  EXPECT_EQ(copy.putAll(requests), kOk);
  // The orientation is 3 from the request, not the source's 6. The width request asks for a SHORT
  // where the entry is a LONG, so the width keeps its initial 0 and takes neither 9 nor 640.
  EXPECT_EQ(copy.search(0x0112)->value.shorts[0], 3);
  EXPECT_EQ(copy.search(0x0100)->value.offset, 0u);
  const TIFF_Entry absent[] = {{0x0300, tiff_type::kShort, 1, &orientation}, kTableEnd};
  // A missing tag is reported, unlike a type that does not match.
  EXPECT_EQ(copy.putAll(absent), kTagAbsent);
}

}  // namespace
