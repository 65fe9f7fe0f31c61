// The focus-limiter panel's state: the limiter mode, the AF-lock state and the indicator the panel
// shows, which notice the view gets when they change, and the limiter-position buttons.
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"

namespace {
constexpr long kPriorityPC = 2;
constexpr long kWriteTimeoutMs = 5000;
constexpr const char* kFocusLimiter = "FocusLimiter";

// The record of a value that holds one, else null (a failed read may leave another kind).
_FOCUS_LIMITER* LimiterRecord(DevicePropValue& value) {
  return value.m_nType == kPropFocusLimiter ? value.FocusLimiterValue() : nullptr;
}
}  // namespace

// -1 means not known yet for the mode and the lock. The indicator is a whole record rather than a
// single number, so it is cleared under the lock its readers and writers hold.
void KVTCtrlCamera::ResetFocusLimiter() {
  m_lFocusLimiterMode = -1;
  m_lAFLockState = -1;
  {
    KorvaneLRLockGuard guard(m_csValues);
    m_FocusLimiterIndicator = {};
  }
  m_bCameraCommandRunning = false;
}

// With requireSuccess just status 0 is stored; without it any status except -1 is, so a record
// that came with status 5 would be kept.
void KVTCtrlCamera::RereadFocusLimiter(bool requireSuccess) {
  if (m_pCamera == nullptr) return;
  bool stored = false;
  {
    KorvaneLRLockGuard guard(m_csValues);
    DevicePropValue value;
    m_pCamera->GetDeviceProp(kFocusLimiter, &value, 0);
    const long status = static_cast<long>(value.m_lStatus);
    _FOCUS_LIMITER* record = LimiterRecord(value);
    if (record != nullptr && (requireSuccess ? status == 0 : status != -1)) {
      // The camera's condition, the cached value and the indicator are all set from this one
      // record under one lock, so they cannot be seen disagreeing.
      m_pCamera->UpdateCameraCondition(kFocusLimiter, &value);
      updateDevicePropWithFocusLimiter(kFocusLimiter, *record, status);
      // The indicator is the leading part of the limiter record, so the size copied is that of the
      // smaller destination.
      std::memcpy(&m_FocusLimiterIndicator, record, sizeof m_FocusLimiterIndicator);
      stored = true;
    }
  }
  // Sent after the lock is released, so m_csValues is not held by this function while the notice
  // is handled.
  if (stored) Notify(KVT_EVENTTYPE_PROPERTY_CHANGED);
}

// Takes the three cached values over into the panel's members and sends a notice if one of them
// changed. The old values are compared after the lock is released.
void KVTCtrlCamera::RefreshFocusLimiterState() {
  // Old and new start out equal, so a value missing from the cache does not count as a change,
  // even though the member itself becomes -1.
  long oldMode = -1, newMode = -1;
  long oldLock = -1, newLock = -1;
  long oldIndicator = 0, newIndicator = 0;
  {
    KorvaneLRLockGuard guard(m_csValues);
    if (DevicePropValue* mode = GetPropValue("FocusLimiterMode")) {
      oldMode = m_lFocusLimiterMode;
      newMode = mode->LongValue();
    }
    m_lFocusLimiterMode = newMode;
    if (DevicePropValue* status = GetPropValue("ReleaseStatus")) {
      // An unknown state of -1 masks to the set bit. The first refresh after ResetFocusLimiter
      // therefore reports a change if the lock is off.
      oldLock = m_lAFLockState & kReleaseStatusAFLock;
      newLock = status->LongValue() & kReleaseStatusAFLock;
    }
    m_lAFLockState = newLock;
    DevicePropValue* limiter = GetPropValue(kFocusLimiter);
    _FOCUS_LIMITER* record = limiter != nullptr ? LimiterRecord(*limiter) : nullptr;
    if (record != nullptr) {
      // Just the first indicator value is compared; a difference elsewhere in the record is stored
      // without a notice of its own.
      oldIndicator = m_FocusLimiterIndicator.value[0];
      std::memcpy(&m_FocusLimiterIndicator, record, sizeof m_FocusLimiterIndicator);
    } else {
      m_FocusLimiterIndicator = {};
    }
    newIndicator = m_FocusLimiterIndicator.value[0];
  }
  const bool shown = !m_pCamera->IsMovieMode() && (m_pCamera->GetAppCameraPriorityMode(0, 1) == kPriorityPC ||
                                                   m_pCamera->IsPriorityModeIntegrationSupport());
  if (shown) {
    const bool indicatorChanged = oldIndicator != newIndicator;
    if (oldMode != newMode || oldLock != newLock || indicatorChanged) SendFocusLimiterShow(indicatorChanged);
    return;
  }
  // Where the panel does not apply it is unpinned and its mode goes to 1, and the reset notice
  // goes out on each refresh without a comparison.
  m_bFocusLimiterPanelPinned = false;
  m_bFocusLimiterButtonsShown = false;
  m_lFocusLimiterMode = 1;
  Notify(KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET);
}

// The tests run in order of rank: modes 2 to 4 pin the panel, then the AF lock does, then a
// changed indicator shows an unpinned panel for a while, and otherwise the panel is unpinned. The
// view reads the two flags after the reset notice, so they are set before it.
void KVTCtrlCamera::SendFocusLimiterShow(bool indicatorChanged) {
  const long mode = m_lFocusLimiterMode;
  if (mode == 2 || mode == 3 || mode == 4) {
    m_bFocusLimiterPanelPinned = true;
    // Of the three pinned modes, mode 2 is the one with position buttons.
    m_bFocusLimiterButtonsShown = mode == 2;
  } else if (m_lAFLockState == kReleaseStatusAFLock) {
    m_bFocusLimiterPanelPinned = true;
    m_bFocusLimiterButtonsShown = false;
  } else if (indicatorChanged && !m_bFocusLimiterPanelPinned) {
    // Leaves both flags alone and returns, so the reset notice does not follow.
    Notify(KVT_EVENTTYPE_VIEW_FOCUSLIMITER_SHOW);
    return;
  } else {
    m_bFocusLimiterPanelPinned = false;
    m_bFocusLimiterButtonsShown = false;
  }
  Notify(KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET);
}

// Answers from the cached value without asking the camera. Either pointer may be null; -1 means no
// limiter record is cached and nothing was written.
long KVTCtrlCamera::GetFocusLimiter(_SDK_FOCUS_LIMITER_INDICATOR_EX* indicator, _SDK_FOCUS_LIMITER* limiter) {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* value = GetPropValue(kFocusLimiter);
  _FOCUS_LIMITER* record = value != nullptr ? LimiterRecord(*value) : nullptr;
  if (record == nullptr) return -1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(record);
  if (indicator != nullptr) std::memcpy(indicator, bytes, sizeof *indicator);
  if (limiter != nullptr) {
    const long mode = m_lFocusLimiterMode;
    if (mode >= 2 && mode <= 4) {
      // Modes 2, 3 and 4 pick the first, second and third range: mode 4 starts two ranges past the
      // first. The assertion below holds the record to exactly three ranges, so the copy cannot
      // run past its end.
      const std::size_t at = offsetof(_FOCUS_LIMITER, range) + static_cast<std::size_t>(mode - 2) * sizeof *limiter;
      static_assert(offsetof(_FOCUS_LIMITER, range) + 3 * sizeof(_SDK_FOCUS_LIMITER) == sizeof(_FOCUS_LIMITER));
      std::memcpy(limiter, bytes + at, sizeof *limiter);
    } else {
      *limiter = {};
    }
  }
  return 0;
}

// The notice for the pressed button goes out before the write, and the closing notice is sent on
// each path, even without a camera, so the view can end what it began.
void KVTCtrlCamera::SetFocusLimiterPos(long pos) {
  if (pos == 1) Notify(KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS1);
  if (pos == 2) Notify(KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS2);
  if (m_pCamera != nullptr) {
    DevicePropMap request;
    DevicePropValue& entry = request["FocusLimiterPos"];
    // The position goes together with the mode the panel is in, so m_lFocusLimiterMode has to be
    // current when a button is pressed.
    _FOCUS_LIMITER_POS position{pos, m_lFocusLimiterMode.load()};
    entry.SetFocusLimiterPos(&position);
    m_pCamera->SetDeviceProp(&request, 1, kWriteTimeoutMs, true);
    // A write that ended in -1 leads to a general update; after any other status the limiter is
    // read back, and a nonzero status is accepted there too.
    if (entry.m_lStatus == -1) {
      Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    } else {
      RereadFocusLimiter(false);
    }
  }
  Notify(KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END);
}

// Stores the mode here without writing it to the camera. It has to be stored first, because
// SendFocusLimiterShow chooses the panel's state from it.
void KVTCtrlCamera::SetFocusLimiterMode(long mode) {
  m_lFocusLimiterMode = mode;
  RereadFocusLimiter(false);
  SendFocusLimiterShow(false);
}
