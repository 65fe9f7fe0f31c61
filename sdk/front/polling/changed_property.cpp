#include "changed_property.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core/camera_handle_data.h"
#include "core/model_dependent_sdk.h"
#include "core/trace.h"
#include "../common/setting_params.h"

NsSDK::SDKErr CCameraCommandGetChangedProperty::CheckParameter() {
  if (!m_pOut) return 3;
  std::memset(m_pOut, 0, sizeof *m_pOut);
  return CheckCameraHandle();
}

NsSDK::SDKErr CCameraCommandGetChangedProperty::CommandExec(CSDKAPI&, CPTPCommand&) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!data) return 6;
  CCameraPropertyList& list = data->m_PropList;
  if (NsSDK::SDKErr e = list.EnterCriticalSection()) return e;
  struct Leave {
    CCameraPropertyList& list;
    ~Leave() { list.LeaveCriticalSection(); }
  } leave{list};
  // Conversions work on a copy: a failure leaves the store as it was for the next call.
  std::vector<CCameraPropertyList::PropData> store = list.m_PropDataList;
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
  // What the front did not convert is left for the module, which is asked after this command
  // has left the camera's API lock (its hook runs requests of its own on the same instance).
  list.m_PropDataList = store;
  return 0;
}

NsSDK::SDKErr AppendModuleRecords(ZSDK_CameraHandle handle, ZSDK_CHANGEDPROPERTY& out) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data) return 6;
  CCameraPropertyList& list = data->m_PropList;
  if (CModelDependentSDK* module = data->m_pModelDependentSDK) {
    auto theirs = std::make_unique<ZSDK_CHANGEDPROPERTY>();
    std::memset(theirs.get(), 0, sizeof *theirs);
    if (module->GetChangedProperty(handle, theirs.get()) != 0) {
      out.count = 0;
      return 22;
    }
    int count = out.count;
    const int added = theirs->count < CCameraCommandGetChangedProperty::MAX_RECORDS ? theirs->count
                                                                                   : CCameraCommandGetChangedProperty::MAX_RECORDS;
    for (int i = 0; i < added && count < CCameraCommandGetChangedProperty::MAX_RECORDS; ++i)
      out.records[count++] = theirs->records[i];
    out.count = static_cast<uint16_t>(count);
  }
  if (list.EnterCriticalSection() == 0) {
    list.m_PropDataList.clear();
    list.LeaveCriticalSection();
  }
  return 0;
}
