#pragma once
// The playback object records filled from a PTP ObjectInfo dataset: the module interface's
// ZSDK_PlayBackObjectInformation (<sdk_module/sdk_module_records.h>) and the longer record of the
// families with 64-bit object sizes; byte-packed, as the application reads them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk_module/sdk_module_records.h"

extern "C" {
// The longer record of the families whose dataset carries a 64-bit object size.
#pragma pack(push, 1)
struct ZSDK_PlayBackObjectInformationWide {
  long objectFormat;
  long thumbFormat;
  long compressedSize;
  long thumbCompressedSize;
  char fileName[32];     // terminated only when shorter than 32
  char captureDate[20];  // terminated only when shorter than 20
  long imageHeight;
  long imageWidth;
  long bitDepth;
  long thumbHeight;
  long thumbWidth;
  long duration;
  long orientation;
  char keywords[256];    // always terminated
};
#pragma pack(pop)
}

static_assert(offsetof(ZSDK_PlayBackObjectInformationWide, fileName) == 32);
static_assert(offsetof(ZSDK_PlayBackObjectInformationWide, captureDate) == 64);
static_assert(offsetof(ZSDK_PlayBackObjectInformationWide, imageHeight) == 84);
static_assert(offsetof(ZSDK_PlayBackObjectInformationWide, orientation) == 132);
static_assert(offsetof(ZSDK_PlayBackObjectInformationWide, keywords) == 140);
static_assert(sizeof(ZSDK_PlayBackObjectInformationWide) == 396);

namespace commands {

// Size of the ObjectInfo receive buffer of the playback object information read.
inline constexpr size_t kObjectInfoBufferSize = 1076;

// Fills `out` from the ObjectInfo dataset in the first `received` bytes of data. A dataset cut short
// (fixed part or a string running past the data) gives false and leaves `out` cleared.
bool ParsePlaybackObjectInfo(const uint8_t* data, size_t received, ZSDK_PlayBackObjectInformation& out);

// The same for the 64-bit object size dataset (1080 bytes) into the longer record.
inline constexpr size_t kWideObjectInfoBufferSize = 1080;
bool ParseWidePlaybackObjectInfo(const uint8_t* data, size_t received, ZSDK_PlayBackObjectInformationWide& out);

// The number after a key in a blank-separated keyword text ("Orientation:6 Rating:2"): the text
// after the key's first occurrence up to the next blank, by atoi; 0 without the key.
long KeywordNumber(std::string_view keywords, std::string_view key);
// The camera's orientation value (EXIF 1 to 8) as the SDK's code 1 to 4.
long OrientationCode(long exifOrientation);

}  // namespace commands
