/*
 * Reads and sets the camera's MF-assist and focus modes through the SDK's get and set entries,
 * chosen by API code. GetMFAssistMode stores the current mode in the session, SetMFAssistModeValue
 * can then change it on the camera without touching the stored one, and SetMFAssistMode writes the
 * stored mode back and clears it. Zero stands for nothing stored, so a mode read as 0 is not
 * written back later.
 */
#include "shooting/mf_assist.h"

#include <chrono>

#include "loader/api_codes.h"
#include "loader/error_pair.h"
#include "loader/korvane_sdk.h"
#include "loader/optional_entries.h"
#include "loader/retry_rule.h"
#include "platform/debuglog.h"
#include "port/clock.h"
#include "session/session_record.h"

namespace {

constexpr long kFocusRetryPauseMs = 100;

// Null when the session or its loader is missing. Callers test the result before using s, which
// covers a null session too.
const ZSDKTable* Api(_KORVANELR_INFO* s) { return s && s->loader ? &s->loader->m_api : nullptr; }

void LogError(const ZSDKTable* api, ZSDK_CameraHandle h, const char* what) {
  const ErrorPair pair = ReadErrorPair(*api, h);
  debugmsg("%s error lAPICode=[0x%08x] lErrCode=[0x%08x]", what, static_cast<unsigned>(pair.apiCode),
           static_cast<unsigned>(pair.error));
}

// The front's set/get by API code with one argument; -1 without the entry or on an exception.
template <class Arg>
long Prop(zsdk::ByApiCode entry, ZSDK_CameraHandle h, long code, Arg arg, const char* what) {
  try {
    // arg is a pointer that receives the value for reads, and the value itself for writes.
    return zsdk::CallByApiCode(entry, h, code, 1, arg);
  } catch (...) {
    debugmsg("%s exception", what);
    return -1;
  }
}

}  // namespace

long GetMFAssistMode(_KORVANELR_INFO* s) {
  const ZSDKTable* api = Api(s);
  if (!api) return -1;
  // The first saved mode wins: if 2 is saved and the camera has since been set to 1, a second call
  // leaves 2 in place instead of storing the temporary mode.
  if (s->savedMfAssistMode.load() != 0) return 0;
  const ZSDK_CameraHandle h = s->cameraHandle.load();
  long mode = 0;
  const long r = Prop(api->ZSDK_GetProp, h, kApiGetMfAssist, &mode, "GetMFAssistMode");
  if (r == 0) {
    s->savedMfAssistMode = mode;
    debugmsg("GetMFAssistMode lMFAssistMode=[0x%08x]", static_cast<unsigned>(mode));
  } else {
    LogError(api, h, "GetMFAssistMode");
  }
  return r;
}

long SetMFAssistMode(_KORVANELR_INFO* s) {
  const ZSDKTable* api = Api(s);
  if (!api) return -1;
  const long saved = static_cast<long>(s->savedMfAssistMode.load());
  if (saved == 0) return 0;
  const ZSDK_CameraHandle h = s->cameraHandle.load();
  const long r = Prop(api->ZSDK_SetProp, h, kApiSetMfAssist, saved, "SetMFAssistMode");
  if (r == 0) debugmsg("SetMFAssistMode lMFAssistMode=[0x%08x]", static_cast<unsigned>(saved));
  else LogError(api, h, "SetMFAssistMode");
  // Cleared even after a failed write, so the next call returns 0 without trying again and
  // GetMFAssistMode can save afresh.
  ResetMFAssistMode(s);
  return r;
}

void ResetMFAssistMode(_KORVANELR_INFO* s) {
  if (!s) return;
  s->savedMfAssistMode = 0;
  debugmsg("ResetMFAssistMode");
}

long SetMFAssistModeValue(_KORVANELR_INFO* s, long mode) {
  const ZSDKTable* api = Api(s);
  if (!api) return -1;
  const ZSDK_CameraHandle h = s->cameraHandle.load();
  const long r = Prop(api->ZSDK_SetProp, h, kApiSetMfAssist, mode, "SetMFAssistMode");
  if (r == 0) debugmsg("SetMFAssistMode lMode=[0x%08x]", static_cast<unsigned>(mode));
  else LogError(api, h, "SetMFAssistMode");
  return r;
}

bool GetFocusMode(_KORVANELR_INFO* s, long* mode) {
  const ZSDKTable* api = Api(s);
  // The order of the tests matters: s is read only once api is known to be non-null, which implies
  // a valid session pointer.
  return api && mode && Prop(api->ZSDK_GetProp, s->cameraHandle.load(), kApiGetFocusMode, mode, "GetFocusMode") == 0;
}

long RetrySetFocusMode(_KORVANELR_INFO* s, long mode, long limitMs, long* error) {
  const ZSDKTable* api = Api(s);
  if (!api) return -1;
  CKorvaneSDK* sdk = s->loader;
  const ZSDK_CameraHandle h = s->cameraHandle.load();
  // The first callback sends the mode again on each attempt, the next two ask the loader whether
  // an error number allows another try, and the last two check the time limit and log the error.
  return RetryByErrorRule(
      *api, h, kFocusRetryPauseMs, [&] { return Prop(api->ZSDK_SetProp, h, kApiSetFocusMode, mode, "SetFocusMode"); },
      [&](long e, bool forced) { return sdk->IsRetryWithErrorCode(e, forced); },
      [&](long e) { return sdk->IsRetryBySetForceModeShoot(h, e); },
      [&](port::Clock::duration elapsed) {
        // Elapsed time is cut to whole milliseconds: with a limit of 500, 499.9 ms counts as 499
        // and is still within it, while 500 reaches it.
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() >= limitMs;
      },
      [](long apiCode, long e) {
        debugmsg("  SetFocusMode error lAPICode=[0x%08x] lErrCode=[0x%08x]", static_cast<unsigned>(apiCode),
                 static_cast<unsigned>(e));
      },
      error);
}
