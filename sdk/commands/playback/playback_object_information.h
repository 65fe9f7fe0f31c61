#pragma once
// The playback object record filled from a PTP ObjectInfo dataset; byte-packed, as the application
// reads it (the longs from offset 76 on are not 8-byte aligned).
#include <cstddef>
#include <cstdint>

extern "C" {
#pragma pack(push, 1)
struct ZSDK_PlayBackObjectInformation {
  long objectFormat;
  long compressedSize;
  long thumbCompressedSize;
  char fileName[32];     // terminated only when shorter than 32
  char captureDate[20];  // terminated only when shorter than 20
  long imageHeight;
  long imageWidth;
  long bitDepth;
  long reserved;         // always 0
};
#pragma pack(pop)
}

static_assert(offsetof(ZSDK_PlayBackObjectInformation, compressedSize) == 8);
static_assert(offsetof(ZSDK_PlayBackObjectInformation, thumbCompressedSize) == 16);
static_assert(offsetof(ZSDK_PlayBackObjectInformation, fileName) == 24);
static_assert(offsetof(ZSDK_PlayBackObjectInformation, captureDate) == 56);
static_assert(offsetof(ZSDK_PlayBackObjectInformation, imageHeight) == 76);
static_assert(offsetof(ZSDK_PlayBackObjectInformation, imageWidth) == 84);
static_assert(offsetof(ZSDK_PlayBackObjectInformation, bitDepth) == 92);
static_assert(offsetof(ZSDK_PlayBackObjectInformation, reserved) == 100);
static_assert(sizeof(ZSDK_PlayBackObjectInformation) == 108);

namespace commands {

// Size of the ObjectInfo receive buffer of the playback object information read.
inline constexpr size_t kObjectInfoBufferSize = 1076;

// Fills `out` from the ObjectInfo dataset in the first `received` bytes of data. A dataset cut short
// (fixed part or a string running past the data) gives false and leaves `out` cleared.
bool ParsePlaybackObjectInfo(const uint8_t* data, size_t received, ZSDK_PlayBackObjectInformation& out);

}  // namespace commands
