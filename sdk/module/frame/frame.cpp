#include "module/frame.h"

#include <cstdint>

#include "core/sdk_errors.h"
#include "core/trace.h"

namespace module {

namespace {

unsigned TraceHandle(ZSDK_CameraHandle h) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(h)); }

// A request that found no instance keeps the failure under its own API code.
long NoInstance(CCommonAPI& request) { return request.SdkApiReturnValue(sdkerr::kNoInstance); }

// A capability query that can tell a range description from an enumeration after its run.
class RangeCapsQuery : public CParamForGetCapsInt {
 public:
  RangeCapsQuery(int api, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type)
      : CParam(api, h, property, type), CParamForGetCapsInt(api, h, property, type) {}
  bool IsRange() const { return m_Form == QLN_PTP_FORM_RANGE; }
};

}  // namespace

CSDKAPI* InstanceFor(ZSDK_CameraHandle h) { return CSDKAPI::GetInstance(h, true); }

long RunCommand(CCommand& request, CSDKAPI* sdk) {
  if (!sdk) sdk = InstanceFor(request.GetCameraHandle());
  return sdk ? sdk->API_CommandExec(request) : NoInstance(request);
}

long RunSet(CParamForSetFunc& request) {
  CSDKAPI* sdk = InstanceFor(request.GetCameraHandle());
  return sdk ? sdk->API_SetParamFunc(request) : NoInstance(request);
}

long RunGet(CParamForGetFunc& request) {
  CSDKAPI* sdk = InstanceFor(request.GetCameraHandle());
  return sdk ? sdk->API_GetParamFunc(request) : NoInstance(request);
}

long RunCaps(CParamForGetCapsFunc& request) {
  CSDKAPI* sdk = InstanceFor(request.GetCameraHandle());
  return sdk ? sdk->API_GetParamCapsFunc(request) : NoInstance(request);
}

long RunInitExit(CCommandInitExit& request, CSDKAPI* sdk) {
  return sdk ? sdk->API_InitExit(request) : NoInstance(request);
}

long DirectError(int api, ZSDK_CameraHandle h, NsSDK::SDKErr error) {
  CCommonAPI report(api, h);
  report.InitializeCommonAPI(InstanceFor(h));
  return report.SdkApiReturnValue(error);
}

void EntryTrace(const char* name, ZSDK_CameraHandle h) { DEBUG_LOG_PRINTF("--> %s(hCamera=%08xh)", name, TraceHandle(h)); }

long ExitTrace(const char* name, long result) {
  DEBUG_LOG_PRINTF("<-- %s() return %d\n", name, static_cast<int>(result));
  return result;
}

long StandardCap(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                 long* plNum, long* plValues) noexcept {
  return Exported(name, h, [&] {
    CParamForGetCapsInt request(api, h, property, type);
    request.GetApiCapsBuffer(plValues, plNum);
    return RunCaps(request);
  });
}

long RangeCap(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
              long* plNum, long* plValues) noexcept {
  return Exported(name, h, [&] { return RunRangeCap(api, h, property, type, plNum, plValues); });
}

long RunRangeCap(int api, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type, long* plNum,
                 long* plValues) {
  if (plNum != nullptr && plValues != nullptr && *plNum < 0) return DirectError(api, h, 4);  // before any transfer
  long internalCount = 0;
  RangeCapsQuery request(api, h, property, type);
  request.GetApiCapsBuffer(nullptr, &internalCount);
  if (RunCaps(request) != 0) return -1;
  if (!request.IsRange()) return 0;
  return request.ConvertToEnum(plNum, plValues) != 0 ? 0 : -1;
}

namespace {

template <class Setter>
long IntegerSet(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                long value) noexcept {
  return Exported(name, h, [&] {
    Setter request(api, h, property, type);
    request.SetApiParam(value);
    return RunSet(request);
  });
}

}  // namespace

long StandardSet(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                 long value) noexcept {
  return IntegerSet<CCameraParamForSetInt>(api, name, h, property, type, value);
}

long PlainSet(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
              long value) noexcept {
  return IntegerSet<CParamForSetInt>(api, name, h, property, type, value);
}

long StandardGet(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                 long* pValue) noexcept {
  return Exported(name, h, [&] {
    CParamForGetInt request(api, h, property, type);
    request.GetApiParam(pValue);
    return RunGet(request);
  });
}

}  // namespace module
