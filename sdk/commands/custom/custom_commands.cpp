#include "custom/custom_commands.h"

#include "core/sdk_errors.h"
#include "dials/function_masks.h"
#include "exposure/property_steps.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;

SDKErr CCameraCommandCustomSetting::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() != m_Api) return sdkerr::kInvalidOperation;
  uint16_t code = 0;
  long value = lValue;
  switch (lItem) {
    case 1: code = m_FirstItem; break;
    case 2: code = 0xD260; break;
    case 3: code = 0xD261; break;
    case 4:
      code = 0xD262;
      value = lValue2 * 256 + lValue;
      break;
    default: return sdkerr::kOk;
  }
  return settings::SetIntParam(GetApiNumber(), GetCameraHandle(), code, QLN_PTP_DATA_TYPE_UINT16, value);
}

SDKErr CCameraCommandCustomName::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == m_ApiSet && !pSetName) return sdkerr::kNullArgument;
  if (GetApiNumber() == m_ApiGet && !pGetName) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandCustomName::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == m_ApiSet) {
    RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_SLOT, QLN_PTP_DATA_TYPE_UINT16, lSetSlot));
    return settings::SetStrParam(GetApiNumber(), GetCameraHandle(), m_NameProperty, pSetName);
  }
  if (GetApiNumber() == m_ApiGet) {
    RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_SLOT, QLN_PTP_DATA_TYPE_UINT16, lGetSlot));
    return settings::GetStrParam(GetApiNumber(), GetCameraHandle(), m_NameProperty, pGetName, NAME_BUFFER);
  }
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandCustomDispInfo::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_CAP)
    for (int i = 0; i < items; ++i)
      if (!plCount[i]) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandCustomDispInfo::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() != API_CAP) return sdkerr::kInvalidOperation;
  static constexpr uint16_t codes[3] = {0xD36E, 0xD23A, 0xD1CA};
  return settings::QueryFunctionMasks(*this, codes, {plCount[0], plCount[1], plCount[2]},
                                      {plValues[0], plValues[1], plValues[2]}, items);
}
