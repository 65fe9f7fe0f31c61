#include "playback/playback_object_information.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "image/dataset_reader.h"

namespace commands {

bool ParsePlaybackObjectInfo(const uint8_t* data, size_t received, ZSDK_PlayBackObjectInformation& out) {
  std::memset(&out, 0, sizeof out);
  DatasetReader r(data, received);
  uint32_t storage = 0, compressed = 0, thumbCompressed = 0, thumbW = 0, thumbH = 0, width = 0, height = 0,
           depth = 0, parent = 0, assocDesc = 0, sequence = 0;
  uint16_t format = 0, protection = 0, thumbFormat = 0, assocType = 0;
  std::string name, captureDate;
  const bool ok = r.u32(storage) && r.u16(format) && r.u16(protection) && r.u32(compressed) && r.u16(thumbFormat) &&
                  r.u32(thumbCompressed) && r.u32(thumbW) && r.u32(thumbH) && r.u32(width) && r.u32(height) &&
                  r.u32(depth) && r.u32(parent) && r.u16(assocType) && r.u32(assocDesc) && r.u32(sequence) &&
                  r.ptpString(name) && r.ptpString(captureDate);
  if (!ok) return false;
  out.objectFormat = format;
  out.compressedSize = compressed;
  out.thumbCompressedSize = thumbCompressed;
  CopyToField(out.fileName, sizeof out.fileName, name);
  CopyToField(out.captureDate, sizeof out.captureDate, captureDate);
  out.imageHeight = height;
  out.imageWidth = width;
  out.bitDepth = depth;
  out.reserved = 0;
  return true;
}

bool ParseWidePlaybackObjectInfo(const uint8_t* data, size_t received, ZSDK_PlayBackObjectInformationWide& out) {
  std::memset(&out, 0, sizeof out);
  DatasetReader r(data, received);
  uint32_t storage = 0, sizeLow = 0, sizeHigh = 0, thumbCompressed = 0, thumbW = 0, thumbH = 0, width = 0, height = 0,
           depth = 0, parent = 0, assocDesc = 0, sequence = 0;
  uint16_t format = 0, protection = 0, thumbFormat = 0, assocType = 0;
  std::string name, captureDate, modificationDate, keywords;
  const bool ok = r.u32(storage) && r.u16(format) && r.u16(protection) && r.u32(sizeLow) && r.u32(sizeHigh) &&
                  r.u16(thumbFormat) && r.u32(thumbCompressed) && r.u32(thumbW) && r.u32(thumbH) && r.u32(width) &&
                  r.u32(height) && r.u32(depth) && r.u32(parent) && r.u16(assocType) && r.u32(assocDesc) &&
                  r.u32(sequence) && r.ptpString(name) && r.ptpString(captureDate) && r.ptpString(modificationDate) &&
                  r.ptpString(keywords);
  if (!ok) return false;
  out.objectFormat = format;
  out.thumbFormat = thumbFormat;
  out.compressedSize = static_cast<long>(uint64_t{sizeHigh} << 32 | sizeLow);
  out.thumbCompressedSize = thumbCompressed;
  CopyToField(out.fileName, sizeof out.fileName, name);
  CopyToField(out.captureDate, sizeof out.captureDate, captureDate);
  out.imageHeight = height;
  out.imageWidth = width;
  out.bitDepth = depth;
  out.thumbHeight = thumbH;
  out.thumbWidth = thumbW;
  CopyTerminated(out.keywords, sizeof out.keywords, keywords);
  out.duration = KeywordNumber(out.keywords, "Duration:");
  out.orientation = OrientationCode(KeywordNumber(out.keywords, "Orientation:"));
  return true;
}

long KeywordNumber(std::string_view keywords, std::string_view key) {
  const size_t at = keywords.find(key);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = keywords.substr(at + key.size());
  rest = rest.substr(0, rest.find(' '));
  return std::atoi(std::string(rest).c_str());
}

long OrientationCode(long exifOrientation) {
  static constexpr long kUpright = 1;
  static constexpr long kCodes[] = {3, kUpright, kUpright, 2, kUpright, 4};  // EXIF 3 to 8
  return exifOrientation >= 3 && exifOrientation <= 8 ? kCodes[exifOrientation - 3] : kUpright;
}

}  // namespace commands
