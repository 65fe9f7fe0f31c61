/*
 * Lets a host drive the bundle through virtual calls on reference-counted objects. The three
 * interfaces extend one base whose addref and release take the first slots, so a holder can give
 * an object back without knowing its kind. One interface moves the settings record, one works on
 * the session's shooting, live-view and abort state, and one exposes camera calls that need no
 * handle argument. Adding, removing or reordering a virtual method shifts the slots after it, so
 * bundle and host must be built from the same declarations.
 */
#pragma once
// The interface objects CreateIF hands out, shared by the bundle and its host so the slot order
// is the same on both sides by construction. IKorvaneLR_OBJ and the settings and forwarding
// interfaces have no virtual destructor: release() frees the object. The camera-services interface
// declares its destructor last, so its two destructor slots follow every operation.
#include <string>

#include "access/camera_condition.h"
#include "access/korvanelr_property.h"
#include "platform/win_types.h"

struct ZSDK_ImageInformation;
struct ZSDK_DeviceInformation;
struct ZSDK_LensInformation;

class IKorvaneLR_OBJ {
 public:
  virtual long addref() = 0;
  // Decrements the count and returns the new value; frees the object when it was 1 or less.
  virtual long release() = 0;

 protected:
  // Protected, so a delete through the interface pointer does not compile; an object can only be
  // given back through release(), which keeps the count right.
  ~IKorvaneLR_OBJ() = default;
};

// CreateIF type 1: the settings record and files.
class IKorvaneLR_Property : public IKorvaneLR_OBJ {
 public:
  // The record crosses by address with no size beside it, so the host must pass a complete
  // _KORVANELR_PROPERTY of the same layout.
  virtual long WriteProperty(_KORVANELR_PROPERTY* record) = 0;
  virtual long ReadProperty(_KORVANELR_PROPERTY* record) = 0;
  virtual long SetStartingMode(int mode) = 0;

 protected:
  ~IKorvaneLR_Property() = default;
};

// What the application is shooting (the session's shoot mode).
enum ShootMode : int {
  kShootNone = 0,
  kShootNormalRelease = 1,
  kShootSequential = 2,
  kShootBulb = 3,
  kShootBurst = 4,
};

// Which application function issues a live-view call.
enum RunningFunction : int {
  kRunningNone = 0,
  // The value skips from 0 to 3. Keep it written out, since the number itself crosses between host
  // and bundle.
  kRunningIntervalShooting = 3,
};

// Image kind for media file names: 1 RAW, 2 HEIF, anything else JPEG.
enum ImageFormat : int {
  kImageFormatJpeg = 0,
  kImageFormatRaw = 1,
  kImageFormatHeif = 2,
};

// CreateIF type 2: camera services over the session record. Slot order is fixed.
class IKorvaneLR : public IKorvaneLR_OBJ {
 public:
  virtual long SetAppCameraPriorityMode(long mode, long timeoutMs, bool switchViewMode) = 0;
  virtual long SetTempPCPriorityModeForShoot() = 0;
  virtual void ReSetAppCameraPriorityMode() = 0;
  virtual long GetAppCameraPriorityMode(bool readCamera, bool store) = 0;
  virtual long SetAppStartLiveView(bool mfAssist, RunningFunction fn) = 0;
  virtual long SetAppStopLiveView(RunningFunction fn) = 0;
  virtual bool IsAppStartLiveView() = 0;
  virtual bool IsAppReStartLiveView() = 0;
  virtual void SetAppLiveViewMode(bool running, bool restart) = 0;
  virtual void SetShootMode(ShootMode mode, bool clearSubFolder) = 0;
  virtual ShootMode GetShootMode() = 0;
  // The handle travels as a long, which holds a pointer only where long is as wide as one, as on
  // 64-bit macOS but not on 64-bit Windows.
  virtual long GetCameraHandle() = 0;
  virtual void GetCameraCondition(_CAMERA_CONDITION* out) = 0;
  virtual int GetLiveVIewImage(unsigned char* dst, long* size) = 0;
  virtual int GetRawInJpeg(unsigned char* raw, long rawSize, unsigned char* dst, long* size) = 0;
  virtual int GetHeifInJpeg(unsigned char* heif, long heifSize, unsigned char* dst, long* size) = 0;
  virtual void GetDefaultFolder(char* buf, bool flag) = 0;
  // A std::string passed by value crosses the bundle boundary, so host and bundle need the same
  // C++ standard library and string layout.
  virtual void SetSubFolderName(std::string name) = 0;
  virtual std::string GetSubFolderName() = 0;
  virtual void GetUserDocumentsFolder(char* buf, bool flag) = 0;
  virtual void CopySettingsFolder() = 0;
  virtual long AppRelease(long mode, long* afStatus) = 0;
  virtual long AppReleaseEX(long mode, long* status) = 0;
  virtual void SetImageInfomation(char* text1, char* text2, char* text3) = 0;
  virtual void GetImageInfomation(char* text1, char* text2, char* text3) = 0;
  virtual void SetDummyShoot(bool on) = 0;
  virtual bool GetDummyShoot() = 0;
  virtual HANDLE GetDummyShootEventHandle() = 0;
  virtual void SetThroughImageZoom(long zoom) = 0;
  virtual bool GetExifMediaFileName(const char* path, char* fileName, char* folderName, ImageFormat format) = 0;
  virtual void SetKorvaneLROption(unsigned long options) = 0;
  virtual int GetConnectStatus() = 0;
  virtual void SetCanShoot(bool on) = 0;
  virtual bool IsCanShoot() = 0;
  virtual void GetBufferCapacity(long* framesLeft, long* totalFrames) = 0;
  virtual void SetBufferCapacity(long framesLeft, long totalFrames) = 0;
  virtual void SetCommonModel(bool on) = 0;
  virtual long GetOpenExCameraMode() = 0;
  virtual void EnterCriticalSectionForBackup(int index) = 0;
  virtual void LeaveCriticalSectionForBackup(int index) = 0;
  virtual void SetMFAssistSupport(bool on) = 0;
  virtual void RestoreMFAssistMode() = 0;
  virtual long SetMFAssistStandard() = 0;
  virtual void SetLiveviewSeamlessSupport(bool on) = 0;
  virtual void SetRestartLiveviewForShooting(bool on) = 0;
  virtual void SetErrorAnalyseAddictionSupport(bool on) = 0;
  // The loader's method with these parameters answers true for 0x1006 whatever forced says, but
  // for 0x1016 only while forced is false and force-mode retry is on.
  virtual bool IsRetryWithErrorCode(long error, bool forced) = 0;
  // The loader's method of this name also takes a camera handle, because it sets force mode on the
  // camera; here the caller passes the error alone.
  virtual bool IsRetryBySetForceModeShoot(long error) = 0;
  virtual void SetShutDown(bool on) = 0;
  virtual void SetTransferHEIFSupport(bool on) = 0;
  virtual void SetLiveviewLocalSupport(bool on) = 0;
  virtual void SetAbortGetCameraCondition(bool on) = 0;
  virtual bool GetAbortReadImage() = 0;
  virtual void SetAbortReadImage(bool on) = 0;
  virtual void SetBulkGettingProperties(bool on) = 0;
  virtual bool GetBulkGettingProperties() = 0;
  // The record is passed by value: each call copies 1148 bytes, and the callee gets its own
  // snapshot that later changes by the caller cannot touch.
  virtual void SetCameraConditionCopy(_CAMERA_CONDITION condition) = 0;
  virtual bool GetWifiConnected() = 0;
  virtual void SetIntervalWifiSessionThread(long ms) = 0;
  virtual void SetGetLiveviewDataSupport(bool on) = 0;
  // A method added after this one still moves the destructor slots, so even an addition at the end
  // needs both sides rebuilt.
  virtual void SetSettingDisconnect(bool on) = 0;

 protected:
  // Virtual here, unlike in the other interfaces, but still protected, so a host cannot delete
  // through this pointer either.
  virtual ~IKorvaneLR() = default;
};

// CreateIF type 3: the front's camera calls with the session's camera handle put in front.
// Slot order is fixed and differs from the front's own order in places.
class IKorvaneLR_ZSDKAPI : public IKorvaneLR_OBJ {
 public:
  virtual long KLR_GetPriorityMode(long* mode) = 0;
  virtual long KLR_SetPriorityMode(long mode) = 0;
  virtual long KLR_CapAEMode(long* count, long* modes) = 0;
  virtual long KLR_GetAEMode(long* mode) = 0;
  virtual long KLR_SetAEMode(long mode) = 0;
  virtual long KLR_CapLensZoomPos(long* count, long* positions, long* focalLengths, long* focalLengths35mm) = 0;
  virtual long KLR_GetLensZoomPos(long* position) = 0;
  virtual long KLR_SetLensZoomPos(long position) = 0;
  // The list is asked for one zoom position, because the usable f-numbers of a zoom lens can
  // change with focal length; after zooming, ask again.
  virtual long KLR_CapAperture(long zoomPos, long* count, long* fNumbers) = 0;
  virtual long KLR_GetAperture(long* fNumber) = 0;
  virtual long KLR_SetAperture(long fNumber) = 0;
  virtual long KLR_CapShutterSpeed(long* count, long* speeds, long* bulbCapable) = 0;
  // Speed and extension bit belong together: the bit is 1 for bulb, so the speed code alone does
  // not describe the setting. KLR_SetShutterSpeed takes the same pair.
  virtual long KLR_GetShutterSpeed(long* speed, long* extensionBit) = 0;
  virtual long KLR_SetShutterSpeed(long speed, long extensionBit) = 0;
  virtual long KLR_CapSensitivity(long* count, long* values) = 0;
  virtual long KLR_GetSensitivity(long* value) = 0;
  virtual long KLR_SetSensitivity(long value) = 0;
  virtual long KLR_CapWBMode(long* count, long* modes) = 0;
  virtual long KLR_GetWBMode(long* mode) = 0;
  virtual long KLR_SetWBMode(long mode) = 0;
  virtual long KLR_CapWBColorTemp(long* count, long* values) = 0;
  virtual long KLR_GetWBColorTemp(long* value) = 0;
  virtual long KLR_SetWBColorTemp(long value) = 0;
  virtual long KLR_CapExposureBias(long* count, long* values) = 0;
  virtual long KLR_GetExposureBias(long* value) = 0;
  virtual long KLR_SetExposureBias(long value) = 0;
  virtual long KLR_CapMeteringMode(long* count, long* modes) = 0;
  virtual long KLR_GetMeteringMode(long* mode) = 0;
  virtual long KLR_SetMeteringMode(long mode) = 0;
  virtual long KLR_CapDynamicRange(long* count, long* values) = 0;
  // Set stands before Get here, unlike in the groups above. Swapping the two to match would make a
  // host built with the other order pass a value where an address is expected. KLR_SetMediaRecord
  // and KLR_SetBackupSettings also precede their getters.
  virtual long KLR_SetDynamicRange(long value) = 0;
  virtual long KLR_GetDynamicRange(long* value) = 0;
  virtual long KLR_CapForceMode(long* count, long* modes) = 0;
  virtual long KLR_SetForceMode(long mode) = 0;
  virtual long KLR_CapDriveMode(long* count, long* modes) = 0;
  virtual long KLR_GetDriveMode(long* mode) = 0;
  virtual long KLR_SetDriveMode(long mode) = 0;
  virtual long KLR_CapMode(long* count, long* modes) = 0;
  virtual long KLR_GetMode(long* mode) = 0;
  virtual long KLR_SetMode(long mode) = 0;
  // The loader calls the front's ZSDK_CapRelease twice: with a null list to learn the count, then
  // with room for that many values. A list with less room than the count would be overrun.
  virtual long KLR_CapRelease(long* count, long* modes) = 0;
  virtual long KLR_CapReleaseEx(long* count, long* modes) = 0;
  virtual long KLR_GetReleaseStatus(long* status) = 0;
  // apiCode, nArgs, then nArgs more arguments passed as long (values, or addresses of results).
  virtual long KLR_CapProp(long apiCode, long nArgs, ...) = 0;
  // nArgs counts only the arguments after it: the bundle's live-view read passes 2, for a size
  // address and a buffer address. Variadic arguments are not converted to long, so a plain 5 goes
  // as an int; write 5L.
  virtual long KLR_GetProp(long apiCode, long nArgs, ...) = 0;
  virtual long KLR_SetProp(long apiCode, long nArgs, ...) = 0;
  virtual long KLR_ReadImageInfo(ZSDK_ImageInformation* info) = 0;
  virtual long KLR_ReadImage(unsigned char* data, unsigned long size) = 0;
  virtual long KLR_ReadPreview(unsigned char* data, unsigned long size) = 0;
  // Ask right after the failed call: the front reports its last error, so another call in between
  // can replace the pair.
  virtual long KLR_GetErrorNumber(long* apiCode, long* errorCode) = 0;
  virtual long KLR_GetBufferCapacity(long* framesLeft, long* totalFrames) = 0;
  virtual long KLR_CapMediaRecord(long* count, long* values) = 0;
  virtual long KLR_SetMediaRecord(long value) = 0;
  virtual long KLR_GetMediaRecord(long* value) = 0;
  virtual long KLR_GetDeviceInfo(ZSDK_DeviceInformation* info) = 0;
  virtual long KLR_GetDeviceInfoEx(ZSDK_DeviceInformation* info, long* numApiCodes, long* apiCodes) = 0;
  virtual long KLR_GetFirmwareVersion(char* version) = 0;
  virtual long KLR_GetLensInfo(ZSDK_LensInformation* info) = 0;
  virtual long KLR_GetLensVersion(char* version) = 0;
  virtual long KLR_SetBackupSettings(long size, unsigned char* backup) = 0;
  virtual long KLR_GetBackupSettings(long* size, unsigned char* backup) = 0;

 protected:
  // Not virtual, so this table ends with KLR_GetBackupSettings and has no destructor slots.
  ~IKorvaneLR_ZSDKAPI() = default;
};
