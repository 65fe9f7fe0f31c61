#include "devinfo/version_texts.h"

#include <cstring>
#include "core/sdk_errors.h"

namespace front::devinfo {
namespace {

struct HeaderKind {
  uint32_t kind;
  long skippedBytes;
};
constexpr HeaderKind kHeaderKinds[] = {
    {1, 64},
    {2, 128},
    {3, 512},
    {4, 512},
};

bool ReadWord(std::FILE* file, uint32_t* word) {
  uint8_t bytes[4];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  *word = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
  return true;
}

}  // namespace

void FormatPropertyVersion(long value, char* out, std::size_t capacity) {
  const unsigned v = static_cast<unsigned>(value);
  std::snprintf(out, capacity, "%X.%02X", (v >> 8) & 0xFFu, v & 0xFFu);
}

NsSDK::SDKErr FormatFirmwareFileVersion(uint32_t a, uint32_t b, char (&out)[FIRMWARE_FILE_VERSION_SIZE]) {
  char text[32];
  if (a == 0xFFFFFFFFu && b == 0xFFFFFFFFu)
    std::snprintf(text, sizeof text, "?.??");
  else if (((a >> 4) & 0xF) == 0)
    std::snprintf(text, sizeof text, "%u.%u%u", a & 0xF, (b >> 4) & 0xF, b & 0xF);
  else
    std::snprintf(text, sizeof text, "%u%u.%u%u", (a >> 4) & 0xF, a & 0xF, (b >> 4) & 0xF, b & 0xF);
  // Digits above 9 (a damaged file) would not fit the caller's six bytes.
  const std::size_t length = std::strlen(text);
  if (length >= FIRMWARE_FILE_VERSION_SIZE) return sdkerr::kOutOfRange;
  std::memcpy(out, text, length + 1);
  return sdkerr::kOk;
}

NsSDK::SDKErr ReadFirmwareFileWords(std::FILE* file, uint32_t* a, uint32_t* b) {
  uint32_t kind = 0;
  if (!ReadWord(file, &kind)) return sdkerr::kOutOfRange;
  long skip = -1;
  for (const HeaderKind& row : kHeaderKinds)
    if (row.kind == kind) skip = row.skippedBytes;
  if (skip < 0) return sdkerr::kOutOfRange;
  if (std::fseek(file, skip, SEEK_CUR) != 0) return sdkerr::kOutOfRange;
  return (ReadWord(file, a) && ReadWord(file, b)) ? sdkerr::kOk : sdkerr::kOutOfRange;
}

}  // namespace front::devinfo
