#pragma once
// Bundle-wide state: the locks (created when the bundle is loaded, in this order), the option word
// and a scope guard for the locks.
#include <atomic>

#include "platform/critical_section.h"

extern KorvaneLRCriticalSection g_CriticalSection;    // the settings files
extern KorvaneLRCriticalSection cs_boOpen;            // connected flag, open mode, connection status
extern KorvaneLRCriticalSection cs_cameraDeviceInfo;  // device information
extern KorvaneLRCriticalSection cs_cameraCondition;   // camera condition
extern KorvaneLRCriticalSection cs_setMediaRecord;    // the media-record switch
extern KorvaneLRCriticalSection cs_close;             // the final close of a camera
extern KorvaneLRCriticalSection cs_BackupSettings[2];
extern KorvaneLRCriticalSection cs_subFolderName;    // the session's sub-folder name

// Bit 0x1: legacy acquire mode; bit 0x10: the shorter model list of the USB-mode message.
extern std::atomic<unsigned long> g_dwKorvaneLROptions;
constexpr unsigned long kOptionLegacyAcquire = 0x1;
constexpr unsigned long kOptionShortModelList = 0x10;

inline bool HasOption(unsigned long bit) { return (g_dwKorvaneLROptions.load() & bit) != 0; }

// Holds a lock for a scope.
class SectionLock {
 public:
  explicit SectionLock(KorvaneLRCriticalSection& cs) : cs_(cs) { cs_.EnterCriticalSection(); }
  ~SectionLock() { cs_.LeaveCriticalSection(); }
  SectionLock(const SectionLock&) = delete;
  SectionLock& operator=(const SectionLock&) = delete;

 private:
  KorvaneLRCriticalSection& cs_;
};
