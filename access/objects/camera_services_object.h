#pragma once
// CreateIF type 2: the camera services over the session record. All state lives in the record, so
// several objects over one session agree; a null record or one without a loader answers "not open".
#include <atomic>
#include <cstdint>

#include "access/korvanelr_objects.h"

struct _KORVANELR_INFO;

class Obj_KorvaneLR final : public IKorvaneLR {
 public:
  explicit Obj_KorvaneLR(_KORVANELR_INFO* session) : session_(session) {}

  long addref() override;
  long release() override;
  long SetAppCameraPriorityMode(long mode, long timeoutMs, bool switchViewMode) override;
  long SetTempPCPriorityModeForShoot() override;
  void ReSetAppCameraPriorityMode() override;
  long GetAppCameraPriorityMode(bool readCamera, bool store) override;
  long SetAppStartLiveView(bool mfAssist, RunningFunction fn) override;
  long SetAppStopLiveView(RunningFunction fn) override;
  bool IsAppStartLiveView() override;
  bool IsAppReStartLiveView() override;
  void SetAppLiveViewMode(bool running, bool restart) override;
  void SetShootMode(ShootMode mode, bool clearSubFolder) override;
  ShootMode GetShootMode() override;
  long GetCameraHandle() override;
  void GetCameraCondition(_CAMERA_CONDITION* out) override;
  int GetLiveVIewImage(unsigned char* dst, long* size) override;
  int GetRawInJpeg(unsigned char* raw, long rawSize, unsigned char* dst, long* size) override;
  int GetHeifInJpeg(unsigned char* heif, long heifSize, unsigned char* dst, long* size) override;
  void GetDefaultFolder(char* buf, bool flag) override;
  void SetSubFolderName(std::string name) override;
  std::string GetSubFolderName() override;
  void GetUserDocumentsFolder(char* buf, bool flag) override;
  void CopySettingsFolder() override;
  long AppRelease(long mode, long* afStatus) override;
  long AppReleaseEX(long mode, long* status) override;
  void SetImageInfomation(char* text1, char* text2, char* text3) override;
  void GetImageInfomation(char* text1, char* text2, char* text3) override;
  void SetDummyShoot(bool on) override;
  bool GetDummyShoot() override;
  HANDLE GetDummyShootEventHandle() override;
  void SetThroughImageZoom(long zoom) override;
  bool GetExifMediaFileName(const char* path, char* fileName, char* folderName, ImageFormat format) override;
  void SetKorvaneLROption(unsigned long options) override;
  int GetConnectStatus() override;
  void SetCanShoot(bool on) override;
  bool IsCanShoot() override;
  void GetBufferCapacity(long* framesLeft, long* totalFrames) override;
  void SetBufferCapacity(long framesLeft, long totalFrames) override;
  void SetCommonModel(bool on) override;
  long GetOpenExCameraMode() override;
  void EnterCriticalSectionForBackup(int index) override;
  void LeaveCriticalSectionForBackup(int index) override;
  void SetMFAssistSupport(bool on) override;
  void RestoreMFAssistMode() override;
  long SetMFAssistStandard() override;
  void SetLiveviewSeamlessSupport(bool on) override;
  void SetRestartLiveviewForShooting(bool on) override;
  void SetErrorAnalyseAddictionSupport(bool on) override;
  bool IsRetryWithErrorCode(long error, bool forced) override;
  bool IsRetryBySetForceModeShoot(long error) override;
  void SetShutDown(bool on) override;
  void SetTransferHEIFSupport(bool on) override;
  void SetLiveviewLocalSupport(bool on) override;
  void SetAbortGetCameraCondition(bool on) override;
  bool GetAbortReadImage() override;
  void SetAbortReadImage(bool on) override;
  void SetBulkGettingProperties(bool on) override;
  bool GetBulkGettingProperties() override;
  void SetCameraConditionCopy(_CAMERA_CONDITION condition) override;
  bool GetWifiConnected() override;
  void SetIntervalWifiSessionThread(long ms) override;
  void SetGetLiveviewDataSupport(bool on) override;
  void SetSettingDisconnect(bool on) override;

 private:
  ~Obj_KorvaneLR() override = default;

  _KORVANELR_INFO* session_;
  std::atomic<std::int64_t> refs_{1};
};
