// The polling half of the camera property list: reading the camera's change report, recording the
// changes, expanding resets and announcing changes and new objects through the user callback.
// The frame of the class (lock, stop, close thread) lives in the core, the store operations in
// camera_property_store.cpp. The passes here are the modules' builds behind the class's polling
// members (CCameraPropertyList::st_Polling); the front installs its own at load.
#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/platform_tools.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "params/capture_commands.h"
#include "params/change_report_read.h"
#include "params/list_lock.h"
#include "params/polling_wait.h"
#include "params/prop_data.h"
#include "params/reset_tables.h"
#include "port/clock.h"

namespace {

constexpr uint16_t kReleaseCompleteEvent = 0xC006;
constexpr uint16_t kObjectAddedEvent = 0x4002;
constexpr uint16_t kNewObjectCode = 0xD210;
constexpr uint16_t kNewObjectCodeAlt = 0xD20E;

bool EndsPolling(NsSDK::SDKErr e) { return e == sdkerr::kTransportUnknown || e == sdkerr::kTimeout; }
bool IsCloseRequest(NsSDK::SDKErr e) {
  return e == sdkerr::kTransportUnknown || e == sdkerr::kTimeout || e == sdkerr::kCameraClosing;
}

// A user callback may close the camera; afterwards its handle is no longer live and nothing of it
// may be touched.
bool StillOpen(ZSDK_CameraHandle handle) { return CHandleData::GetHandleData(handle) != nullptr; }

bool StartCheckPropListBuild(CCameraPropertyList& self, ZSDK_CameraHandle handle) {
  self.m_bStop.store(false);
  self.m_hCamera = handle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (sdk == nullptr || sdk->GetPlatformDependent() == nullptr || self.m_pToolThread != nullptr) return false;
  // The slot holds the tool before the thread runs: a callback on the thread may stop it.
  self.m_pToolThread = sdk->GetPlatformDependent()->CreateToolThread();
  if (self.m_pToolThread == nullptr) return false;
  if (self.m_pToolThread->CreateThread(&CCameraPropertyList::ThreadCheckPropList, handle)) return true;
  delete self.m_pToolThread;
  self.m_pToolThread = nullptr;
  return false;
}

unsigned ThreadCheckPropListBuild(void* arg) {
  const auto handle = static_cast<ZSDK_CameraHandle>(arg);
  try {
    CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
    if (data == nullptr) return 0;
    CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
    if (sdk == nullptr || sdk->GetPlatformDependent() == nullptr) return 0;
    CCameraPropertyList& list = data->m_PropList;
    while (!list.IsStopRequested()) {
      const NsSDK::SDKErr err = list.CheckPropList(handle);
      // After a close request, or a callback that closed the camera, touch nothing.
      if (IsCloseRequest(err) || !StillOpen(handle)) return 0;
      if (!params::WaitPollInterval(list.m_uPollInterval, [&list] { return list.IsStopRequested(); })) return 0;
    }
  } catch (...) {
    // A poll that throws ends polling; nothing may escape a thread.
  }
  return 0;
}

NsSDK::SDKErr CheckPropListBuild(CCameraPropertyList& self, ZSDK_CameraHandle handle) {
  NsSDK::SDKErr result = 0;
  std::vector<int> kinds;
  try {
    CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
    if (data == nullptr) return sdkerr::kNoHandle;
    bool newObject = false;
    bool changed = false;
    result = self.GetPropList(handle, newObject, changed);
    if (!EndsPolling(result)) {
      if (newObject) {
        data->m_bBulbShooting = false;
        data->m_bMirrorUpShooting = false;
        int added = 0;
        result = CCameraHandleData::AddImageObj(handle, &added, kinds);
        CCommandShoot::DeliverToWait(&CHandleData::m_pWaitReleaseEvent, *data, kReleaseCompleteEvent);
      }
      if (!EndsPolling(result)) {
        if (changed) {
          self.UserCallback(handle, 2);
          if (!StillOpen(handle)) return sdkerr::kNoHandle;
        }
        for (int kind : kinds) {
          long event = 0;
          if (kind == 1 || kind == 2 || kind == 3 || kind == 7) {
            event = 1;
          } else if (kind == 4) {
            event = 3;
          } else if (kind == 6) {
            event = 4;
          } else {
            result = 21;  // an unknown kind drops the rest of this poll's objects
            break;
          }
          if (event == 1) CCommandShoot::DeliverToWait(&CHandleData::m_pWaitObjectAddedEvent, *data, kObjectAddedEvent);
          self.UserCallback(handle, event);
          if (!StillOpen(handle)) return sdkerr::kNoHandle;
        }
      }
    }
  } catch (const NsSDK::SDKErrException& e) {
    result = e.err;
  }
  if (IsCloseRequest(result)) {
    self.RequestStop();
    self.UserCallback(handle, 7);  // last: the callback may close the camera and free this list
  }
  return result;
}

NsSDK::SDKErr GetPropListBuild(CCameraPropertyList& self, ZSDK_CameraHandle handle, bool& newObject, bool& changed) {
  self.m_hCamera = handle;
  params::ListLock lock(self);
  if (lock.result() != 0) return sdkerr::kInvalidOperation;
  newObject = false;
  changed = false;

  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (data == nullptr) return sdkerr::kNoHandle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (sdk == nullptr) return sdkerr::kInternal;
  if (sdk->GetPlatformDependent() == nullptr) return sdkerr::kBadState;

  params::ChangeReport report;
  NsSDK::SDKErr err = params::ReadChangeReport(sdk->GetPTPCommand(), data->m_hSession,
                                               static_cast<uint32_t>(CCommonAPI::DEFAULT_COMMAND_TIMEOUT), report);
  if (err != 0) return err;

  if (report.declaredCount >= 1) changed = true;
  for (const params::ChangeRecord& record : report.records) {
    CCameraPropertyList::PropData entry{record.code, record.value, 0};
    if (record.code == params::kResetProperty) {
      const auto rows = params::ResetRowsFor(record.value);
      if (!rows.empty()) err = self.ResetCamera(handle, rows.data(), static_cast<int>(rows.size()), nullptr);
      if (err != 0) return err;
      continue;  // the reset notice itself is never recorded
    }
    if (record.code == kNewObjectCode || record.code == kNewObjectCodeAlt) newObject = true;
    if (params::IsSelectorKeyed(record.code)) {
      long selector = 0;
      err = self.GetDevicePropInt(handle, params::kSelectorProperty, QLN_PTP_DATA_TYPE_UINT16, &selector);
      if (err != 0) return err;
      entry.subIndex = static_cast<int32_t>(selector);
    }
    self.AddPropData(entry);
  }
  return sdkerr::kOk;
}

void AddPropDataBuild(CCameraPropertyList& self, CCameraPropertyList::PropData& entry) {
  params::AddPropData(self.m_PropDataList, entry);
}

}  // namespace

CCameraPropertyList::PollingBuilds CCameraPropertyList::st_Polling = {&StartCheckPropListBuild,
                                                                      &ThreadCheckPropListBuild,
                                                                      &CheckPropListBuild,
                                                                      &GetPropListBuild,
                                                                      &AddPropDataBuild,
                                                                      nullptr,
                                                                      nullptr,
                                                                      nullptr,
                                                                      nullptr};

bool CCameraPropertyList::StartCheckPropList(ZSDK_CameraHandle handle) { return st_Polling.start(*this, handle); }
unsigned CCameraPropertyList::ThreadCheckPropList(void* handle) { return st_Polling.thread(handle); }
NsSDK::SDKErr CCameraPropertyList::CheckPropList(ZSDK_CameraHandle handle) { return st_Polling.check(*this, handle); }
NsSDK::SDKErr CCameraPropertyList::GetPropList(ZSDK_CameraHandle handle, bool& newObject, bool& changed) {
  return st_Polling.getPropList(*this, handle, newObject, changed);
}
void CCameraPropertyList::AddPropData(PropData& entry) { st_Polling.addPropData(*this, entry); }

// The deletion variant exists only where a deliverable installs it (the front).
bool CCameraPropertyList::StartCheckPropListForDelObj(ZSDK_CameraHandle handle) {
  return st_Polling.startForDeletion && st_Polling.startForDeletion(*this, handle);
}
bool CCameraPropertyList::StopCheckPropListForDelObj() {
  return !st_Polling.stopForDeletion || st_Polling.stopForDeletion(*this);
}
unsigned CCameraPropertyList::ThreadCheckPropListForDelObj(void* handle) {
  return st_Polling.threadForDeletion ? st_Polling.threadForDeletion(handle) : 0;
}
NsSDK::SDKErr CCameraPropertyList::CheckPropListForDelObj(ZSDK_CameraHandle handle) {
  return st_Polling.checkForDeletion ? st_Polling.checkForDeletion(*this, handle) : sdkerr::kInvalidOperation;
}
