// ZSDK_GetPropertyCaps, ZSDK_SetPropertyValue and ZSDK_GetPropertyValue: any device property by
// its code and data type; property 0xD235 is the camera's bulk property list.
#include "property/camera_prop_list_command.h"
#include "zsdk/zsdk.h"
#include "core/export_guard.h"
#include "core/sdk_api.h"
#include "frame/error_recording.h"
#include "params/param_caps.h"
#include "params/param_generic.h"
// The parameter entries of the pipeline need the parameter classes above.
#include "core/param_pipeline.h"
#include "core/sdk_errors.h"

namespace {

constexpr int kApiCaps = 0x1511;
constexpr int kApiSet = CCameraCommandCameraPropList::API_SET;
constexpr int kApiGet = CCameraCommandCameraPropList::API_GET;
constexpr long kStringType = QLN_PTP_DATA_TYPE_STRING;
constexpr int kStringSize = 256;

// The description's form and step, which the generic queries keep to themselves.
template <class Caps>
class DescribedCaps : public Caps {
 public:
  DescribedCaps(int api, ZSDK_CameraHandle handle, uint16_t property, QLN_PTP_DATA_TYPE type)
      : CParam(api, handle, property, type), Caps(api, handle, property, type) {}
  long Form() const { return static_cast<long>(this->m_Form); }
  long Step() const { return static_cast<long>(this->m_RangeStep); }
};

template <class Request, class Run>
long OnInstance(ZSDK_CameraHandle handle, Request& request, Run run) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  return instance ? run(*instance, request) : -1;
}

long RunCommand(ZSDK_CameraHandle handle, CCommand& command) {
  return OnInstance(handle, command, [](CSDKAPI& s, CCommand& c) -> long { return s.API_CommandExec(c); });
}

}  // namespace

CAPDECK_EXPORT long ZSDK_GetPropertyCaps(ZSDK_CameraHandle handle, long code, long* dataType, long* valueType,
                                         long* count, void* values) {
  return CatchAllExport("GetPropertyCaps", -1, [&]() -> long {
    if (!dataType || !valueType || !count) return front::RecordError(kApiCaps, handle, sdkerr::kNullArgument);
    const uint16_t property = static_cast<uint16_t>(code);
    if (*dataType == kStringType) {
      DescribedCaps<CParamForGetCapsStr> request(kApiCaps, handle, property, QLN_PTP_DATA_TYPE_STRING);
      request.GetApiCapsBuffer(static_cast<char**>(values), count);
      const long result = OnInstance(handle, request, [](CSDKAPI& s, auto& r) -> long { return s.API_GetParamCapsFunc(r); });
      *dataType = static_cast<long>(request.GetDataType());
      if (result == 0) *valueType = request.Form();
      return result;
    }
    DescribedCaps<CParamForGetCapsInt> request(kApiCaps, handle, property, static_cast<QLN_PTP_DATA_TYPE>(*dataType));
    request.GetApiCapsBuffer(static_cast<long*>(values), count);
    const long result = OnInstance(handle, request, [](CSDKAPI& s, auto& r) -> long { return s.API_GetParamCapsFunc(r); });
    *dataType = static_cast<long>(request.GetDataType());
    if (result == 0) {
      *valueType = request.Form();
      if (request.Form() == QLN_PTP_FORM_RANGE) *count = request.Step();  // the array holds min and max
    }
    return result;
  });
}

CAPDECK_EXPORT long ZSDK_SetPropertyValue(ZSDK_CameraHandle handle, long code, long dataType, void* value) {
  return CatchAllExport("SetPropertyValue", -1, [&]() -> long {
    const uint16_t property = static_cast<uint16_t>(code);
    if (property == CCameraCommandCameraPropList::PROPERTY) {
      CCameraCommandCameraPropList command(kApiSet, handle, static_cast<char*>(value));
      return RunCommand(handle, command);
    }
    if (dataType == kStringType) {
      CParamForSetStr request(kApiSet, handle, property, QLN_PTP_DATA_TYPE_STRING);
      request.SetApiParam(static_cast<char*>(value));
      return OnInstance(handle, request, [](CSDKAPI& s, auto& r) -> long { return s.API_SetParamFunc(r); });
    }
    if (!value) return front::RecordError(kApiSet, handle, sdkerr::kNullArgument);
    CParamForSetInt request(kApiSet, handle, property, static_cast<QLN_PTP_DATA_TYPE>(dataType));
    request.SetApiParam(*static_cast<long*>(value));
    return OnInstance(handle, request, [](CSDKAPI& s, auto& r) -> long { return s.API_SetParamFunc(r); });
  });
}

CAPDECK_EXPORT long ZSDK_GetPropertyValue(ZSDK_CameraHandle handle, long code, long dataType, void* value) {
  return CatchAllExport("GetPropertyValue", -1, [&]() -> long {
    const uint16_t property = static_cast<uint16_t>(code);
    if (property == CCameraCommandCameraPropList::PROPERTY) {
      CCameraCommandCameraPropList command(kApiGet, handle, static_cast<char*>(value));
      return RunCommand(handle, command);
    }
    if (dataType == kStringType) {
      CParamForGetStr request(kApiGet, handle, property, QLN_PTP_DATA_TYPE_STRING);
      request.GetApiParam(static_cast<char*>(value), kStringSize);
      return OnInstance(handle, request, [](CSDKAPI& s, auto& r) -> long { return s.API_GetParamFunc(r); });
    }
    CParamForGetInt request(kApiGet, handle, property, static_cast<QLN_PTP_DATA_TYPE>(dataType));
    request.GetApiParam(static_cast<long*>(value));
    return OnInstance(handle, request, [](CSDKAPI& s, auto& r) -> long { return s.API_GetParamFunc(r); });
  });
}
