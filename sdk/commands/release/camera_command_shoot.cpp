/*
 * Runs the release commands over one two-step exchange: a capture code goes into the
 * capture-function property, then InitiateCapture makes the camera act on it. A half press then
 * polls the AF status, while a full press arms an event wait before the capture and blocks on it
 * afterwards. The bulb flag in the camera handle data is shared: starting a bulb exposure sets it,
 * and while it is set only the bulb stop may run. The complete shot and the bulb commands cancel
 * the half press after a failure, unless the link was lost.
 */
#include "release/camera_command_shoot.h"

#include <ctime>

#include <port/clock.h>

#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "params/exposure_params.h"
#include "release/release_codes.h"
#include "release/release_errors.h"

using NsSDK::SDKErr;
using namespace commands;

namespace {
// A focus failure does not end a complete shot or a bulb start; the next step still runs.
constexpr bool IsAfGoOn(SDKErr e) { return e == sdkerr::kOk || e == sdkerr::kFocusFailed; }
// After these errors a cancel would have to travel the same link, so the callers skip it.
constexpr bool IsLinkLoss(SDKErr e) { return e == sdkerr::kTransportUnknown || e == sdkerr::kTimeout; }
}  // namespace

// ---- shared steps ----

CCameraCommandShoot::CCameraCommandShoot(int apiCode, ZSDK_CameraHandle handle, int releaseMode)
    : CCommandShoot(apiCode, handle), m_ReleaseMode(static_cast<uint32_t>(releaseMode)) {}

bool CCameraCommandShoot::IsBulbShooting() { return RequireHandleData(*this).m_bBulbShooting; }

bool CCameraCommandShoot::IsMirrorupShooting() { return RequireHandleData(*this).m_bMirrorUpShooting; }

SDKErr CCameraCommandShoot::IsMirrorupMode(bool& out) {
  out = false;
  return sdkerr::kOk;
}

SDKErr CCameraCommandShoot::ReadU16(uint16_t code, long& value) {
  return Caught([&] { GetDevicePropInt(code, QLN_PTP_DATA_TYPE_UINT16, &value); });
}

// Reads the exposure time through a nested command. A nonzero extension value means bulb; the
// speed itself is not consulted. On a failed read out stays false, so the error must be tested
// first.
SDKErr CCameraCommandShoot::IsBulbSpeed(bool& out) {
  out = false;
  long speed = 0, extension = 0;
  CCameraParamExposureTime read(0x2004, GetCameraHandle());
  read.m_SpeedDestination = &speed;
  read.m_ExtensionDestination = &extension;
  const SDKErr e = RunInside(read);
  if (e != 0) return e;
  out = extension != 0;
  return sdkerr::kOk;
}

SDKErr CCameraCommandShoot::SelectCaptureFunction(uint16_t code) {
  DEBUG_LOG_PRINTF("  CCameraCommandShoot::SelectCaptureFunction(0x%04X)", code);
  return Caught([&] { SetDevicePropInt(kCaptureFunctionProperty, QLN_PTP_DATA_TYPE_UINT16, code); });
}

SDKErr CCameraCommandShoot::ShootingExec(CPTPCommand& ptp, uint32_t timeoutMs) {
  const SDKErr e = ptp.InitiateCapture(GetSessionHandle(), 0, 0, nullptr, timeoutMs);
  return e == 0 ? sdkerr::kOk : GetGeneralError(e);
}

// Asks the camera for its refusal reason only where the reason can change the result. If that read
// fails, reason stays empty and the transport error is returned as it came.
SDKErr CCameraCommandShoot::GetGeneralError(SDKErr e) {
  CCameraHandleData* hd = HandleDataOf(*this);
  if (!hd) return sdkerr::kNoHandle;
  const bool bulb = hd->m_bBulbShooting;
  std::optional<uint16_t> reason;
  if (ReleaseRefusalNeedsReason(e, m_ReleaseMode, bulb)) {
    long value = 0;
    if (ReadU16(kReleaseErrorProperty, value) == 0) reason = static_cast<uint16_t>(value);
  }
  return ReleaseRefusalError(e, m_ReleaseMode, bulb, reason);
}

// The cancel is itself a release, code 0x0004 followed by InitiateCapture, so it can be refused
// like one.
SDKErr CCameraCommandShoot::Exec_CancelS1(CSDKAPI&, CPTPCommand& ptp) {
  const SDKErr e = SelectCaptureFunction(kCodeCancelHalfPress);
  return e != 0 ? e : ShootingExec(ptp, GetCmdTimeout());
}

// ---- half press ----

CCameraCommandShootS1::CCameraCommandShootS1(int apiCode, ZSDK_CameraHandle handle, int releaseMode)
    : CCameraCommandShoot(apiCode, handle, releaseMode) {}

SDKErr CCameraCommandShootS1::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  // The cancel code 0x0004 has the bit of value 4 set and reports no AF status, so it needs no
  // pointer; 0x0200 and 0x0600 do.
  if (!(m_ReleaseMode & 4u)) {
    if (!pAfStatus) return sdkerr::kNullArgument;
    *pAfStatus = 2;
  }
  return sdkerr::kOk;
}

SDKErr CCameraCommandShootS1::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (IsBulbShooting()) return sdkerr::kBadState;
  switch (HalfPressStepFor(m_ReleaseMode)) {
    case HalfPressStep::HalfPress: return Exec_ShootS1(sdk, ptp);
    case HalfPressStep::Cancel: return Exec_CancelS1(sdk, ptp);
    case HalfPressStep::OnePushAf: return Exec_1PushAF(sdk, ptp);
    case HalfPressStep::Unknown: break;
  }
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandShootS1::HalfPressWithCode(uint16_t code, CPTPCommand& ptp) {
  SDKErr e = SelectCaptureFunction(code);
  if (e == 0) e = ShootingExec(ptp, GetCmdTimeout());
  if (e == 0) e = CheckFocusStatus();
  return e;
}

SDKErr CCameraCommandShootS1::Exec_ShootS1(CSDKAPI&, CPTPCommand& ptp) { return HalfPressWithCode(kCodeHalfPress, ptp); }

SDKErr CCameraCommandShootS1::Exec_1PushAF(CSDKAPI&, CPTPCommand& ptp) { return HalfPressWithCode(kCodeOnePushAf, ptp); }

SDKErr CCameraCommandShootS1::CheckFocusStatus() {
  long focusMode = 0;
  SDKErr e = ReadU16(kFocusModeProperty, focusMode);
  if (e != 0) return e;
  // The aperture range is read as the camera expects after a half press; its values decide nothing.
  SDK_PROPERTY caps{};
  e = CCameraParamFNumber::DevPropToGetApertureCaps(GetCameraHandle(), &caps);
  if (e != 0) return e;
  return CheckAfStatus();
}

// Returns success both for focused (camera value 2, *pAfStatus 1) and for a focus failure the
// camera reports (value 3, *pAfStatus 0). Only running out of time returns kFocusFailed, so
// callers must look at *pAfStatus too.
SDKErr CCameraCommandShootS1::CheckAfStatus() {
  CPlatformDependent* platform = GetPlatformDependent();
  if (!platform) return sdkerr::kBadState;
  CToolUtility* utility = platform->GetToolUtility();
  const std::time_t start = port::clock().wall_time();
  for (;;) {
    long status = 0;
    const SDKErr e = ReadU16(kAfStatusProperty, status);
    if (e != 0) return e;
    if (status == kAfStatusFailed || status == kAfStatusFocused) {
      *pAfStatus = status == kAfStatusFocused ? 1 : 0;
      return sdkerr::kOk;
    }
    // A difference of exactly 5 seconds still polls again; the first larger one ends the loop.
    if (std::difftime(port::clock().wall_time(), start) > kAfWaitSeconds) {
      *pAfStatus = 0;
      return sdkerr::kFocusFailed;
    }
    utility->Wait(kAfPollMs);
  }
}

// ---- full press ----

long CCameraCommandShootS2::st_userShootingTimeout = 0;

CCameraCommandShootS2::CCameraCommandShootS2(int apiCode, ZSDK_CameraHandle handle, int releaseMode)
    : CCameraCommandShoot(apiCode, handle, releaseMode) {}

SDKErr CCameraCommandShootS2::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return pImageCnt ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandShootS2::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (IsBulbShooting()) return sdkerr::kBadState;
  bool bulb = false;
  const SDKErr e = IsBulbSpeed(bulb);
  if (e != 0) return e;
  // Bulb exposures have to go through the start and stop commands instead.
  if (bulb) return sdkerr::kBadState;
  return Exec_ShootS2(sdk, ptp);
}

// Bounds the wait for the capture event only; InitiateCapture itself has the fixed 35000 ms limit.
uint32_t CCameraCommandShootS2::GetInitiateCaptureCmdTimeout() {
  return st_userShootingTimeout > 0 ? static_cast<uint32_t>(st_userShootingTimeout) : kDefaultReleaseWaitMs;
}

SDKErr CCameraCommandShootS2::Exec_ShootS2(CSDKAPI& sdk, CPTPCommand& ptp) {
  long focusMode = 0, priority = 0, af = 0;
  SDKErr e = ReadU16(kFocusModeProperty, focusMode);
  if (e == 0) e = ReadU16(kShutterPriorityAfsProperty, priority);
  if (e == 0) e = ReadU16(kAfStatusProperty, af);
  if (e != 0) return e;
  // Without focus in this mode the half press is cancelled and success returned with no picture
  // taken. *pImageCnt is not written, so the return value alone does not prove a shot.
  if (focusMode == kFocusModeSingleAf && priority == 2 && af != kAfStatusFocused) {
    Exec_CancelS1(sdk, ptp);
    return sdkerr::kOk;
  }

  CCameraHandleData* hd = nullptr;
  // hd stays null until the wait is armed, so an earlier failure leaves the interval alone. Only
  // the exact 78 ms value is put back to 600 ms.
  auto restoreInterval = [&] {
    if (hd && PollInterval(*hd) == kFullPressPollIntervalMs) SetPollInterval(*hd, kNormalPollIntervalMs);
  };
  // For a bulb stop, mode 0x000C gives (0x000C AND 7) OR 8 = 0x000C; with no exposure running,
  // 0x0304 goes out unchanged.
  const uint16_t code = FullPressCaptureCode(m_ReleaseMode, IsBulbShooting());
  e = SelectCaptureFunction(code);
  // Armed before the capture, because an event that arrived with no wait published would be
  // missed.
  if (e == 0) e = PrepareWaitPTPEvent(kEventCaptureComplete);
  if (e == 0) {
    hd = HandleDataOf(*this);
    if (!hd) e = 6;
  }
  if (e == 0) {
    // The property polling delivers the event, so its normal interval is shortened while this
    // command waits; any other interval is kept.
    if (PollInterval(*hd) == kNormalPollIntervalMs) SetPollInterval(*hd, kFullPressPollIntervalMs);
    hd->SetSDKErrorCode(GetApiNumber(), 0);
    const uint32_t waitMs = GetInitiateCaptureCmdTimeout();
    e = ShootingExec(ptp, kInitiateCaptureTimeoutMs);
    if (e == 0) e = WaitPTPEvent(waitMs);
  }
  if (e == 0) {
    *pImageCnt = 1;
    // The wait can end normally although an error was recorded in the handle data; that error
    // becomes the result, with *pImageCnt already 1.
    e = static_cast<SDKErr>(hd->m_iLastSDKError);
  }
  // Needed when the failure came between arming and waiting. After WaitPTPEvent the wait is
  // already gone and this changes nothing.
  if (e != 0) CancelWaitPTPEvent();
  restoreInterval();
  return e;
}

// ---- complete shot ----

CCameraCommandShootS1S2::CCameraCommandShootS1S2(int apiCode, ZSDK_CameraHandle handle, int releaseMode)
    : CCameraCommandShoot(apiCode, handle, releaseMode),
      CCameraCommandShootS1(apiCode, handle, releaseMode),
      CCameraCommandShootS2(apiCode, handle, releaseMode) {}

SDKErr CCameraCommandShootS1S2::CheckParameter() {
  SDKErr e = CCameraCommandShootS1::CheckParameter();
  if (e == 0) e = CCameraCommandShootS2::CheckParameter();
  // Mode 0x0304 contains the bit of value 4, so the half-press check neither tested nor preset
  // pAfStatus; both happen here.
  if (e == 0 && !pAfStatus) e = 3;  // the half press writes the AF status
  if (e == 0) *pAfStatus = 2;
  return e;
}

SDKErr CCameraCommandShootS1S2::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (IsBulbShooting()) return sdkerr::kBadState;
  bool bulb = false;
  SDKErr e = IsBulbSpeed(bulb);
  if (e != 0) return e;
  if (bulb) return sdkerr::kBadState;
  e = Exec_ShootS1(sdk, ptp);
  if (IsAfGoOn(e)) e = Exec_ShootS2(sdk, ptp);
  if (e != 0) {
    CancelWaitPTPEvent();
    if (!IsLinkLoss(e) && !IsBulbShooting()) Exec_CancelS1(sdk, ptp);
  }
  return e;
}

// ---- bulb ----

CCameraCommandStartBulb::CCameraCommandStartBulb(int apiCode, ZSDK_CameraHandle handle, int releaseMode)
    : CCameraCommandShoot(apiCode, handle, kCodeBulbStart),
      CCameraCommandShootS1S2(apiCode, handle, kCodeBulbStart),
      m_bHalfPressFirst(releaseMode == kCodeBulbStartArgument) {}

// The stored mode is 0x0500 whatever the constructor argument, so pAfStatus is required even
// without a half press. pImageCnt is not used by a bulb start.
SDKErr CCameraCommandStartBulb::CheckParameter() { return CCameraCommandShootS1::CheckParameter(); }

SDKErr CCameraCommandStartBulb::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (IsBulbShooting()) return sdkerr::kBadState;
  bool bulb = false;
  SDKErr e = IsBulbSpeed(bulb);
  if (e != 0) return e;
  if (!bulb) return sdkerr::kBadState;
  // True only for the constructor argument 0x0400; otherwise the exposure starts without focusing.
  if (m_bHalfPressFirst) {
    e = Exec_ShootS1(sdk, ptp);
    if (IsAfGoOn(e)) e = 0;
  }
  if (e == 0) e = SelectCaptureFunction(kCodeBulbStart);
  if (e == 0) e = ShootingExec(ptp, kInitiateCaptureTimeoutMs);
  // Set only once the camera has accepted the start, since the stop command relies on this flag to
  // run.
  if (e == 0) RequireHandleData(*this).m_bBulbShooting = true;
  if (e != 0 && !IsLinkLoss(e) && !IsBulbShooting()) Exec_CancelS1(sdk, ptp);
  return e;
}

CCameraCommandStopBulb::CCameraCommandStopBulb(int apiCode, ZSDK_CameraHandle handle, int releaseMode)
    : CCameraCommandShoot(apiCode, handle, releaseMode), CCameraCommandShootS2(apiCode, handle, releaseMode) {}

SDKErr CCameraCommandStopBulb::CheckParameter() { return CCameraCommandShootS2::CheckParameter(); }

SDKErr CCameraCommandStopBulb::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (!IsBulbShooting()) return sdkerr::kBadState;
  // The flag stays set until the polling sees the picture of the exposure.
  const SDKErr e = Exec_ShootS2(sdk, ptp);
  if (e != 0) {
    CancelWaitPTPEvent();
    // The bulb flag is still set here, so unlike in the bulb start it must not hold back the
    // cancel.
    if (!IsLinkLoss(e)) Exec_CancelS1(sdk, ptp);
  }
  return e;
}
