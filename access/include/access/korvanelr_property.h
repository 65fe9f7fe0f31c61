/*
 * Carries the application's settings as one flat block: transfer and storage choices, external
 * application paths, Wi-Fi intervals and the shortcut table. Because the layout is packed and
 * checked at compile time, the two sides can exchange it as raw bytes. A new field has to come out
 * of the reserved bytes, or every later offset moves.
 */
#pragma once
// The settings record: 8494 bytes, packed, crossing from the bundle to the host whole, so its
// offsets are part of the format. Texts end with a zero inside their field.
#include <cstddef>
#include <cstdint>

#include "access/shortcut_info.h"

// Part of the record's size: one more entry adds 204 bytes and breaks the size check below.
constexpr int kShortcutCount = 32;

#pragma pack(push, 1)
struct _KORVANELR_PROPERTY {
  std::uint8_t TransferJPEG;
  std::uint8_t TransferRAW;
  std::uint8_t CardJPEG;
  std::uint8_t CardRAW;
  std::uint8_t FolderSync;
  std::uint8_t StorageSave;
  // Room for 260 characters and the closing zero, as in the other path and option texts.
  char StorageSavePath[261];
  std::uint8_t bAppSaveSubFolder;
  std::uint8_t bPluSaveSubFolder;
  std::int32_t hgDispMode;
  std::int32_t lvDispClickOpeMode;
  std::int32_t lvImageAreaBackColor;
  // Starts at offset 281, so it is not aligned. Access it through the record; a plain std::int64_t
  // pointer to it would break alignment rules.
  std::int64_t ProcessId;
  std::uint8_t DisplayFramerate;
  std::int64_t ConnectType;
  std::int32_t WiFiDetectionMethod;
  // A dotted IPv4 text has at most 15 characters, which leaves one byte for the zero.
  char CameraIPAddress[16];
  char JPEGAppPath[261];
  char HEIFAppPath[261];
  char RAWAppPath[261];
  char JPEGAppOption[261];
  char RAWAppOption[261];
  std::int64_t IntervalWifiSession;
  std::int64_t IntervalWifiCameraEvent;
  std::int64_t IntervalWifiReadImageForPreview;
  std::int64_t IntervalWifiReadImageForLiveviewL;
  std::int64_t IntervalWifiReadImageForLiveviewM;
  std::int64_t IntervalWifiReadImageForLiveviewS;
  std::int64_t IntervalWifiGetCommand;
  std::int64_t IntervalNewImagesForGetLiveviewData;
  std::uint8_t reserved1[2];
  char BackupRestorePath[261];
  std::uint8_t reserved2[16];
  ShortcutInfo shortcuts[kShortcutCount];
};
#pragma pack(pop)

// The shortcuts start at 1966 and take 32 * 204 = 6528 bytes, which gives 8494.
static_assert(sizeof(_KORVANELR_PROPERTY) == 8494);
static_assert(offsetof(_KORVANELR_PROPERTY, StorageSavePath) == 6);
static_assert(offsetof(_KORVANELR_PROPERTY, bAppSaveSubFolder) == 267);
static_assert(offsetof(_KORVANELR_PROPERTY, hgDispMode) == 269);
static_assert(offsetof(_KORVANELR_PROPERTY, lvDispClickOpeMode) == 273);
static_assert(offsetof(_KORVANELR_PROPERTY, lvImageAreaBackColor) == 277);
static_assert(offsetof(_KORVANELR_PROPERTY, ProcessId) == 281);
static_assert(offsetof(_KORVANELR_PROPERTY, DisplayFramerate) == 289);
static_assert(offsetof(_KORVANELR_PROPERTY, ConnectType) == 290);
static_assert(offsetof(_KORVANELR_PROPERTY, WiFiDetectionMethod) == 298);
static_assert(offsetof(_KORVANELR_PROPERTY, CameraIPAddress) == 302);
static_assert(offsetof(_KORVANELR_PROPERTY, JPEGAppPath) == 318);
static_assert(offsetof(_KORVANELR_PROPERTY, HEIFAppPath) == 579);
static_assert(offsetof(_KORVANELR_PROPERTY, RAWAppPath) == 840);
static_assert(offsetof(_KORVANELR_PROPERTY, JPEGAppOption) == 1101);
static_assert(offsetof(_KORVANELR_PROPERTY, RAWAppOption) == 1362);
static_assert(offsetof(_KORVANELR_PROPERTY, IntervalWifiSession) == 1623);
static_assert(offsetof(_KORVANELR_PROPERTY, IntervalNewImagesForGetLiveviewData) == 1679);
static_assert(offsetof(_KORVANELR_PROPERTY, reserved1) == 1687);
static_assert(offsetof(_KORVANELR_PROPERTY, BackupRestorePath) == 1689);
static_assert(offsetof(_KORVANELR_PROPERTY, reserved2) == 1950);
static_assert(offsetof(_KORVANELR_PROPERTY, shortcuts) == 1966);
