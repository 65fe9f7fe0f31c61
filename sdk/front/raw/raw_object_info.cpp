#include "raw/raw_object_info.h"

#include "raw/raw_settings_blob.h"

namespace front::raw {

std::array<uint8_t, OBJECT_INFO_SIZE> RawObjectInfo(uint32_t rawSize) {
  constexpr std::size_t kFormatOffset = 4, kSizeOffset = 8, kNameOffset = 52;
  std::array<uint8_t, OBJECT_INFO_SIZE> info{};
  info[kFormatOffset] = static_cast<uint8_t>(RAW_OBJECT_FORMAT);
  info[kFormatOffset + 1] = static_cast<uint8_t>(RAW_OBJECT_FORMAT >> 8);
  for (int i = 0; i < 4; ++i) info[kSizeOffset + i] = static_cast<uint8_t>(rawSize >> (8 * i));
  static constexpr char kName[] = "FUP_FILE.dat";
  StringToPtpBytes(kName, sizeof kName, info.data() + kNameOffset, OBJECT_INFO_SIZE - kNameOffset);
  return info;
}

}  // namespace front::raw
