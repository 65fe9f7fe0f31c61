// The release exports: ZSDK_Release and ZSDK_ReleaseEx turn a mode into one release command; the
// capability and status functions read the release, status and recording properties.
#include "core/export_guard.h"
#include "zsdk/zsdk.h"
#include "core/sdk_api.h"
#include "core/trace.h"
#include "frame/error_recording.h"
#include "params/param_caps.h"
#include "params/param_generic.h"
#include "release/release_caps.h"
#include "release/release_commands.h"
#include "release/release_dispatch.h"
#include "polling/user_events.h"
// The parameter entries of the pipeline need the parameter classes above.
#include "core/param_pipeline.h"
#include "core/sdk_errors.h"

namespace {
using namespace front::release;
using front::CCameraCommandSetAutoWhiteBalance;
using front::CCameraCommandShootS1;
using front::CCameraCommandShootS1S2;
using front::CCameraCommandShootS2;
using front::CCameraCommandStartBulb;
using front::CCameraCommandStopBulb;

// A command that waited on a polling thread leaves its events queued: they are handed to the user
// callback here, once the command has left the camera's API lock.
long Run(ZSDK_CameraHandle handle, CCommand& command) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  // The result is kept in a local because the events must go out after API_CommandExec has
  // returned and before the caller gets its answer. Without an instance the command never runs and
  // the result is -1, yet the delivery call is still made.
  const long result = instance ? instance->API_CommandExec(command) : -1;
  front::polling::DeliverUserEvents(handle);
  return result;
}

// The command lives only in this frame and holds the caller's pointer as it is, so afStatus must
// stay valid until Run returns.
long ZSDK_ShootS1(ZSDK_CameraHandle h, long mode, long* afStatus, int api) {
  CCameraCommandShootS1 command(api, h, mode);
  command.m_plAfStatus = afStatus;
  return Run(h, command);
}

// The fixed modes are the ones HalfPressFor maps to CancelS1: 4 for ZSDK_Release and 1 for
// ZSDK_ReleaseEx. The AF-status pointer stays null, because a cancel has nothing to report there.
long ZSDK_CancelS1(ZSDK_CameraHandle h, int api) {
  CCameraCommandShootS1 command(api, h, api == kApiRelease ? 4 : 1);
  return Run(h, command);
}

long ZSDK_ShootS2(ZSDK_CameraHandle h, long mode, long* shotOpt, int api) {
  CCameraCommandShootS2 command(api, h, mode);
  command.m_plShotOpt = shotOpt;
  return Run(h, command);
}

// FullPressMode keeps the low bits and replaces the high part with the full-press code: 0x0104
// becomes 0x0304 for ZSDK_Release, and 0x30000 becomes 0x20000 for ZSDK_ReleaseEx. Both outputs
// are set because the command inherits one from its S1 base and one from its S2 base.
long ZSDK_Shoot(ZSDK_CameraHandle h, long mode, long* shotOpt, long* afStatus, int api) {
  CCameraCommandShootS1S2 command(api, h, FullPressMode(mode, api));
  command.m_plAfStatus = afStatus;
  command.m_plShotOpt = shotOpt;
  return Run(h, command);
}

// Takes no API code: of the two dispatch rules only ReleaseStep yields the bulb start steps, so
// the command is built as kApiRelease.
long ZSDK_StartBulb(ZSDK_CameraHandle h, long mode, long* afStatus) {
  CCameraCommandStartBulb command(kApiRelease, h, mode);
  command.m_plAfStatus = afStatus;
  return Run(h, command);
}

long ZSDK_StopBulb(ZSDK_CameraHandle h, long mode, long* shotOpt, int api) {
  CCameraCommandStopBulb command(api, h, mode);
  command.m_plShotOpt = shotOpt;
  return Run(h, command);
}

long ZSDK_SetAutoWhiteBalance(ZSDK_CameraHandle h, long* result, int api) {
  CCameraCommandSetAutoWhiteBalance command(api, h);
  command.m_plResult = result;
  return Run(h, command);
}

long RunStep(ZSDK_CameraHandle h, Step step, long mode, long* shotOpt, long* afStatus, int api) {
  switch (step) {
    case Step::ShootS1: return ZSDK_ShootS1(h, mode, afStatus, api);
    case Step::CancelS1: return ZSDK_CancelS1(h, api);
    case Step::ShootS2: return ZSDK_ShootS2(h, mode, shotOpt, api);
    case Step::Shoot: return ZSDK_Shoot(h, mode, shotOpt, afStatus, api);
    // Bits 8-15 alone chose this step, so the caller's low byte is dropped here: 0x0412 starts the
    // bulb with plain 0x400.
    case Step::StartBulbHalfPressFirst: return ZSDK_StartBulb(h, 0x400, afStatus);
    case Step::StartBulb: return ZSDK_StartBulb(h, 0x500, afStatus);
    case Step::StopBulb: return ZSDK_StopBulb(h, mode, shotOpt, api);
    // The release calls have no separate output for white balance, so its result travels through
    // afStatus, which CheckOutputs has already set to 1.
    case Step::CustomWb: return ZSDK_SetAutoWhiteBalance(h, afStatus, api);
    case Step::Unknown: break;
  }
  // Reached only from ZSDK_Release, for example with mode 0x0600; ReleaseExStep turns a mode it
  // does not know into ShootS1 instead.
  return front::RecordError(api, h, sdkerr::kUnavailable);
}

// Both outputs are required and start as "no shot" and "AF not checked".
long CheckOutputs(ZSDK_CameraHandle h, int api, long* shotOpt, long* afStatus) {
  // A null shotOpt fails before anything is written, while a null afStatus fails after *shotOpt
  // has been set to 0. A return of 0 means the steps that follow may write through both pointers.
  if (!shotOpt) {
    DEBUG_LOG_PRINTF("ShotOpt=NULL");
    return front::RecordError(api, h, sdkerr::kNullArgument);
  }
  *shotOpt = 0;
  if (!afStatus) return front::RecordError(api, h, sdkerr::kNullArgument);
  *afStatus = 1;
  return 0;
}

// The request goes to run by reference, so what run does to it acts on the caller's object. With
// no instance the answer is -1 and run is not called.
template <class Request, class Run>
long OnInstance(ZSDK_CameraHandle handle, Request& request, Run run) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  return instance ? run(*instance, request) : -1;
}

long Caps(ZSDK_CameraHandle h, CParamForGetCapsInt& request, long* count, long* values) {
  // GetApiCapsBuffer takes the values before the count, the reverse of this function's own
  // parameters. Both are long pointers, so a swap would compile unnoticed.
  request.GetApiCapsBuffer(values, count);
  return OnInstance(h, request, [](CSDKAPI& s, auto& r) -> long { return s.API_GetParamCapsFunc(r); });
}

// Fits 16-bit properties only, since the data type is fixed to UINT16.
long Get(ZSDK_CameraHandle h, int api, uint16_t code, long* value) {
  CParamForGetInt request(api, h, code, QLN_PTP_DATA_TYPE_UINT16);
  request.GetApiParam(value);
  return OnInstance(h, request, [](CSDKAPI& s, auto& r) -> long { return s.API_GetParamFunc(r); });
}

}  // namespace

CAPDECK_EXPORT long ZSDK_Release(ZSDK_CameraHandle h, long mode, long* shotOpt, long* afStatus) {
  return CatchAllExport("ZSDK_Release", -1, [&]() -> long {
    if (CheckOutputs(h, kApiRelease, shotOpt, afStatus) != 0) return -1;
    return RunStep(h, ReleaseStep(mode), mode, shotOpt, afStatus, kApiRelease);
  });
}

CAPDECK_EXPORT long ZSDK_ReleaseEx(ZSDK_CameraHandle h, long mode, long* shotOpt, long* status) {
  return CatchAllExport("ZSDK_ReleaseEx", -1, [&]() -> long {
    if (CheckOutputs(h, kApiReleaseEx, shotOpt, status) != 0) return -1;
    bool unknown = false;
    // The flag is needed because the fallback looks like a normal half press: 0x4 and 0x5 both
    // give ShootS1, but only 0x5 sets unknown. The mode itself is passed on unchanged either way.
    const Step step = ReleaseExStep(mode, &unknown);
    if (unknown)
      DEBUG_LOG_PRINTF(" ReleaseEx() Unknown ReleaseMode:%08X. Exec on ZSDK_ShootS1.", static_cast<unsigned>(mode));
    return RunStep(h, step, mode, shotOpt, status, kApiReleaseEx);
  });
}

CAPDECK_EXPORT long ZSDK_CapRelease(ZSDK_CameraHandle h, long* count, long* modes) {
  return CatchAllExport("ZSDK_CapRelease", -1, [&]() -> long {
    front::CCameraParamRelease request(0x1111, h);
    return Caps(h, request, count, modes);
  });
}

CAPDECK_EXPORT long ZSDK_CapReleaseEx(ZSDK_CameraHandle h, long* count, long* modes) {
  return CatchAllExport("ZSDK_CapReleaseEx", -1, [&]() -> long {
    // The type is UINT32 because ReleaseEx modes use bits 16-31; a mode such as 0x20000 would not
    // fit in 16 bits.
    CParamForGetCapsInt request(0x1115, h, 0xD039, QLN_PTP_DATA_TYPE_UINT32);
    return Caps(h, request, count, modes);
  });
}

CAPDECK_EXPORT long ZSDK_CapReleaseStatus(ZSDK_CameraHandle h, long* count, long* statuses) {
  return CatchAllExport("ZSDK_CapReleaseStatus", -1, [&]() -> long {
    // Only count is required at this point; a null statuses pointer passes on to the request.
    if (!count) return front::RecordError(0x1118, h, sdkerr::kNullArgument);
    front::CCameraParamReleaseStatusCaps request(0x1118, h);
    return Caps(h, request, count, statuses);
  });
}

CAPDECK_EXPORT long ZSDK_GetReleaseStatus(ZSDK_CameraHandle h, long* status) {
  return CatchAllExport("ZSDK_GetReleaseStatus", -1, [&]() -> long { return Get(h, 0x1113, 0xD224, status); });
}

CAPDECK_EXPORT long ZSDK_CapRecordingStatus(ZSDK_CameraHandle h, long* count, long* statuses) {
  return CatchAllExport("ZSDK_CapRecordingStatus", -1, [&]() -> long {
    // ZSDK_GetRecordingStatus reads the same property, 0xD22D, but each call carries its own API
    // code: 0x1119 here and 0x1114 there.
    CParamForGetCapsInt request(0x1119, h, 0xD22D, QLN_PTP_DATA_TYPE_UINT16);
    return Caps(h, request, count, statuses);
  });
}

CAPDECK_EXPORT long ZSDK_GetRecordingStatus(ZSDK_CameraHandle h, long* status) {
  return CatchAllExport("ZSDK_GetRecordingStatus", -1, [&]() -> long { return Get(h, 0x1114, 0xD22D, status); });
}
