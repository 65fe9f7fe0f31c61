#include "shell/kv_camera_shell_camera.h"

#include "shell/settings_record.h"

#include <cstring>

#include "access/korvanelr_objects.h"
#include "camera/kv_camera.h"
#include "zsdk/zsdk_records.h"

namespace {

// A bundle object of the type, released when the scope ends; null when the bundle has none.
template <typename Object>
class BundleObject {
 public:
  explicit BundleObject(unsigned long type) {
    IKorvaneLR_OBJ* object = nullptr;
    if (CKVCamera::CreateIF(type, &object) == 0) object_ = static_cast<Object*>(object);
  }
  ~BundleObject() {
    if (object_) object_->release();
  }
  BundleObject(const BundleObject&) = delete;
  BundleObject& operator=(const BundleObject&) = delete;
  Object* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  Object* object_ = nullptr;
};

}  // namespace

CKVCamera* KVCameraShellCamera::Camera() const { return camera_ ? camera_ : CKVCamera::GetInstance(); }

void KVCameraShellCamera::AddDelegate(void* key, ShellEventCallback callback, void* user) {
  if (CKVCamera* c = Camera()) c->AddDelegate(key, callback, user);
}
void KVCameraShellCamera::GetDeviceProp(DevicePropMap* map) {
  if (CKVCamera* c = Camera()) c->GetDeviceProp(map, 1, kRunningNone);
}
void KVCameraShellCamera::RemoveDelegate(void* key) {
  if (CKVCamera* c = Camera()) c->RemoveDelegate(key);
}
bool KVCameraShellCamera::IsCameraConnect() {
  CKVCamera* c = Camera();
  return c && c->IsCameraConnect();
}
bool KVCameraShellCamera::IsTransferHEIF() {
  CKVCamera* c = Camera();
  return c && c->IsTransferHEIF();
}
bool KVCameraShellCamera::IsMovieMode() {
  CKVCamera* c = Camera();
  return c && c->IsMovieMode();
}
bool KVCameraShellCamera::GetCameraReleaseStatus(long* status) {
  CKVCamera* c = Camera();
  return c && c->GetCameraReleaseStatus(status);
}
long KVCameraShellCamera::GetAppCameraPriorityMode() {
  CKVCamera* c = Camera();
  return c ? c->GetAppCameraPriorityMode(0, 0) : -1;
}
bool KVCameraShellCamera::IsPriorityModeIntegrationSupport() {
  CKVCamera* c = Camera();
  return c && c->IsPriorityModeIntegrationSupport();
}
bool KVCameraShellCamera::IsCropModeOn() {
  CKVCamera* c = Camera();
  return c && c->IsCropModeOn();
}
bool KVCameraShellCamera::IsWenda() {
  CKVCamera* c = Camera();
  return c && c->IsWenda();
}
bool KVCameraShellCamera::IsLiveviewSeanlessSupport() {
  CKVCamera* c = Camera();
  return c && c->IsLiveviewSeanlessSupport();
}
long KVCameraShellCamera::GetOpenExCameraMode() {
  BundleObject<IKorvaneLR> services(kObjectCameraServices);
  return services ? services->GetOpenExCameraMode() : 0;
}
void KVCameraShellCamera::SetCmaerakeyMap(DeviceKeyMap& keys) {
  if (CKVCamera* c = Camera()) c->SetCmaerakeyMap(keys);
}
void KVCameraShellCamera::resetCameraCondition() {
  if (CKVCamera* c = Camera()) c->resetCameraCondition();
}
bool KVCameraShellCamera::GetDeviceNames(std::string& maker, std::string& product) {
  CKVCamera* c = Camera();
  ZSDK_DeviceInformation info{};
  if (!c || !c->IsCameraConnect() || c->KeptDeviceInfo(&info) != 0) return false;
  maker.assign(info.strManufacturer, strnlen(info.strManufacturer, sizeof info.strManufacturer));
  product.assign(info.strProductName, strnlen(info.strProductName, sizeof info.strProductName));
  return true;
}

long KVCameraShellCamera::SendCallbackMessage(long event) {
  CKVCamera* c = Camera();
  return c ? c->SendCallbackMessage(event) : 0;
}

CCameraData* KVCameraShellCamera::AddRefCurrentImage() {
  CKVCamera* c = Camera();
  // Set only while event 102 is being broadcast, on the broadcasting thread: the caller's thread.
  CCameraData* image = c ? c->m_pCurrentImage : nullptr;
  if (image) image->AddRef();
  return image;
}

void KVCameraShellCamera::ReleaseImage(CCameraData* image) {
  if (image) image->Release();
}

void KVCameraShellCamera::PollCameraCondition() {
  KVCAMERA_CONDITION condition;
  if (CKVCamera* c = Camera()) c->GetCameraCondition(&condition, 0, 0, kRunningNone);
}

bool KVCameraShellCamera::IsUseCameraCapInfoSupport() {
  CKVCamera* c = Camera();
  return c && c->IsUseCameraCapInfoSupport();
}

std::vector<long> KVCameraShellCamera::GetDeviceCapValues(const char* key) {
  CKVCamera* c = Camera();
  if (!c) return {};
  DeviceCapMap map;
  long error = 0;
  DeviceCapInfo* caps = c->GetDeviceCaps(key, &map, &error, 0, 0);
  return caps ? caps->m_vecValue : std::vector<long>{};
}

long KVCameraShellCamera::GetTVWBIconType() {
  CKVCamera* c = Camera();
  return c ? c->GetTVWBIconType() : 0;
}

void KVCameraShellCamera::GetBufferCapacity(long* waiting, long* total) {
  if (waiting) *waiting = 0;
  if (total) *total = 0;
  if (CKVCamera* c = Camera()) c->GetBufferCapacity(waiting, total);
}

bool KVCameraShellCamera::ReadSettingsRecord(std::vector<std::uint8_t>& record) {
  return settings_record::ReadFromBundle(record);
}

bool KVCameraShellCamera::WriteSettingsRecord(const std::vector<std::uint8_t>& record) {
  return settings_record::WriteToBundle(record);
}

MenuCameraState KVCameraShellCamera::ReadMenuCameraState() {
  MenuCameraState state;
  CKVCamera* c = Camera();
  if (!c) return state;
  state.connected = c->IsCameraConnect();
  state.priorityMode = c->GetAppCameraPriorityMode(0, 0);
  state.priorityIntegration = c->IsPriorityModeIntegrationSupport();
  state.openMode = GetOpenExCameraMode();
  KVCAMERA_CONDITION condition;
  c->CopyCondition(&condition);
  // A value the camera has not reported counts as none.
  state.aeMode = condition.AEModeStatus == 0 ? condition.AEMode : 0;
  state.mediaRecord = condition.MediaRecordStatus == 0 ? condition.MediaRecord : 0;
  // The drive mode as the release button reads it (CheckDriveMode, isExposureDriveMode): the menu's
  // release item and the button agree.
  state.driveMode = condition.DriveMode;
  return state;
}
