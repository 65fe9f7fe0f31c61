#pragma once
// The camera access bundle's C interface as a host binds it by name: the host callback, the event
// codes the bundle sends, the bundle's results and the entry points' types.
#include <cstdint>

#include "access/camera_condition.h"

struct _KORVANELR_INFO;  // the session record; the host holds only its address
struct ZSDK_DeviceInformation;
class IKorvaneLR_OBJ;

extern "C" {
// callback(camera handle, event code, user): the camera handle is the open camera's SDK handle.
typedef long (*EventCallback)(char** cameraHandle, long event, void* user);
}

// Codes the bundle sends through the host callback.
enum CameraEventCode : long {
  kEventLiveViewFrameStored = 3,
  kEventCameraClosed = 7,
  kEventCameraOpened = 100,
  kEventSettingsWritten = 103,
  kEventSettingsRead = 104,
  kEventCancellableReleaseBegun = 107,
  kEventBufferCapacityUpdated = 111,
  kEventImagesRemovedWithoutTransfer = 112,
  kEventTransferAfterRemovalNotice = 113,
  kEventPriorityModeRestored = 119,
  kEventFullPressSent = 123,
};

// Results of the entry points.
enum KorvaneLRResult : int {
  kKLRSuccess = 0,
  kKLRNotLoaded = -1,  // also: no camera open (image and live-view reads), no frame stored
  kKLRBufferTooSmall = -2,
  kKLRThreadNotStarted = -3,
  kKLRNoSession = -4,  // no session record, or no camera connected
  kKLRSdkFailed = -5,
  kKLRUnreadable = -6,
  kKLRLockHeld = -13,
  kKLRImageDeleted = -14,
  kKLRBusy = -100,  // SDK error 0x1006; also Exit when the connection thread did not end in time
};

// CreateIF types.
enum KorvaneLRObjectType : unsigned long {
  kObjectSettings = 1,
  kObjectCameraServices = 2,
  kObjectSdkForwarding = 3,
};

// The twelve entry points a host resolves by name.
namespace klr {
using SetModulePath = void (*)(const char* path);
using Init = int (*)(_KORVANELR_INFO** handle, EventCallback callback, void* user);
using Exit = int (*)(_KORVANELR_INFO** handle);
using IsCameraConnect = int (*)(_KORVANELR_INFO** handle, char* connected);
using GetDeviceInfo = int (*)(_KORVANELR_INFO** handle, ZSDK_DeviceInformation* out);
using ReceiveNotification = int (*)(_KORVANELR_INFO** handle, bool sleep);
using CreateIF = long (*)(_KORVANELR_INFO* record, unsigned long type, IKorvaneLR_OBJ** out);
using CameraDisconnect = long (*)(_KORVANELR_INFO** handle);
using ReadImage = int (*)(_KORVANELR_INFO** handle, char* buffer, unsigned long* size, int* kind,
                          unsigned long* origin, char* counterName, char* cameraFileName, char* cameraFolderName,
                          char* flag, char* captureTime);
using GetCameraCondition = int (*)(_KORVANELR_INFO** handle, _CAMERA_CONDITION* out, bool abortable);
using Shoot = int (*)(_KORVANELR_INFO** handle);
using GetLiveviewData = int (*)(_KORVANELR_INFO** handle);
}  // namespace klr
