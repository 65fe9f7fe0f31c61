#pragma once
// The JPEG rendering inside the camera's RAW and HEIF files, and a saved file's in-camera name:
// the operations behind the camera-services object's slots.
#include <cstdint>

namespace access_image {

// Bytes 84 and 88 of a RAW file: the embedded JPEG's offset and length, big-endian.
inline constexpr std::uint64_t kRawJpegOffsetAt = 84;
inline constexpr std::uint64_t kRawJpegLengthAt = 88;
inline constexpr std::uint64_t kRawHeaderBytes = 92;

struct Extent {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// The embedded JPEG's extent from the RAW header; false when the header or the extent does not
// lie inside size bytes.
bool RawJpegExtent(const std::uint8_t* raw, std::uint64_t size, Extent* jpeg);

// 0, or -6 when the embedded JPEG lies outside the file or cannot be read; 0 with nothing
// copied when it carries no EXIF. *size in: room at dst; out: the bytes copied.
int GetRawInJpeg(unsigned char* raw, long rawSize, unsigned char* dst, long* size);
// 0, or -6 when the file has no readable JPEG item. dst needs room for the inner JPEG, which is
// never larger than heifSize.
int GetHeifInJpeg(unsigned char* heif, long heifSize, unsigned char* dst, long* size);
// True when the file's maker note names it: the camera's file name (".heic" for HEIF) goes to
// fileName and its folder to folderName, each given 261 bytes. Names that are not plain are left
// out. format: 1 RAW, 2 HEIF, any other JPEG.
bool GetExifMediaFileName(const char* path, char* fileName, char* folderName, int format);

}  // namespace access_image
