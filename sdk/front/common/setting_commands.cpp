/*
 * Runs the exposure program, movie shutter speed and lens list operations as commands.
 * CheckParameter screens the caller's pointers and CommandExec then picks a branch by API number,
 * dereferencing those pointers without testing them again, so the check has to pass first. Integer
 * properties go through the command's own property calls. Text properties go through parameter
 * objects that RunDirect executes in place, and their comma-separated fields are then turned into
 * numbers. Results reach the caller through the pointer fields set on the command.
 */
#include "common/setting_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/camera_handle_data.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "params/front_caps_limits.h"
#include "params/param_caps.h"
#include "params/param_generic.h"
#include "common/setting_rules.h"

namespace front {

using NsSDK::SDKErr;

namespace {

// Shared by the text read from the camera and the fields cut out of it, so a field always fits its
// buffer.
constexpr size_t kTextSize = 256;

// A parameter object run inside a command, under the lock the command holds.
template <typename Run>
SDKErr RunDirect(CCommonAPI& param, Run run) {
  // Binding comes first; when it fails, run is not called and the binding error is returned.
  const SDKErr bound = param.InitializeCommonAPI(nullptr);
  if (bound != 0) return bound;
  try {
    return run();
  } catch (const NsSDK::SDKErrException& e) {
    // An SDK exception becomes an ordinary return code here, so callers have one error path to
    // handle. Other exception types pass through.
    return e.err;
  }
}

// Reads a string property. The text is emptied before the read and its last byte is terminated
// afterwards, so callers can treat it as a C string whatever the read did.
SDKErr ReadText(int api, ZSDK_CameraHandle handle, uint16_t code, char (&text)[kTextSize]) {
  text[0] = '\0';
  CParamForGetStr get(api, handle, code, QLN_PTP_DATA_TYPE_STRING);
  get.GetApiParam(text, static_cast<int>(kTextSize));
  const SDKErr e = RunDirect(get, [&] { return get.GetParamFunc(); });
  text[kTextSize - 1] = '\0';
  return e;
}

// "a,b" into the packed value; 21 when a field is missing or is no number of hundredths.
SDKErr ParseMovieSpeed(const char* text, long long* packed) {
  // "60,23.98" gives 6000 and 2398, packed with 6000 in the upper 32 bits. *packed is written only
  // once both fields are converted.
  int32_t parts[2] = {};
  for (int i = 0; i < 2; ++i) {
    char field[kTextSize];
    if (!settings::TextField(text, i, field, sizeof field) || field[0] == '\0') return sdkerr::kInternal;
    const auto hundredths = settings::MovieSpeedHundredths(std::strtod(field, nullptr));
    if (!hundredths) return sdkerr::kInternal;
    parts[i] = *hundredths;
  }
  *packed = settings::PackMovieSpeed(parts[0], parts[1]);
  return sdkerr::kOk;
}

}  // namespace

// ---- exposure program ----

SDKErr CCameraCommandExposureProgramMode::CheckParameter() {
  if (const SDKErr e = CheckCameraHandle()) return e;
  if (GetApiNumber() == API_GET && pAeMode == nullptr) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandExposureProgramMode::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) {
    SetDevicePropInt(PROPERTY, QLN_PTP_DATA_TYPE_UINT16, lAeMode);
    // The property list kept for this handle gets the same value as the camera; without data for
    // the handle this step is skipped.
    if (CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle()))
      data->GetPropertyList().ModifyPropData(PROPERTY, static_cast<int>(lAeMode), 0);
    return sdkerr::kOk;
  }
  if (GetApiNumber() == API_GET) {
    // Read into a local, so the caller's variable is untouched if the read throws.
    long mode = 0;
    GetDevicePropInt(PROPERTY, QLN_PTP_DATA_TYPE_UINT16, &mode);
    *pAeMode = mode;
    return sdkerr::kOk;
  }
  return sdkerr::kInvalidOperation;
}

// ---- movie shutter speed ----

SDKErr CCameraCommandMovieShutterSpeed::CheckParameter() {
  if (GetApiNumber() == API_GET && pllShutterSpeed == nullptr) return sdkerr::kNullArgument;
  // Only the count is mandatory for a capability query; a null list asks for the count alone.
  if (GetApiNumber() == API_CAP && plNumShutterSpeed == nullptr) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandMovieShutterSpeed::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_SET: return Set();
    case API_GET: return Get();
    case API_CAP: return Cap();
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandMovieShutterSpeed::Set() {
  char text[64];
  // The reverse of ParseMovieSpeed: halves of 6000 and 2398 become "60,23.98".
  std::snprintf(text, sizeof text, "%g,%g", settings::MovieSpeedFirst(llShutterSpeed) / 100.0,
                settings::MovieSpeedSecond(llShutterSpeed) / 100.0);
  CParamForSetStr set(GetApiNumber(), GetCameraHandle(), PROPERTY, QLN_PTP_DATA_TYPE_STRING);
  set.SetApiParam(text);
  // The setter runs before this function returns, while text is still alive.
  return RunDirect(set, [&] { return set.SetParamFunc(); });
}

SDKErr CCameraCommandMovieShutterSpeed::Get() {
  char text[kTextSize];
  if (const SDKErr e = ReadText(GetApiNumber(), GetCameraHandle(), PROPERTY, text)) return e;
  long long packed = 0;
  if (const SDKErr e = ParseMovieSpeed(text, &packed)) return e;
  *pllShutterSpeed = packed;
  return sdkerr::kOk;
}

// Delivers the supported speeds or just their number. The caller's capacity has to be taken from
// *plNumShutterSpeed before that variable is reset, because the query reuses it for the received
// count.
SDKErr CCameraCommandMovieShutterSpeed::Cap() {
  const bool withList = pllShutterSpeed != nullptr;
  // A caller that states its list's size never gets more than that, even when the camera's
  // list grew since the count was asked; a count of 0 or less with a list means "sized from that".
  const long capacity = *plNumShutterSpeed > 0 ? *plNumShutterSpeed : params::kStrCapsCapacity;
  *plNumShutterSpeed = 0;
  std::unique_ptr<char[]> texts;
  // The query takes an array of pointers; its single element points to one block holding the
  // entries back to back, kCapsStrEntrySize bytes apart.
  char* flat[1] = {nullptr};
  if (withList) {
    texts = std::make_unique<char[]>(params::kStrCapsBufferSize);
    flat[0] = texts.get();
  }
  CParamForGetCapsStr caps(API_CAP, GetCameraHandle(), PROPERTY, QLN_PTP_DATA_TYPE_STRING);
  caps.GetApiCapsBuffer(withList ? flat : nullptr, plNumShutterSpeed);
  SDKErr e = RunDirect(caps, [&] { return caps.GetCapsFunc(); });
  // After a successful read the delivery can only refuse an oversized description.
  if (e == 0 && caps.GetCapsFunc_ReturnValue(0) != 0) e = 22;
  if (e != 0 || !withList) return e;
  // With room for 10 and 14 entries received, 10 are converted and reported.
  const long received = std::clamp<long>(*plNumShutterSpeed, 0, std::min<long>(capacity, params::kStrCapsCapacity));
  *plNumShutterSpeed = received;
  for (long i = 0; i < received; ++i) {
    char* slot = texts.get() + i * ::params::kCapsStrEntrySize;
    slot[::params::kCapsStrEntrySize - 1] = '\0';
    // A bad entry ends the loop with its error; earlier entries are already converted and the
    // count is already stored.
    if (const SDKErr bad = ParseMovieSpeed(slot, &pllShutterSpeed[i])) return bad;
  }
  return sdkerr::kOk;
}

// ---- lens lists at a zoom position ----

SDKErr CCameraCommandGetLensParams::CheckParameter() {
  if (GetPlatformDependent() == nullptr) return sdkerr::kInvalidOperation;
  if (plCount == nullptr) return sdkerr::kNullArgument;
  // *plCount is a capacity only when there is a list, so its incoming value does not matter for a
  // count query.
  if (plList != nullptr && *plCount < 0) return sdkerr::kNullArgument;
  return nZoomPos < 0 ? sdkerr::kOutOfRange : sdkerr::kOk;
}

SDKErr CCameraCommandGetLensParams::CommandExec(CSDKAPI&, CPTPCommand&) {
  // A camera without the F-number property yields an empty list, while the same answer for focal
  // lengths is passed on as an error.
  if (GetApiNumber() == API_FNUMBERS) return ReadList(PROP_FNUMBERS, true);
  if (GetApiNumber() == API_FOCAL_LENGTHS) return ReadList(PROP_FOCAL_LENGTHS, false);
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetLensParams::ReadList(uint16_t code, bool unsupportedIsEmpty) {
  // The zoom position has to be written first, since the list properties describe the lens at that
  // position.
  SetDevicePropInt(PROP_ZOOM_POSITION, QLN_PTP_DATA_TYPE_UINT16, nZoomPos);
  char text[kTextSize];
  const SDKErr e = ReadText(GetApiNumber(), GetCameraHandle(), code, text);
  if (e == sdkerr::kPtpPropNotSupported && unsupportedIsEmpty) {
    *plCount = 0;
    return sdkerr::kOk;
  }
  if (e != 0) return e;
  const long capacity = plList ? *plCount : 0;
  // Slots beyond the values found read as 0.
  if (plList) std::fill_n(plList, capacity, 0L);
  long taken = 0;
  char field[kTextSize];
  // "28,42" counts 2 without a list, but 1 with a capacity of 1. The test for empty text is needed
  // because TextField finds one empty field in it, which would count as a value.
  while (text[0] != '\0' && (plList == nullptr || taken < capacity) &&
         settings::TextField(text, static_cast<int>(taken), field, sizeof field)) {
    if (plList) plList[taken] = std::strtol(field, nullptr, 10);
    ++taken;
  }
  *plCount = taken;
  return sdkerr::kOk;
}

long GetLensFocusLengthList(ZSDK_CameraHandle handle, long zoomPosition, long* focalLength, long* focalLength35mm) {
  *focalLength = 0;
  *focalLength35mm = 0;
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  if (instance == nullptr) return -1;
  long values[3] = {};
  // Room for three although two are expected: a longer list then shows up as a count of 3 and is
  // refused below, instead of being cut to a plausible pair.
  long count = 3;
  CCameraCommandGetLensParams command(CCameraCommandGetLensParams::API_FOCAL_LENGTHS, handle);
  command.nZoomPos = zoomPosition;
  command.plCount = &count;
  command.plList = values;
  if (instance->API_CommandExec(command) != 0) return -1;
  if (count == 0) {
    *focalLength = *focalLength35mm = -1;
    return 0;
  }
  // Any count but 0 or 2 is an error, and both outputs keep the 0 set at the start.
  if (count != 2) return command.SdkApiReturnValue(sdkerr::kValueCount);
  *focalLength = values[0];
  *focalLength35mm = values[1];
  return 0;
}

}  // namespace front
