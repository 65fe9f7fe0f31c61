#include "objects/camera_services_object.h"

#include <chrono>
#include <cstring>

#include "condition/condition_copy.h"
#include "image/embedded_jpeg.h"
#include "connection/sdk_lock.h"
#include "liveview/liveview_buffers.h"
#include "loader/api_codes.h"
#include "loader/error_pair.h"
#include "loader/korvane_sdk.h"
#include "loader/optional_entries.h"
#include "loader/retry_rule.h"
#include "platform/handles.h"
#include "port/clock.h"
#include "session/bundle_result.h"
#include "session/bundle_state.h"
#include "session/export_guard.h"
#include "session/image_information.h"
#include "session/session_entries.h"
#include "session/session_record.h"
#include "settings/settings_files.h"
#include "settings/settings_folders.h"
#include "shooting/mf_assist.h"

namespace {

constexpr long kErrorBusy = 0x1006;
constexpr long kErrorNeedsForceMode = 0x1016;
constexpr int kImageUnreadable = -6;
// Between two priority-switch attempts: a short pause instead of a zero-length spin, so a camera
// that stays busy is not flooded and the loop does not hold a core for the whole time-out.
constexpr long kPriorityRetryPauseMs = 10;

bool Open(_KORVANELR_INFO* s) { return s && s->loader && s->connected.load(); }

ZSDK_CameraHandle Handle(_KORVANELR_INFO* s) { return s->cameraHandle.load(); }

const ZSDKTable* Api(_KORVANELR_INFO* s) { return s && s->loader ? &s->loader->m_api : nullptr; }

bool IsViewModeToSave(long mode) { return mode == 6 || mode == 7; }

void CopyText(char* to, std::size_t size, const char* from) {
  std::strncpy(to, from ? from : "", size - 1);
  to[size - 1] = '\0';
}

}  // namespace

long Obj_KorvaneLR::addref() { return ++refs_; }

long Obj_KorvaneLR::release() {
  const std::int64_t before = refs_.fetch_sub(1);
  if (before <= 1) delete this;
  return before - 1;
}

long Obj_KorvaneLR::SetAppCameraPriorityMode(long mode, long timeoutMs, bool switchViewMode) {
  if (!Open(session_)) return -1;
  const ZSDKTable* api = Api(session_);
  if (!api->ZSDK_SetPriorityMode) return -1;
  const ZSDK_CameraHandle h = Handle(session_);
  const long r = RetryByErrorRule(
      *api, h, kPriorityRetryPauseMs, [&] { return api->ZSDK_SetPriorityMode(h, mode); },
      [&](long error, bool forced) { return IsRetryWithErrorCode(error, forced); },
      [&](long error) { return IsRetryBySetForceModeShoot(error); },
      [&](port::Clock::duration elapsed) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() >= timeoutMs;
      },
      IgnoreErrors);
  if (r != 0) return r;
  session_->appPriorityMode = mode;
  if (!switchViewMode) return 0;
  if (mode == 1) {
    const long saved = static_cast<long>(session_->savedViewMode.load());
    if (IsViewModeToSave(saved) && zsdk::SetProp(*api, h, kApiSetViewMode, 2, 1L, saved) != 0)
      session_->savedViewMode = 0;
  } else if (mode == 2) {
    long v = 0;
    if (zsdk::GetProp(*api, h, kApiGetViewMode, 2, 1L, &v) != 0) return 0;
    session_->savedViewMode = v;
    if (IsViewModeToSave(v) && zsdk::SetProp(*api, h, kApiSetViewMode, 2, 1L, 2L) != 0)
      session_->savedViewMode = 0;
  }
  return 0;
}

long Obj_KorvaneLR::SetTempPCPriorityModeForShoot() {
  const ZSDKTable* api = Api(session_);
  if (!api || !api->ZSDK_SetPriorityMode) return -1;
  const ZSDK_CameraHandle h = Handle(session_);
  if (api->ZSDK_SetPriorityMode(h, 2) != -1) return 0;
  return FailedCallResult(ReadErrorPair(*api, h).error);
}

void Obj_KorvaneLR::ReSetAppCameraPriorityMode() {
  if (!session_) return;
  session_->appPriorityMode = 1;
  session_->savedViewMode = 0;
}

long Obj_KorvaneLR::GetAppCameraPriorityMode(bool readCamera, bool store) {
  if (!session_) return -1;
  if (readCamera && Open(session_) && Api(session_)->ZSDK_GetPriorityMode) {
    long mode = 0;
    if (Api(session_)->ZSDK_GetPriorityMode(Handle(session_), &mode) == 0 && store) session_->appPriorityMode = mode;
  }
  return static_cast<long>(session_->appPriorityMode.load());
}

long Obj_KorvaneLR::SetAppStartLiveView(bool mfAssist, RunningFunction fn) {
  long r = -1;
  const bool withMfAssist = session_ && mfAssist && session_->mfAssistSupport.load();
  if (Open(session_)) {
    if (withMfAssist) {
      GetMFAssistMode(session_);
      if (session_->seamlessLiveView.load()) SetMFAssistModeValue(session_, 1);
    }
    if (fn == kRunningNone && session_->seamlessLiveView.load()) {
      session_->appLiveView = true;
      return 0;
    }
    const ZSDKTable* api = Api(session_);
    const long code = session_->localLiveView.load() ? kApiStartLocalLiveView : kApiStartLiveView;
    r = zsdk::SetProp(*api, Handle(session_), code, 0);
    if (r == 0) {
      session_->appLiveView = true;
      return 0;
    }
  }
  if (withMfAssist && session_->seamlessLiveView.load()) SetMFAssistMode(session_);
  return r;
}

long Obj_KorvaneLR::SetAppStopLiveView(RunningFunction fn) {
  if (!Open(session_)) return -1;
  const bool seamless = session_->seamlessLiveView.load();
  if (fn != kRunningNone || !seamless) {
    const ZSDKTable* api = Api(session_);
    const long r = zsdk::SetProp(*api, Handle(session_), kApiStopLiveView, 0);
    if (r != 0) {
      // A live view stopped for a shot or a zoom and left to restart has nothing to stop: the
      // camera refuses, and the pending restart is called off in place of a stop tried again.
      if (seamless || !session_->appLiveView.load() || !session_->restartLiveView.load()) return r;
      session_->restartLiveView = false;
    }
    session_->appLiveView = false;
    if (fn == kRunningIntervalShooting && seamless) session_->restartLiveViewForShooting = true;
    return 0;
  }
  session_->appLiveView = false;
  return 0;
}

bool Obj_KorvaneLR::IsAppStartLiveView() { return session_ && session_->appLiveView.load(); }
bool Obj_KorvaneLR::IsAppReStartLiveView() { return session_ && session_->restartLiveView.load(); }

void Obj_KorvaneLR::SetAppLiveViewMode(bool running, bool restart) {
  if (!session_) return;
  session_->appLiveView = running;
  session_->restartLiveView = restart;
}

void Obj_KorvaneLR::SetShootMode(ShootMode mode, bool clearSubFolder) {
  if (!session_) return;
  session_->shootMode = mode;
  if (mode == kShootNone && clearSubFolder) {
    SectionLock g(cs_subFolderName);
    session_->subFolderName.clear();
  }
}

ShootMode Obj_KorvaneLR::GetShootMode() {
  return session_ ? static_cast<ShootMode>(session_->shootMode.load()) : kShootNone;
}

long Obj_KorvaneLR::GetCameraHandle() {
  return session_ ? reinterpret_cast<long>(session_->cameraHandle.load()) : 0;
}

void Obj_KorvaneLR::GetCameraCondition(_CAMERA_CONDITION* out) {
  if (!session_ || !out) return;
  // The condition lock is held only for the copy, so a refresh on another thread is never seen
  // half-written.
  SectionLock g(cs_cameraCondition);
  std::memcpy(out, &session_->condition, sizeof *out);
}

int Obj_KorvaneLR::GetLiveVIewImage(unsigned char* dst, long* size) {
  if (!session_ || !size) return -1;
  SdkLock lock(session_->loader);
  return TakeLiveViewFrame(session_, dst, size);
}

// Embedded-JPEG extraction and media file names belong to image reading, which is not wired yet.
// The slots that parse images the host hands over answer a failure, never an exception.
int Obj_KorvaneLR::GetRawInJpeg(unsigned char* raw, long rawSize, unsigned char* dst, long* size) {
  return Guarded("GetRawInJpeg", kImageUnreadable, [&] { return access_image::GetRawInJpeg(raw, rawSize, dst, size); });
}
int Obj_KorvaneLR::GetHeifInJpeg(unsigned char* heif, long heifSize, unsigned char* dst, long* size) {
  return Guarded("GetHeifInJpeg", kImageUnreadable,
                 [&] { return access_image::GetHeifInJpeg(heif, heifSize, dst, size); });
}
bool Obj_KorvaneLR::GetExifMediaFileName(const char* path, char* fileName, char* folderName, ImageFormat format) {
  return Guarded("GetExifMediaFileName", false,
                 [&] { return access_image::GetExifMediaFileName(path, fileName, folderName, format); });
}

void Obj_KorvaneLR::GetDefaultFolder(char* buf, bool flag) {
  if (buf) GetDefaultPath(buf, flag ? 1 : 0);
}

void Obj_KorvaneLR::SetSubFolderName(std::string name) {
  if (!session_) return;
  SectionLock g(cs_subFolderName);
  session_->subFolderName = std::move(name);
}

std::string Obj_KorvaneLR::GetSubFolderName() {
  if (!session_) return {};
  SectionLock g(cs_subFolderName);
  return session_->subFolderName;
}

void Obj_KorvaneLR::GetUserDocumentsFolder(char* buf, bool flag) {
  if (buf) GetUserDocumentsPath(buf, flag ? 1 : 0);
}

void Obj_KorvaneLR::CopySettingsFolder() { CopySettingsFiles(); }

namespace {

// The restart mark a release leaves for live view, then the release and its result.
long AppReleaseThrough(_KORVANELR_INFO* s, bool extended, long mode, long* status) {
  if (!s) return -1;
  const long cancelMode = extended ? 16 : 15;
  if (s->appLiveView.load() && (mode != cancelMode || s->shootMode.load() != kShootSequential))
    s->restartLiveView = true;
  if (!Open(s)) return -1;
  const ZSDKTable* api = Api(s);
  const zsdk::Release entry = extended ? api->ZSDK_ReleaseEx : api->ZSDK_Release;
  if (!entry) return -1;
  const ZSDK_CameraHandle h = Handle(s);
  long shotOpt = 0;
  const long r = entry(h, mode, &shotOpt, status);
  if (r == 0x2002) return r;
  if (r == 0) {
    const bool waitsForShot =
        extended ? (mode == 0x20003 || mode == 0x30003) : (mode == 12 || mode == 0x104 || mode == 0x304);
    return shotOpt == 0 && waitsForShot ? -1 : 0;
  }
  if (s->connected.load()) {
    const ErrorPair pair = ReadErrorPair(*api, h);
    if (pair.read) return pair.error;
  }
  return r;
}

}  // namespace

long Obj_KorvaneLR::AppRelease(long mode, long* afStatus) { return AppReleaseThrough(session_, false, mode, afStatus); }
long Obj_KorvaneLR::AppReleaseEX(long mode, long* status) { return AppReleaseThrough(session_, true, mode, status); }

void Obj_KorvaneLR::SetImageInfomation(char* text1, char* text2, char* text3) {
  if (!session_) return;
  CopyText(session_->copyright1, sizeof session_->copyright1, text1);
  CopyText(session_->copyright2, sizeof session_->copyright2, text2);
  CopyText(session_->comment, sizeof session_->comment, text3);
  // The host hands the texts over to have the camera write them into its images.
  if (Open(session_))
    ::SetImageInfomation(session_, session_->copyright1, session_->copyright2, session_->comment);
}

void Obj_KorvaneLR::GetImageInfomation(char* text1, char* text2, char* text3) {
  if (!session_) return;
  if (text1) std::memcpy(text1, session_->copyright1, std::strlen(session_->copyright1) + 1);
  if (text2) std::memcpy(text2, session_->copyright2, std::strlen(session_->copyright2) + 1);
  if (text3) std::memcpy(text3, session_->comment, std::strlen(session_->comment) + 1);
}

void Obj_KorvaneLR::SetDummyShoot(bool on) {
  if (!session_) return;
  if (on && session_->dummyShotEvent) ResetEvent(session_->dummyShotEvent);
  session_->dummyShot = on;
}

bool Obj_KorvaneLR::GetDummyShoot() { return session_ && session_->dummyShot.load(); }
HANDLE Obj_KorvaneLR::GetDummyShootEventHandle() { return session_ ? session_->dummyShotEvent : nullptr; }

void Obj_KorvaneLR::SetThroughImageZoom(long zoom) {
  if (session_) session_->throughImageZoom = zoom;
}

void Obj_KorvaneLR::SetKorvaneLROption(unsigned long options) { ::SetKorvaneLROption(options); }

int Obj_KorvaneLR::GetConnectStatus() {
  if (!session_) return 0;
  SectionLock g(cs_boOpen);
  return session_->connectionStatus;
}

void Obj_KorvaneLR::SetCanShoot(bool on) {
  if (session_) session_->canShoot = on;
}
bool Obj_KorvaneLR::IsCanShoot() { return session_ && session_->canShoot.load(); }

void Obj_KorvaneLR::GetBufferCapacity(long* framesLeft, long* totalFrames) {
  if (!session_) return;
  if (framesLeft) *framesLeft = static_cast<long>(session_->bufferCapacity[0].load());
  if (totalFrames) *totalFrames = static_cast<long>(session_->bufferCapacity[1].load());
}

void Obj_KorvaneLR::SetBufferCapacity(long framesLeft, long totalFrames) {
  if (!session_) return;
  session_->bufferCapacity[0] = framesLeft;
  session_->bufferCapacity[1] = totalFrames;
}

void Obj_KorvaneLR::SetCommonModel(bool on) {
  if (session_) session_->commonModel = on;
}

long Obj_KorvaneLR::GetOpenExCameraMode() {
  if (!session_) return 0;
  SectionLock g(cs_boOpen);
  return static_cast<long>(session_->openMode);
}

void Obj_KorvaneLR::EnterCriticalSectionForBackup(int index) { ::EnterCriticalSectionForBackup(index); }
void Obj_KorvaneLR::LeaveCriticalSectionForBackup(int index) { ::LeaveCriticalSectionForBackup(index); }

void Obj_KorvaneLR::SetMFAssistSupport(bool on) {
  if (session_) session_->mfAssistSupport = on;
}

void Obj_KorvaneLR::RestoreMFAssistMode() {
  if (session_ && session_->mfAssistSupport.load()) SetMFAssistMode(session_);
}

long Obj_KorvaneLR::SetMFAssistStandard() {
  if (!session_ || !session_->mfAssistSupport.load()) return 0;
  return SetMFAssistModeValue(session_, 1);
}

void Obj_KorvaneLR::SetLiveviewSeamlessSupport(bool on) {
  if (session_) session_->seamlessLiveView = on;
}
void Obj_KorvaneLR::SetRestartLiveviewForShooting(bool on) {
  if (session_) session_->restartLiveViewForShooting = on;
}

void Obj_KorvaneLR::SetErrorAnalyseAddictionSupport(bool on) {
  if (!session_) return;
  session_->errorAnalysis = on;
  if (session_->loader) session_->loader->m_forceModeRetry = on;
}

bool Obj_KorvaneLR::IsRetryWithErrorCode(long error, bool forced) {
  if (error == kErrorNeedsForceMode && session_ && session_->errorAnalysis.load() && !forced) return true;
  return error == kErrorBusy;
}

bool Obj_KorvaneLR::IsRetryBySetForceModeShoot(long error) {
  if (!session_ || !session_->errorAnalysis.load() || error != kErrorNeedsForceMode) return false;
  const ZSDKTable* api = Api(session_);
  if (api && api->ZSDK_SetForceMode) {
    const ZSDK_CameraHandle h = Handle(session_);
    if (api->ZSDK_SetForceMode(h, 1) != 0) ReadErrorPair(*api, h);
  }
  return true;
}

void Obj_KorvaneLR::SetShutDown(bool on) {
  if (session_ && session_->loader) session_->loader->m_shutdown = on;
}

void Obj_KorvaneLR::SetTransferHEIFSupport(bool on) {
  if (session_) session_->heifTransfer = on;
}
void Obj_KorvaneLR::SetLiveviewLocalSupport(bool on) {
  if (session_) session_->localLiveView = on;
}
void Obj_KorvaneLR::SetAbortGetCameraCondition(bool on) {
  if (session_) session_->abortCondition = on;
}
bool Obj_KorvaneLR::GetAbortReadImage() { return session_ && session_->abortImageReading.load(); }
void Obj_KorvaneLR::SetAbortReadImage(bool on) {
  if (session_) session_->abortImageReading = on;
}
void Obj_KorvaneLR::SetBulkGettingProperties(bool on) {
  if (session_) session_->bulkGetting = on;
}
bool Obj_KorvaneLR::GetBulkGettingProperties() { return session_ && session_->bulkGetting.load(); }

void Obj_KorvaneLR::SetCameraConditionCopy(_CAMERA_CONDITION condition) {
  if (session_) CopyCameraCondition(session_, condition);
}

bool Obj_KorvaneLR::GetWifiConnected() { return session_ && session_->loader && session_->loader->m_network.load(); }

void Obj_KorvaneLR::SetIntervalWifiSessionThread(long ms) {
  if (session_) session_->networkSessionInterval = ms;
}
void Obj_KorvaneLR::SetGetLiveviewDataSupport(bool on) {
  if (session_) session_->liveViewData = on;
}
void Obj_KorvaneLR::SetSettingDisconnect(bool on) {
  if (session_) session_->disconnectAfterOpen = on;
}
