#pragma once
// The header of a firmware file: a 32-bit kind (1-4), a block skipped by kind, then the major and
// minor words whose lowest bytes hold the version as two 4-bit digits each.
#include <cstddef>
#include <cstdint>

#include "core/sdk_types.h"

namespace settings {

struct FirmwareHeader {
  uint32_t kind = 0;
  uint32_t major = 0;
  uint32_t minor = 0;
};

// Bytes skipped after the kind word; 0 for a kind that does not exist.
size_t FirmwareSkip(uint32_t kind);
// The bytes a header of `kind` occupies (kind, skipped block, two words).
size_t FirmwareHeaderSize(uint32_t kind);
// Reads the header from the first bytes of a file or image; SDK error 4 when the kind is unknown
// or the bytes end inside the header.
NsSDK::SDKErr ParseFirmwareHeader(const uint8_t* data, size_t size, FirmwareHeader& out);
// "12.34", "2.10" or "?.??" into text (6 bytes, terminated).
void FirmwareVersionText(const FirmwareHeader& header, char (&text)[6]);

}  // namespace settings
