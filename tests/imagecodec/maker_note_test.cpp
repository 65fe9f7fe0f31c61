// A maker note as cameras store it (an identification text, then a little-endian directory whose
// offsets count from the note's start) carried in the EXIF directory of a JPEG, re-based into a
// TIFF header and reopened as a TIFF of its own.
#include <gtest/gtest.h>

#include <cstring>

#include "byte_builders.h"
#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/exif/exif_uncomp_reader.h"

using namespace codec_status;

namespace {

// The note: 8 bytes of identification, the directory's offset at bytes 8-11, the directory at 12.
Bytes MakerNote() {
  TiffBytes t(false, 12);
  const char id[8] = {'C', 'A', 'M', 'N', 'O', 'T', 'E', ' '};
  std::memcpy(t.bytes.data(), id, 4);
  t.bytes.insert(t.bytes.begin() + 4, id + 4, id + 8);
  t.bytes.resize(12);
  t.bytes[8] = 12;  // little-endian offset 12
  t.appendIfd({Short(0x1100, {3}), Ascii(0x1439, "CPDK0042.JPG"), Long(0x1438, {70000}), Short(0x1000, {1, 2, 3})});
  return t.bytes;
}

// What the camera access bundle does to a note before opening it.
void Rebase(Bytes& note) {
  const std::uint8_t header[4] = {'I', 'I', 0x2A, 0x00};
  std::memcpy(&note[4], &note[8], 4);
  std::memcpy(&note[0], header, 4);
}

TEST(MakerNote, CarriedInTheExifDirectoryAndReopenedAsATiff) {
  TiffBytes t(true);
  const std::uint32_t ifd0 = t.appendIfd({Long(exif_tag::kExifIFDPointer, {0})});
  const std::uint32_t exif = t.appendIfd({Ascii(exif_tag::kDateTimeOriginal, "2026:12:26 10:11:12"),
                                          Undefined(exif_tag::kMakerNote, MakerNote())});
  t.patch32(TiffBytes::fieldAt(ifd0, 0), exif);
  ReadStream jpeg(Jpeg({{0xE1, App1Exif(t.bytes)}}));
  Exif_CompReader reader(jpeg.stream);
  ASSERT_EQ(reader.open(), kOk);

  const TIFF_Subfile& dir = *reader.exifIFD();
  Bytes note(static_cast<std::size_t>(dir.sizeAt(exif_tag::kMakerNote)));
  ASSERT_EQ(note.size(), MakerNote().size());
  ASSERT_EQ(dir.valueAt(exif_tag::kMakerNote, note.data(), note.size()), kOk);
  EXPECT_EQ(note, MakerNote());
  Rebase(note);

  ReadStream noteStream(note);
  Exif_UncompReader notes(noteStream.stream);
  ASSERT_EQ(notes.openTiff(), kOk);
  const TIFF_Subfile& first = *notes.ifd0();
  std::uint32_t quality = 0, counter = 0;
  EXPECT_EQ(first.intValueAt(0x1100, &quality, sizeof quality), kOk);
  EXPECT_EQ(quality, 3u);
  EXPECT_EQ(first.intValueAt(0x1438, &counter, sizeof counter), kOk);
  EXPECT_EQ(counter, 70000u);
  char name[13] = {};
  EXPECT_EQ(first.countAt(0x1439), 13u);
  EXPECT_EQ(first.valueAt(0x1439, name, sizeof name), kOk);
  EXPECT_STREQ(name, "CPDK0042.JPG");
  // Single-value reads of a three-value tag refuse rather than overrun.
  EXPECT_EQ(first.intValueAt(0x1000, &quality, sizeof quality), kBadCount);
  EXPECT_EQ(first.valueAt(0x1439, name, 12), kBadCount);
}

TEST(MakerNote, ANoteShorterThanItsDirectoryDoesNotOpen) {
  Bytes note = MakerNote();
  Rebase(note);
  for (std::size_t n : {8, 13, 40}) {
    ReadStream in(Bytes(note.begin(), note.begin() + static_cast<std::ptrdiff_t>(n)));
    Exif_UncompReader reader(in.stream);
    EXPECT_NE(reader.openTiff(), kOk) << n;
    EXPECT_EQ(reader.ifd0(), nullptr) << n;
  }
}

}  // namespace
