#pragma once
// Which command a release mode becomes, for ZSDK_Release (16-bit modes, capture codes into 0xD208)
// and ZSDK_ReleaseEx (32-bit bit-field modes, capture codes into 0xD039). Pure rules, no camera.
#include <cstdint>

#include "core/sdk_errors.h"
#include "release/release_table.h"

namespace front::release {

inline constexpr int kApiRelease = 0x1112;
inline constexpr int kApiReleaseEx = 0x1116;

enum class Step { ShootS1, CancelS1, ShootS2, Shoot, StartBulbHalfPressFirst, StartBulb, StopBulb, CustomWb, Unknown };

// ZSDK_Release: by bits 8-15 of the mode; bits above 15 are ignored.
constexpr Step ReleaseStep(long mode) {
  const uint32_t high = (static_cast<uint32_t>(mode) >> 8) & 0xFF;
  const uint32_t low = static_cast<uint32_t>(mode) & 0xFF;
  switch (high) {
    case 0x01: return Step::Shoot;
    case 0x02: case 0x08: case 0x40: case 0x90: case 0x91: case 0x92: case 0x93: case 0xA0: return Step::ShootS1;
    case 0x03: return Step::ShootS2;
    case 0x04: return Step::StartBulbHalfPressFirst;
    case 0x05: return Step::StartBulb;
    case 0x80: return Step::CustomWb;
    case 0x00:
      switch (static_cast<uint32_t>(mode) & 0xFFFF) {
        case 1: case 2: case 15: case 16: case 32: case 64: case 0x80: return Step::ShootS1;
        case 4: return Step::CancelS1;
        default: break;
      }
      if (low == 0x08 || low == 0x0C) return Step::StopBulb;
      return Step::Unknown;
    default: return Step::Unknown;
  }
}

// ZSDK_ReleaseEx: by bits 16-31 of the low 32 bits; an unknown mode is a half press, never an error.
constexpr Step ReleaseExStep(long mode, bool* unknown = nullptr) {
  const uint32_t m = static_cast<uint32_t>(mode);
  const uint32_t high = m & 0xFFFF0000u;
  const uint32_t low = m & 0xFFFFu;
  if (unknown) *unknown = false;
  switch (high) {
    case 0:
      switch (low) {
        case 1: return Step::CancelS1;
        case 2: case 4: case 8: case 0x10: case 0x100: case 0x200: case 0x400: case 0x800: case 0x1000: case 0x2000:
          return Step::ShootS1;
        case 3: return Step::StopBulb;
        default: break;
      }
      break;
    case 0x10000: case 0x40000: case 0x1000000: case 0x2000000: case 0x4000000: case 0x8000000: case 0x10000000:
    case 0x20000000:
      return Step::ShootS1;
    case 0x20000: return Step::ShootS2;
    case 0x30000: return Step::Shoot;
    case 0x80000: return Step::CustomWb;
    default: break;
  }
  if (unknown) *unknown = true;
  return Step::ShootS1;
}

// The mode a full press gives its command.
constexpr long FullPressMode(long mode, int apiCode) {
  return apiCode == kApiRelease ? ((mode & 0xFF) | 0x300) : ((mode & 0xFFFF) | 0x20000);
}

// ZSDK_Release modes 15, 16 and 32 stand for camera codes 14, 6 and 5 (the release table).
constexpr long TranslateReleaseMode(long mode, int apiCode) {
  return apiCode == kApiRelease ? CameraReleaseMode(mode) : mode;
}

// What the half press runs for its (translated) mode.
enum class HalfPress { ShootS1, OnePushAf, ShootAny, CancelS1, Refused };

constexpr HalfPress HalfPressFor(long mode, int apiCode) {
  const uint32_t m = static_cast<uint32_t>(mode);
  if (apiCode == kApiRelease) {
    const uint32_t high = (m >> 8) & 0xFF;
    const uint32_t low = m & 0xFF;
    if (high == 0x02) return HalfPress::ShootS1;
    if (high == 0xA0) return HalfPress::OnePushAf;
    if (high == 0x08 || high == 0x40) return HalfPress::ShootAny;
    if (low == 4) return HalfPress::CancelS1;
    if (high == 0x90 || high == 0x91 || high == 0x92 || high == 0x93) return HalfPress::ShootAny;
    if (low == 1 || low == 2 || low == 5 || low == 6 || low == 14 || low == 0x40 || low == 0x80) return HalfPress::ShootAny;
    return HalfPress::Refused;
  }
  const uint32_t high = m & 0xFFFF0000u;
  if (high == 0x1000000) return HalfPress::OnePushAf;
  if (high == 0x40000) return HalfPress::ShootAny;
  if (high == 0x10000) return HalfPress::ShootS1;
  if ((m & 0xFFFF) == 1) return HalfPress::CancelS1;
  return HalfPress::ShootAny;
}

// A cancel needs no AF-status output.
constexpr bool IsCancel(long mode, int apiCode) {
  return apiCode == kApiRelease ? (mode & 0xFF) == 4 : (mode & 0xFFFF) == 1;
}

// A capture code that closes a bulb exposure.
constexpr bool IsBulbStopCode(long code, int apiCode) {
  return apiCode == kApiRelease ? ((code & 0xFF) == 8 || (code & 0xFF) == 12) : (code & 0xFFFF) == 3;
}

constexpr uint32_t CaptureCodeOf(long mode, int apiCode) {
  return apiCode == kApiRelease ? static_cast<uint32_t>(mode) & 0xFFFF : static_cast<uint32_t>(mode);
}

// The capture code each half-press step writes; ShootAny writes the mode itself.
constexpr uint32_t HalfPressCaptureCode(HalfPress step, long mode, int apiCode) {
  const bool release = apiCode == kApiRelease;
  switch (step) {
    case HalfPress::ShootS1: return release ? 0x200 : 0x10000;
    case HalfPress::OnePushAf: return release ? 0xA000 : 0x1000000;
    case HalfPress::CancelS1: return release ? 0x4 : 0x1;
    case HalfPress::ShootAny: return CaptureCodeOf(mode, apiCode);
    case HalfPress::Refused: break;
  }
  return 0;
}

// Whether a ShootAny capture is followed by the AF check (0x93xx, or 0x8000000 for ReleaseEx).
constexpr bool ChecksAfAfterCapture(long mode, int apiCode) {
  const uint32_t m = static_cast<uint32_t>(mode);
  return apiCode == kApiRelease ? ((m >> 8) & 0xFF) == 0x93 : (m & 0xFFFF0000u) == 0x8000000u;
}

// A failed InitiateCapture as the caller's error.
constexpr long GeneralError(long e, bool bulbStop) {
  if (bulbStop) return sdkerr::kBadState;
  if (e == sdkerr::kTransportUnknown || e == sdkerr::kTimeout || e == sdkerr::kTransportFatal ||
      e == sdkerr::kVendorResponse1 || e == sdkerr::kVendorResponse2)
    return e;
  return sdkerr::kReleaseFailed;
}

}  // namespace front::release
