#pragma once
// Status numbers shared by every operation of the image codec library: 0 is success, anything else
// is one of these. The library never throws; the first failure ends an operation and is returned.
#include <cstdint>

using CodecStatus = std::int16_t;

namespace codec_status {

inline constexpr CodecStatus kOk = 0;
// Argument outside what the object holds (read past a stream's size, a tag missing from a
// description table, a type above 12, a full APP2 table, a destination smaller than the value).
inline constexpr CodecStatus kOutOfRange = 1000;
// Object in the wrong state (storage byte order unknown, already open, directory already fixed).
inline constexpr CodecStatus kWrongState = 1001;
// No room: write past a stream's capacity, a directory past 2048 entries, an allocation failure.
inline constexpr CodecStatus kNoRoom = 1002;
// A layout the library does not handle (component counts, samples per pixel).
inline constexpr CodecStatus kUnsupported = 1003;
inline constexpr CodecStatus kZeroDenominator = 1004;
inline constexpr CodecStatus kThumbnailTooLong = 1007;
inline constexpr CodecStatus kNoExif = 1100;
inline constexpr CodecStatus kJpegWithoutExif = 1102;
inline constexpr CodecStatus kTiffWithoutExif = 1103;
inline constexpr CodecStatus kMalformedTiff = 1200;
inline constexpr CodecStatus kOtherPhotometric = 1201;
inline constexpr CodecStatus kBadFieldValue = 1202;
inline constexpr CodecStatus kTagAbsent = 1203;
inline constexpr CodecStatus kTagPresent = 1204;
inline constexpr CodecStatus kBadType = 1205;
inline constexpr CodecStatus kBadCount = 1206;
inline constexpr CodecStatus kNotBaselineJpeg = 1300;
inline constexpr CodecStatus kBadSegment = 1301;
inline constexpr CodecStatus kCorruptData = 1302;
inline constexpr CodecStatus kBadHuffmanTable = 1303;
inline constexpr CodecStatus kRestartOutOfSequence = 1304;
inline constexpr CodecStatus kEndOfData = 1305;

}  // namespace codec_status
