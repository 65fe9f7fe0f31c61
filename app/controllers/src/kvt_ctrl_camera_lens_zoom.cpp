// The power-zoom panel: the lens position shown for a while after it changed, the step buttons, the
// speed buttons and the speed slider with its worker.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"

namespace {
constexpr long kPriorityPC = 2;
constexpr const char* kLensZoomPos = "LensZoomPos";
constexpr const char* kLensZoomSpeed = "LensZoomSpeed";
constexpr long kOperationStart = 1;
constexpr long kOperationStop = 2;
constexpr long kStopSpeed = 10;
// The worker moves the state from idle to running and back. A stop request replaces either value
// and stays until StopLensZoomSpeed or the end of the worker sets it to idle.
constexpr int kSliderIdle = 0, kSliderRunning = 1, kSliderStopRequested = 2;

// Steps toward wide are negative and steps toward tele positive. An unlisted level gives 0, which
// LensZoomMove does not treat as standing still.
long StepOf(LensZoomLevel level) {
  switch (level) {
    case kLensZoomWideLarge: return -3;
    case kLensZoomWideSmall: return -1;
    case kLensZoomTeleSmall: return 1;
    case kLensZoomTeleLarge: return 3;
  }
  return 0;
}
}  // namespace

// Starts out hidden, so a missing camera leaves the toggle hidden. If the capability is not
// reported as 1 the toggle is switched off too, so it cannot stay on unseen.
void KVTCtrlCamera::UpdateLensZoomToggleVisible() {
  m_bLensZoomToggleVisible = false;
  if (m_pCamera == nullptr) return;
  DevicePropMap request;
  DevicePropValue& entry = request["LensZoomPosCapability"];
  m_pCamera->GetDeviceProp(&request, 1, kRunningNone);
  if (request.CheckAllStatusOK() && entry.m_nType == kPropLong && entry.LongValue() == 1) {
    m_bLensZoomToggleVisible = true;
  } else {
    m_bLensZoomToggleOn = false;
  }
}

// Sends the show notice when the cached position differs from the last one seen and the toggle is
// on.
void KVTCtrlCamera::SendTemporaryShowLensZoomPos() {
  bool notify = false;
  {
    KorvaneLRLockGuard guard(m_csValues);
    DevicePropValue* value = GetPropValue(kLensZoomPos);
    if (value == nullptr || value->m_nType != kPropLong) {
      m_lLensZoomPos = -1;
      return;
    }
    const long now = value->LongValue();
    // The exchange stores the new position and gives the old one in a single step; equal values
    // mean the lens has not moved.
    if (m_lLensZoomPos.exchange(now) == now) return;
    if (m_bLensZoomToggleOn) {
      notify = true;
    } else {
      // Forgets the position while the toggle is off, so the first call after it is switched on
      // counts as a change and shows the panel.
      m_lLensZoomPos = -1;
    }
  }
  if (notify) Notify(KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW);
}

void KVTCtrlCamera::SendForceShowLensZoomPosOn() {
  if (m_pCamera == nullptr || !m_pCamera->IsElectricLensZoomSupport()) return;
  if (m_pCamera->GetAppCameraPriorityMode(0, 1) != kPriorityPC && !m_pCamera->IsPriorityModeIntegrationSupport()) return;
  Notify(KVT_EVENTTYPE_LENS_ZOOM_START);
}

// Ends what SendForceShowLensZoomPosOn began, under the same conditions: power zoom, and either PC
// priority or a camera with integrated priority modes.
void KVTCtrlCamera::SendForceShowLensZoomPosOff() {
  if (m_pCamera == nullptr || !m_pCamera->IsElectricLensZoomSupport()) return;
  if (m_pCamera->GetAppCameraPriorityMode(0, 1) != kPriorityPC && !m_pCamera->IsPriorityModeIntegrationSupport()) return;
  m_bCameraCommandRunning = false;
  bool stored = false;
  {
    KorvaneLRLockGuard guard(m_csValues);
    DevicePropValue value;
    m_pCamera->GetDeviceProp(kLensZoomPos, &value, 0);
    if (value.m_lStatus == 0 && value.m_nType == kPropLong) {
      // The condition, the cached value and the panel's position are set together under the lock,
      // so a following refresh finds the same position and sends no second notice.
      m_pCamera->UpdateCameraCondition(kLensZoomPos, &value);
      updateDevicePropWithLongValue(kLensZoomPos, value.LongValue(), 0);
      m_lLensZoomPos = value.LongValue();
      stored = true;
    }
  }
  if (stored) Notify(KVT_EVENTTYPE_PROPERTY_CHANGED);
  // Sent even if the position could not be read, so the view still gets an answer to the start
  // notice.
  Notify(KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW);
}

bool KVTCtrlCamera::IsShowLensZoomSpeedPanel() {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find("CapLensZoomOperation");
  return it != m_mapCaps.end() && it->second != nullptr && !it->second->m_vecValue.empty();
}

bool KVTCtrlCamera::GetLensZoomPosRange(long* max, long* min) {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(kLensZoomPos);
  if (it == m_mapCaps.end() || it->second == nullptr || it->second->m_pValueList3 == nullptr) return false;
  const std::vector<long>& positions = it->second->m_pValueList3->m_vecValue1;
  if (positions.empty()) return false;
  // The list is not assumed to be sorted, so both ends are searched for.
  const auto [low, high] = std::minmax_element(positions.begin(), positions.end());
  if (max != nullptr) *max = *high;
  if (min != nullptr) *min = *low;
  return true;
}

// Finds the current position in the capability list and gives its index, counted from 0, and the
// indicator at that index. Count and index may already be filled in when a later step returns
// false.
bool KVTCtrlCamera::GetLensZoomPosIndicator(long* count, long* index, long* indicator) {
  long current = 0;
  {
    KorvaneLRLockGuard guard(m_csValues);
    DevicePropValue* value = GetPropValue(kLensZoomPos);
    if (value == nullptr || value->m_nType != kPropLong) return false;
    // The value is copied out and m_csValues released before m_csCaps is taken, so the two locks
    // are not held together here.
    current = value->LongValue();
  }
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(kLensZoomPos);
  if (it == m_mapCaps.end() || it->second == nullptr || it->second->m_pValueList3 == nullptr) return false;
  // The positions, and at the same index each position's focal length as the panel shows it.
  const DeviceCapValueList3& lists = *it->second->m_pValueList3;
  if (count != nullptr) *count = static_cast<long>(lists.m_vecValue1.size());
  const auto found = std::find(lists.m_vecValue1.begin(), lists.m_vecValue1.end(), current);
  if (found == lists.m_vecValue1.end()) return false;
  const std::size_t at = static_cast<std::size_t>(found - lists.m_vecValue1.begin());
  if (index != nullptr) *index = static_cast<long>(at);
  // The two lists are of equal length on a sound record; a short one gives no indicator.
  if (at >= lists.m_vecValue2.size()) return false;
  if (indicator != nullptr) *indicator = lists.m_vecValue2[at];
  return true;
}

// Moves by the level's step from the position the camera reports now, held within the range in the
// capability list. At 10 with a maximum of 12, a step of 3 gives 13 and is cut to 12.
void KVTCtrlCamera::LensZoomMove(LensZoomLevel level) {
  if (m_pCamera == nullptr) return;
  DevicePropValue value;
  m_pCamera->GetDeviceProp(kLensZoomPos, &value, 0);
  long max = 0, min = 0;
  // All the reasons to give up are tested before the controls are blocked, so no return can leave
  // them blocked.
  if (value.m_lStatus != 0 || value.m_nType != kPropLong || !GetLensZoomPosRange(&max, &min)) return;
  m_pCamera->SendCallbackMessage(kEventControlsBlocked);
  m_pCamera->EnterCriticalSectionForPolling();
  const long step = StepOf(level);
  // An unlisted level aims at 0, which the two limits below bring into range: with a minimum of 5
  // the lens goes to 5.
  long target = step != 0 ? value.LongValue() + step : 0;
  target = std::min(target, max);
  if (target <= min) target = min;
  DevicePropMap request;
  request[kLensZoomPos].setLogValue(target);
  m_pCamera->SetDevicePropCommon(&request, 1, 0);
  m_pCamera->LeaveCriticalSectionForPolling();
  m_pCamera->SendCallbackMessage(kEventControlsAllowed);
}

void KVTCtrlCamera::StartLensZoomSpeed(long direction) {
  if (m_pCamera == nullptr) return;
  DevicePropMap request;
  DevicePropValue& entry = request[kLensZoomSpeed];
  m_pCamera->GetDeviceProp(&request, 1, kRunningNone);
  if (!request.CheckAllStatusOK() || entry.m_nType != kPropLong) return;
  // Set before the camera is asked, so the move is already marked as running while the call is
  // made; a refused start puts it back to 0.
  if (direction == 0) m_lLensZoomSpeedRunning = 1;
  if (direction == 1) m_lLensZoomSpeedRunning = 2;
  if (!m_pCamera->SetLensZoomOperation(kOperationStart, direction, entry.LongValue(), false)) m_lLensZoomSpeedRunning = 0;
}

// The slider state goes back to idle here, which also clears a stop request that no worker was
// there to see.
void KVTCtrlCamera::StopLensZoomSpeed() {
  if (m_pCamera != nullptr) m_pCamera->SetLensZoomOperation(kOperationStop, 0, kStopSpeed, true);
  m_lLensZoomSliderState = kSliderIdle;
  m_lLensZoomSpeedRunning = 0;
}

// Turns the slider position into a signed speed step. True asks the caller to run
// OperateLensZoomSpeedSlider; false means a bad position, no speeds, an unchanged step, or a
// worker state other than idle.
bool KVTCtrlCamera::SetupLensZoomSpeedSliderMove(double position) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well.
  if (!(position >= 0.0 && position <= 1.0)) return false;
  long speeds = 0;
  {
    KorvaneLRLockGuard guard(m_csCaps);
    auto it = m_mapCaps.find(kLensZoomSpeed);
    if (it == m_mapCaps.end() || it->second == nullptr) return false;
    speeds = static_cast<long>(it->second->m_vecValue.size());
  }
  // The middle of the slider is 0 and the ends are the full count. With 5 speeds, 0.75 gives 5 *
  // 0.5 = 2.5, cut to 2, and 0 gives -5. Cutting toward zero keeps a small still zone around the
  // middle.
  const long step = static_cast<long>(std::trunc(static_cast<double>(speeds) * (2.0 * position - 1.0)));
  // The step is stored before the state is looked at, so a worker already running can pick it up
  // in its next round.
  if (m_lLensZoomSliderStep.exchange(step) == step) return false;
  return m_lLensZoomSliderState.load() == kSliderIdle;
}

// Sends the slider's step to the camera until it has caught up or a stop is requested. It loops on
// the calling thread, and each round waits for a camera call.
void KVTCtrlCamera::OperateLensZoomSpeedSlider() {
  if (m_pCamera == nullptr || m_lLensZoomSliderState.load() != kSliderIdle) return;
  // Copies the list, so m_csCaps is not held during the camera calls in the loop.
  const std::vector<long> speeds = [this] {
    KorvaneLRLockGuard guard(m_csCaps);
    auto it = m_mapCaps.find(kLensZoomSpeed);
    return it != m_mapCaps.end() && it->second != nullptr ? it->second->m_vecValue : std::vector<long>();
  }();
  if (speeds.empty()) return;
  m_lLensZoomSpeedRunning = 3;
  m_lLensZoomSliderState = kSliderRunning;
  while (m_lLensZoomSliderState.load() == kSliderRunning) {
    const long step = m_lLensZoomSliderStep.load();
    // Magnitude 1 takes the first speed in the list, hence the index one lower; the sign of the
    // step goes into the direction instead.
    const std::size_t magnitude = static_cast<std::size_t>(std::labs(step));
    if (step == 0) {
      m_pCamera->SetLensZoomOperation(kOperationStop, 0, kStopSpeed, false);
    } else {
      // A step beyond the list (the list changed under the slider) takes the last speed.
      const long speed = magnitude <= speeds.size() ? speeds[magnitude - 1] : speeds.back();
      m_pCamera->SetLensZoomOperation(kOperationStart, step > 0 ? 1 : 0, speed, false);
    }
    // If the slider moved during the camera call the steps differ, and another round sends the
    // newer one.
    if (m_lLensZoomSliderStep.load() == step) {
      // Caught up; a stop requested meanwhile stays to end the loop.
      int running = kSliderRunning;
      m_lLensZoomSliderState.compare_exchange_strong(running, kSliderIdle);
    }
  }
  // The loop may have ended before the stop reached the camera, so the stop is sent once more
  // here.
  if (m_lLensZoomSliderState.load() == kSliderStopRequested) StopLensZoomSpeed();
  m_lLensZoomSpeedRunning = 0;
  m_lLensZoomSliderState = kSliderIdle;
}

// Sets the step to 0 first, so a worker still in its loop sends a stop if it goes round again.
// True means the state was idle: no worker will carry out the request, and it stays set until
// StopLensZoomSpeed is called.
bool KVTCtrlCamera::SetupLensZoomSpeedSliderStop() {
  m_lLensZoomSliderStep = 0;
  return m_lLensZoomSliderState.exchange(kSliderStopRequested) == kSliderIdle;
}
