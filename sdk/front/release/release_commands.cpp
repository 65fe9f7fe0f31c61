#include "release/release_commands.h"

#include <chrono>
#include <ctime>

#include "core/camera_handle_data.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "port/clock.h"
#include "release/release_dispatch.h"

namespace {
using namespace front::release;

constexpr uint16_t kCaptureFunction16 = 0xD208;
constexpr uint16_t kCaptureFunction32 = 0xD039;
constexpr uint16_t kFocusMode = 0x500A;
constexpr uint16_t kAfStatus = 0xD209;
constexpr uint16_t kShutterSpeed = 0x500D;
constexpr uint16_t kCustomWbResult = 0xD20A;
constexpr uint16_t kReleaseCompleteEvent = 0xC006;
constexpr long kBulbShutterSpeed = 0xFFFFFFFFL;
constexpr long kFocusManual = 1;
constexpr long kFocusContinuous = 0x8002;
constexpr long kFocusSingle = 0x8001;
constexpr auto kAfTimeout = std::chrono::milliseconds(5000);
constexpr unsigned kAfPollMs = 200;

bool KeepsShooting(NsSDK::SDKErr e) { return e == sdkerr::kOk || e == sdkerr::kFocusFailed; }
bool AddressesCameraAgain(NsSDK::SDKErr e) {
  return e != sdkerr::kOk && e != sdkerr::kTransportUnknown && e != sdkerr::kTimeout;
}
}  // namespace

namespace front {

long CCameraCommandShootS2::m_BulbOnTime = 0;
uint32_t CCameraCommandSetAutoWhiteBalance::st_uCaptureEventWaitMs = CCameraCommandSetAutoWhiteBalance::AUTO_SET_WB_TIMEOUT;

CCameraCommandShoot::CCameraCommandShoot(int apiCode, ZSDK_CameraHandle handle, long mode)
    : CCommandShoot(apiCode, handle), m_lReleaseMode(TranslateReleaseMode(mode, apiCode)) {}

NsSDK::SDKErr CCameraCommandShoot::ReadInt(uint16_t code, QLN_PTP_DATA_TYPE type, long& value) {
  try {
    GetDevicePropInt(code, type, &value);
    return sdkerr::kOk;
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  }
}

NsSDK::SDKErr CCameraCommandShoot::SelectCaptureFunction(uint32_t code) {
  try {
    if (IsReleaseApi())
      SetDevicePropInt(kCaptureFunction16, QLN_PTP_DATA_TYPE_UINT16, static_cast<long>(code & 0xFFFF));
    else
      SetDevicePropInt(kCaptureFunction32, QLN_PTP_DATA_TYPE_UINT32, static_cast<long>(code));
    return sdkerr::kOk;
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  }
}

NsSDK::SDKErr CCameraCommandShoot::ShootingExec(CPTPCommand& ptp, uint32_t timeoutMs) {
  uint32_t object = 0;
  const NsSDK::SDKErr e = ptp.InitiateCapture(GetSessionHandle(), SHOOT_STORAGE_ID, OBJECT_FORMAT_CODE, &object, timeoutMs);
  return e == 0 ? sdkerr::kOk : GetGeneralError(e);
}

NsSDK::SDKErr CCameraCommandShoot::GetGeneralError(NsSDK::SDKErr e) {
  if (!CCameraHandleData::GetCameraHandleData(GetCameraHandle())) return sdkerr::kNoHandle;
  return static_cast<NsSDK::SDKErr>(GeneralError(e, IsBulbStopCode(m_lReleaseMode, GetApiNumber())));
}

NsSDK::SDKErr CCameraCommandShoot::Exec_CancelS1(CSDKAPI&, CPTPCommand& ptp) {
  if (NsSDK::SDKErr e = SelectCaptureFunction(HalfPressCaptureCode(HalfPress::CancelS1, m_lReleaseMode, GetApiNumber())))
    return e;
  return ShootingExec(ptp, GetCmdTimeout());
}

NsSDK::SDKErr CCameraCommandShoot::IsBulbSpeed(bool& bulb) {
  bulb = false;
  long speed = 0;
  if (NsSDK::SDKErr e = ReadInt(kShutterSpeed, QLN_PTP_DATA_TYPE_UINT32, speed)) return e;
  bulb = (speed & 0xFFFFFFFFL) == kBulbShutterSpeed;
  return sdkerr::kOk;
}

// Half press.

CCameraCommandShootS1::CCameraCommandShootS1(int apiCode, ZSDK_CameraHandle handle, long mode)
    : CCameraCommandShoot(apiCode, handle, mode) {}

NsSDK::SDKErr CCameraCommandShootS1::CheckParameter() {
  if (NsSDK::SDKErr e = CheckCameraHandle()) return e;
  if (IsCancel(m_lReleaseMode, GetApiNumber())) return sdkerr::kOk;
  if (!m_plAfStatus) return sdkerr::kNullArgument;
  *m_plAfStatus = 2;
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandShootS1::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  switch (HalfPressFor(m_lReleaseMode, GetApiNumber())) {
    case HalfPress::ShootS1: return Exec_ShootS1(sdk, ptp);
    case HalfPress::OnePushAf: return Exec_1PushAF(sdk, ptp);
    case HalfPress::ShootAny: return Exec_ShootAny(sdk, ptp);
    case HalfPress::CancelS1: return Exec_CancelS1(sdk, ptp);
    case HalfPress::Refused: break;
  }
  return sdkerr::kInvalidOperation;
}

NsSDK::SDKErr CCameraCommandShootS1::Exec_ShootS1(CSDKAPI&, CPTPCommand& ptp) {
  if (NsSDK::SDKErr e = SelectCaptureFunction(HalfPressCaptureCode(HalfPress::ShootS1, m_lReleaseMode, GetApiNumber())))
    return e;
  if (NsSDK::SDKErr e = ShootingExec(ptp, GetCmdTimeout())) return e;
  return CheckFocusStatus(false);
}

NsSDK::SDKErr CCameraCommandShootS1::Exec_1PushAF(CSDKAPI&, CPTPCommand& ptp) {
  if (NsSDK::SDKErr e = SelectCaptureFunction(HalfPressCaptureCode(HalfPress::OnePushAf, m_lReleaseMode, GetApiNumber())))
    return e;
  if (NsSDK::SDKErr e = ShootingExec(ptp, GetCmdTimeout())) return e;
  return CheckFocusStatus(true);
}

NsSDK::SDKErr CCameraCommandShootS1::Exec_ShootAny(CSDKAPI&, CPTPCommand& ptp) {
  if (NsSDK::SDKErr e = SelectCaptureFunction(HalfPressCaptureCode(HalfPress::ShootAny, m_lReleaseMode, GetApiNumber())))
    return e;
  if (NsSDK::SDKErr e = ShootingExec(ptp, GetCmdTimeout())) return e;
  return ChecksAfAfterCapture(m_lReleaseMode, GetApiNumber()) ? CheckAfStatus(true) : sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandShootS1::CheckAfStatus(bool wait) {
  CPlatformDependent* platform = GetPlatformDependent();
  if (!platform) return sdkerr::kBadState;
  const auto start = port::clock().now();
  CToolUtility* utility = platform->GetToolUtility();
  long focusMode = 0;
  if (NsSDK::SDKErr e = ReadInt(kFocusMode, QLN_PTP_DATA_TYPE_UINT16, focusMode)) return e;
  auto report = [this](long status) {
    if (m_plAfStatus) *m_plAfStatus = status;
  };
  if (!wait && focusMode == kFocusManual) {
    report(4);
    return sdkerr::kOk;
  }
  for (;;) {
    long status = 0;
    if (NsSDK::SDKErr e = ReadInt(kAfStatus, QLN_PTP_DATA_TYPE_UINT16, status)) return e;
    switch (status) {
      case 2:
        DEBUG_LOG_PRINTF("AF Status Success.");
        report(1);
        return sdkerr::kOk;
      case 3:
        DEBUG_LOG_PRINTF("AF Status Fail.");
        report(0);
        return sdkerr::kOk;
      case 4:
        DEBUG_LOG_PRINTF("AF no movement.");
        report(4);
        return sdkerr::kOk;
      default: break;
    }
    report(5);
    if (focusMode == kFocusContinuous) return sdkerr::kOk;
    if (port::clock().now() - start > kAfTimeout) {
      DEBUG_LOG_PRINTF("AF Status Timeout.");
      report(0);
      return sdkerr::kFocusFailed;
    }
    if (utility) utility->WaitSub(kAfPollMs);
    else port::sleep_ms(kAfPollMs);
  }
}

// Full press.

CCameraCommandShootS2::CCameraCommandShootS2(int apiCode, ZSDK_CameraHandle handle, long mode)
    : CCameraCommandShoot(apiCode, handle, mode) {}

NsSDK::SDKErr CCameraCommandShootS2::CheckParameter() {
  if (NsSDK::SDKErr e = CheckCameraHandle()) return e;
  return m_plShotOpt ? sdkerr::kOk : sdkerr::kNullArgument;
}

NsSDK::SDKErr CCameraCommandShootS2::RefuseAtBulb() {
  if (!IsReleaseApi()) return sdkerr::kOk;
  bool bulb = false;
  if (NsSDK::SDKErr e = IsBulbSpeed(bulb)) return e;
  return bulb ? sdkerr::kBadState : sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandShootS2::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (NsSDK::SDKErr e = RefuseAtBulb()) return e;
  return Exec_ShootS2(sdk, ptp);
}

NsSDK::SDKErr CCameraCommandShootS2::Exec_ShootS2(CSDKAPI& sdk, CPTPCommand& ptp) {
  long focusMode = 0;
  if (NsSDK::SDKErr e = ReadInt(kFocusMode, QLN_PTP_DATA_TYPE_UINT16, focusMode)) return e;
  if (focusMode == kFocusSingle) {
    long drive = 0, movie = 0;
    ReadInt(0xD201, QLN_PTP_DATA_TYPE_UINT16, drive);
    ReadInt(0xD037, QLN_PTP_DATA_TYPE_UINT16, movie);
    if (drive != 8 && !(movie >= 0x101 && movie <= 0x108)) {
      long priority = 0, af = 0;
      if (NsSDK::SDKErr e = ReadInt(0xD10B, QLN_PTP_DATA_TYPE_UINT16, priority)) return e;
      if (NsSDK::SDKErr e = ReadInt(kAfStatus, QLN_PTP_DATA_TYPE_UINT16, af)) return e;
      // Focus priority without focus: the shot is not taken.
      if (priority == 2 && af == 3) {
        Exec_CancelS1(sdk, ptp);
        return sdkerr::kOk;
      }
    }
  }
  const uint32_t code = CaptureCodeOf(m_lReleaseMode, GetApiNumber());
  if (NsSDK::SDKErr e = SelectCaptureFunction(code)) return e;
  CHandleData* data = GetHandleData();
  if (!data) return sdkerr::kNoHandle;
  data->SetSDKErrorCode(GetApiNumber(), 0);
  if (NsSDK::SDKErr e = ShootingExec(ptp, S2_TIMEOUT)) return e;
  if (IsBulbStopCode(code, GetApiNumber())) m_BulbOnTime = 0;
  if (m_plShotOpt) *m_plShotOpt = 1;
  // An SDK error recorded for the handle during the capture (not the public number) fails it.
  return static_cast<NsSDK::SDKErr>(data->m_iLastSDKError);
}

CCameraCommandShootS1S2::CCameraCommandShootS1S2(int apiCode, ZSDK_CameraHandle handle, long mode)
    : CCameraCommandShoot(apiCode, handle, mode),
      CCameraCommandShootS1(apiCode, handle, mode),
      CCameraCommandShootS2(apiCode, handle, mode) {}

NsSDK::SDKErr CCameraCommandShootS1S2::CheckParameter() {
  if (NsSDK::SDKErr e = CCameraCommandShootS1::CheckParameter()) return e;
  return CCameraCommandShootS2::CheckParameter();
}

NsSDK::SDKErr CCameraCommandShootS1S2::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (NsSDK::SDKErr e = RefuseAtBulb()) return e;
  NsSDK::SDKErr result = Exec_ShootS1(sdk, ptp);
  if (KeepsShooting(result)) result = Exec_ShootS2(sdk, ptp);
  if (AddressesCameraAgain(result)) Exec_CancelS1(sdk, ptp);
  return result;
}

// Bulb.

CCameraCommandStartBulb::CCameraCommandStartBulb(int apiCode, ZSDK_CameraHandle handle, long mode)
    : CCameraCommandShoot(apiCode, handle, 0x500),
      CCameraCommandShootS1S2(apiCode, handle, 0x500),
      m_bHalfPressFirst(mode == 0x400) {}

NsSDK::SDKErr CCameraCommandStartBulb::CheckParameter() { return CCameraCommandShootS1::CheckParameter(); }

NsSDK::SDKErr CCameraCommandStartBulb::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  bool bulb = false;
  if (NsSDK::SDKErr e = IsBulbSpeed(bulb)) return e;
  if (!bulb) return sdkerr::kBadState;
  NsSDK::SDKErr result = 0;
  if (m_bHalfPressFirst) result = Exec_ShootS1(sdk, ptp);
  if (KeepsShooting(result)) {
    result = SelectCaptureFunction(0x500);
    if (result == 0) result = ShootingExec(ptp, S2_TIMEOUT);
    if (result == 0) {
      m_BulbOnTime = static_cast<long>(std::time(nullptr));
      if (!GetHandleData()) result = 6;
    }
  }
  if (AddressesCameraAgain(result)) Exec_CancelS1(sdk, ptp);
  return result;
}

CCameraCommandStopBulb::CCameraCommandStopBulb(int apiCode, ZSDK_CameraHandle handle, long mode)
    : CCameraCommandShoot(apiCode, handle, mode), CCameraCommandShootS2(apiCode, handle, mode) {}

NsSDK::SDKErr CCameraCommandStopBulb::CheckParameter() { return CCameraCommandShootS2::CheckParameter(); }

NsSDK::SDKErr CCameraCommandStopBulb::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  const NsSDK::SDKErr result = Exec_ShootS2(sdk, ptp);
  if (AddressesCameraAgain(result)) Exec_CancelS1(sdk, ptp);
  return result;
}

// Custom white balance.

CCameraCommandSetAutoWhiteBalance::CCameraCommandSetAutoWhiteBalance(int apiCode, ZSDK_CameraHandle handle)
    : CCameraCommandShoot(apiCode, handle, 0x8000) {}

NsSDK::SDKErr CCameraCommandSetAutoWhiteBalance::CheckParameter() {
  if (NsSDK::SDKErr e = CheckCameraHandle()) return e;
  if (!m_plResult) return sdkerr::kNullArgument;
  *m_plResult = 1;
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandSetAutoWhiteBalance::WaitCaptureEvent() {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!data || !GetPlatformDependent()) {
    CancelWaitPTPEvent();
    return sdkerr::kBadState;
  }
  CCameraPropertyList& list = data->m_PropList;
  // Stopping the polling thread clears the user callback; the host's callback stays.
  const ZSDK_UserCallback callback = list.m_pUserCallback;
  const unsigned long user = list.m_ulUserValue;
  list.StartCheckPropList(GetCameraHandle());
  const NsSDK::SDKErr result = WaitPTPEvent(st_uCaptureEventWaitMs);
  list.StopCheckPropList();
  list.SetUserEventCallback(callback, user);
  return result;
}

NsSDK::SDKErr CCameraCommandSetAutoWhiteBalance::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (IsReleaseApi()) {
    bool bulb = false;
    if (NsSDK::SDKErr e = IsBulbSpeed(bulb)) return e;
    if (bulb) return sdkerr::kBadState;
  }
  if (NsSDK::SDKErr e = SelectCaptureFunction(IsReleaseApi() ? 0x8000 : 0x80000)) return e;
  if (NsSDK::SDKErr e = PrepareWaitPTPEvent(kReleaseCompleteEvent)) return e;
  if (NsSDK::SDKErr e = ShootingExec(ptp, AUTO_SET_WB_TIMEOUT)) {
    CancelWaitPTPEvent();
    return e;
  }
  if (NsSDK::SDKErr e = WaitCaptureEvent()) return e;
  long status = 0;
  if (NsSDK::SDKErr e = ReadInt(kCustomWbResult, QLN_PTP_DATA_TYPE_UINT16, status)) return e;
  *m_plResult = status;
  return sdkerr::kOk;
}

}  // namespace front
