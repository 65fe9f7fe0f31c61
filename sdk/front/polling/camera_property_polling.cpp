// The front's build of the property list's polling: the change list read into the store with the
// camera's model-family module expanding what it knows (setting and menu resets), and the two
// polling threads that run while a command waits for a camera event: the custom-white-balance
// capture (general waiter slot) and the image deletion (deletion slot). Installed into
// CCameraPropertyList::st_Polling when the bundle loads.
#include <algorithm>
#include <vector>

#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/model_dependent_sdk.h"
#include "core/platform_tools.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "params/capture_commands.h"
#include "params/change_report_read.h"
#include "params/list_lock.h"
#include "params/polling_wait.h"
#include "polling/polling_rules.h"
#include "polling/user_events.h"

namespace {

using front::polling::PassRules;
using Pass = NsSDK::SDKErr (CCameraPropertyList::*)(ZSDK_CameraHandle);

constexpr uint32_t kChangeListTimeoutMs = 15000;

// The camera may be closed beside the wait; afterwards nothing of it may be touched.
bool StillOpen(ZSDK_CameraHandle handle) { return CHandleData::GetHandleData(handle) != nullptr; }

// Lets the waiter of a slot go (a failed pass), under the store lock like every slot access.
void ReleaseWaiter(CToolWaitPTPEvent* CHandleData::*slot, CCameraHandleData& data) {
  params::ListLock lock(data.m_PropList);
  if (CToolWaitPTPEvent* wait = data.*slot) wait->ReleasePTPEventWait();
}

// A thread whose stop timed out is still in the slot: it was told to stop, so it is joined and its
// tool deleted before a new thread takes the slot.
bool ReapStoppedThread(CCameraPropertyList& list) {
  if (!list.m_pToolThread) return true;
  list.m_bStop.store(true);
  if (!list.m_pToolThread->TerminateThread()) return false;
  delete list.m_pToolThread;
  list.m_pToolThread = nullptr;
  return true;
}

bool StartPolling(CCameraPropertyList& list, ZSDK_CameraHandle handle, unsigned (*body)(void*)) {
  if (!ReapStoppedThread(list)) return false;
  list.m_bStop.store(false);
  list.m_hCamera = handle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (!sdk || !sdk->GetPlatformDependent()) return false;
  list.m_pToolThread = sdk->GetPlatformDependent()->CreateToolThread();
  if (!list.m_pToolThread) return false;
  if (list.m_pToolThread->CreateThread(body, handle)) return true;
  delete list.m_pToolThread;
  list.m_pToolThread = nullptr;
  return false;
}

// Passes until the stop flag is set, a pass loses the camera or its callback closed it.
unsigned RunPolling(void* arg, Pass pass) {
  const auto handle = static_cast<ZSDK_CameraHandle>(arg);
  try {
    CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
    if (!data) return sdkerr::kNoHandle;
    CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
    if (!sdk) return sdkerr::kToolCreation;
    if (!sdk->GetPlatformDependent()) return sdkerr::kBadState;
    CCameraPropertyList& list = data->m_PropList;
    while (!list.IsStopRequested()) {
      const NsSDK::SDKErr e = (list.*pass)(handle);
      if (front::polling::EndsPolling(e) || !StillOpen(handle)) return 0;
      if (!params::WaitPollInterval(list.m_uPollInterval, [&list] { return list.IsStopRequested(); })) break;
    }
    DEBUG_LOG_PRINTF("          CCameraPropertyList::ThreadCheckPropList() m_bStopCheckPropList = TRUE");
  } catch (...) {
    // Nothing may escape a thread: a pass that throws ends polling.
  }
  return 0;
}

// One pass: the change list into the store, new objects queued and their waiter woken, then the
// user callback's events queued for the waiting command's export to hand over.
NsSDK::SDKErr RunPass(CCameraPropertyList& list, ZSDK_CameraHandle handle, const PassRules& rules) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data) return sdkerr::kNoHandle;
  NsSDK::SDKErr result = 0;
  try {
    bool newObject = false;
    bool changed = false;
    result = list.GetPropList(handle, newObject, changed);
    std::vector<int> kinds;
    if (!front::polling::EndsPolling(result) && newObject) {
      data->m_bMirrorUpShooting = false;
      int added = 0;
      result = rules.deletionWait ? CCameraHandleData::AddImageObjForDelObj(handle, &added, kinds)
                                  : CCameraHandleData::AddImageObj(handle, &added, kinds);
      CCommandShoot::DeliverToWait(rules.waiterSlot, *data, front::polling::kReleaseCompleteEvent);
    }
    if (!front::polling::EndsPolling(result)) {
      if (front::polling::SendsChangeEvent(rules, changed, newObject))
        front::polling::QueueUserEvent(list, handle, front::polling::kEventPropertiesChanged);
      for (int kind : kinds) {
        const long event = front::polling::EventForKind(kind);
        if (event == 0) {
          result = 21;
          break;
        }
        front::polling::QueueUserEvent(list, handle, event);
        if (event == front::polling::kEventImageAdded)
          CCommandShoot::DeliverToWait(&CHandleData::m_pWaitObjectAddedEvent, *data, front::polling::kObjectAddedEvent);
      }
    }
  } catch (const NsSDK::SDKErrException& e) {
    result = e.err;
  }
  if (front::polling::IsCameraLost(result)) {
    ReleaseWaiter(rules.waiterSlot, *data);
    list.RequestStop();
    front::polling::QueueUserEvent(list, handle, front::polling::kEventCameraLost);
  }
  return result;
}

bool StartCheckPropListBuild(CCameraPropertyList& self, ZSDK_CameraHandle handle) {
  return StartPolling(self, handle, &CCameraPropertyList::ThreadCheckPropList);
}

bool StartCheckPropListForDelObjBuild(CCameraPropertyList& self, ZSDK_CameraHandle handle) {
  return StartPolling(self, handle, &CCameraPropertyList::ThreadCheckPropListForDelObj);
}

// Unlike StopCheckPropList of the frame this leaves the user callback in place: the deletion wait
// ends inside an ordinary image call.
bool StopCheckPropListForDelObjBuild(CCameraPropertyList& self) {
  if (self.m_pToolThread) {
    self.m_bStop.store(true);
    if (!self.m_pToolThread->TerminateThread()) return false;
    delete self.m_pToolThread;
    self.m_pToolThread = nullptr;
  }
  return true;
}

unsigned ThreadCheckPropListBuild(void* handle) { return RunPolling(handle, &CCameraPropertyList::CheckPropList); }

unsigned ThreadCheckPropListForDelObjBuild(void* handle) {
  return RunPolling(handle, &CCameraPropertyList::CheckPropListForDelObj);
}

NsSDK::SDKErr CheckPropListBuild(CCameraPropertyList& self, ZSDK_CameraHandle handle) {
  return RunPass(self, handle, front::polling::kReleaseWaitPass);
}

NsSDK::SDKErr CheckPropListForDelObjBuild(CCameraPropertyList& self, ZSDK_CameraHandle handle) {
  return RunPass(self, handle, front::polling::kDeletionWaitPass);
}

NsSDK::SDKErr GetPropListBuild(CCameraPropertyList& self, ZSDK_CameraHandle handle, bool& newObject, bool& changed) {
  self.m_hCamera = handle;
  params::ListLock lock(self);
  if (lock.result() != 0) return sdkerr::kInvalidOperation;
  newObject = false;
  changed = false;
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data) return sdkerr::kNoHandle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (!sdk) return sdkerr::kInternal;
  if (!sdk->GetPlatformDependent()) return sdkerr::kBadState;

  params::ChangeReport report;
  if (NsSDK::SDKErr e = params::ReadChangeReport(sdk->GetPTPCommand(), data->m_hSession, kChangeListTimeoutMs, report))
    return e;
  if (report.declaredCount > 0) changed = true;
  CModelDependentSDK* module = data->m_pModelDependentSDK;
  for (const params::ChangeRecord& record : report.records) {
    if (front::polling::IsNewObjectCode(record.code)) newObject = true;
    CCameraPropertyList::PropData entry{record.code, record.value, 0};
    if (!module) {
      self.AddPropData(entry);
      continue;
    }
    // The module expands what it knows into an array of its own, ended by a zero code, and frees it.
    CCameraPropertyList::PropData* expanded = nullptr;
    const long hook = module->PropChangedNotify(handle, &entry, &expanded);
    if (expanded) {
      for (CCameraPropertyList::PropData* row = expanded; row->code != 0; ++row) self.AddPropData(*row);
      module->PropChangedNotify(nullptr, nullptr, &expanded);
    } else {
      self.AddPropData(entry);
    }
    if (hook != 0) return static_cast<NsSDK::SDKErr>(hook);
  }
  return sdkerr::kOk;
}

void AddPropDataBuild(CCameraPropertyList& self, CCameraPropertyList::PropData& entry) {
  DEBUG_LOG_PRINTF("DevPropCode = 0x%04x, DevPropValue = 0x%08x", entry.code, static_cast<unsigned>(entry.value));
  front::polling::StoreLatest(self.m_PropDataList, entry);
}

// Installed when the bundle loads, before any polling starts.
[[maybe_unused]] const bool kInstalled =
    (CCameraPropertyList::st_Polling = {&StartCheckPropListBuild, &ThreadCheckPropListBuild, &CheckPropListBuild,
                                        &GetPropListBuild, &AddPropDataBuild, &StartCheckPropListForDelObjBuild,
                                        &StopCheckPropListForDelObjBuild, &ThreadCheckPropListForDelObjBuild,
                                        &CheckPropListForDelObjBuild},
     true);

}  // namespace
