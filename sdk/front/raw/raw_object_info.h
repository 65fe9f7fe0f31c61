#pragma once
// The object information announced before a RAW file goes to the camera: a 114-byte PTP
// ObjectInfo with the RAW format, the size and the file name "FUP_FILE.dat"; all else zero.
#include <array>
#include <cstdint>

namespace front::raw {

inline constexpr std::size_t OBJECT_INFO_SIZE = 114;
inline constexpr uint16_t RAW_OBJECT_FORMAT = 0xF802;

std::array<uint8_t, OBJECT_INFO_SIZE> RawObjectInfo(uint32_t rawSize);

}  // namespace front::raw
