// Focus bracketing's preparation: the lens's focus-position record, the slider scale and the end
// points, the pickers on the live image, and the slider worker that moves the focus while the user
// drags.
#include <chrono>
#include <cstdlib>
#include <exception>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "platform/debuglog.h"
#include "port/clock.h"
#include "port/dispatch.h"

namespace {

// One name serves both as the key of the capability record and as the property the focus is
// written to.
constexpr const char* kFocusPos = "FocusPos";
constexpr long kCameraPriority = 1;
constexpr long kComputerPriority = 2;
constexpr long kFocusModeManual = 1;
constexpr long kWriteTimeoutMs = 32000;
constexpr long kSwitchTimeoutMs = 10000;
constexpr long kPriorityTimeoutMs = 500;
constexpr long kCapsTimeoutMs = 500;
constexpr auto kSliderRest = std::chrono::microseconds(500000);
// The rest time is checked once per tick, so a move of the focus comes on the first tick after it
// has passed: at about 600 ms for a rest of 500 ms, not at 500.
constexpr long kSliderTickMs = 200;

}  // namespace

// Copies the record out under the lock, so callers work on their own copy while another thread may
// clear or refill the cache. With a null pointer it only tells whether a record exists. True does
// not mean the record can be divided into steps; IsUsable() tells that.
bool KVTCtrlSequentialShooting::CachedFocusCap(bracketing::FocusPosCap* cap) {
  KorvaneLRLockGuard guard(m_csFocusCaps);
  auto it = m_mapFocusCaps.find(kFocusPos);
  if (it == m_mapFocusCaps.end() || it->second == nullptr) return false;
  if (cap != nullptr) *cap = bracketing::FocusPosCap::From(*it->second);
  return true;
}

void KVTCtrlSequentialShooting::ForgetFocusCap() {
  KorvaneLRLockGuard guard(m_csFocusCaps);
  m_mapFocusCaps.clear();
}

void KVTCtrlSequentialShooting::FetchFocusCap() {
  CKVCamera* camera = m_pCamera;
  if (camera == nullptr) return;
  // Held during the camera call as well, because the call fills the shared map directly. Readers
  // of the record wait meanwhile. The status is dropped; a failed fetch shows as a missing record
  // in CachedFocusCap.
  KorvaneLRLockGuard guard(m_csFocusCaps);
  long status = 0;
  camera->GetDeviceCaps(kFocusPos, &m_mapFocusCaps, &status, kCapsTimeoutMs, 0);
}

bool KVTCtrlSequentialShooting::isFocusBKTFunctionEnable() {
  bracketing::FocusPosCap cap;
  return CachedFocusCap(&cap) && cap.IsUsable();
}

// Any value other than the first position gives the second end point, so callers check the
// argument beforehand where it matters.
int KVTCtrlSequentialShooting::GetFocusEndPoint(FocusBKT_End_Position p) const {
  return p == FocusBKT_End_Position1 ? m_nEndPoint1.load() : m_nEndPoint2.load();
}

void KVTCtrlSequentialShooting::CalculationShootCnt(const bracketing::FocusPosCap& cap) {
  // The end points are atomics that other calls can change, so they are copied once; the stretch
  // and the maximum below then rest on the same pair.
  const int p1 = m_nEndPoint1, p2 = m_nEndPoint2;
  const bracketing::FocusStretch s = bracketing::StretchBetween(cap, p1, p2);
  m_nFocusStart = static_cast<int>(s.start);
  m_nFocusEnd = static_cast<int>(s.end);
  m_nComputedFocusCnt = s.count;
  // With equal end points there is no stretch to count, and the maximum is set to 2.
  m_nMaxFocusCnt = p1 == p2 ? 2 : s.count;
}

void KVTCtrlSequentialShooting::SetFocusBKTInfo(bool restorePriority) {
  bracketing::FocusPosCap cap;
  // A record that cannot be divided into shots is treated as none.
  if (CachedFocusCap(&cap) && cap.IsUsable()) {
    m_nFocusRange = static_cast<int>(cap.Range());
    // With a base of 20 and a range of 1001 the middle is 500 + 20 = 520. Only points not set yet
    // get it; those already chosen are kept when the record is read again.
    const int middle = static_cast<int>(cap.Range() * 0.5) + static_cast<int>(cap.Base());
    if (m_nEndPoint1 == kEndPointNotSet) m_nEndPoint1 = middle;
    if (m_nEndPoint2 == kEndPointNotSet) m_nEndPoint2 = middle;
    CalculationShootCnt(cap);
  } else {
    // Without a usable record the range falls back to the slider's scale and the switch goes off,
    // even if the user has just turned it on.
    m_nFocusRange = kSliderScale;
    m_bFocusBKTOn = false;
  }
  // Done whether or not a record was found, since the caller may have switched the priority just
  // to read it.
  if (restorePriority && m_pCamera != nullptr) m_pCamera->SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
}

// Turning it on stops live view and zooms out, reads the focus record, and then puts zoom and live
// view back. Turning it off skips all that and only registers and reports the new state.
void KVTCtrlSequentialShooting::SetFocusBKTOn(bool on, bool withEvents) {
  // Without a camera object there is no focus record to step through.
  if (m_pCamera == nullptr || m_pCamera->IsDrisk()) {
    m_bFocusBKTOn = false;
    RegisterShooting();
    return;
  }
  CKVCamera& camera = *m_pCamera;
  if (withEvents) camera.SendCallbackMessage(kEventControlsBlocked);
  // Set before the record is read, because SetFocusBKTInfo may clear it again when the record
  // turns out not to be usable.
  m_bFocusBKTOn = on;
  if (on) {
    IKorvaneLR* services = camera.m_pCameraServices;
    const bool seamless = camera.IsLiveviewSeanlessSupport();
    long zoom = camera.m_lThroughImageZoom.load();
    const bool tempPC = camera.SetTempPCPriorityMode(kRunningIntervalShooting);
    const bool liveView = services != nullptr && services->IsAppStartLiveView();
    long liveViewError = 0, zoomError = 0, afError = 0;
    if (liveView) {
      liveViewError = camera.StopLiveView(0, kRunningNone);
      // Read again since stopping live view may have changed it; this is the zoom put back further
      // down.
      if (!seamless) zoom = camera.m_lThroughImageZoom.load();
    }
    bool afUserMode = false;
    if (zoom != 1) {
      zoomError = camera.SetThroughImageZoom(1, false, false, kSwitchTimeoutMs, kRunningNone);
      if (liveView && !seamless) {
        afError = camera.SetAFUserMode(kSwitchTimeoutMs);
        afUserMode = true;
      }
    }
    // The record is read afresh each time: the lens may have changed.
    ForgetFocusCap();
    // If neither condition holds the cache stays empty after the clearing above, and
    // SetFocusBKTInfo then turns focus bracketing off.
    if (camera.GetAppCameraPriorityMode(0, 1) == kComputerPriority || seamless) FetchFocusCap();
    // The result replaces that of the earlier switch, so the zoom and live view below depend on
    // whether the AF mode came back.
    if (afUserMode) afError = camera.SetAFLiveViewMode(kSwitchTimeoutMs);
    if (afError == 0 && zoom != 1)
      zoomError = camera.SetThroughImageZoom(zoom, false, false, kSwitchTimeoutMs, kRunningNone);
    if (liveView) {
      const long startError = afError == 0 ? camera.StartLiveView(0, 0, kRunningNone) : 0;
      // If the AF mode or live view itself did not come back, the live view controller is told to
      // stop, so that it does not go on as if pictures were arriving.
      if (afError != 0 || startError != 0) KVTCtrlLiveview::GetInstance()->StopLiveView(1, 1, 1, 0, kRunningNone);
    }
    // After a failure the controller and the camera could hold different zooms, so both are
    // brought back to the unzoomed state.
    if ((afError != 0 || liveViewError != 0 || zoomError != 0) && !seamless) {
      KVTCtrlLiveview::GetInstance()->SetZoomValue(100, true, true, true, 0);
      camera.SetThroughImageZoom(1, false, false, kSwitchTimeoutMs, kRunningNone);
    }
    SetFocusBKTInfo(tempPC);
  }
  RegisterShooting();
  Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  // Pairs with the blocking message at the start; a new return between the two would leave the
  // controls blocked.
  if (withEvents) camera.SendCallbackMessage(kEventControlsAllowed);
}

// The slider runs against the focus position: its full scale gives the base, 0 gives base plus
// range. With a range of 1000 and the slider at a quarter of its scale, the offset is 750.
int KVTCtrlSequentialShooting::CaluclationFocusBKTPosition(int slider) {
  bracketing::FocusPosCap cap;
  if (!CachedFocusCap(&cap) || !cap.IsUsable()) return kEndPointNotSet;
  const double d = static_cast<double>(cap.Range()) * (kSliderScale - slider) / kSliderScale;
  {
    // The offset is kept before its fraction is cut off, so that CaluclationFocusBKTSliderPosition
    // can get back to the slider position it came from.
    std::lock_guard<std::mutex> g(m_exactLock);
    m_dExactSliderValue = d;
    m_bExactSliderValid = true;
  }
  return static_cast<int>(cap.Base()) + static_cast<int>(d);
}

int KVTCtrlSequentialShooting::CaluclationFocusBKTSliderPosition(FocusBKT_End_Position p) {
  bracketing::FocusPosCap cap;
  if ((p != FocusBKT_End_Position1 && p != FocusBKT_End_Position2) || !CachedFocusCap(&cap) || !cap.IsUsable())
    return kEndPointNotSet;
  const double range = static_cast<double>(cap.Range());
  {
    // A slider position turned into an end point and straight back gives the same position.
    std::lock_guard<std::mutex> g(m_exactLock);
    // The stored offset counts only for the end point it was made for, and is used up by one read.
    // Later reads work from the end point itself, which may have been changed since.
    if (m_bExactSliderValid && m_nExactSliderEndPoint == p) {
      const double x = m_dExactSliderValue / range;
      m_dExactSliderValue = -1.0;
      m_bExactSliderValid = false;
      return kSliderScale - static_cast<int>(x * kSliderScale);
    }
  }
  // Otherwise the slider position nearest the far end whose end point is this one: the position
  // turns back into the same end point (a truncated division could land on the one before it, and
  // a refresh would move the slider and the focus by one).
  const long long offset = GetFocusEndPoint(p) - cap.Base();
  // Wide integers, so that the offset times the scale cannot overflow before the division.
  const long long r = cap.Range();
  // End points at or beyond the limits of the record, as can remain from another lens, are held to
  // the ends of the slider.
  if (offset <= 0) return kSliderScale;
  if (offset >= r) return 0;
  // The division rounds up. Taking a scale of 100 and a range of 30, offset 10 gives 1029 / 30 =
  // 34 and slider 66, which turns back into 10.2, cut to 10. Rounding down would give 33, then 9.9
  // and end point 9.
  return kSliderScale - static_cast<int>((offset * kSliderScale + r - 1) / r);
}

// The first read after the slider has set this end point takes the exact stored offset; further
// reads are computed from the end point.
int KVTCtrlSequentialShooting::GetFocusBKTSliderEndPoint1Val() {
  if (m_pCamera == nullptr || m_pCamera->IsDrisk() || !m_bFocusBKTOn) return kEndPointNotSet;
  return CaluclationFocusBKTSliderPosition(FocusBKT_End_Position1);
}

int KVTCtrlSequentialShooting::GetFocusBKTSliderEndPoint2Val() {
  if (m_pCamera == nullptr || m_pCamera->IsDrisk() || !m_bFocusBKTOn) return kEndPointNotSet;
  return CaluclationFocusBKTSliderPosition(FocusBKT_End_Position2);
}

void KVTCtrlSequentialShooting::SetFocusBKTSliderEndPoint(FocusBKT_End_Position p, int slider) {
  if (p != FocusBKT_End_Position1 && p != FocusBKT_End_Position2) return;
  {
    std::lock_guard<std::mutex> g(m_exactLock);
    // Names the owner of the exact offset that the next call stores. The block closes before that
    // call because it takes the same lock, and a std::mutex cannot be locked twice by one thread.
    m_nExactSliderEndPoint = p;
  }
  const int position = CaluclationFocusBKTPosition(slider);
  (p == FocusBKT_End_Position1 ? m_nEndPoint1 : m_nEndPoint2) = position;
  bracketing::FocusPosCap cap;
  if (CachedFocusCap(&cap)) {
    CalculationShootCnt(cap);
    // A count the user typed belonged to the old stretch. Zero is below 2, so GetFocusBKTShootCnt
    // returns the computed count again.
    m_nUserFocusCnt = 0;
  }
  RefreshLater();
}

void KVTCtrlSequentialShooting::RefreshLater() {
  {
    std::lock_guard<std::mutex> g(m_refreshLock);
    // Counted before the block is queued, so WaitForRefreshes cannot find zero while a block is
    // still waiting to run.
    ++m_nRefreshPending;
  }
  port::dispatch::GlobalQueue()->Async([this] {
    // Nothing may leave the queue's thread, and the count below must go down whatever happened.
    try {
      Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
      if (m_pCamera != nullptr) m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
    } catch (const std::exception& e) {
      debugmsg("KVTCtrlSequentialShooting::RefreshLater: %s", e.what());
    } catch (...) {
      debugmsg("KVTCtrlSequentialShooting::RefreshLater: unknown exception");
    }
    // Told under the lock: the destructor, waiting for it, cannot go on before the block is done here.
    std::lock_guard<std::mutex> g(m_refreshLock);
    --m_nRefreshPending;
    m_refreshDone.notify_all();
  });
}

// Returns once the queued refreshes have all ended, at once if there are none. It must not be
// called from within such a block, which would then wait for its own count to go down.
void KVTCtrlSequentialShooting::WaitForRefreshes() {
  std::unique_lock<std::mutex> lock(m_refreshLock);
  m_refreshDone.wait(lock, [this] { return m_nRefreshPending == 0; });
}

// The user's count holds only when it is at least 2 and the end points differ; otherwise the
// computed one is returned.
int KVTCtrlSequentialShooting::GetFocusBKTShootCnt() {
  if (m_pCamera != nullptr && m_pCamera->IsDrisk()) return 0;
  if (m_nEndPoint1 == m_nEndPoint2 || m_nUserFocusCnt < 2) return m_nComputedFocusCnt;
  return m_nUserFocusCnt;
}

void KVTCtrlSequentialShooting::SetFocusBKTShootCntOnFocusLost(int n) {
  // A count of 1 between two different end points becomes 2, one shot for each. With equal end
  // points any number is stored as given, since GetFocusBKTShootCnt does not use it then.
  m_nUserFocusCnt = n > 1 || m_nEndPoint1 == m_nEndPoint2 ? n : 2;
}

// Turning a picker on blocks the controls and makes sure an unzoomed live view is running; turning
// it off takes back only what the picker itself started. A position other than the two switches
// both marks off and does nothing else.
void KVTCtrlSequentialShooting::SetFocusBKTSpointBtnOn(FocusBKT_End_Position p, bool on) {
  if (p != FocusBKT_End_Position1 && p != FocusBKT_End_Position2) {
    m_bPicker1On = false;
    m_bPicker2On = false;
    return;
  }
  (p == FocusBKT_End_Position1 ? m_bPicker1On : m_bPicker2On) = on;
  if (m_pCamera == nullptr) {
    // No live view to pick on.
    m_bPicker1On = false;
    m_bPicker2On = false;
    return;
  }
  CKVCamera& camera = *m_pCamera;
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  const bool seamless = camera.IsLiveviewSeanlessSupport();
  if (on) {
    liveview->Update(KVT_EVENTTYPE_FOCUSBKT_PICK_START, nullptr);
    camera.SendCallbackMessage(kEventControlsBlocked);
    if (liveview->GetZoomValue() != 100) liveview->SetZoomValue(100, false, true, true, 0);
    if (seamless) camera.SetForceEqualZoom(true, true);
    if (!liveview->isLiveviewRunning()) {
      // Asked before live view starts, because starting it can change the priority mode, and
      // afterwards the earlier mode could no longer be told.
      const bool fromCameraPriority =
          camera.GetAppCameraPriorityMode(0, 1) == kCameraPriority && camera.IsPriorityModeIntegrationSupport();
      if (liveview->StartLiveView(0) != 0) {
        // Live view did not start, so the marks, the block on the controls and the pick are all
        // taken back before returning.
        m_bPicker1On = false;
        m_bPicker2On = false;
        camera.SendCallbackMessage(kEventControlsAllowed);
        liveview->Update(KVT_EVENTTYPE_FOCUSBKT_PICK_END, nullptr);
        return;
      }
      m_bLiveViewByPicker = true;
      if (fromCameraPriority) m_bPCPriorityByPicker = true;
    }
    return;
  }
  camera.SendCallbackMessage(kEventControlsAllowed);
  liveview->Update(KVT_EVENTTYPE_FOCUSBKT_PICK_END, nullptr);
  if (seamless) camera.SetForceEqualZoom(false, true);
  // The exchange clears the mark as it is read, so a second call to turn off does not stop a live
  // view that the user has started since.
  if (m_bLiveViewByPicker.exchange(false)) liveview->StopLiveView(1, 1, 1, 0, static_cast<RunningFunction>(2));
  if (m_bPCPriorityByPicker.exchange(false) && !seamless)
    camera.SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
}

// Takes the lens's present position as an end point and ends the pick. If the condition cannot be
// read or holds no position, the old end point stays.
void KVTCtrlSequentialShooting::setCurrentFocusPos(FocusBKT_End_Position p) {
  if (m_pCamera == nullptr) {
    m_bPicker1On = false;
    m_bPicker2On = false;
    return;
  }
  CKVCamera& camera = *m_pCamera;
  KVCAMERA_CONDITION condition;
  if (camera.GetCameraCondition(&condition, 0, 0, kRunningNone) == 0) {
    DevicePropValue position;
    camera.GetDevicePropFromCameraCondition(&position, kFocusPos, &condition);
    if (position.m_lStatus == 0 && position.m_nType == kPropLong &&
        (p == FocusBKT_End_Position1 || p == FocusBKT_End_Position2)) {
      (p == FocusBKT_End_Position1 ? m_nEndPoint1 : m_nEndPoint2) = static_cast<int>(position.LongValue());
      bracketing::FocusPosCap cap;
      if (CachedFocusCap(&cap) && cap.IsValid()) {
        CalculationShootCnt(cap);
        m_nUserFocusCnt = 0;
      }
    }
  }
  // From here on everything runs after a failed read too; otherwise the controls blocked at the
  // start of the pick would stay blocked.
  m_bPicker1On = false;
  m_bPicker2On = false;
  if (camera.IsLiveviewSeanlessSupport()) camera.SetForceEqualZoom(false, true);
  Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  camera.SendCallbackMessage(kEventControlsAllowed);
  KVTCtrlLiveview::GetInstance()->Update(KVT_EVENTTYPE_FOCUSBKT_PICK_END, nullptr);
}

long KVTCtrlSequentialShooting::WriteFocusPos(long position) {
  return SetPropValueLong(kFocusPos, position, kWriteTimeoutMs);
}

// Loops for as long as the state says dragging, and leaves when another thread changes it. Each
// round checks the rest, sleeps a tick, notifies the dialog and then takes the slider's new value.
void KVTCtrlSequentialShooting::OperateFocusPosSlider(int param) {
  debugmsg("***** focusBKTSetting background process start *****");
  int last = m_nSliderValue;
  auto rested = port::clock().now();
  while (m_nSliderState == kSliderDragging) {
    // The focus follows only once the slider has rested, so a drag sends no stream of writes.
    if (port::clock().now() - rested >= kSliderRest && m_nSliderValue == last) {
      debugmsg("***** 0.5 sec over *****");
      if (CachedFocusCap(nullptr)) WriteFocusPos(CaluclationFocusBKTPosition(last));
      // Starts the next rest period. A slider still held at the same place has its position
      // written again after each further rest.
      rested = port::clock().now();
    }
    port::sleep_ms(kSliderTickMs);
    CallDialog(KVT_EVENTTYPE_FOCUSBKT_SLIDER_TICK, param);
    // A move during the tick restarts the rest; taking the new value without that would let a
    // slider that never stops move the focus every half second.
    const int now = m_nSliderValue;
    if (now != last) rested = port::clock().now();
    last = now;
  }
  debugmsg("***** focusBKTSetting background process finish *****");
  // Set last, once no more focus writes can come from this loop.
  m_nSliderState = kSliderIdle;
}

// Ends what changeFocusModeToMf began: the position is written while the camera is still in manual
// focus, and only then does the earlier mode return.
void KVTCtrlSequentialShooting::UpdatePropValueLong(int slider) {
  WriteFocusPos(CaluclationFocusBKTPosition(slider));
  if (m_lSavedFocusMode != kFocusModeManual) SetPropValueLong("FocusMode", m_lSavedFocusMode, kWriteTimeoutMs);
}

void KVTCtrlSequentialShooting::changeFocusModeToMf() {
  // Must run before UpdatePropValueLong, which reads this value. A second call before that one
  // would save manual focus over the user's mode, and the mode would not be put back.
  m_lSavedFocusMode = GetPropValueLong("FocusMode");
  if (m_lSavedFocusMode != kFocusModeManual) SetPropValueLong("FocusMode", kFocusModeManual, kWriteTimeoutMs);
}

void KVTCtrlSequentialShooting::ChangedPCPriorityMode() {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  if (camera.GetAppCameraPriorityMode(0, 1) == kComputerPriority) return;
  camera.HideCameraMenu();
  // Marks that the slider caused the switch, so that ChangedCameraPriorityMode knows to undo it.
  // It is set ahead of the switch and withdrawn if that fails; a camera already in computer
  // priority never gets the mark.
  camera.SetPriorityModeChangeRequiredOnSlider(true);
  if (camera.SetAppCameraPriorityMode(kComputerPriority, kPriorityTimeoutMs, false, kRunningNone) != 0) {
    camera.SetPriorityModeChangeRequiredOnSlider(false);
    debugmsg("FocusBKTDialog: SetAppCameraPriorityMode error");
  }
}

void KVTCtrlSequentialShooting::ChangedCameraPriorityMode() {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  if (!camera.GetPriorityModeChangeRequiredOnSlider()) return;
  // The mark is cleared only when the switch back succeeds, so after a failure a later call tries
  // again.
  if (camera.SetAppCameraPriorityMode(kCameraPriority, kPriorityTimeoutMs, false, kRunningNone) == 0)
    camera.SetPriorityModeChangeRequiredOnSlider(false);
  else
    debugmsg("FocusBKTDialog: SetAppCameraPriorityMode error");
}
