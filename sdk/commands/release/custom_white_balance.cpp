/*
 * Measures a custom white balance with a release of code 0x8000, then reads the camera's result
 * property into *pResult. The order is fixed: select the function, arm the wait, capture, wait for
 * the object-added event, read the result. The wait object is this class's own, and its prepare,
 * wait and cancel methods hide the base methods of the same names.
 */
#include "release/custom_white_balance.h"

#include <algorithm>

#include "core/platform_tools.h"
#include "core/sdk_errors.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "release/release_codes.h"

using NsSDK::SDKErr;
using namespace commands;

namespace {
// Roughly the longest time a stopped polling goes unnoticed during the wait.
constexpr uint32_t kWaitSliceMs = 200;
}  // namespace

CCameraCommandSetAutoWhiteBalance::CCameraCommandSetAutoWhiteBalance(int apiCode, ZSDK_CameraHandle handle,
                                                                     int releaseMode)
    : CCameraCommandShoot(apiCode, handle, releaseMode) {}

// The base destructor frees only the base's private wait, not this one.
CCameraCommandSetAutoWhiteBalance::~CCameraCommandSetAutoWhiteBalance() { CancelWaitPTPEvent(); }

SDKErr CCameraCommandSetAutoWhiteBalance::CheckParameter() {
  SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (!pResult) return sdkerr::kNullArgument;
  *pResult = 1;
  bool bulb = false;
  e = IsBulbSpeed(bulb);
  if (e != 0) return e;
  if (bulb) return sdkerr::kBadState;
  long wb = 0;
  e = ReadU16(kWhiteBalanceProperty, wb);
  if (e != 0) return e;
  // Only the values 0x8008 to 0x800C pass, both ends included; 0x8007 is refused before anything
  // is released.
  return (wb < kCustomWbFirst || wb > kCustomWbLast) ? sdkerr::kWrongWhiteBalance : sdkerr::kOk;
}

SDKErr CCameraCommandSetAutoWhiteBalance::PrepareWaitPTPEvent(uint16_t code) {
  CPlatformDependent* platform = GetPlatformDependent();
  if (!platform || m_pWait) return sdkerr::kBadState;
  m_pWait = platform->CreateToolWaitPTPEvent();
  if (!m_pWait) return sdkerr::kToolCreation;
  if (!m_pWait->PrepareWaitPTPEvent(code)) return sdkerr::kInternal;
  CCameraHandleData* hd = HandleDataOf(*this);
  if (!hd) return sdkerr::kNoHandle;
  PublishObjectAddedWait(*hd, m_pWait);
  return sdkerr::kOk;
}

SDKErr CCameraCommandSetAutoWhiteBalance::WaitPTPEvent(uint32_t ms) {
  if (!m_pWait) return sdkerr::kBadState;
  // Waits in slices so that a polling that stopped (and can no longer deliver the event) ends the
  // wait at once instead of after the whole bound.
  SDKErr e = 26;
  // If the bound runs out, or is 0, the preset 26 is returned.
  for (uint32_t waited = 0; waited < ms;) {
    CCameraHandleData* hd = HandleDataOf(*this);
    if (!hd || !PollingRunning(*hd)) {
      e = 21;
      break;
    }
    // The last slice is cut to fit: a bound of 500 ms waits 200, 200 and 100.
    const uint32_t slice = std::min(kWaitSliceMs, ms - waited);
    const long outcome = m_pWait->WaitPTPEvent(slice);
    if (outcome != CToolWaitPTPEvent::WAIT_TIMED_OUT) {
      e = outcome == CToolWaitPTPEvent::WAIT_FAILED ? sdkerr::kInternal : sdkerr::kOk;
      // A release of the wait by a stopping poll is no white-balance result.
      if (e == 0 && (!HandleDataOf(*this) || !PollingRunning(*HandleDataOf(*this)))) e = 21;
      break;
    }
    waited += slice;
  }
  CancelWaitPTPEvent();
  return e;
}

// May run repeatedly: after WaitPTPEvent has cancelled, m_pWait is null and the delete does
// nothing.
SDKErr CCameraCommandSetAutoWhiteBalance::CancelWaitPTPEvent() {
  if (CCameraHandleData* hd = HandleDataOf(*this)) ClearObjectAddedWait(*hd);
  delete m_pWait;
  m_pWait = nullptr;
  return sdkerr::kOk;
}

SDKErr CCameraCommandSetAutoWhiteBalance::GetCWBStatus() {
  long value = 0;
  const SDKErr e = ReadU16(kCustomWbResultProperty, value);
  if (e == 0) *pResult = value;
  return e;
}

SDKErr CCameraCommandSetAutoWhiteBalance::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  SDKErr e = SelectCaptureFunction(kCodeCustomWb);
  if (e != 0) return e;
  e = PrepareWaitPTPEvent(kEventObjectAdded);
  if (e == 0) e = ShootingExec(ptp, kCustomWbCaptureTimeoutMs);
  // Bounded: the API lock is held for the whole wait.
  if (e == 0) e = WaitPTPEvent(CCameraCommandShootS2::st_userShootingTimeout > 0
                                   ? static_cast<uint32_t>(CCameraCommandShootS2::st_userShootingTimeout)
                                   : kDefaultReleaseWaitMs);
  if (e == 0) e = GetCWBStatus();
  // Covers failures after arming but before the wait, which would leave the wait published.
  if (e != 0) CancelWaitPTPEvent();
  return e;
}
