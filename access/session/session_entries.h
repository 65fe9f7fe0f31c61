#pragma once
// The bundle's exported session entry points and the seams its tests replace.
#include "access/korvanelr.h"
#include "platform/win_types.h"
#include "port/export.h"

CAPDECK_EXPORT int Init(_KORVANELR_INFO** handle, EventCallback callback, void* user);
CAPDECK_EXPORT int Exit(_KORVANELR_INFO** handle);
CAPDECK_EXPORT int IsCameraConnect(_KORVANELR_INFO** handle, char* connected);
CAPDECK_EXPORT int GetDeviceInfo(_KORVANELR_INFO** handle, ZSDK_DeviceInformation* out);
CAPDECK_EXPORT int ReceiveNotification(_KORVANELR_INFO** handle, bool sleep);
CAPDECK_EXPORT long CreateIF(_KORVANELR_INFO* record, unsigned long type, IKorvaneLR_OBJ** out);
CAPDECK_EXPORT long CameraDisconnect(_KORVANELR_INFO** handle);
CAPDECK_EXPORT int SetStartingMode(int mode);
CAPDECK_EXPORT int SyncLock();
CAPDECK_EXPORT int SyncUnlock(int descriptor);
CAPDECK_EXPORT int CreateFolderWithPermission(const char* path, unsigned int mode);
CAPDECK_EXPORT int EnterCriticalSectionForBackup(int index);
CAPDECK_EXPORT int LeaveCriticalSectionForBackup(int index);
CAPDECK_EXPORT void SetKorvaneLROption(unsigned long options);

// How Init starts the connection thread (the platform's _beginthreadex); tests replace it.
using ThreadStarter = HANDLE (*)(LPTHREAD_START_ROUTINE routine, void* argument, unsigned long* startError);
void SetSessionThreadStarter(ThreadStarter starter);

// The time Exit and CameraDisconnect give the connection thread to end.
constexpr unsigned long kSessionThreadEndMs = 60000;
