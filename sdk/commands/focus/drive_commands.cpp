#include "focus/drive_commands.h"

#include "core/sdk_errors.h"
#include "exposure/property_steps.h"
#include "image/caught.h"
#include "params/param_caps.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace {

// A capability query that also tells the description's form.
class DescribedCaps : public CParamForGetCapsInt {
 public:
  DescribedCaps(int api, ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type)
      : CParam(api, handle, code, type), CParamForGetCapsInt(api, handle, code, type) {}
  bool IsRange() const { return m_Form == QLN_PTP_FORM_RANGE; }
  // Binds and runs the query; the query's own error is raised.
  void Query(long* values, long* count) {
    GetApiCapsBuffer(values, count);
    RaiseIf(InitializeCommonAPI(nullptr));
    RaiseIf(GetCapsFunc());
  }
};

}  // namespace

SDKErr CCameraCommandDriveOperationBase::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == m_ApiCap) {
    if (!plNum || !plNumSpeed) return sdkerr::kNullArgument;
    if (m_Seesaw && (!plPosition_Min || !plPosition_Max)) return sdkerr::kNullArgument;
  }
  return sdkerr::kOk;
}

SDKErr CCameraCommandDriveOperationBase::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == m_ApiCap) return ExecCap();
  if (GetApiNumber() == m_ApiSet) return ExecSet();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandDriveOperationBase::ExecSet() {
  if (lSetting == 1) {
    // Nothing bounds the speed to its byte: a large speed runs into the direction bits.
    const long value = m_Seesaw ? lDirection * 256 + lPosition * 65536 + lSpeed : lDirection * 256 + lSpeed / 10;
    return settings::SetIntParam(GetApiNumber(), GetCameraHandle(), m_Properties.drive, QLN_PTP_DATA_TYPE_UINT32,
                                 value);
  }
  if (lSetting == 2)
    return settings::SetIntParam(GetApiNumber(), GetCameraHandle(), m_Properties.stop, QLN_PTP_DATA_TYPE_UINT16, 1);
  return sdkerr::kOk;
}

SDKErr CCameraCommandDriveOperationBase::ExecCap() {
  DescribedCaps speeds(GetApiNumber(), GetCameraHandle(), m_Properties.drive, QLN_PTP_DATA_TYPE_UINT32);
  long range[2] = {};
  long rangeCount = m_Seesaw ? 2 : 0;
  speeds.Query(m_Seesaw ? range : nullptr, &rangeCount);
  // An enumeration, or a description the return step refuses, leaves the speed outputs alone.
  if (speeds.GetCapsFunc_ReturnValue(0) == 0 && speeds.IsRange()) {
    const int converted = speeds.ConvertToEnum(plNumSpeed, plSpeed);
    if (m_Seesaw && converted != 0) {
      *plPosition_Min = static_cast<long>((static_cast<uint32_t>(range[0]) >> 16) & 0xFFFF);
      *plPosition_Max = static_cast<long>((static_cast<uint32_t>(range[1]) >> 16) & 0xFFFF);
    }
  }
  // The stop property's description only shows that the camera has it.
  DescribedCaps stop(GetApiNumber(), GetCameraHandle(), m_Properties.stop, QLN_PTP_DATA_TYPE_UINT16);
  long scratch = 0;
  stop.Query(nullptr, &scratch);
  *plNum = 2;
  if (plSetting) {
    plSetting[0] = 1;
    plSetting[1] = 2;
  }
  return stop.GetCapsFunc_ReturnValue(0) == 0 ? sdkerr::kOk : static_cast<SDKErr>(22);
}
