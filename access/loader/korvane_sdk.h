#pragma once
// The bundle's one binding to the SDK front: finds ZAMOAPI.bundle beside the bundle's module path,
// loads it and resolves its entry points into a table; owns the SDK lock that serialises the
// bundle's multi-step camera sequences.
#include <atomic>
#include <cstdint>

#include "access/korvanelr.h"
#include "loader/zsdk_table.h"
#include "platform/critical_section.h"
#include "platform/win_types.h"

class CKorvaneSDK {
 public:
  // Results of GetError.
  static constexpr int kLoaded = 0;
  static constexpr int kFrontNotLoaded = -1;
  static constexpr int kEntryPointMissing = -2;

  CKorvaneSDK(HMODULE module, const char* subFolder, EventCallback callback, void* user);
  virtual ~CKorvaneSDK();
  CKorvaneSDK(const CKorvaneSDK&) = delete;
  CKorvaneSDK& operator=(const CKorvaneSDK&) = delete;

  int GetError() const { return m_error; }
  // The release retry test: a force-mode refusal (0x1016) retries once when force-mode retry is
  // on and no forced attempt was made yet; a busy camera (0x1006) always.
  bool IsRetryWithErrorCode(long error, bool forced) const;
  // With force-mode retry on and a 0x1016 refusal: sets force mode 1 (a failure is logged) and
  // answers true; otherwise false.
  bool IsRetryBySetForceModeShoot(ZSDK_CameraHandle handle, long error);
  // Twice the exposure of the shutter-speed code plus 30 s, in microseconds; 0 for an unknown code.
  static std::int64_t GetMaxExposureTime(long speedCode);
  HMODULE GetHModule() const { return m_module; }
  int EnterCriticalSection() { return m_sdkLock.EnterCriticalSection(); }
  int LeaveCriticalSection() { return m_sdkLock.LeaveCriticalSection(); }

  EventCallback m_callback;
  void* m_user;
  // Clock microseconds of the last exposure start; kNoExposureStart until a release records one.
  static constexpr std::int64_t kNoExposureStart = INT64_MIN;
  std::atomic<std::int64_t> m_exposureStart{kNoExposureStart};
  std::int64_t m_exposureTimeLimit = 0;  // guarded by m_csExposureTime
  int m_error = kLoaded;
  KorvaneLRCriticalSection m_sdkLock;
  HMODULE m_module = nullptr;
  // Written by one thread, read by others.
  std::atomic<bool> m_forceModeRetry{false};
  std::atomic<bool> m_shutdown{false};
  std::atomic<bool> m_network{false};
  ZSDKTable m_api{};
  KorvaneLRCriticalSection m_csExposureTime;
};

// The current loader, set by its constructor before loading and cleared by its destructor; the
// release wrappers reach the front through it.
extern std::atomic<CKorvaneSDK*> g_pKorvaneSDK;

// The front's path for a module path and a sub-folder text, bounded to 260 bytes; empty when the
// module path has no '/'.
std::string FrontPathFor(const char* modulePath, const char* subFolder);
