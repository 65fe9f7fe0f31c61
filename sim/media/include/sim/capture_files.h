#pragma once
// The files of one simulated capture: JPEG with EXIF and maker note, RAW carrying such a JPEG,
// HEIF with a JPEG item and an Exif item.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim::media {

using Bytes = std::vector<uint8_t>;

// The 8-byte identification at the start of the maker note.
inline constexpr char kMakerNoteId[9] = "CAPDECK1";

struct MakerNote {
  std::optional<std::string> path = std::string("DCIM\\100_TEST\\ABCD0001.RWQ");  // tag 0x1439
  std::optional<uint16_t> flag = uint16_t{6};                                    // tag 0x1100
  std::optional<uint32_t> counter = uint32_t{123};                               // tag 0x1438
};

struct ExifContent {
  std::string capture_time = "2026:12:26 23:45:00";  // tag 0x9003, 19 characters and the terminator
  std::optional<MakerNote> maker_note = MakerNote{};
  bool big_endian = false;  // the EXIF block's byte order (the maker note is always little-endian)
};

// Switches for the hostile variants.
struct CaptureFaults {
  bool bad_offset = false;       // RAW: JPEG offset past the end; HEIF: JPEG extent past the end;
                                 // maker note: directory offset past the note
  bool bad_length = false;       // RAW: offset + length past 32 bits; HEIF: JPEG extent 2^40 long
  bool bad_count = false;        // maker note: the path's count larger than the note;
                                 // HEIF: an item-information count of 2^32 - 1
  uint64_t truncate_at = 0;      // the file cut to this many bytes (0: whole)
};

// The maker note as the camera writes it.
Bytes MakeMakerNote(const MakerNote& note, const CaptureFaults& faults = {});
// A bare TIFF: IFD0 pointing at an EXIF directory with 0x9003 and the maker note.
Bytes MakeExifTiff(const ExifContent& content, const CaptureFaults& faults = {});
// jpeg (starting with SOI) with an APP1 EXIF block inserted behind SOI.
Bytes AddExifToJpeg(const Bytes& jpeg, const ExifContent& content, const CaptureFaults& faults = {});

struct RawOptions {
  uint64_t total_bytes = 0;  // padded with pattern bytes to this size (0: header, JPEG and 84 bytes)
};
// A RAW file: a 92-byte header with the JPEG's extent at 84 and 88, then the JPEG, then sensor
// bytes.
Bytes MakeRaw(const Bytes& jpegWithExif, const RawOptions& options = {}, const CaptureFaults& faults = {});

struct HeifOptions {
  std::string major_brand = "mif1";
  std::vector<std::string> compatible = {"mif1", "heic"};
  bool with_exif = true;
  bool jpeg_in_iloc = true;       // false: the JPEG item has no location
  bool jpeg_by_reference = false; // the JPEG item typed "hvc1" and named by a g,e,p,j reference
  bool large_size_mdat = false;   // the data box with the 64-bit size form
  uint32_t base_offset_shift = 0; // taken from the base offset and added to the extent offsets
};
// A HEIF file whose items are jpeg and the Exif block of exifTiff.
Bytes MakeHeif(const Bytes& jpeg, const Bytes& exifTiff, const HeifOptions& options = {},
               const CaptureFaults& faults = {});

// The picture behind every capture: a small baseline JPEG with the EXIF block.
Bytes MakeCaptureJpeg(const ExifContent& content, uint32_t seed = 1, const CaptureFaults& faults = {});

}  // namespace sim::media
