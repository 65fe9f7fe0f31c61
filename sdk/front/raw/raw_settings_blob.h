#pragma once
// The RAW settings as the camera stores them in device property 0xD185: a 645-byte little-endian
// blob (parameter count, the IOP code as a PTP string in 511 bytes, 33 slots of 32 bits). Pure
// conversions between it and the caller's record; no camera involved.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/sdk_types.h"
#include "raw/raw_settings_record.h"

namespace front::raw {

inline constexpr long STRUCT_VERSION = 0x10000;
inline constexpr std::size_t DATA_SIZE = 645;
inline constexpr uint16_t PARAM_NUM = 33;
inline constexpr std::size_t IOP_OFFSET = 2;
inline constexpr std::size_t IOP_AREA = 511;
inline constexpr std::size_t SLOT_OFFSET = IOP_OFFSET + IOP_AREA;
inline constexpr std::size_t EXPOSURE_SLOT = 4;
static_assert(SLOT_OFFSET + 4 * PARAM_NUM == DATA_SIZE);

using Blob = std::array<uint8_t, DATA_SIZE>;

// A text as a PTP string: count byte (characters + 1; 0 for an empty text), 16-bit characters,
// a 16-bit zero. Returns the size (1, or 2n + 3); 0 when the text is too long for a count byte.
std::size_t StringToPtpBytes(const char* text, std::size_t textCapacity, uint8_t* out, std::size_t outCapacity);

// Thirds of a step (-150..150) to the camera's hundredths and back; 4 and 5 on values outside.
NsSDK::SDKErr ConvExposureBiasParamForSet(long thirds, int32_t* slot);
NsSDK::SDKErr ConvExposureBiasParamForGet(int32_t slot, long* thirds);

// Record to blob: 4 for a wrong record version, an exposure out of range or an IOP code too long.
NsSDK::SDKErr EncodeRAWSettings(const ZSDK_RAWSettings& record, Blob& blob);
// Blob to record: the record is cleared and versioned first; 5 for an exposure that is no whole
// number of thirds (the fields before it stay filled).
NsSDK::SDKErr DecodeRAWSettings(const Blob& blob, ZSDK_RAWSettings& record);

}  // namespace front::raw
