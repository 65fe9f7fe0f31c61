// Questions about the connected camera that are not a profile flag: the model checks by product
// name, the firmware version, movie mode, HEIF transfer and shot cancelling.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "camera/kv_camera.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

// The entry that IsShootCancelSupport looks for in the list of release modes.
constexpr long kReleaseModeCancel = 15;
// Only this many entries are searched, though a list of up to kReleaseListLimit is accepted: in a
// list of 600, a match at index 550 is not found.
constexpr long kReleaseListShown = 512;
constexpr long kReleaseListLimit = 4096;  // a longer list is a broken reply

std::string Text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// "3.10" as 310: the digits before the first '.', then the first two after it (missing ones as 0).
// Independent of the process locale; 0 when the text does not begin with a digit.
long Hundredths(const std::string& text) {
  // The bound on whole ends the loop after seven significant digits, so whole is at most 9999999
  // and the result at most 999999999, which fits a 32-bit long.
  std::size_t i = 0;
  long whole = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && whole < 1000000) whole = whole * 10 + (text[i++] - '0');
  if (i == 0) return 0;
  long fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Always two rounds, so a missing digit still shifts the first one: "1.5" gives 5, then 50,
    // and returns 150, while "1.05" returns 105.
    for (int digit = 0; digit < 2; ++digit) {
      fraction *= 10;
      if (i < text.size() && text[i] >= '0' && text[i] <= '9') fraction += text[i++] - '0';
    }
  }
  return whole * 100 + fraction;
}

}  // namespace

// Compares the whole name exactly, against the kept device info. An entry that decodes to nothing
// is rejected first, or it would match a camera with an empty name.
bool CKVCamera::IsProductName(const unsigned char* entry, std::uint32_t size) {
  ZSDK_DeviceInformation info;
  std::memset(&info, 0, sizeof info);
  if (KeptDeviceInfo(&info) != 0) return false;
  const std::string model = DecodeProductName(entry, size);
  return !model.empty() && model == Text(info.strProductName, sizeof info.strProductName);
}

bool CKVCamera::IsDrisk() { return IsProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE); }
bool CKVCamera::IsPelun() { return IsProductName(PRODUCT_ID_014, PRODUCT_ID_014_SIZE); }
bool CKVCamera::IsVorel() { return IsProductName(PRODUCT_ID_010, PRODUCT_ID_010_SIZE); }
bool CKVCamera::IsWenda() { return IsProductName(PRODUCT_ID_004, PRODUCT_ID_004_SIZE); }
// With no device info IsDrisk is false, so this answers true.
bool CKVCamera::IsNumberFocusPointSupport() { return !IsDrisk(); }

// 0 stands both for missing device info and for a firmware text without a leading digit.
long CKVCamera::GetFirmVersionHundredths() {
  ZSDK_DeviceInformation info;
  std::memset(&info, 0, sizeof info);
  if (KeptDeviceInfo(&info) != 0) return 0;
  return Hundredths(Text(info.strFirmware, sizeof info.strFirmware));
}

// A float holds 3.10 only approximately; the integer 310 from GetFirmVersionHundredths compares
// exactly.
float CKVCamera::GetFirmVersion() { return static_cast<float>(GetFirmVersionHundredths()) / 100.0f; }

bool CKVCamera::IsMovieMode() {
  if (!IsCameraConnect()) return false;
  // Loaded once, so the null test and the use see the same pointer even if m_pService changes in
  // between.
  ITetherService* service = m_pService.load();
  return m_bDisableUIForCaps != 0 || (service != nullptr && service->m_bMovieMode != 0);
}

bool CKVCamera::IsTransferHEIF() {
  ITetherService* service = m_pService.load();
  return service != nullptr && service->m_bTransferHEIF != 0;
}

bool CKVCamera::IsUseHeifInJpeg() {
  ITetherService* service = m_pService.load();
  return service != nullptr && service->isUseHeifInJpeg();
}

// The seamless-release flag settles it without looking at a list. Otherwise the modes come from
// GetDeviceCaps or, without fromCache, straight from the camera; a missing list or a failed read
// means false.
bool CKVCamera::IsShootCancelSupport(bool fromCache) {
  if (IsReleaseSeamlessSupport()) return true;
  auto offersCancel = [](const long* modes, long count) {
    return std::find(modes, modes + std::min(count, kReleaseListShown), kReleaseModeCancel) !=
           modes + std::min(count, kReleaseListShown);
  };
  if (fromCache) {
    DeviceCapMap map;
    map["CapRelease"] = nullptr;
    GetDeviceCaps(&map, 1, kRunningNone, 0);
    const DeviceCapInfo* caps = map["CapRelease"];
    return caps != nullptr && offersCancel(caps->m_vecValue.data(), static_cast<long>(caps->m_vecValue.size()));
  }
  if (m_pZSDKAPI == nullptr) return false;
  long count = 0;
  if (m_pZSDKAPI->KLR_CapRelease(&count, nullptr) != 0 || count < 1 || count > kReleaseListLimit) return false;
  std::vector<long> modes(static_cast<std::size_t>(count), 0);
  long listed = count;
  if (m_pZSDKAPI->KLR_CapRelease(&listed, modes.data()) != 0) return false;
  // The second count is clamped to the allocated size, so the search cannot run past modes.
  return offersCancel(modes.data(), std::clamp(listed, 0L, count));
}
