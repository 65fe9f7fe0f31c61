#include "colour/colour_commands.h"

#include "core/camera_handle_data.h"
#include "core/convert_model_dependence.h"
#include "core/sdk_errors.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"

using NsSDK::Raise;
using NsSDK::RaiseIf;
using NsSDK::SDKErr;

// ---- monochrome toning ----

SDKErr CCameraCommandMonochromaticColor::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return GetApiNumber() == m_ApiGet && (!plWarmCool || !plRedGreen) ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandMonochromaticColor::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == m_ApiSet) return Exec_SetMonochromaticColor();
  if (GetApiNumber() == m_ApiGet) return Exec_GetMonochromaticColor();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandMonochromaticColor::Exec_SetMonochromaticColor() {
  RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), m_WarmCool, QLN_PTP_DATA_TYPE_INT16, lWarmCool));
  RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), m_RedGreen, QLN_PTP_DATA_TYPE_INT16, lRedGreen));
  return sdkerr::kOk;
}

SDKErr CCameraCommandMonochromaticColor::Exec_GetMonochromaticColor() {
  RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), m_WarmCool, QLN_PTP_DATA_TYPE_INT16, plWarmCool));
  RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), m_RedGreen, QLN_PTP_DATA_TYPE_INT16, plRedGreen));
  return sdkerr::kOk;
}

// ---- film-simulation tune ----

SDKErr CCameraCommandFilmSimulationTune::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET) {
    if (!pTune) return sdkerr::kNullArgument;
    *pTune = 0;
  }
  return sdkerr::kOk;
}

SDKErr CCameraCommandFilmSimulationTune::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetFilmSimulationTune();
  if (GetApiNumber() == API_GET) return Exec_GetFilmSimulationTune();
  return sdkerr::kInvalidOperation;
}

uint16_t CCameraCommandFilmSimulationTune::SelectItem() {
  commands::RequireHandleData(*this);
  CConvertModelDependenceSetting::GetInstance();
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(GetApiNumber(), 0, &rows);
  int device = 0;
  if (!table || mode != static_cast<int>(mode) ||
      !GetDevValueFromParamConvTable(table, rows, static_cast<int>(mode), device))
    Raise(sdkerr::kOutOfRange);
  SetDevicePropInt(PROP_SELECTOR, QLN_PTP_DATA_TYPE_UINT16, device);
  if (item < 1 || item > 3) Raise(sdkerr::kOutOfRange);
  return static_cast<uint16_t>(PROP_ITEM_BASE + (item - 1));
}

SDKErr CCameraCommandFilmSimulationTune::Exec_SetFilmSimulationTune() {
  const uint16_t code = SelectItem();
  SetDevicePropInt(code, QLN_PTP_DATA_TYPE_INT16, tune);
  commands::RequireHandleData(*this).GetPropertyList().ModifyPropData(code, static_cast<int>(tune),
                                                                      static_cast<int>(mode));
  return sdkerr::kOk;
}

SDKErr CCameraCommandFilmSimulationTune::Exec_GetFilmSimulationTune() {
  const uint16_t code = SelectItem();
  GetDevicePropInt(code, QLN_PTP_DATA_TYPE_INT16, pTune);
  return sdkerr::kOk;
}
