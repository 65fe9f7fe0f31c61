#include "firmware/firmware_header.h"

#include <cstdio>
#include <cstring>
#include "core/sdk_errors.h"

namespace settings {

namespace {
uint32_t WordAt(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

size_t FirmwareSkip(uint32_t kind) {
  // The bytes skipped for header kinds 1 to 4; an unknown kind skips none (0).
  constexpr size_t kSkips[] = {64, 128, 512, 512};
  return kind >= 1 && kind <= 4 ? kSkips[kind - 1] : 0;
}

size_t FirmwareHeaderSize(uint32_t kind) { return FirmwareSkip(kind) == 0 ? 0 : 4 + FirmwareSkip(kind) + 8; }

NsSDK::SDKErr ParseFirmwareHeader(const uint8_t* data, size_t size, FirmwareHeader& out) {
  if (data == nullptr || size < 4) return sdkerr::kOutOfRange;
  const uint32_t kind = WordAt(data);
  const size_t need = FirmwareHeaderSize(kind);
  if (need == 0 || size < need) return sdkerr::kOutOfRange;
  out.kind = kind;
  out.major = WordAt(data + 4 + FirmwareSkip(kind));
  out.minor = WordAt(data + 8 + FirmwareSkip(kind));
  return sdkerr::kOk;
}

void FirmwareVersionText(const FirmwareHeader& header, char (&text)[6]) {
  std::memset(text, 0, sizeof text);
  if (header.major == 0xFFFFFFFFu && header.minor == 0xFFFFFFFFu) {
    std::snprintf(text, sizeof text, "?.??");
    return;
  }
  const unsigned major = header.major & 0xFF, minor = header.minor & 0xFF;
  // A digit above 9 prints as two characters; the text is cut to its 6 bytes.
  char wide[16];
  if (major >> 4)
    std::snprintf(wide, sizeof wide, "%u%u.%u%u", major >> 4, major & 0xF, minor >> 4, minor & 0xF);
  else
    std::snprintf(wide, sizeof wide, "%u.%u%u", major & 0xF, minor >> 4, minor & 0xF);
  std::memcpy(text, wide, sizeof text - 1);
}

}  // namespace settings
