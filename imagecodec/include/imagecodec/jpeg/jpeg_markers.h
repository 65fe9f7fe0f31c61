#pragma once
// JPEG interchange-format marker codes (the second byte follows 0xFF).
#include <cstdint>

namespace jpeg_marker {
inline constexpr std::uint16_t kSOF0 = 0xFFC0;
inline constexpr std::uint16_t kDHT = 0xFFC4;
inline constexpr std::uint16_t kSOI = 0xFFD8;
inline constexpr std::uint16_t kEOI = 0xFFD9;
inline constexpr std::uint16_t kSOS = 0xFFDA;
inline constexpr std::uint16_t kDQT = 0xFFDB;
inline constexpr std::uint16_t kDRI = 0xFFDD;
inline constexpr std::uint16_t kAPP1 = 0xFFE1;
inline constexpr std::uint16_t kAPP2 = 0xFFE2;
// Two fill bytes: the second 0xFF starts the next marker.
inline constexpr std::uint16_t kFill = 0xFFFF;
// Every value up to this one lacks the leading 0xFF.
inline constexpr std::uint16_t kLastNonMarker = 0xFEFF;
}  // namespace jpeg_marker
