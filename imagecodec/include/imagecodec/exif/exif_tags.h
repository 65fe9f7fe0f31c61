/*
 * Compile-time 16-bit numbers for finding entries in TIFF and EXIF directories, and the two
 * photometric values that tell RGB strips from YCbCr strips.
 */
#pragma once
// Tag numbers the readers steer by (TIFF 6.0 and Exif 2.3).
#include <cstdint>

namespace exif_tag {
inline constexpr std::uint16_t kImageWidth = 0x0100;
inline constexpr std::uint16_t kImageLength = 0x0101;
inline constexpr std::uint16_t kBitsPerSample = 0x0102;
inline constexpr std::uint16_t kCompression = 0x0103;
inline constexpr std::uint16_t kPhotometricInterpretation = 0x0106;
inline constexpr std::uint16_t kStripOffsets = 0x0111;
inline constexpr std::uint16_t kOrientation = 0x0112;
inline constexpr std::uint16_t kSamplesPerPixel = 0x0115;
// Rows in each strip except possibly the last: in chunky data, 100 rows at 16 per strip make 7
// strips, the last with 4 rows.
inline constexpr std::uint16_t kRowsPerStrip = 0x0116;
inline constexpr std::uint16_t kStripByteCounts = 0x0117;
inline constexpr std::uint16_t kXResolution = 0x011A;
inline constexpr std::uint16_t kYResolution = 0x011B;
inline constexpr std::uint16_t kPlanarConfiguration = 0x011C;
inline constexpr std::uint16_t kResolutionUnit = 0x0128;
// Offset of a JPEG thumbnail from the TIFF header; the next tag gives its length in bytes, so the
// two are used together.
inline constexpr std::uint16_t kJPEGInterchangeFormat = 0x0201;
inline constexpr std::uint16_t kJPEGInterchangeFormatLength = 0x0202;
inline constexpr std::uint16_t kYCbCrCoefficients = 0x0211;
inline constexpr std::uint16_t kYCbCrSubSampling = 0x0212;
inline constexpr std::uint16_t kYCbCrPositioning = 0x0213;
inline constexpr std::uint16_t kReferenceBlackWhite = 0x0214;
// The value is the offset of another directory, not data, so it must change whenever that
// directory moves.
inline constexpr std::uint16_t kExifIFDPointer = 0x8769;
inline constexpr std::uint16_t kGPSInfoIFDPointer = 0x8825;
inline constexpr std::uint16_t kDateTimeOriginal = 0x9003;
inline constexpr std::uint16_t kComponentsConfiguration = 0x9101;
inline constexpr std::uint16_t kMakerNote = 0x927C;
inline constexpr std::uint16_t kUserComment = 0x9286;
inline constexpr std::uint16_t kPixelXDimension = 0xA002;
inline constexpr std::uint16_t kPixelYDimension = 0xA003;
inline constexpr std::uint16_t kInteroperabilityIFDPointer = 0xA005;
}  // namespace exif_tag

// PhotometricInterpretation values of uncompressed images.
inline constexpr std::uint16_t kPhotometricRGB = 2;
// Under Compression the same number 6 means JPEG, so a value has meaning only together with its
// tag.
inline constexpr std::uint16_t kPhotometricYCbCr = 6;
