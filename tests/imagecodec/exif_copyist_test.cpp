// The EXIF and TIFF copyists over sources made by the test: APP0 before APP1, a private tag,
// Orientation 6, a maker note, a JPEG thumbnail, APP2; and uncompressed files of the writers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "encoding_fixtures.h"
#include "imagecodec/exif/exif_comp_writer.h"
#include "imagecodec/exif/exif_copyists.h"
#include "imagecodec/exif/exif_uncomp_writer.h"
#include "jpeg_pictures.h"
#include "tiff_view.h"
#include "tool_fixtures.h"

using namespace codec_status;

namespace {

// How the test's source differs from the full one.
struct SourceOptions {
  // False gives a little-endian source. This member stays first because
  // KeepsWhatItListsAndTheImageByteForByte sets it by position, with MakeSource({bigEndian}).
  bool bigEndian = false;
  bool pixelY = true;            // PixelYDimension present
  // Zero means that the thumbnail's true length is written. Another value changes only the 0x0202
  // field, not the bytes stored.
  std::uint32_t thumbnailLength = 0;  // a claimed length in place of the real one
  bool shortXResolution = false;  // XResolution as SHORT
  // A user comment sharing the maker note's bytes (so that a copy, which gives each its own, is
  // larger than the source), and an EXIF directory in IFD1.
  std::uint32_t sharedNoteBytes = 0;
};

// The bytes run 1, 14, 27 and so on, and wrap at 256, so index 20 gives 261 - 256 = 5. Since 13 is
// odd, no value repeats within 256 bytes, so the default 120-byte note shows a shifted or cut copy
// at once.
Bytes MakerNote(std::size_t size = 120) {
  Bytes note(size);
  for (std::size_t i = 0; i < note.size(); ++i) note[i] = static_cast<std::uint8_t>(i * 13 + 1);
  return note;
}

// The pieces of one source file, kept apart so that a test can look for each in a copy. The file
// is SOI, app0, an APP1 segment, app2 and image, in that order; app0 and app2 include their marker
// and length bytes.
struct Source {
  Bytes jpeg;           // the whole file
  Bytes image;          // the libturbojpeg file's bytes from its DQT on
  Bytes app0;           // its APP0 segment
  Bytes thumbnail;
  Bytes app2;           // the source's own APP2 segment
  // Index in jpeg of the TIFF header inside APP1. Offsets in the directories count from here, so a
  // test adds this value to reach the byte in the file. It holds for a copy too, as long as SOI
  // and APP0 are unchanged in front of APP1.
  std::size_t tiffOrigin = 0;
};

// SOI, APP0, APP1 (IFD0 with Orientation 6 and the private tag 0xC4A5, EXIF with a maker note,
// IFD1 with a JPEG thumbnail), APP2, then the libturbojpeg file from its DQT.
Source MakeSource(const SourceOptions& o) {
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(64, 48);
  const Bytes base = TurboEncode(rgb, 64, 48, TJSAMP_422, 80);
  Source s;
  // The length at offset 4 counts its own two bytes but not the marker, so the segment ends 2
  // (SOI) + 2 (marker) + length bytes into the file.
  const std::size_t app0End = 2 + 2 + Be16(base, 4);
  s.app0.assign(base.begin() + 2, base.begin() + static_cast<std::ptrdiff_t>(app0End));
  s.image.assign(base.begin() + static_cast<std::ptrdiff_t>(app0End), base.end());
  std::vector<std::uint8_t> small = DrawSmoothPicture(16, 16);
  s.thumbnail = TurboEncode(small, 16, 16, TJSAMP_420, 75);

  TiffBytes tiff(o.bigEndian);
  // The patches below address fields by their position in these lists, such as 5 for the EXIF
  // pointer 0x8769. A field added in front of a patched one shifts that position, and the patch
  // would then overwrite another entry.
  std::vector<Field> ifd0 = {Short(0x0112, {6}),
                             o.shortXResolution ? Short(0x011A, {300}) : Rational(0x011A, {300, 1}),
                             Rational(0x011B, {300, 1}),
                             Short(0x0128, {3}),
                             Short(0x0213, {2}),
                             Long(0x8769, {0}),
                             Undefined(0xC4A5, Bytes(30, 0x77))};
  const std::uint32_t ifd0At = tiff.appendIfd(ifd0);
  const Bytes note = MakerNote(o.sharedNoteBytes ? o.sharedNoteBytes : 120);
  std::vector<Field> exif = {Undefined(0x9000, {'0', '2', '3', '1'}), Undefined(0x9101, {1, 2, 3, 0}),
                             Undefined(0x927C, note), Undefined(0xA000, {'0', '1', '0', '0'}),
                             Short(0xA001, {1}), Long(0xA002, {64})};
  if (o.pixelY) exif.push_back(Long(0xA003, {48}));
  // Position 3 keeps the tags ascending, between 0x927C and 0xA000. The entry claims the note's
  // length but has no bytes of its own; its offset stays 0 until the patch below.
  if (o.sharedNoteBytes) exif.insert(exif.begin() + 3, RawEntry(0x9286, tiff_type::kUndefined, o.sharedNoteBytes, 0));
  const std::uint32_t exifAt = tiff.appendIfd(exif);
  // The EXIF directory is appended after IFD0, so its offset is known only now and replaces the 0
  // written as a placeholder.
  tiff.patch32(TiffBytes::fieldAt(ifd0At, 5), exifAt);
  if (o.sharedNoteBytes) {
    const TiffView view{tiff.bytes, 0};
    // Copies the maker note's offset into the entry at position 3, so that both tags point at the
    // same bytes. The source thus holds the note once, while a copy that stores it per tag holds
    // it twice.
    tiff.patch32(TiffBytes::fieldAt(exifAt, 3), view.field(exifAt, 0x927C));
  }
  std::vector<Field> ifd1Fields = {Short(0x0103, {6}), Rational(0x011A, {72, 1}), Rational(0x011B, {72, 1}),
                                   Short(0x0128, {2}), Long(0x0201, {0}), Long(0x0202, {0})};
  if (o.sharedNoteBytes) ifd1Fields.push_back(Long(0x8769, {0}));
  const std::uint32_t ifd1At = tiff.appendIfd(ifd1Fields);
  if (o.sharedNoteBytes) {
    const std::uint32_t ifd1ExifAt = tiff.appendIfd({Short(0xA001, {1})});
    // Position 6 is the pointer pushed last onto IFD1, which exists only with sharedNoteBytes set,
    // hence the same condition here.
    tiff.patch32(TiffBytes::fieldAt(ifd1At, 6), ifd1ExifAt);
  }
  // The link to the next directory lies behind the last entry, so its place depends on how many
  // fields IFD0 has. Without this patch IFD1 and the thumbnail could not be reached from IFD0.
  tiff.patch32(TiffBytes::nextAt(ifd0At, static_cast<std::uint32_t>(ifd0.size())), ifd1At);
  // Pads to an even length so that the thumbnail starts at an even offset.
  if (tiff.bytes.size() % 2) tiff.bytes.push_back(0);
  const std::uint32_t thumbnailAt = static_cast<std::uint32_t>(tiff.bytes.size());
  tiff.bytes.insert(tiff.bytes.end(), s.thumbnail.begin(), s.thumbnail.end());
  tiff.patch32(TiffBytes::fieldAt(ifd1At, 4), thumbnailAt);
  tiff.patch32(TiffBytes::fieldAt(ifd1At, 5), o.thumbnailLength ? o.thumbnailLength : static_cast<std::uint32_t>(s.thumbnail.size()));

  s.jpeg = {0xFF, 0xD8};
  s.jpeg.insert(s.jpeg.end(), s.app0.begin(), s.app0.end());
  Segment(s.jpeg, 0xE1, App1Exif(tiff.bytes));
  // SOI takes 2 bytes. The 10 bytes after APP0 are APP1's marker (2), its length (2) and the Exif
  // identifier with its two zero bytes (6). The length field is therefore at tiffOrigin - 8, which
  // the tests use to find the end of APP1.
  s.tiffOrigin = 2 + s.app0.size() + 10;
  // An ICC chunk header, number 1 of 1, followed by three filler bytes in place of a real profile.
  // The tests compare this segment only as bytes.
  const Bytes profile = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1, 9, 9, 9};
  const std::size_t app2At = s.jpeg.size();
  Segment(s.jpeg, 0xE2, profile);
  s.app2.assign(s.jpeg.begin() + static_cast<std::ptrdiff_t>(app2At), s.jpeg.end());
  s.jpeg.insert(s.jpeg.end(), s.image.begin(), s.image.end());
  return s;
}

// The size check comes first because stepping back from the end by more than b holds would be
// undefined.
bool EndsWith(const Bytes& b, const Bytes& tail) {
  return b.size() >= tail.size() && std::equal(tail.begin(), tail.end(), b.end() - static_cast<std::ptrdiff_t>(tail.size()));
}

// Returns the index of the first match, or npos when there is none.
std::size_t Find(const Bytes& haystack, const Bytes& needle) {
  const auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
  return it == haystack.end() ? std::string::npos : static_cast<std::size_t>(it - haystack.begin());
}

// The full copy of a JPEG, every step expected to succeed.
Bytes FullCopy(const Bytes& jpeg) {
  // EXPECT is used throughout because ASSERT needs a function returning void. A failed step is
  // therefore recorded against the calling test, and the remaining steps still run.
  ReadStream in(jpeg);
  Exif_CompReader reader(in.stream);
  EXPECT_EQ(reader.open(), kOk);
  WriteOver out;
  Exif_CompCopyist copyist(out.stream);
  EXPECT_EQ(copyist.openOn(reader), kOk);
  EXPECT_EQ(copyist.copySubfiles(), kOk);
  EXPECT_EQ(copyist.copyThumbnail(), kOk);
  EXPECT_EQ(copyist.copyImage(), kOk);
  EXPECT_EQ(copyist.close(), kOk);
  return out.bytes();
}

// The minimal copy with the caller's APP2 payloads, with or without the thumbnail step.
Bytes MinimalCopy(const Bytes& jpeg, const std::vector<Bytes>& payloads, bool thumbnail = true) {
  ReadStream in(jpeg);
  Exif_CompReader reader(in.stream);
  EXPECT_EQ(reader.open(), kOk);
  WriteOver out;
  Exif_CompCopyistEx copyist(out.stream);
  EXPECT_EQ(copyist.openOn(reader), kOk);
  // The payloads are handed over before copyImage. They are bare contents: the copyist adds the
  // marker and length, as WritesTheMinimalTagsAndTheCallersApp2 checks.
  for (const Bytes& p : payloads) EXPECT_EQ(copyist.setAPP2(p.data(), static_cast<std::uint32_t>(p.size())), kOk);
  if (thumbnail) {
    EXPECT_EQ(copyist.copyCompThumbnail(), kOk);
  }
  EXPECT_EQ(copyist.copyImage(), kOk);
  EXPECT_EQ(copyist.close(), kOk);
  return out.bytes();
}

TEST(ExifCompCopyist, KeepsWhatItListsAndTheImageByteForByte) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "MM" : "II");
    const Source source = MakeSource({bigEndian});
    const Bytes copy = FullCopy(source.jpeg);

    // SOI and APP0 as they were; the APP2 segment and the image after the new APP1.
    EXPECT_TRUE(std::equal(source.app0.begin(), source.app0.end(), copy.begin() + 2));
    // Start of APP1, plus its marker, plus the length read from the copy. The length is read anew
    // because the copy's APP1 differs in size from the source's.
    const std::size_t app1End = 2 + source.app0.size() + 2 + Be16(copy, 2 + source.app0.size() + 2);
    EXPECT_TRUE(std::equal(source.app2.begin(), source.app2.end(), copy.begin() + static_cast<std::ptrdiff_t>(app1End)));
    EXPECT_TRUE(EndsWith(copy, source.image));
    // With the three comparisons above, the exact size shows that nothing was added between or
    // behind the pieces.
    EXPECT_EQ(copy.size(), app1End + source.app2.size() + source.image.size());

    TiffView tiff{copy, source.tiffOrigin};
    EXPECT_EQ(tiff.bigEndian(), bigEndian);
    const std::uint32_t ifd0 = tiff.firstIfd();
    // The whole list is compared, so this also shows that the private tag 0xC4A5 was dropped.
    EXPECT_EQ(tiff.tags(ifd0), (std::vector<std::uint16_t>{0x0112, 0x011A, 0x011B, 0x0128, 0x0213, 0x8769}));
    EXPECT_EQ(tiff.field(ifd0, 0x0112), 6u);
    const std::uint32_t exif = tiff.field(ifd0, 0x8769);
    const std::uint32_t note = tiff.field(exif, 0x927C);
    const Bytes makerNote = MakerNote();
    EXPECT_TRUE(std::equal(makerNote.begin(), makerNote.end(), copy.begin() + static_cast<std::ptrdiff_t>(source.tiffOrigin + note)));
    // Both sides are positions in the file. Since the note has moved, the comparison above can
    // only pass if its offset was rewritten, not carried over from the source.
    EXPECT_NE(source.tiffOrigin + note, Find(source.jpeg, makerNote));  // at a new place
    const std::uint32_t ifd1 = tiff.next(ifd0);
    const std::uint32_t at = tiff.field(ifd1, 0x0201);
    EXPECT_EQ(tiff.field(ifd1, 0x0202), source.thumbnail.size());
    EXPECT_TRUE(std::equal(source.thumbnail.begin(), source.thumbnail.end(), copy.begin() + static_cast<std::ptrdiff_t>(source.tiffOrigin + at)));
  }
}

TEST(ExifCompCopyist, ReplacesTheStripsOfAnUncompressedThumbnail) {
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(32, 16), small = DrawSmoothPicture(12, 8);
  WriteOver file;
  Exif_CompWriter writer(file.stream, kByteOrderMM);
  ASSERT_EQ(writer.open(), kOk);
  auto image = AttachRGB(rgb, 32, 16);
  auto thumbnail = AttachRGB(small, 12, 8);
  ASSERT_EQ(writer.writeAll(image.get(), thumbnail.get()), kOk);
  image->detach();
  thumbnail->detach();
  ASSERT_EQ(writer.close(), kOk);

  const Bytes source = file.bytes();
  const Bytes copy = FullCopy(source);
  ReadStream back(copy);
  Exif_CompReader copied(back.stream);
  ASSERT_EQ(copied.open(), kOk);
  Image_RGB* pixels = nullptr;
  ASSERT_EQ(copied.readThumbnail(pixels), kOk);
  // The caller owns the image that readThumbnail hands out.
  std::unique_ptr<Image_RGB> owned(pixels);
  EXPECT_EQ(std::vector<std::uint8_t>(pixels->data, pixels->data + small.size()), small);
  // Everything behind the first segment, which starts at offset 2 and ends at 4 plus its length,
  // has to reappear unchanged at the end of the copy.
  EXPECT_TRUE(EndsWith(copy, Bytes(source.begin() + 4 + Be16(source, 4), source.end())));
}

TEST(ExifCompCopyist, DropsAThumbnailThatNoLongerFitsTheSegment) {
  // The source shares n bytes between two tags; the copy gives each its own, so with n chosen
  // from a smaller copy its APP1 segment just passes 65535 bytes with the thumbnail, which is cut
  // off with its directories.
  const Source small = MakeSource({.sharedNoteBytes = 1000});
  const Bytes smallCopy = FullCopy(small.jpeg);
  // The small copy must still have its IFD1. Otherwise the length measured next would leave out
  // the thumbnail and n would come out wrong.
  ASSERT_NE(TiffView({smallCopy, small.tiffOrigin}).next(TiffView({smallCopy, small.tiffOrigin}).firstIfd()), 0u);
  // Each byte added to the note adds two to the copy. If the small copy's APP1 length were 5000, n
  // would be 1000 + 30268 + 2 = 31270 and the new length 5000 + 2 * 30270 = 65540, just above
  // 65535. The final 2 also covers the half lost when the division rounds down.
  const std::uint32_t n = 1000 + (65536 - Be16(smallCopy, small.tiffOrigin - 8)) / 2 + 2;
  const Source source = MakeSource({.sharedNoteBytes = n});
  // The source stores the note once, so the whole file, and with it APP1, stays below the segment
  // limit. Only the copy may run into it.
  ASSERT_LT(source.jpeg.size(), 65535u);
  const Bytes copy = FullCopy(source.jpeg);
  TiffView tiff{copy, source.tiffOrigin};
  const std::uint32_t ifd0 = tiff.firstIfd();
  // No next directory: IFD1 was dropped together with the thumbnail.
  EXPECT_EQ(tiff.next(ifd0), 0u);
  const std::size_t app1Length = Be16(copy, source.tiffOrigin - 8);
  // More than twice n shows that both tags kept their full data, so only the thumbnail was given
  // up. The loop below checks the bytes.
  EXPECT_GT(app1Length, 2 * n);
  EXPECT_TRUE(std::equal(source.app2.begin(), source.app2.end(), copy.begin() + static_cast<std::ptrdiff_t>(source.tiffOrigin - 8 + app1Length)));
  EXPECT_TRUE(EndsWith(copy, source.image));
  EXPECT_EQ(copy.size(), source.tiffOrigin - 8 + app1Length + source.app2.size() + source.image.size());
  const std::uint32_t exif = tiff.field(ifd0, 0x8769);
  const Bytes note = MakerNote(n);
  for (std::uint16_t tag : {std::uint16_t{0x927C}, std::uint16_t{0x9286}}) {
    EXPECT_TRUE(std::equal(note.begin(), note.end(), copy.begin() + static_cast<std::ptrdiff_t>(source.tiffOrigin + tiff.field(exif, tag))));
  }
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(64, 48);
  // The image bytes are already known to be equal; this shows that a decoder gets past the
  // rewritten header. JPEG is lossy, so the picture is compared by a PSNR of at least 30 dB and
  // not pixel by pixel.
  EXPECT_GE(Psnr(rgb, TurboDecodeRGB(copy, 64, 48)), 30.0);
}

TEST(ExifCopyists, RefuseStepsWhileNotOpenAndASecondOpen) {
  const Source source = MakeSource({});
  ReadStream in(source.jpeg);
  Exif_CompReader reader(in.stream);
  ASSERT_EQ(reader.open(), kOk);
  WriteOver out;
  Exif_CompCopyist full(out.stream);
  EXPECT_EQ(full.copySubfiles(), kWrongState);
  EXPECT_EQ(full.copyImage(), kWrongState);
  EXPECT_EQ(full.close(), kWrongState);
  ASSERT_EQ(full.openOn(reader), kOk);
  EXPECT_EQ(full.openOn(reader), kWrongState);
  Exif_CompCopyistEx minimal(out.stream);
  EXPECT_EQ(minimal.copyCompThumbnail(), kWrongState);
  // The 16-bit segment length counts its own two bytes, so a payload may have at most 65535 - 2 =
  // 65533 bytes. This is one more. setAPP2 needs no openOn first, unlike the step above.
  EXPECT_EQ(minimal.setAPP2(source.jpeg.data(), 65534), kOutOfRange);
  // 512 payloads are accepted, whatever their size, and the next is refused.
  for (int i = 0; i < 512; ++i) ASSERT_EQ(minimal.setAPP2(source.jpeg.data(), 1), kOk);
  EXPECT_EQ(minimal.setAPP2(source.jpeg.data(), 1), kOutOfRange);
}

TEST(ExifCompCopyistEx, WritesTheMinimalTagsAndTheCallersApp2) {
  const Source source = MakeSource({.pixelY = false});
  // The second payload has the largest size allowed, so its segment length must come out as
  // exactly 65535.
  const Bytes copy = MinimalCopy(source.jpeg, {Bytes(100, 0x11), Bytes(65533, 0x22)});

  EXPECT_TRUE(std::equal(source.app0.begin(), source.app0.end(), copy.begin() + 2));
  TiffView tiff{copy, source.tiffOrigin};
  const std::uint32_t ifd0 = tiff.firstIfd();
  EXPECT_EQ(tiff.tags(ifd0), (std::vector<std::uint16_t>{0x011A, 0x011B, 0x0128, 0x0213, 0x8769}));
  // A rational does not fit in the entry, so the field holds an offset; the numerator is read
  // there.
  EXPECT_EQ(tiff.u32(tiff.field(ifd0, 0x011A)), 300u);  // the source's values
  EXPECT_EQ(tiff.field(ifd0, 0x0128), 3u);
  EXPECT_EQ(tiff.field(ifd0, 0x0213), 2u);
  const std::uint32_t exif = tiff.field(ifd0, 0x8769);
  EXPECT_EQ(tiff.tags(exif), (std::vector<std::uint16_t>{0x9000, 0x9101, 0xA000, 0xA001, 0xA002, 0xA003}));
  // Skips the directory's entry count (2) and the first entry's tag, type and count (8) to reach
  // the four version bytes stored in the entry itself. The source says 0231, so the copyist writes
  // its own version.
  EXPECT_EQ(std::memcmp(&copy[source.tiffOrigin + exif + 2 + 8], "0230", 4), 0);
  EXPECT_EQ(tiff.field(exif, 0xA002), 64u);
  EXPECT_EQ(tiff.field(exif, 0xA003), 48u);  // the reader's image height
  // The thumbnail lies directly behind the TIFF header.
  const std::uint32_t ifd1 = tiff.next(ifd0);
  EXPECT_EQ(tiff.field(ifd1, 0x0201), 8u);
  EXPECT_EQ(tiff.field(ifd1, 0x0103), 6u);
  EXPECT_TRUE(std::equal(source.thumbnail.begin(), source.thumbnail.end(), copy.begin() + static_cast<std::ptrdiff_t>(source.tiffOrigin + 8)));
  // The caller's payloads right behind APP1, the source's APP2 gone, the image unchanged.
  const std::size_t app1End = source.tiffOrigin - 8 + Be16(copy, source.tiffOrigin - 8);
  EXPECT_EQ(Be16(copy, app1End), 0xFFE2u);
  // 100 payload bytes plus the length field's own 2. With the marker the segment takes 104 bytes,
  // so the second one starts at app1End + 104 and its length lies 2 bytes further on.
  EXPECT_EQ(Be16(copy, app1End + 2), 102u);
  EXPECT_EQ(Be16(copy, app1End + 104), 0xFFE2u);
  EXPECT_EQ(Be16(copy, app1End + 106), 65535u);
  EXPECT_EQ(Find(copy, source.app2), std::string::npos);
  // 104 bytes for the first APP2 and 2 + 65535 = 65537 for the second.
  EXPECT_EQ(copy.size(), app1End + 104 + 65537 + source.image.size());
  EXPECT_TRUE(EndsWith(copy, source.image));
}

TEST(ExifCompCopyistEx, ARequiredTagOfAnotherTypeTakesItsDefault) {
  const Source source = MakeSource({.shortXResolution = true});
  const Bytes copy = MinimalCopy(source.jpeg, {}, false);
  TiffView tiff{copy, source.tiffOrigin};
  const std::uint32_t ifd0 = tiff.firstIfd();
  // The source has the value 300 as a SHORT, which is not converted: the default 720000/10000, or
  // 72, is written instead.
  EXPECT_EQ(tiff.u32(tiff.field(ifd0, 0x011A)), 720000u);
  EXPECT_EQ(tiff.u32(tiff.field(ifd0, 0x011A) + 4), 10000u);
  EXPECT_EQ(tiff.u32(tiff.field(ifd0, 0x011B)), 300u);  // the filling went on
  EXPECT_EQ(tiff.field(ifd0, 0x0128), 3u);
  EXPECT_EQ(tiff.next(ifd0), 0u);  // no thumbnail copied

  // The full copy refuses a listed tag of another type.
  ReadStream again(source.jpeg);
  Exif_CompReader second(again.stream);
  ASSERT_EQ(second.open(), kOk);
  WriteOver out2;
  Exif_CompCopyist full(out2.stream);
  ASSERT_EQ(full.openOn(second), kOk);
  // openOn accepts the source; the wrong type comes to light only when the directories are copied.
  EXPECT_EQ(full.copySubfiles(), kBadType);
}

TEST(ExifCopyists, ThumbnailsLongerThan65535BytesAreRefused) {
  const Source source = MakeSource({.thumbnailLength = 70000});
  ReadStream in(source.jpeg);
  Exif_CompReader reader(in.stream);
  ASSERT_EQ(reader.open(), kOk);
  {
    // The block ends the first copyist, which is never closed, before the second opens on the same
    // reader. A refused thumbnail thus leaves the reader usable.
    WriteOver out;
    Exif_CompCopyist copyist(out.stream);
    ASSERT_EQ(copyist.openOn(reader), kOk);
    ASSERT_EQ(copyist.copySubfiles(), kOk);
    EXPECT_EQ(copyist.copyThumbnail(), kThumbnailTooLong);
  }
  WriteOver out;
  Exif_CompCopyistEx copyist(out.stream);
  ASSERT_EQ(copyist.openOn(reader), kOk);
  // The minimal copyist has no copySubfiles step, so the thumbnail comes directly after openOn.
  EXPECT_EQ(copyist.copyCompThumbnail(), kThumbnailTooLong);
}

// A TIFF directory with strips of the given sizes, the strips behind it.
Bytes StripsFile(std::uint32_t strips, std::uint32_t bytesEach, std::uint32_t claimExtra = 0) {
  TiffBytes tiff;
  std::vector<std::uint32_t> offsets(strips), counts(strips, bytesEach);
  // The directory goes in with zero offsets because the strips' places are known only once it has
  // been laid out.
  const std::uint32_t ifd = tiff.appendIfd({Long(0x0111, offsets), Long(0x0117, counts)});
  for (std::uint32_t i = 0; i < strips; ++i) {
    offsets[i] = static_cast<std::uint32_t>(tiff.bytes.size());
    // Strip number and position make up each value, so strip 2, byte 3 is 35. With fewer than 16
    // bytes per strip no two values are equal, and swapped strips show.
    for (std::uint32_t k = 0; k < bytesEach; ++k) tiff.bytes.push_back(static_cast<std::uint8_t>(i * 16 + k));
  }
  // Rewrite the offsets table (out of line for more than one strip).
  const TiffView view{tiff.bytes, 0};
  // A single LONG fits in the entry, so the entry itself is patched. With more strips the entry
  // holds the offset of a table with 4 bytes per strip.
  const std::uint32_t table = strips == 1 ? TiffBytes::fieldAt(ifd, 0) : view.field(ifd, 0x0111);
  // claimExtra shifts only the last strip's offset. In the 1000-byte case this puts it beyond the
  // end of the file, while the strips before it stay valid.
  for (std::uint32_t i = 0; i < strips; ++i) tiff.patch32(table + 4 * i, offsets[i] + (i + 1 == strips ? claimExtra : 0));
  return tiff.bytes;
}

TEST(TiffCopyist, MovesStripsAndChecksCountsTypesAndBounds) {
  struct Case {
    std::uint32_t sourceStrips, destinationStrips;
    std::uint16_t destinationType;
    std::uint32_t claimExtra;
    CodecStatus status;
  };
  // In order: equal counts; a destination with one strip too few; offsets and counts stored as
  // SHORT; a last strip outside the source; and a source directory without any tags.
  for (Case c : {Case{5, 5, tiff_type::kLong, 0, kOk}, Case{5, 4, tiff_type::kLong, 0, kBadCount},
                 Case{5, 5, tiff_type::kShort, 0, kOk}, Case{3, 3, tiff_type::kLong, 1000, kMalformedTiff},
                 Case{0, 1, tiff_type::kLong, 0, kTagAbsent}}) {
    SCOPED_TRACE(testing::Message() << c.sourceStrips << " into " << c.destinationStrips);
    ReadStream in(c.sourceStrips ? StripsFile(c.sourceStrips, 10, c.claimExtra) : TiffBytes().bytes);
    TIFF_Storage sourceStorage(in.stream);
    TIFF_Subfile source(sourceStorage);
    // With no strips the source directory is never read and stays empty, which is what leads to
    // kTagAbsent.
    if (c.sourceStrips) {
      ASSERT_EQ(sourceStorage.open(), kOk);
      ASSERT_EQ(source.read(8), kOk);
    }
    WriteOver out(4096);
    TIFF_Storage storage(out.stream);
    ASSERT_EQ(storage.createAs(0), kOk);
    TIFF_Subfile destination(storage);
    // Only type and count are given here. The directory is written with room for the values, and
    // the copy fills them in.
    ASSERT_EQ(destination.add(0x0111, c.destinationType, c.destinationStrips), kOk);
    ASSERT_EQ(destination.add(0x0117, c.destinationType, c.destinationStrips), kOk);
    ASSERT_EQ(destination.write(), kOk);
    EXPECT_EQ(TIFF_Copyist(source, destination).copy(), c.status);
    if (c.status != kOk) continue;
    std::vector<std::uint32_t> offsets(c.sourceStrips);
    // The values arrive as 32-bit numbers even when the destination stores SHORTs, so one buffer
    // serves both types. The capacity is given in bytes.
    ASSERT_EQ(destination.intValueAt(0x0111, offsets.data(), 4 * offsets.size()), kOk);
    const Bytes b = out.bytes();
    for (std::uint32_t i = 0; i < c.sourceStrips; ++i) {
      for (std::uint32_t k = 0; k < 10; ++k) EXPECT_EQ(b[offsets[i] + k], i * 16 + k);
    }
  }
}

TEST(ExifUncompCopyist, CopiesAWritersFileWithoutItsPrivateTag) {
  constexpr std::uint32_t kResolution[] = {720000, 10000};
  constexpr std::uint16_t kInches[] = {2};
  static const std::uint8_t kPrivate[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const TIFF_Entry tags[] = {{0x011A, tiff_type::kRational, 1, kResolution},
                             {0x011B, tiff_type::kRational, 1, kResolution},
                             {0x0128, tiff_type::kShort, 1, kInches},
                             {0xC4A5, tiff_type::kUndefined, 8, kPrivate},
                             kTableEnd};
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(40, 30);
  std::vector<std::uint8_t> small = DrawSmoothPicture(16, 12);
  for (std::uint16_t order : {kByteOrderII, kByteOrderMM}) {
    WriteOver file;
    Exif_UncompRGBWriter writer(file.stream, order, tags);
    ASSERT_EQ(writer.open(), kOk);
    auto image = AttachRGB(rgb, 40, 30);
    auto thumbnail = AttachRGB(small, 16, 12);
    ASSERT_EQ(writer.writeAll(image.get(), thumbnail.get()), kOk);
    image->detach();
    thumbnail->detach();
    ASSERT_EQ(writer.close(), kOk);

    ReadStream in(file.bytes());
    Exif_UncompReader reader(in.stream);
    ASSERT_EQ(reader.open(), kOk);
    WriteOver out;
    Exif_UncompCopyist copyist(out.stream);
    ASSERT_EQ(copyist.openOn(reader), kOk);
    ASSERT_EQ(copyist.copySubfiles(), kOk);
    ASSERT_EQ(copyist.copyThumbnail(), kOk);
    ASSERT_EQ(copyist.copyImage(), kOk);
    ASSERT_EQ(copyist.close(), kOk);
    EXPECT_EQ(copyist.openOn(reader), kWrongState);  // one copy per copyist
    const Bytes copy = out.bytes();
    TiffView tiff{copy, 0};
    EXPECT_EQ(tiff.bigEndian(), order == kByteOrderMM);
    // Eight bytes do not fit in an entry, so a tag that had been kept would give an offset here,
    // and no offset in so small a file reaches this value.
    EXPECT_EQ(tiff.field(tiff.firstIfd(), 0xC4A5), 0xFFFFFFFFu);
    // The pixels of both images come back unchanged.
    ReadStream back(copy);
    Exif_UncompReader copied(back.stream);
    ASSERT_EQ(copied.open(), kOk);
    Image_RGB* pixels = nullptr;
    ASSERT_EQ(copied.readRGB(pixels), kOk);
    std::unique_ptr<Image_RGB> owned(pixels);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels->data, pixels->data + rgb.size()), rgb);
    Image_RGB* thumb = nullptr;
    ASSERT_EQ(copied.readThumbnail(thumb), kOk);
    std::unique_ptr<Image_RGB> ownedThumb(thumb);
    EXPECT_EQ(std::vector<std::uint8_t>(thumb->data, thumb->data + small.size()), small);
  }
}

class CopyistTools : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!HaveExiftool()) GTEST_SKIP() << "exiftool not installed (scripts/deps.sh installs it)";
  }
  TempDir dir_;
};

TEST_F(CopyistTools, ExiftoolReadsEveryCopy) {
  const Source source = MakeSource({});
  for (bool minimal : {false, true}) {
    const std::string path = dir_.file(minimal ? "minimal.jpg" : "full.jpg");
    WriteFile(path, minimal ? MinimalCopy(source.jpeg, {}) : FullCopy(source.jpeg));
    const ToolDump dump = DumpWithExiftool(path);
    // A fatal check, because at() below throws if the group is missing.
    ASSERT_TRUE(dump.count("IFD0"));
    // Orientation is on the full copyist's list but not among the minimal tags; the private tag is
    // in neither copy.
    EXPECT_EQ(dump.at("IFD0").count(0x0112), minimal ? 0u : 1u);
    EXPECT_EQ(dump.at("IFD0").count(0xC4A5), 0u);
    // exiftool names the test's maker note only in its warning about not knowing the maker.
    const std::string warning = RunCommand(std::string(EXIFTOOL_PROGRAM) + " -s3 -Warning " + Quote(path) + " 2>&1");
    // The maker note survives only in the full copy, so the warning must name it there and must
    // not for the minimal one.
    EXPECT_EQ(warning.find("MakerNotes") != std::string::npos, !minimal) << warning;
    EXPECT_EQ(dump.count("JFIF"), 1u);
    const std::string thumbnailPath = path + ".thumb.jpg";
    RunCommand(std::string(EXIFTOOL_PROGRAM) + " -b -ThumbnailImage " + Quote(path) + " > " + Quote(thumbnailPath));
    // exiftool follows the copy's own offset and length, so equal bytes confirm both with an
    // independent reader.
    EXPECT_EQ(ReadFile(thumbnailPath), source.thumbnail);
  }
}

}  // namespace
