#include "movie/movie_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/sdk_errors.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "image/dataset_reader.h"
#include "media/text_fields.h"
#include "params/caps_convention.h"
#include "params/param_caps.h"

using NsSDK::Raise;
using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace {
// A dataset read of the movie family: the camera's General Error (36) is reported as 2.
SDKErr ReadMovieDataset(CCommand& command, CPTPCommand& ptp, uint16_t code, uint8_t* buffer, size_t size,
                        size_t& received) {
  const SDKErr e = settings::ReadDataset(command, ptp, code, buffer, size, &received, 60000);
  return e == sdkerr::kPtpGeneralError ? sdkerr::kBadState : e;
}

bool FieldInt(std::string_view text, char sep, unsigned index, long& out) {
  const auto field = commands::NonEmptyField(text, sep, index);
  if (!field) return false;
  out = commands::DecimalToInt(*field);
  return true;
}
}  // namespace

// ---- time-code start setting ----

SDKErr CCameraCommandTimeCodeStartSetting::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() != API_CAP) return sdkerr::kOk;
  if (!plNum) return sdkerr::kNullArgument;
  return (plsetting && *plNum < 0) ? sdkerr::kOutOfRange : sdkerr::kOk;  // with a list, the count is its room
}

SDKErr CCameraCommandTimeCodeStartSetting::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_CAP) return Exec_CapTimeCodeStartSetting();
  if (GetApiNumber() == API_SET) return Exec_SetTimeCodeStartSetting();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandTimeCodeStartSetting::Exec_CapTimeCodeStartSetting() {
  auto block = std::make_unique<char[]>(params::kCapsStrBufferSize);
  char* texts[1] = {block.get()};
  long textCount = 1;
  CParamForGetCapsStr code(GetApiNumber(), GetCameraHandle(), PROP_TIME_CODE, QLN_PTP_DATA_TYPE_STRING);
  code.GetApiCapsBuffer(texts, &textCount);
  RaiseIf(code.InitializeCommonAPI(nullptr));
  RaiseIf(code.GetCapsFunc());
  if (code.GetCapsFunc_ReturnValue(0) != 0) Raise(sdkerr::kInvalidOperation);
  const long lead = code.GetAccess() == QLN_PTP_PROP_GET_SET_RW ? 1 : 0;

  long values[2] = {};
  long count = 2;
  CParamForGetCapsInt settings(GetApiNumber(), GetCameraHandle(), PROP_START_SETTING, QLN_PTP_DATA_TYPE_UINT16);
  settings.GetApiCapsBuffer(values, &count);
  RaiseIf(settings.InitializeCommonAPI(nullptr));
  RaiseIf(settings.GetCapsFunc());
  if (settings.GetCapsFunc_ReturnValue(0) != 0) Raise(sdkerr::kInvalidOperation);
  count = std::min<long>(std::max<long>(count, 0), 2);
  long listed[3] = {};
  for (long i = 0; i < count; ++i) listed[lead + i] = values[i];
  const long total = lead + count;
  // With a list, at most the caller's room is filled and the count says what was.
  const long filled = plsetting ? std::min(*plNum, total) : total;
  if (plsetting) std::copy_n(listed, filled, plsetting);
  *plNum = filled;
  return sdkerr::kOk;
}

SDKErr CCameraCommandTimeCodeStartSetting::Exec_SetTimeCodeStartSetting() {
  if (lsetting == 1 || lsetting == 2)
    return settings::SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_START_SETTING, QLN_PTP_DATA_TYPE_UINT16,
                                 lsetting);
  if (lsetting != 0) return sdkerr::kOutOfRange;
  // Each field has two digits in the 11 characters; a wider value does not fit and is refused.
  for (long v : {lHour, lMinute, lSecond, lMilliSecond})
    if (v < 0 || v > 99) return sdkerr::kOutOfRange;
  char text[12] = {};
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", static_cast<int>(lHour), static_cast<int>(lMinute),
                static_cast<int>(lSecond), static_cast<int>(lMilliSecond));
  return settings::SetStrParam(GetApiNumber(), GetCameraHandle(), PROP_TIME_CODE, text);
}

// ---- time texts ----

CCameraCommandTimeTextBase::CCameraCommandTimeTextBase(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode,
                                                       int apiGet, bool timeCode)
    : CCommand(apiCode, handle),
      m_Getter(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      m_ApiGet(apiGet),
      m_TimeCode(timeCode) {
  m_Getter.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandTimeTextBase::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() != m_ApiGet) return sdkerr::kOk;
  if (!plHour || !plMinute || !plSecond) return sdkerr::kNullArgument;
  return m_TimeCode && !plMilliSecond ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandTimeTextBase::CommandExec(CSDKAPI&, CPTPCommand&) {
  return GetApiNumber() == m_ApiGet ? ReadTime() : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandTimeTextBase::ReadTime() {
  char text[TEXT_SIZE] = {};
  m_Getter.GetApiParam(text, TEXT_SIZE);
  RaiseIf(m_Getter.GetParamFunc());
  text[TEXT_SIZE - 1] = '\0';
  const std::string_view view(text);
  if (!FieldInt(view, ':', 0, *plHour) || !FieldInt(view, ':', 1, *plMinute) || !FieldInt(view, ':', 2, *plSecond))
    return sdkerr::kOutOfRange;
  if (m_TimeCode && !FieldInt(view, '.', 1, *plMilliSecond)) return sdkerr::kOutOfRange;
  return sdkerr::kOk;
}

// ---- ND preset ----

SDKErr CCameraCommandMovieNDPreset::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return GetApiNumber() == API_GET && (!plMode || !plUnit || !plSetting) ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandMovieNDPreset::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetMovieNDPreset();
  if (GetApiNumber() == API_GET) return Exec_GetMovieNDPreset();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandMovieNDPreset::Exec_SetMovieNDPreset() {
  const long value = lMode * (1L << 24) + lUnit * (1L << 16) + lSetting;
  return settings::SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_PRESET, QLN_PTP_DATA_TYPE_UINT32, value);
}

SDKErr CCameraCommandMovieNDPreset::Exec_GetMovieNDPreset() {
  long value = 0;
  RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_PRESET, QLN_PTP_DATA_TYPE_UINT32, &value));
  const auto bits = static_cast<uint32_t>(value);
  *plMode = (bits >> 24) & 0xFF;
  *plUnit = (bits >> 16) & 0xFF;
  *plSetting = bits & 0xFFFF;
  return sdkerr::kOk;
}

// ---- ND setting list ----

SDKErr CCameraCommandGetMovieNDPresetList::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return plSetting ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandGetMovieNDPresetList::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_GET ? Exec_GetMovieNDPresetList(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetMovieNDPresetList::Exec_GetMovieNDPresetList(CPTPCommand& ptp) {
  commands::RequireHandleData(*this);
  uint8_t buffer[ND_PRESET_SIZE] = {};
  size_t received = 0;
  RaiseIf(ReadMovieDataset(*this, ptp, PROP_LIST, buffer, sizeof buffer, received));
  if (!plSetting) return sdkerr::kOk;
  commands::DatasetReader reader(buffer, received);
  uint16_t count = 0;
  if (!reader.u16(count)) return sdkerr::kInternal;
  // At most the six values a full dataset holds, and only those that came.
  for (unsigned i = 0; i < count && i < ND_PRESET_MAX; ++i) {
    uint16_t raw = 0;
    if (!reader.u16(raw)) return sdkerr::kInternal;
    plSetting[i] = static_cast<int16_t>(raw);
  }
  return sdkerr::kOk;
}

// ---- digital-zoom range ----

SDKErr CCameraCommandMovieDigitalZoomRange::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return (plCurrent && plMin && plMax) ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandMovieDigitalZoomRange::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return ExecGetMovieDigitalZoomRange(ptp);
}

SDKErr CCameraCommandMovieDigitalZoomRange::ExecGetMovieDigitalZoomRange(CPTPCommand& ptp) {
  commands::RequireHandleData(*this);
  uint8_t buffer[12] = {};
  size_t received = 0;
  RaiseIf(ReadMovieDataset(*this, ptp, PROP_RANGE, buffer, sizeof buffer, received));
  if (received < sizeof buffer) return sdkerr::kInternal;
  commands::DatasetReader reader(buffer, received);
  uint32_t v[3] = {};
  for (uint32_t& x : v) reader.u32(x);
  *plCurrent = v[0];
  *plMin = v[1];
  *plMax = v[2];
  return sdkerr::kOk;
}
