#include "afarea/af_custom_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/sdk_errors.h"
#include "exposure/number_texts.h"
#include "exposure/property_steps.h"
#include "image/caught.h"
#include "params/caps_convention.h"
#include "params/param_caps.h"

using NsSDK::Raise;
using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace {

constexpr unsigned kTextSize = 256;

// The lowest and highest texts of a string property's description (entries 0 and 1).
struct TextRange {
  std::unique_ptr<char[]> block = std::make_unique<char[]>(params::kCapsStrBufferSize);
  const char* Entry(long i) const { return block.get() + i * params::kCapsStrEntrySize; }
};

// Runs the description query; the query's own error, or the return step's (as 22), comes back.
SDKErr QueryTextRange(int api, ZSDK_CameraHandle handle, uint16_t code, TextRange& range, SDKErr stepError) {
  std::memset(range.block.get(), 0, params::kCapsStrBufferSize);
  char* values[1] = {range.block.get()};
  long count = 2;
  CParamForGetCapsStr caps(api, handle, code, QLN_PTP_DATA_TYPE_STRING);
  caps.GetApiCapsBuffer(values, &count);
  SDKErr e = caps.InitializeCommonAPI(nullptr);
  if (e == 0) e = commands::Caught([&] { RaiseIf(caps.GetCapsFunc()); });
  if (e != 0) return e;
  if (caps.GetCapsFunc_ReturnValue(0) != 0) return stepError;
  // Entries are terminated inside their 256 bytes for the text converters.
  for (long i = 0; i < 2; ++i) range.block[(i + 1) * params::kCapsStrEntrySize - 1] = '\0';
  return sdkerr::kOk;
}

// Splits text at its first `parts - 1` commas; each part through strtol (empty gives 0).
bool SplitParts(const char* text, long* const* out, int parts) {
  std::string_view rest(text, strnlen(text, kTextSize));
  long values[3] = {};
  for (int i = 0; i < parts; ++i) {
    std::string_view part = rest;
    if (i + 1 < parts) {
      const size_t comma = rest.find(',');
      if (comma == std::string_view::npos) return false;
      part = rest.substr(0, comma);
      rest = rest.substr(comma + 1);
    }
    values[i] = std::strtol(std::string(part).c_str(), nullptr, 10);
  }
  for (int i = 0; i < parts; ++i) *out[i] = values[i];
  return true;
}

std::string Format(const long* values, int n) {
  char text[kTextSize] = {};
  if (n == 2)
    std::snprintf(text, sizeof text, "%d,%d", static_cast<int>(values[0]), static_cast<int>(values[1]));
  else
    std::snprintf(text, sizeof text, "%d,%d,%d", static_cast<int>(values[0]), static_cast<int>(values[1]),
                  static_cast<int>(values[2]));
  return text;
}

SDKErr WriteText(int api, ZSDK_CameraHandle handle, uint16_t code, const long* values, int n) {
  std::string text = Format(values, n);
  return settings::SetStrParam(api, handle, code, text.data());
}

}  // namespace

// ---- AF-zone custom sizes ----

bool CCameraCommandFocusAreaCustom::ConvertFocusAreaCustomStrToLong(const char* text, long* first, long* second) {
  long* const outs[] = {first, second};
  return settings::ReadNumberFields(std::string_view(text, strnlen(text, kTextSize)), outs, 2) == 0;
}

SDKErr CCameraCommandFocusAreaCustom::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  switch (GetApiNumber()) {
    case API_CAP:
      if (!plNum) return sdkerr::kNullArgument;
      *plNum = 0;
      return sdkerr::kOk;
    case API_SET:
      if (!pZoneCustomSet) return sdkerr::kNullArgument;
      return (lModeSet < 1 || lModeSet > 3) ? sdkerr::kOutOfRange : sdkerr::kOk;
    case API_GET:
      if (!pZoneCustomGet) return sdkerr::kNullArgument;
      if (lModeGet < 1 || lModeGet > 3) return sdkerr::kOutOfRange;
      pZoneCustomGet[0] = pZoneCustomGet[1] = 0;
      return sdkerr::kOk;
    default: return sdkerr::kOk;
  }
}

SDKErr CCameraCommandFocusAreaCustom::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_CAP: return Exec_CapFocusAreaCustom();
    case API_SET: return Exec_SetFocusAreaCustom();
    case API_GET: return Exec_GetFocusAreaCustom();
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandFocusAreaCustom::Exec_CapFocusAreaCustom() {
  *plNum = 0;
  SDKErr result = 2;
  bool answered = false;
  for (uint16_t code = PROP_ZONE_BASE + 1; code <= PROP_ZONE_BASE + 3; ++code) {
    TextRange range;
    const SDKErr e = QueryTextRange(GetApiNumber(), GetCameraHandle(), code, range, 22);
    if (e != 0) {
      result = e;
      continue;
    }
    long low[2] = {}, high[2] = {};
    if (!ConvertFocusAreaCustomStrToLong(range.Entry(0), &low[0], &low[1]) ||
        !ConvertFocusAreaCustomStrToLong(range.Entry(1), &high[0], &high[1])) {
      result = 4;
      continue;
    }
    if (pZoneCustomCap) {
      long* entry = pZoneCustomCap + 5 * *plNum;
      entry[0] = code - PROP_ZONE_BASE;
      entry[1] = low[0], entry[2] = low[1], entry[3] = high[0], entry[4] = high[1];
    }
    ++*plNum;
    answered = true;
  }
  return answered ? sdkerr::kOk : result;
}

SDKErr CCameraCommandFocusAreaCustom::Exec_SetFocusAreaCustom() {
  if (lModeSet < 1 || lModeSet > 3) return sdkerr::kOutOfRange;
  return WriteText(GetApiNumber(), GetCameraHandle(), static_cast<uint16_t>(PROP_ZONE_BASE + lModeSet),
                   pZoneCustomSet, 2);
}

SDKErr CCameraCommandFocusAreaCustom::Exec_GetFocusAreaCustom() {
  if (lModeGet < 1 || lModeGet > 3) return sdkerr::kOutOfRange;
  char text[kTextSize];
  RaiseIf(settings::GetStrParam(GetApiNumber(), GetCameraHandle(), static_cast<uint16_t>(PROP_ZONE_BASE + lModeGet),
                                text, sizeof text));
  long first = 0, second = 0;
  const bool ok = ConvertFocusAreaCustomStrToLong(text, &first, &second);
  pZoneCustomGet[0] = first;
  pZoneCustomGet[1] = second;
  return ok ? sdkerr::kOk : sdkerr::kOutOfRange;
}

// ---- AF-C custom parameters, stills ----

bool CCameraCommandAFCCustom::ConvertAFCCustomStrToLong(const char* text, long* first, long* second, long* third) {
  long* const outs[] = {first, second, third};
  return SplitParts(text, outs, 3);
}

SDKErr CCameraCommandAFCCustom::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  switch (GetApiNumber()) {
    case API_CAP: return (plNum && pParam_Min && pParam_Max) ? sdkerr::kOk : sdkerr::kNullArgument;
    case API_SET: return pParamSet ? sdkerr::kOk : sdkerr::kNullArgument;
    case API_GET: return (plModeGet && pParamGet) ? sdkerr::kOk : sdkerr::kNullArgument;
    default: return sdkerr::kOk;
  }
}

SDKErr CCameraCommandAFCCustom::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_CAP: return Exec_CapAFCCustom();
    case API_SET: return Exec_SetAFCCustom();
    case API_GET: return Exec_GetAFCCustom();
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandAFCCustom::Exec_CapAFCCustom() {
  CParamForGetCapsInt modes(GetApiNumber(), GetCameraHandle(), PROP_MODE, QLN_PTP_DATA_TYPE_UINT16);
  modes.GetApiCapsBuffer(plModeCap, plNum);
  if (modes.InitializeCommonAPI(nullptr) != 0) return sdkerr::kInvalidOperation;
  if (commands::Caught([&] { RaiseIf(modes.GetCapsFunc()); }) != 0) return sdkerr::kInvalidOperation;
  if (modes.GetCapsFunc_ReturnValue(0) != 0) return sdkerr::kInvalidOperation;
  if (!plModeCap) return sdkerr::kOk;
  TextRange range;
  RaiseIf(QueryTextRange(GetApiNumber(), GetCameraHandle(), PROP_PARAMS, range, 22));
  long v[3] = {};
  if (!ConvertAFCCustomStrToLong(range.Entry(0), &v[0], &v[1], &v[2])) return sdkerr::kOutOfRange;
  std::copy(v, v + 3, pParam_Min);
  long w[3] = {};
  if (!ConvertAFCCustomStrToLong(range.Entry(1), &w[0], &w[1], &w[2])) return sdkerr::kOutOfRange;
  std::copy(w, w + 3, pParam_Max);
  return sdkerr::kOk;
}

SDKErr CCameraCommandAFCCustom::Exec_SetAFCCustom() {
  RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_MODE, QLN_PTP_DATA_TYPE_INT16, lMode));
  if (lMode != CUSTOM_MODE) return sdkerr::kOk;
  return WriteText(GetApiNumber(), GetCameraHandle(), PROP_PARAMS, pParamSet, 3);
}

SDKErr CCameraCommandAFCCustom::Exec_GetAFCCustom() {
  RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_MODE, QLN_PTP_DATA_TYPE_INT16, plModeGet));
  char text[kTextSize];
  RaiseIf(settings::GetStrParam(GetApiNumber(), GetCameraHandle(), PROP_PARAMS, text, sizeof text));
  long v[3] = {};
  const bool ok = ConvertAFCCustomStrToLong(text, &v[0], &v[1], &v[2]);
  std::copy(v, v + 3, pParamGet);
  return ok ? sdkerr::kOk : sdkerr::kOutOfRange;
}

// ---- AF-C custom parameters, movies ----

bool CCameraCommandMovieAFCCustom::ConvertMovieAFCCustomStrToLong(const char* text, long* first, long* second) {
  long* const outs[] = {first, second};
  return SplitParts(text, outs, 2);
}

SDKErr CCameraCommandMovieAFCCustom::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  switch (GetApiNumber()) {
    case API_CAP: return (pParam_Min && pParam_Max) ? sdkerr::kOk : sdkerr::kNullArgument;
    case API_SET: return pParamSet ? sdkerr::kOk : sdkerr::kNullArgument;
    case API_GET: return pParamGet ? sdkerr::kOk : sdkerr::kNullArgument;
    default: return sdkerr::kOk;
  }
}

SDKErr CCameraCommandMovieAFCCustom::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_CAP: return Exec_CapMovieAFCCustom();
    case API_SET: return Exec_SetMovieAFCCustom();
    case API_GET: return Exec_GetMovieAFCCustom();
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandMovieAFCCustom::Exec_CapMovieAFCCustom() {
  TextRange range;
  RaiseIf(QueryTextRange(GetApiNumber(), GetCameraHandle(), PROP_PARAMS, range, 22));
  long v[2] = {};
  if (!ConvertMovieAFCCustomStrToLong(range.Entry(0), &v[0], &v[1])) return sdkerr::kOutOfRange;
  std::copy(v, v + 2, pParam_Min);
  long w[2] = {};
  if (!ConvertMovieAFCCustomStrToLong(range.Entry(1), &w[0], &w[1])) return sdkerr::kOutOfRange;
  std::copy(w, w + 2, pParam_Max);
  return sdkerr::kOk;
}

SDKErr CCameraCommandMovieAFCCustom::Exec_SetMovieAFCCustom() {
  return WriteText(GetApiNumber(), GetCameraHandle(), PROP_PARAMS, pParamSet, 2);
}

SDKErr CCameraCommandMovieAFCCustom::Exec_GetMovieAFCCustom() {
  char text[kTextSize];
  RaiseIf(settings::GetStrParam(GetApiNumber(), GetCameraHandle(), PROP_PARAMS, text, sizeof text));
  long v[2] = {};
  const bool ok = ConvertMovieAFCCustomStrToLong(text, &v[0], &v[1]);
  std::copy(v, v + 2, pParamGet);
  return ok ? sdkerr::kOk : sdkerr::kOutOfRange;
}
