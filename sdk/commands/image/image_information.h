#pragma once
// The module's image-information record (SDK_ReadImageInfo), filled or sent by the image read and
// write commands; its offsets are fixed. The front's ZSDK_ImageInformation (<zsdk/zsdk.h>) has the
// same layout with the thumbnail size in place of the reserved field.
#include <cstddef>
#include <cstdint>

#include "sdk_module/sdk_module_records.h"

namespace commands {

// Values of SDK_ImageInformation::format.
inline constexpr long SDK_IMAGEFORMAT_RAW = 1;
inline constexpr long SDK_IMAGEFORMAT_LIVEVIEW = 4;     // object handle with bit 31 set
inline constexpr long SDK_IMAGEFORMAT_NONE = 5;         // nothing queued
inline constexpr long SDK_IMAGEFORMAT_THUMBNAIL = 6;
inline constexpr long SDK_IMAGEFORMAT_JPEG = 7;
inline constexpr long SDK_IMAGEFORMAT_WRITE_OBJECT = 10;

// Object format the write command announces for a picture sent to the camera.
inline constexpr uint16_t kWriteObjectFormat = 0x3801;

// The format reported for a queued object: bit 31 of the handle first, then the third character from
// the end of the file name ('R' in either case), then the queue the caller chose.
long ImageFormatOf(uint32_t objectHandle, const char* fileName, size_t fileNameCapacity, long selector);

}  // namespace commands
