#pragma once
// Version texts that need no camera: a firmware property value and the version stored in a
// firmware update file.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/sdk_types.h"

namespace front::devinfo {

inline constexpr std::size_t FIRMWARE_FILE_VERSION_SIZE = 6;  // the caller's buffer

// A UINT16 version property as "%X.%02X" of its two bytes: 0x0120 reads "1.20".
void FormatPropertyVersion(long value, char* out, std::size_t capacity);

// The two version words of a firmware file as text into 6 bytes: "?.??" for unset words, else
// "1.20" or "12.34" by the first word's high digit. 4 when the text would not fit the buffer.
NsSDK::SDKErr FormatFirmwareFileVersion(uint32_t a, uint32_t b, char (&out)[FIRMWARE_FILE_VERSION_SIZE]);

// Reads the header kind and the two version words of an open firmware file; 4 on an unknown
// kind or a short file.
NsSDK::SDKErr ReadFirmwareFileWords(std::FILE* file, uint32_t* a, uint32_t* b);

}  // namespace front::devinfo
