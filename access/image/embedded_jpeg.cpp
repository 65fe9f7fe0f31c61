/*
 * Finds the JPEG inside a RAW or HEIF image held in memory, and reads a saved file's in-camera
 * name from its maker note. RAW files give the JPEG's place in fixed header fields, while HEIF
 * files need a walk through their boxes by CHeifBoxInfo. The tag reader works in place on the
 * caller's or the loaded file's bytes, so those bytes must outlive it.
 */
#include "image/embedded_jpeg.h"

#include <cstring>
#include <memory>
#include <new>

#include "image/exif_meta_info.h"
#include "image/heif_box_info.h"
#include "image/image_names.h"
#include "image/maker_note_tags.h"
#include "image/whole_file.h"

namespace access_image {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
  // Each byte is widened before its shift, so a first byte of 0x80 or more cannot reach a sign
  // bit. Bytes 00 00 01 F4 give 500.
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

constexpr int kUnreadable = -6;

}  // namespace

bool RawJpegExtent(const std::uint8_t* raw, std::uint64_t size, Extent* jpeg) {
  if (!raw || size < kRawHeaderBytes) return false;
  jpeg->offset = BigEndian32(raw + kRawJpegOffsetAt);
  jpeg->length = BigEndian32(raw + kRawJpegLengthAt);
  // The offset is tested first so that the subtraction cannot wrap. With size 1000 and offset 400,
  // a length of 600 passes and 601 fails.
  return jpeg->offset <= size && jpeg->length <= size - jpeg->offset;
}

int GetRawInJpeg(unsigned char* raw, long rawSize, unsigned char* dst, long* size) {
  Extent jpeg;
  if (rawSize <= 0 || !RawJpegExtent(raw, static_cast<std::uint64_t>(rawSize), &jpeg)) return kUnreadable;
  auto reader = std::unique_ptr<CExifMetaInfo>(new (std::nothrow) CExifMetaInfo);
  if (!reader || reader->OpenInPlace(raw + jpeg.offset, static_cast<unsigned int>(jpeg.length)) != 0) return kUnreadable;
  // This exit comes before *size is touched, so the caller's value stays as it was.
  if (!reader->IsExif()) return 0;
  if (reader->Init() != 0) return kUnreadable;
  std::uint64_t n = jpeg.length;
  if (size) {
    // *size is the room at dst: a negative room holds nothing.
    const std::uint64_t room = *size < 0 ? 0 : static_cast<std::uint64_t>(*size);
    // A 5000-byte JPEG with room for 3000 is cut to 3000 bytes, and *size then says 3000. With a
    // null dst, *size reports the full 5000 instead, which lets a caller measure first.
    if (room < n) n = room;
    if (dst) *size = static_cast<long>(n);
    else *size = static_cast<long>(jpeg.length);
  }
  if (dst) std::memcpy(dst, raw + jpeg.offset, n);
  reader->Exit();
  return 0;
}

int GetHeifInJpeg(unsigned char* heif, long heifSize, unsigned char* dst, long* size) {
  if (!heif || heifSize <= 0) return kUnreadable;
  Pellidor::Heif::CHeifBoxInfo box;
  if (box.Analyze(reinterpret_cast<char*>(heif), static_cast<unsigned long>(heifSize)) != 0) return kUnreadable;
  // Unlike in GetRawInJpeg, *size is output only: it receives the full length whether or not dst
  // is given.
  if (size) *size = static_cast<long>(box.innerJpegLength());
  if (dst && box.innerJpegLength()) std::memcpy(dst, box.innerJpeg(), box.innerJpegLength());
  return 0;
}

bool GetExifMediaFileName(const char* path, char* fileName, char* folderName, int format) {
  WholeFile file;
  if (!ReadWholeFile(path, file)) return false;
  const bool heif = format == 2;
  auto reader = std::unique_ptr<CExifMetaInfo>(new (std::nothrow) CExifMetaInfo);
  if (!reader) return false;

  bool ready = false;
  if (heif) {
    Pellidor::Heif::CHeifBoxInfo box;
    const bool located = box.Analyze(reinterpret_cast<char*>(file.bytes.get()), file.size) == 0 && box.exifFound();
    if (reader->OpenInPlaceForHeif(file.bytes.get(), file.size, box.exifOffset(), box.exifLength()) != 0) return false;
    ready = located && reader->IsExifForHeif() && reader->InitForHeif() == 0;
  } else {
    Extent jpeg{0, file.size};
    if (format == 1) {
      if (!RawJpegExtent(file.bytes.get(), file.size, &jpeg)) return false;
      // The file must hold 84 bytes beyond the JPEG's end.
      if (file.size < jpeg.offset + jpeg.length + kRawJpegOffsetAt) return false;
    }
    if (reader->OpenInPlace(file.bytes.get() + jpeg.offset, static_cast<unsigned int>(jpeg.length)) != 0) return false;
    ready = reader->IsExif() && reader->Init() == 0;
  }
  if (!ready) return false;

  char text[kMaxCameraName + 1] = {};
  if (reader->GetMakerNoteTagInfo(kCameraPathTag, sizeof text, text) != 0) return false;
  const CameraNames names = NamesFromCameraPath(text, heif);
  // Only the file name decides the result; a folder that cannot be copied does not turn it into a
  // failure.
  const bool found = CopyName(names.file, fileName);
  CopyName(names.folder, folderName);
  return found;
}

}  // namespace access_image
