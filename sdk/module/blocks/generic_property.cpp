// Access to any device property by its PTP code (block 0x48xx): a generic request chosen by the
// data type, the camera's own values, no conversion.
#include <cstdint>

#include "module/frame.h"
#include "module/sdk_functions.h"

namespace {

constexpr int kGetPropertyCaps = 0x4800;
constexpr int kSetPropertyValue = 0x4801;
constexpr int kGetPropertyValue = 0x4802;
constexpr int kTextBufferSize = 256;

// Capability queries that report the description's form, step and data type after their run.
template <class Base>
class DescribedQuery : public Base {
 public:
  DescribedQuery(int api, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type)
      : CParam(api, h, property, type), Base(api, h, property, type) {}
  long Form() const { return static_cast<long>(this->m_Form); }
  long Step() const { return static_cast<long>(this->m_RangeStep); }
};

uint16_t PropertyCode(long code) { return static_cast<uint16_t>(code & 0xFFFF); }
QLN_PTP_DATA_TYPE DataType(long type) { return static_cast<QLN_PTP_DATA_TYPE>(static_cast<uint32_t>(type)); }

}  // namespace

long SDK_GetPropertyCaps(ZSDK_CameraHandle hCamera, long nPropertyCode, long* peValueDataType, long* peValueType,
                         long* pnValueCount, void* pValue) {
  return module::Exported("GetPropertyCaps", hCamera, [&] {
    if (!peValueDataType || !peValueType || !pnValueCount) return module::DirectError(kGetPropertyCaps, hCamera, 3);
    const QLN_PTP_DATA_TYPE type = DataType(*peValueDataType);
    if (type == QLN_PTP_DATA_TYPE_STRING) {
      DescribedQuery<CParamForGetCapsStr> request(kGetPropertyCaps, hCamera, PropertyCode(nPropertyCode), type);
      request.GetApiCapsBuffer(static_cast<char**>(pValue), pnValueCount);
      const long result = module::RunCaps(request);
      *peValueDataType = static_cast<long>(request.GetDataType());
      if (result == 0) *peValueType = request.Form();
      return result;
    }
    DescribedQuery<CParamForGetCapsInt> request(kGetPropertyCaps, hCamera, PropertyCode(nPropertyCode), type);
    request.GetApiCapsBuffer(static_cast<long*>(pValue), pnValueCount);
    const long result = module::RunCaps(request);
    *peValueDataType = static_cast<long>(request.GetDataType());
    if (result == 0) {
      *peValueType = request.Form();
      // A range reports its step in the count; the values are its minimum and maximum.
      if (request.Form() == QLN_PTP_FORM_RANGE) *pnValueCount = request.Step();
    }
    return result;
  });
}

long SDK_SetPropertyValue(ZSDK_CameraHandle hCamera, long nPropertyCode, long eDataType, void* pValue) {
  return module::Exported("SetPropertyValue", hCamera, [&] {
    const QLN_PTP_DATA_TYPE type = DataType(eDataType);
    if (type == QLN_PTP_DATA_TYPE_STRING) {
      CParamForSetStr request(kSetPropertyValue, hCamera, PropertyCode(nPropertyCode), type);
      request.SetApiParam(static_cast<char*>(pValue));
      return module::RunSet(request);
    }
    // An integer is read from the caller as 32 bits; without a value there is nothing to send.
    if (!pValue) return module::DirectError(kSetPropertyValue, hCamera, 3);
    CParamForSetInt request(kSetPropertyValue, hCamera, PropertyCode(nPropertyCode), type);
    request.SetApiParam(static_cast<long>(*static_cast<const int32_t*>(pValue)));
    return module::RunSet(request);
  });
}

long SDK_GetPropertyValue(ZSDK_CameraHandle hCamera, long nPropertyCode, long eDataType, void* pValue) {
  return module::Exported("GetPropertyValue", hCamera, [&] {
    const QLN_PTP_DATA_TYPE type = DataType(eDataType);
    if (type == QLN_PTP_DATA_TYPE_STRING) {
      CParamForGetStr request(kGetPropertyValue, hCamera, PropertyCode(nPropertyCode), type);
      request.GetApiParam(static_cast<char*>(pValue), kTextBufferSize);
      return module::RunGet(request);
    }
    CParamForGetInt request(kGetPropertyValue, hCamera, PropertyCode(nPropertyCode), type);
    request.GetApiParam(static_cast<long*>(pValue));
    return module::RunGet(request);
  });
}
