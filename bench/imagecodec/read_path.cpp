// The camera access bundle's read path on a RAW-sized image (8 MB: an EXIF block with a maker
// note of a few hundred entries, then a large JPEG body) against one plain copyTo of the same
// bytes in the same run. Prints both times and their ratio; the target is at most 0.25.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "byte_builders.h"
#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/stream/file_stream.h"

namespace {

// Builds one image in memory, then times parsing it against copying it, both through FileStream.
// ReadPath reads the EXIF block, lifts the maker note out into its own buffer, parses that as a
// separate TIFF and last analyses the JPEG frame. main runs it once untimed and stops if it fails,
// because the timed runs drop its result.
constexpr std::size_t kImageBytes = 8u << 20;
constexpr int kMakerNoteEntries = 400;
constexpr int kRuns = 31;

Bytes MakerNote() {
  TiffBytes t(false, 12);
  t.bytes.resize(12);
  std::memcpy(t.bytes.data(), "CAMNOTE ", 8);
  // The low byte of a little-endian offset: the directory starts right after this 12-byte header.
  // ReadPath later moves the offset to where a TIFF header keeps it.
  t.bytes[8] = 12;
  std::vector<Field> fields;
  for (int i = 0; i < kMakerNoteEntries; ++i) {
    const auto tag = static_cast<std::uint16_t>(0x1000 + i * 3);
    if (tag == 0x1439) fields.push_back(Ascii(tag, "CPDK0042.RAW"));
    else if (i % 5 == 0) fields.push_back(Rational(tag, {std::uint32_t(i), 10}));
    else fields.push_back(Short(tag, {std::uint32_t(i)}));
  }
  fields.push_back(Ascii(0x1439, "CPDK0042.RAW"));
  // TIFF directories are in ascending tag order, so the appended 0x1439 has to move between 0x1438
  // and 0x143B. The sort must come first, since unique drops only neighbouring duplicates.
  std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.tag < b.tag; });
  fields.erase(std::unique(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.tag == b.tag; }),
               fields.end());
  t.appendIfd(fields);
  return t.bytes;
}

Bytes RawStyleImage() {
  TiffBytes t;
  const std::uint32_t ifd0 = t.appendIfd({Ascii(0x010F, "Maker"), Ascii(0x0110, "Model"), Short(exif_tag::kOrientation, {1}),
                                          Long(exif_tag::kExifIFDPointer, {0})});
  const std::uint32_t exif = t.appendIfd({Rational(0x829A, {1, 250}), Ascii(exif_tag::kDateTimeOriginal, "2026:12:26 10:11:12"),
                                          Undefined(exif_tag::kMakerNote, MakerNote()),
                                          Long(exif_tag::kPixelXDimension, {6240}), Long(exif_tag::kPixelYDimension, {4160})});
  // The EXIF directory's offset is known only once it is appended, so the pointer was written as 0
  // and is filled in here. Index 3 is its place in the first directory; an entry put before it
  // would shift that.
  t.patch32(TiffBytes::fieldAt(ifd0, 3), exif);
  Bytes tail = BaselineTail(6240, 4160);
  tail.resize(tail.size() - 2);
  Bytes image = Jpeg({{0xE1, App1Exif(t.bytes)}}, tail);
  // Leaves room for the two-byte end marker, so the image is exactly 8,388,608 bytes. The filler
  // holds no 0xFF and so cannot form a JPEG marker.
  image.resize(kImageBytes - 2, 0x5A);
  image.insert(image.end(), {0xFF, 0xD9});
  return image;
}

void OpenOn(FileStream& stream, Bytes& bytes, bool forWriting) {
  unsigned int length = static_cast<unsigned int>(bytes.size());
  stream.open(bytes.data(), &length, forWriting);
}

// One pass of what the bundle does with a downloaded image; false when any step fails.
bool ReadPath(Bytes& image) {
  FileStream data;
  OpenOn(data, image, false);
  Exif_CompReader reader(data);
  if (reader.open() != codec_status::kOk) return false;
  // Room for the 19 characters of a date such as 2026:12:26 10:11:12 and its terminator.
  char date[20];
  if (reader.exifIFD()->valueAt(exif_tag::kDateTimeOriginal, date, sizeof date) != codec_status::kOk) return false;
  const TIFF_Subfile& exif = *reader.exifIFD();
  Bytes note(static_cast<std::size_t>(exif.sizeAt(exif_tag::kMakerNote)));
  if (exif.valueAt(exif_tag::kMakerNote, note.data(), note.size()) != codec_status::kOk) return false;
  // Turns the note's own header into a TIFF one: the offset moves from byte 8 to byte 4, then the
  // first four bytes become the little-endian signature. The offset stays 12, since the entries do
  // not move.
  std::memcpy(&note[4], &note[8], 4);
  std::memcpy(&note[0], "II*\0", 4);
  FileStream noteStream;
  OpenOn(noteStream, note, false);
  Exif_UncompReader notes(noteStream);
  if (notes.openTiff() != codec_status::kOk) return false;
  char name[32];
  std::uint32_t quality = 0, counter = 0;
  if (notes.ifd0()->valueAt(0x1439, name, sizeof name) != codec_status::kOk) return false;
  // These two results are not checked, so a tag the note lacks does not fail the pass; 0x1100 is
  // not among the generated ones, which go up in steps of 3 from 0x1000.
  notes.ifd0()->intValueAt(0x1100, &quality, sizeof quality);
  notes.ifd0()->intValueAt(0x1438, &counter, sizeof counter);
  return reader.jifReader().analyze() == codec_status::kOk && reader.jifReader().frameWidth() == 6240;
}

template <class F>
double MedianMicroseconds(F&& f) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  // Only the middle element has to be in place: with 31 runs that is index 15, with 15 times on
  // either side.
  std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
  return times[kRuns / 2];
}

}  // namespace

int main() {
  Bytes image = RawStyleImage();
  Bytes copy(image.size());
  if (!ReadPath(image)) {
    std::fprintf(stderr, "read path failed on the generated image\n");
    return 1;
  }
  const double read = MedianMicroseconds([&] { ReadPath(image); });
  const double plain = MedianMicroseconds([&] {
    // Both streams are opened anew in each run, so every copy starts at the first byte; opening
    // them is part of the time.
    FileStream from, to;
    OpenOn(from, image, false);
    OpenOn(to, copy, true);
    from.copyTo(to);
  });
  std::printf("image codec read path on %zu bytes (maker note of %d entries), median of %d runs\n", image.size(),
              kMakerNoteEntries, kRuns);
  std::printf("  read path:   %10.1f us\n", read);
  std::printf("  plain copy:  %10.1f us\n", plain);
  // 200 us against 1000 us prints 0.200 and within. The verdict is only printed; the exit code is
  // 0 either way.
  std::printf("  ratio:       %10.3f (limit 0.25: %s)\n", read / plain, read / plain <= 0.25 ? "within" : "over");
  return 0;
}
