#include "polling/changed_property.h"

#include <cstring>
#include <memory>
#include <vector>

#include "../common/setting_params.h"
#include "core/camera_handle_data.h"
#include "core/model_dependent_sdk.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "params/list_lock.h"
#include "polling/polling_rules.h"

namespace front {

NsSDK::SDKErr CCameraCommandGetChangedProperty::CheckParameter() {
  if (!m_pOut) return sdkerr::kNullArgument;
  std::memset(m_pOut, 0, sizeof *m_pOut);
  return CheckCameraHandle();
}

NsSDK::SDKErr CCameraCommandGetChangedProperty::CommandExec(CSDKAPI&, CPTPCommand&) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!data) return sdkerr::kNoHandle;
  CCameraPropertyList& list = data->m_PropList;
  params::ListLock lock(list);
  if (NsSDK::SDKErr e = lock.result()) return e;
  // Conversions work on a copy: a failure leaves the store as it was for the next call.
  std::vector<PropData> store = list.m_PropDataList;
  std::vector<PropData> taken;
  int count = 0;
  auto fail = [&](NsSDK::SDKErr e) {
    m_pOut->count = 0;
    return e;
  };
  for (const Row& row : TBL_PROP_CODE_LIST) {
    int found = -1;
    for (int i = static_cast<int>(store.size()) - 1; i >= 0; --i)
      if (store[static_cast<size_t>(i)].code == row.property) {
        found = i;
        break;
      }
    if (found < 0) continue;
    ZSDK_PROPERTY& record = m_pOut->records[count];
    record.apiCode = row.apiCode;
    const int32_t value = store[static_cast<size_t>(found)].value;
    taken.push_back(store[static_cast<size_t>(found)]);
    CCameraPropertyList::DeletePropData(store, static_cast<unsigned>(found));
    switch (row.converter) {
      case Converter::None:
        record.values[0] = value;
        break;
      case Converter::ExposureTime:
        front::CCameraParamExposureTime::DevPropToApiParam(value, &record);
        break;
      case Converter::FNumber:
        front::CCameraParamFNumber::DevPropToApiParam(value, &record);
        break;
      case Converter::ExposureBias:
        if (NsSDK::SDKErr e = front::CCameraParamExposureBias::DevPropToApiParam(value, &record)) return fail(e);
        break;
      case Converter::BufferCapacity: {
        long still = 0;
        for (uint32_t h : data->m_ImageObjQue)
          if ((h & 0x80000000u) == 0) ++still;
        long frames = 0;
        try {
          GetDevicePropInt(0xD20E, QLN_PTP_DATA_TYPE_UINT16, &frames);
        } catch (const NsSDK::SDKErrException& e) {
          DEBUG_LOG_PRINTF("ApiCode=0x%04X, DevCode=0x%04X, Error=0x%04X", row.apiCode, row.property,
                           static_cast<unsigned>(e.err));
          return fail(e.err);
        }
        record.values[0] = still;
        record.values[1] = still + frames;
        break;
      }
    }
    ++count;
  }
  m_pOut->count = static_cast<uint16_t>(count);
  // What the front did not convert is left for the module; what it took comes back if the
  // module's step fails.
  m_StoreBefore = std::move(list.m_PropDataList);
  m_Taken = std::move(taken);
  list.m_PropDataList = std::move(store);
  return sdkerr::kOk;
}

NsSDK::SDKErr FinishChangedProperty(ZSDK_CameraHandle handle, const CCameraCommandGetChangedProperty& command,
                                    ZSDK_CHANGEDPROPERTY& out) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data) return sdkerr::kNoHandle;
  CCameraPropertyList& list = data->m_PropList;
  CModelDependentSDK* module = data->m_pModelDependentSDK;
  if (module) {
    auto theirs = std::make_unique<ZSDK_CHANGEDPROPERTY>();
    if (module->GetChangedProperty(handle, theirs.get()) != 0) {
      params::ListLock lock(list);
      if (lock.result() == 0)
        list.m_PropDataList = polling::RestoreTaken(command.StoreBefore(), command.Taken(), list.m_PropDataList);
      std::memset(&out, 0, sizeof out);
      return sdkerr::kInvalidOperation;
    }
    constexpr int kMax = CCameraCommandGetChangedProperty::MAX_RECORDS;
    int count = out.count;
    const int added = theirs->count < kMax ? theirs->count : kMax;
    for (int i = 0; i < added && count < kMax; ++i) out.records[count++] = theirs->records[i];
    out.count = static_cast<uint16_t>(count);
  }
  // A module with a report of its own has taken what it converts and keeps what did not fit.
  if (!module || !module->HasChangedPropertyHook()) {
    params::ListLock lock(list);
    if (lock.result() == 0) polling::RemoveUnchanged(list.m_PropDataList, command.StoreBefore());
  }
  return sdkerr::kOk;
}

}  // namespace front
