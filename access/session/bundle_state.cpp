#include "session/bundle_state.h"

// Defined in one unit so they are constructed in this order.
KorvaneLRCriticalSection g_CriticalSection;
KorvaneLRCriticalSection cs_boOpen;
KorvaneLRCriticalSection cs_cameraDeviceInfo;
KorvaneLRCriticalSection cs_cameraCondition;
KorvaneLRCriticalSection cs_setMediaRecord;
KorvaneLRCriticalSection cs_close;
KorvaneLRCriticalSection cs_BackupSettings[2];
KorvaneLRCriticalSection cs_subFolderName;

std::atomic<unsigned long> g_dwKorvaneLROptions{0};
