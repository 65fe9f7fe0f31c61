#include "exposure/exposure_commands.h"

#include <cstring>
#include <string_view>

#include "core/sdk_property.h"
#include "core/sdk_errors.h"
#include "exposure/apgc_fine_gain.h"
#include "exposure/group_conversion.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"
#include "image/caught.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;
using settings::GetIntParam;
using settings::SetIntParam;
using settings::WriteAndRecord;

namespace {
constexpr QLN_PTP_DATA_TYPE U16 = QLN_PTP_DATA_TYPE_UINT16;
constexpr QLN_PTP_DATA_TYPE U32 = QLN_PTP_DATA_TYPE_UINT32;

constexpr settings::GroupMember kIsoAutoGroup[] = {
    {0xD115, U16},  // default ISO
    {0xD116, U16},  // maximum ISO
    {0xD117, U32},  // minimum shutter speed
};
}  // namespace

// ---- AE mode ----

SDKErr CCameraCommandExposureProgramMode::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && (!m_plAEMode || !m_plReserved)) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandExposureProgramMode::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetAEMode();
  if (GetApiNumber() == API_GET) return Exec_GetAEMode();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandExposureProgramMode::Exec_SetAEMode() {
  return SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_AE_MODE, U16, m_lAEMode);
}

SDKErr CCameraCommandExposureProgramMode::Exec_GetAEMode() {
  return GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_AE_MODE, U16, m_plAEMode);
}

// ---- ISO auto ----

SDKErr CCameraCommandISOAutoSetting::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_SET) {
    if (m_lSetCount != 1) return sdkerr::kOutOfRange;
    if (!m_pSetRecord) return sdkerr::kNullArgument;
  } else if (GetApiNumber() == API_GET) {
    if (m_lGetCount != 1) return sdkerr::kOutOfRange;
    if (!m_pGetRecord) return sdkerr::kNullArgument;
    std::memset(m_pGetRecord, 0, sizeof *m_pGetRecord);
  }
  return sdkerr::kOk;
}

SDKErr CCameraCommandISOAutoSetting::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetISOAutoSetting();
  if (GetApiNumber() == API_GET) return Exec_GetISOAutoSetting();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandISOAutoSetting::Exec_SetISOAutoSetting() {
  const long values[] = {m_pSetRecord->defaultISO, m_pSetRecord->maxISO, m_pSetRecord->minShutterSpeed};
  for (size_t i = 0; i < 3; ++i) {
    const SDKErr e = SetIntParam(GetApiNumber(), GetCameraHandle(), kIsoAutoGroup[i].code, kIsoAutoGroup[i].type,
                                 values[i]);
    if (e != 0) return e;
  }
  return sdkerr::kOk;
}

SDKErr CCameraCommandISOAutoSetting::Exec_GetISOAutoSetting() {
  long* const out[] = {&m_pGetRecord->defaultISO, &m_pGetRecord->maxISO, &m_pGetRecord->minShutterSpeed};
  for (size_t i = 0; i < 3; ++i) {
    const SDKErr e = GetIntParam(GetApiNumber(), GetCameraHandle(), kIsoAutoGroup[i].code, kIsoAutoGroup[i].type,
                                 out[i]);
    if (e != 0) return e;
  }
  m_pGetRecord->reserved = 0;
  return sdkerr::kOk;
}

SDKErr CCameraCommandISOAutoSetting::DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                                       SDK_PROPERTY* record) {
  long values[3] = {};
  const SDKErr e = settings::ConvertGroup(handle, changes, {API_GET, kIsoAutoGroup}, values);
  if (e != 0) return e;
  record->value[0] = 1;
  record->value[1] = values[0];
  record->value[2] = values[1];
  record->value[3] = values[2];
  return sdkerr::kOk;
}

// ---- sensitivity fine tune, two gains ----

SDKErr CCameraCommandSensitivityFineTune::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && (!m_plGainLow || !m_plGainHigh)) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandSensitivityFineTune::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetSensitivityFineTune();
  if (GetApiNumber() == API_GET) return Exec_GetSensitivityFineTune();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandSensitivityFineTune::Exec_SetSensitivityFineTune() {
  WriteAndRecord(*this, PROP_GAIN_LOW, U16, m_lGainLow);
  WriteAndRecord(*this, PROP_GAIN_HIGH, U16, m_lGainHigh);
  return sdkerr::kOk;
}

SDKErr CCameraCommandSensitivityFineTune::Exec_GetSensitivityFineTune() {
  GetDevicePropInt(PROP_GAIN_LOW, U16, m_plGainLow);
  GetDevicePropInt(PROP_GAIN_HIGH, U16, m_plGainHigh);
  return sdkerr::kOk;
}

// ---- sensitivity fine tune by gain ----

CCameraCommandSetSensitivityFineTune::CCameraCommandSetSensitivityFineTune(int apiCode, ZSDK_CameraHandle handle)
    : CCommand(apiCode, handle),
      m_FineGainSetter(apiCode, handle, PROP_FINE_GAIN, QLN_PTP_DATA_TYPE_STRING),
      m_ApgcGainGetter(apiCode, handle, PROP_APGC_GAIN, QLN_PTP_DATA_TYPE_STRING) {}

SDKErr CCameraCommandSetSensitivityFineTune::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return (m_lGain < 0 || m_lGain > settings::kFullGain) ? sdkerr::kOutOfRange : sdkerr::kOk;
}

SDKErr CCameraCommandSetSensitivityFineTune::CommandExec(CSDKAPI&, CPTPCommand&) {
  const int api = GetApiNumber();
  return api == API_SET || api == API_SET_BY_GAIN ? Exec_SetSensitivityFineTune() : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandSetSensitivityFineTune::Exec_SetSensitivityFineTune() {
  GetSensitivityGainApgc();
  CalcSensitivityGainApgFine();
  SetSensitivityGainApgFine();
  return sdkerr::kOk;
}

void CCameraCommandSetSensitivityFineTune::GetSensitivityGainApgc() {
  char text[TEXT_SIZE] = {};
  m_ApgcGainGetter.GetApiParam(text, TEXT_SIZE);
  RaiseIf(m_ApgcGainGetter.InitializeCommonAPI(nullptr));
  RaiseIf(m_ApgcGainGetter.GetParamFunc());
  text[TEXT_SIZE - 1] = '\0';
  settings::FourGains apgc{};
  RaiseIf(settings::ParseApgcGains(std::string_view(text, strnlen(text, TEXT_SIZE)), apgc));
  std::copy(apgc.begin(), apgc.end(), m_lApgcGain);
}

void CCameraCommandSetSensitivityFineTune::CalcSensitivityGainApgFine() {
  settings::FourGains apgc{}, fine{};
  std::copy(std::begin(m_lApgcGain), std::end(m_lApgcGain), apgc.begin());
  RaiseIf(settings::CalcFineGains(m_lGain, apgc, fine));
  std::copy(fine.begin(), fine.end(), m_lFineGain);
}

void CCameraCommandSetSensitivityFineTune::SetSensitivityGainApgFine() {
  settings::FourGains fine{};
  std::copy(std::begin(m_lFineGain), std::end(m_lFineGain), fine.begin());
  char text[TEXT_SIZE];
  settings::FormatFineGains(fine, text, TEXT_SIZE);
  RaiseIf(m_FineGainSetter.InitializeCommonAPI(nullptr));
  m_FineGainSetter.SetApiParam(text);
  RaiseIf(m_FineGainSetter.SetParamFunc());
}

// ---- bracketing frames ----

SDKErr CCameraCommandBKTFrame::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET) {
    if (!m_plFrames) return sdkerr::kNullArgument;
    *m_plFrames = 0;
  }
  return sdkerr::kOk;
}

SDKErr CCameraCommandBKTFrame::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetBKTFrame();
  if (GetApiNumber() == API_GET) return Exec_GetBKTFrame();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandBKTFrame::Exec_SetBKTFrame() {
  WriteAndRecord(*this, PROP_BKT_STATE, U16, m_lFrames != 0 ? BKT_ON : BKT_OFF);
  if (m_lFrames != 0) WriteAndRecord(*this, PROP_BKT_FRAMES, U16, m_lFrames);
  return sdkerr::kOk;
}

SDKErr CCameraCommandBKTFrame::Exec_GetBKTFrame() {
  long state = 0;
  GetDevicePropInt(PROP_BKT_STATE, U16, &state);
  if (state == BKT_OFF) {
    *m_plFrames = 0;
    return sdkerr::kOk;
  }
  GetDevicePropInt(PROP_BKT_FRAMES, U16, m_plFrames);
  return sdkerr::kOk;
}

// ---- photometry level ----

uint16_t CCameraCommandPhotometryLevel::LevelPropertyOf(long meteringMode) {
  switch (meteringMode) {
    case 1: return 0xD11C;
    case 3: return 0xD11D;
    case 4: return 0xD11E;
    default: return 0;
  }
}

SDKErr CCameraCommandPhotometryLevel::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && !m_plLevel) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandPhotometryLevel::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetPhotometryLevel();
  if (GetApiNumber() == API_GET) return Exec_GetPhotometryLevel();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandPhotometryLevel::Exec_SetPhotometryLevel() {
  commands::RequireHandleData(*this);
  const uint16_t code = LevelPropertyOf(m_lMeteringMode);
  if (code == 0) return sdkerr::kOutOfRange;
  WriteAndRecord(*this, code, U16, m_lLevel);
  return sdkerr::kOk;
}

SDKErr CCameraCommandPhotometryLevel::Exec_GetPhotometryLevel() {
  const uint16_t code = LevelPropertyOf(m_lMeteringMode);
  if (code == 0) return sdkerr::kOutOfRange;
  GetDevicePropInt(code, U16, m_plLevel);
  return sdkerr::kOk;
}

// ---- crop mode ----

SDKErr CCameraCommandCropMode::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && (!m_plCropMode || !m_plCropDPI)) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandCropMode::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetCropMode();
  if (GetApiNumber() == API_GET) return Exec_GetCropMode();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandCropMode::Exec_SetCropMode() {
  const SDKErr e = SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_CROP_MODE, U16, m_lCropMode);
  return e != 0 ? e : SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_CROP_DPI, U16, m_lCropDPI);
}

SDKErr CCameraCommandCropMode::Exec_GetCropMode() {
  const SDKErr e = GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_CROP_MODE, U16, m_plCropMode);
  return e != 0 ? e : GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_CROP_DPI, U16, m_plCropDPI);
}
