// GetCameraCondition: refreshes the exposure values and their texts from the camera and copies the
// record out. Each read holds the condition lock for one front call only, so the connection
// thread's name updates and the host's copies never meet a half-written value.
#include <cstring>

#include "condition/condition_copy.h"
#include "loader/error_pair.h"
#include "loader/korvane_sdk.h"
#include "platform/debuglog.h"
#include "platform/shutter_speed.h"
#include "port/export.h"
#include "session/bundle_result.h"
#include "session/bundle_state.h"
#include "session/camera_entries.h"
#include "session/export_guard.h"
#include "session/session_record.h"

namespace {

constexpr std::size_t kNameBytes = sizeof(_CAMERA_CONDITION::cameraName);

struct Refresh {
  _KORVANELR_INFO* s;
  const ZSDKTable& api;
  ZSDK_CameraHandle h;
  long firstError = 0;
  bool failed = false;

  // Records a failed read: the front's error pair, the log line, the first failure's error.
  void Failed(const char* what) {
    const ErrorPair pair = ReadErrorPair(api, h);
    debugmsg("  duzGetCameraCondition:m_pfn%s error lAPICode=[0x%08x] lErrCode=[0x%08x]", what,
             static_cast<unsigned>(pair.apiCode), static_cast<unsigned>(pair.error));
    if (!failed) firstError = pair.error;
    failed = true;
  }

  template <class Fn, class... Out>
  long Read(Fn fn, Out*... out) {
    return fn ? fn(h, out...) : -1;
  }

  // The record is packed: a field reached through a member pointer may be unaligned, so it is
  // written byte-wise.
  static void Store(_CAMERA_CONDITION& c, std::int64_t _CAMERA_CONDITION::*field, std::int64_t v) {
    std::memcpy(&(c.*field), &v, sizeof v);
  }

  // One value without a text: its reading and its result.
  void Value(zsdk::GetValue fn, const char* what, std::int64_t _CAMERA_CONDITION::*value,
             std::int64_t _CAMERA_CONDITION::*result) {
    SectionLock g(cs_cameraCondition);
    _CAMERA_CONDITION& c = s->condition;
    long v = 0;
    const long r = Read(fn, &v);
    Store(c, result, r);
    if (r == 0) Store(c, value, v);
    else Failed(what);
  }

  void Sensitivity() {
    Value(api.ZSDK_GetSensitivity, "GetSensitivity", &_CAMERA_CONDITION::sensitivity,
          &_CAMERA_CONDITION::sensitivityResult);
  }

  void ShutterSpeed() {
    SectionLock g(cs_cameraCondition);
    _CAMERA_CONDITION& c = s->condition;
    long v = 0, extension = 0;
    const long r = Read(api.ZSDK_GetShutterSpeed, &v, &extension);
    c.shutterSpeedResult = r;
    if (r != 0) return Failed("GetShutterSpeed");
    c.shutterSpeed = v;
    c.shutterSpeedExtension = extension;
    int form = c.shutterSpeedTextForm;
    GetShutterSpeedName(v, c.shutterSpeedText, &form);
    c.shutterSpeedTextForm = form;
  }

  void Aperture() {
    SectionLock g(cs_cameraCondition);
    _CAMERA_CONDITION& c = s->condition;
    long v = 0;
    const long r = Read(api.ZSDK_GetAperture, &v);
    c.apertureResult = r;
    if (r != 0) return Failed("GetAperture");
    c.aperture = v;
    GetApertureName(v, c.apertureText);
  }

  void WhiteBalance() {
    long mode = 0, kelvin = 0;
    long r = 0;
    {
      SectionLock g(cs_cameraCondition);
      _CAMERA_CONDITION& c = s->condition;
      r = Read(api.ZSDK_GetWBMode, &mode);
      c.whiteBalanceModeResult = r;
      if (r != 0) {
        c.whiteBalanceText[0] = '\0';
        return Failed("GetWBMode");
      }
      c.whiteBalanceMode = mode;
    }
    SectionLock g(cs_cameraCondition);
    _CAMERA_CONDITION& c = s->condition;
    r = Read(api.ZSDK_GetWBColorTemp, &kelvin);
    c.colorTemperatureResult = r;
    if (r == 0) c.colorTemperature = kelvin;
    else Failed("GetWBColorTemp");
    GetWBName(mode, kelvin, r == 0, c.whiteBalanceText);
  }

  void ExposureBias() {
    Value(api.ZSDK_GetExposureBias, "GetExposureBias", &_CAMERA_CONDITION::exposureBias,
          &_CAMERA_CONDITION::exposureBiasResult);
  }
};

}  // namespace

void CopyCameraCondition(_KORVANELR_INFO* record, _CAMERA_CONDITION condition) {
  if (!record) return;
  SectionLock g(cs_cameraCondition);
  std::memcpy(condition.cameraName, record->condition.cameraName, kNameBytes);
  record->condition = condition;
}

namespace {

int GetCameraConditionGuarded(_KORVANELR_INFO** handle, _CAMERA_CONDITION* out, bool abortable) {
  if (!handle || !*handle) return kKLRNoSession;
  _KORVANELR_INFO* s = *handle;
  HostCall call(s->hostCalls);
  if (!call) return kKLRNoSession;
  bool connected = false;
  {
    SectionLock g(cs_boOpen);
    connected = s->connected.load();
  }
  if (!connected || !s->loader) {
    SectionLock g(cs_cameraCondition);
    if (out) std::memcpy(out, &s->condition, sizeof *out);
    return kKLRNoSession;
  }
  if (s->bulkGetting.load()) {
    SectionLock g(cs_cameraCondition);
    if (out) std::memcpy(out->cameraName, s->condition.cameraName, kNameBytes);
    return kKLRSuccess;
  }
  Refresh refresh{s, s->loader->m_api, s->cameraHandle.load()};
  using Step = void (Refresh::*)();
  constexpr Step steps[] = {&Refresh::Sensitivity, &Refresh::ShutterSpeed, &Refresh::Aperture,
                            &Refresh::WhiteBalance, &Refresh::ExposureBias};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    if (i > 0 && abortable && s->abortCondition.load()) break;
    (refresh.*steps[i])();
  }
  const int result = refresh.failed ? FailedCallResult(refresh.firstError) : int{kKLRSuccess};
  SectionLock g(cs_cameraCondition);
  if (out) std::memcpy(out, &s->condition, sizeof *out);
  return result;
}

}  // namespace

CAPDECK_EXPORT int GetCameraCondition(_KORVANELR_INFO** handle, _CAMERA_CONDITION* out, bool abortable) {
  return Guarded("GetCameraCondition", int{kKLRSdkFailed},
                 [&] { return GetCameraConditionGuarded(handle, out, abortable); });
}
