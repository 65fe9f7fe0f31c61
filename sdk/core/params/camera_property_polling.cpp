// The polling half of the camera property list: reading the camera's change report, recording the
// changes, expanding resets and announcing changes and new objects through the user callback.
// The frame of the class (lock, stop, close thread) lives in the core.
#include <algorithm>
#include <array>
#include <memory>

#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/platform_tools.h"
#include "core/sdk_api.h"
#include "params/capture_commands.h"
#include "params/change_report.h"
#include "params/param_generic.h"
#include "params/polling_wait.h"
#include "params/prop_data.h"
#include "params/reset_tables.h"
#include "port/clock.h"

namespace {

constexpr uint16_t kReleaseCompleteEvent = 0xC006;
constexpr uint16_t kObjectAddedEvent = 0x4002;
constexpr uint16_t kNewObjectCode = 0xD210;
constexpr uint16_t kNewObjectCodeAlt = 0xD20E;
constexpr uint16_t kGetDevicePropValueOperation = 0x1015;

bool EndsPolling(NsSDK::SDKErr e) { return e == 25 || e == 26; }
bool IsCloseRequest(NsSDK::SDKErr e) { return e == 25 || e == 26 || e == 31; }
bool IsRefusedProperty(NsSDK::SDKErr e) { return e == 44 || e == 59; }

// A user callback may close the camera; afterwards its handle is no longer live and nothing of it
// may be touched.
bool StillOpen(ZSDK_CameraHandle handle) { return CHandleData::GetHandleData(handle) != nullptr; }


// Holds the list's lock for a scope; Enter reports 22 when no lock can be made.
class ListLock {
 public:
  explicit ListLock(CCameraPropertyList& list) : m_list(list), m_result(list.EnterCriticalSection()) {}
  ~ListLock() {
    if (m_result == 0) m_list.LeaveCriticalSection();
  }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;
  NsSDK::SDKErr result() const { return m_result; }

 private:
  CCameraPropertyList& m_list;
  NsSDK::SDKErr m_result;
};

}  // namespace

// The reset tables as the property list's row type.
template <std::size_t N>
constexpr std::array<CCameraPropertyList::PropList, N> AsPropList(const std::array<params::ResetRow, N>& rows) {
  std::array<CCameraPropertyList::PropList, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = {rows[i].code, static_cast<QLN_PTP_DATA_TYPE>(rows[i].type)};
  return out;
}
constexpr auto kSetupReset = AsPropList(params::TBL_SETUP_RESET);
constexpr auto kMenuReset = AsPropList(params::TBL_MENU_RESET);

bool CCameraPropertyList::StartCheckPropList(ZSDK_CameraHandle handle) {
  m_bStop.store(false);
  m_hCamera = handle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (sdk == nullptr || sdk->GetPlatformDependent() == nullptr || m_pToolThread != nullptr) return false;
  std::unique_ptr<CToolThread> thread(sdk->GetPlatformDependent()->CreateToolThread());
  if (!thread) return false;
  if (!thread->CreateThread(&CCameraPropertyList::ThreadCheckPropList, handle)) return false;
  m_pToolThread = thread.release();
  return true;
}

unsigned CCameraPropertyList::ThreadCheckPropList(void* arg) {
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

NsSDK::SDKErr CCameraPropertyList::CheckPropList(ZSDK_CameraHandle handle) {
  NsSDK::SDKErr result = 0;
  std::vector<int> kinds;
  try {
    CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
    if (data == nullptr) return 6;
    bool newObject = false;
    bool changed = false;
    result = GetPropList(handle, newObject, changed);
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
          UserCallback(handle, 2);
          if (!StillOpen(handle)) return 6;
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
          UserCallback(handle, event);
          if (!StillOpen(handle)) return 6;
        }
      }
    }
  } catch (const NsSDK::SDKErrException& e) {
    result = e.err;
  }
  if (IsCloseRequest(result)) {
    RequestStop();
    UserCallback(handle, 7);  // last: the callback may close the camera and free this list
  }
  return result;
}

NsSDK::SDKErr CCameraPropertyList::GetPropList(ZSDK_CameraHandle handle, bool& newObject, bool& changed) {
  m_hCamera = handle;
  ListLock lock(*this);
  if (lock.result() != 0) return 22;
  newObject = false;
  changed = false;

  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (data == nullptr) return 6;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (sdk == nullptr) return 21;
  if (sdk->GetPlatformDependent() == nullptr) return 2;

  std::array<uint8_t, params::kChangeReportBufferSize> buffer{};
  uint32_t parameters[1] = {params::kChangeReportProperty};
  int received = static_cast<int>(buffer.size());
  uint16_t response = 0;
  uint32_t responseParams[5] = {};
  int responseCount = 0;
  NsSDK::SDKErr err = sdk->GetPTPCommand().VendorExtensionOperation(
      data->m_hSession, kGetDevicePropValueOperation, QLN_PTP_DATA_DIR_FROM_CAMERA, parameters, 1, buffer.data(),
      &received, &response, responseParams, &responseCount, static_cast<uint32_t>(CCommonAPI::DEFAULT_COMMAND_TIMEOUT));
  if (err != 0) return err;
  if (received <= 0) return 22;

  const size_t size = std::min(static_cast<size_t>(received), buffer.size());
  const params::ChangeReport report = params::ParseChangeReport(buffer.data(), size);
  if (report.declaredCount >= 1) changed = true;
  for (const params::ChangeRecord& record : report.records) {
    PropData entry{record.code, record.value, 0};
    if (record.code == params::kResetProperty) {
      if (record.value == params::kSetupResetValue) {
        err = ResetCamera(handle, kSetupReset.data(), params::TBL_SETUP_RESET.size(), nullptr);
      } else if (record.value == params::kMenuResetValue) {
        err = ResetCamera(handle, kMenuReset.data(), params::TBL_MENU_RESET.size(), nullptr);
      }
      if (err != 0) return err;
      continue;  // the reset notice itself is never recorded
    }
    if (record.code == kNewObjectCode || record.code == kNewObjectCodeAlt) newObject = true;
    if (params::IsSelectorKeyed(record.code)) {
      long selector = 0;
      err = GetDevicePropInt(handle, params::kSelectorProperty, QLN_PTP_DATA_TYPE_UINT16, &selector);
      if (err != 0) return err;
      entry.subIndex = static_cast<int32_t>(selector);
    }
    AddPropData(entry);
  }
  return 0;
}

NsSDK::SDKErr CCameraPropertyList::ResetCamera(ZSDK_CameraHandle handle, const PropList* table, int rows,
                                               PropData* out) {
  int filled = 0;
  for (int i = 0; i < rows; ++i) {
    PropData entry{table[i].code, 0, 0};
    if (table[i].type != QLN_PTP_DATA_TYPE_STRING) {
      long value = 0;
      const NsSDK::SDKErr err = GetDevicePropInt(handle, table[i].code, table[i].type, &value);
      if (IsRefusedProperty(err)) continue;
      if (err != 0) return err;
      entry.value = static_cast<int32_t>(value);
    }
    if (params::IsSelectorKeyed(entry.code)) {
      long selector = 0;
      const NsSDK::SDKErr err = GetDevicePropInt(handle, params::kSelectorProperty, QLN_PTP_DATA_TYPE_UINT16, &selector);
      if (err != 0) return err;
      entry.subIndex = static_cast<int32_t>(selector);
    }
    if (out != nullptr) {
      out[filled++] = entry;
    } else {
      AddPropData(entry);
    }
  }
  return 0;
}

NsSDK::SDKErr CCameraPropertyList::PropChangedNotify(ZSDK_CameraHandle handle, const PropData* data,
                                                     PropData** out) {
  if (out == nullptr) return 3;
  *out = nullptr;
  if (data == nullptr || data->code != params::kResetProperty) return 0;
  const PropList* table = nullptr;
  int rows = 0;
  if (data->value == params::kSetupResetValue) {
    table = kSetupReset.data();
    rows = static_cast<int>(params::TBL_SETUP_RESET.size());
  } else if (data->value == params::kMenuResetValue) {
    table = kMenuReset.data();
    rows = static_cast<int>(params::TBL_MENU_RESET.size());
  } else {
    return 0;
  }
  // One zero entry more than the table ends the list; the receiver frees the array.
  *out = new PropData[rows + 1]();
  return ResetCamera(handle, table, rows, *out);
}

void CCameraPropertyList::AddPropData(PropData& entry) { params::AddPropData(m_PropDataList, entry); }

void CCameraPropertyList::ModifyPropData(uint16_t code, int value, int) {
  ListLock lock(*this);
  if (lock.result() != 0) return;
  params::ReplacePendingValue(m_PropDataList, code, value);
}

void CCameraPropertyList::DeletePropData(std::vector<PropData>& list, unsigned index) {
  params::DeletePropData(list, index);
}

NsSDK::SDKErr CCameraPropertyList::GetDevicePropInt(ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type,
                                                    long* value) {
  CParamForGetInt param(0, handle, code, type);
  param.GetApiParam(value);
  NsSDK::SDKErr err = param.InitializeCommonAPI(nullptr);
  if (err == 0) err = param.GetParamFunc();
  if (err != 0) return err;
  param.GetFunc_ReturnValue(0);
  return 0;
}

// The change report is little-endian like every other PTP dataset.
void CCameraPropertyList::GetIntFrom2byte(CToolMemory&, const unsigned char* source, short* value) {
  *value = static_cast<short>(source[0] | (source[1] << 8));
}

void CCameraPropertyList::GetIntFrom4byte(CToolMemory&, const unsigned char* source, int* value) {
  *value = static_cast<int>(static_cast<uint32_t>(source[0]) | (static_cast<uint32_t>(source[1]) << 8) |
                            (static_cast<uint32_t>(source[2]) << 16) | (static_cast<uint32_t>(source[3]) << 24));
}
