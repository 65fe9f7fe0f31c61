// The focus row: one-shot AF, the AF, AE and white-balance lock toggles, manual-focus steps and the
// three focus presets. The camera performs AF and the locks as release operations; live-view
// focusing uses other AF settings than shooting, so each operation switches them around itself.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "platform/debuglog.h"
#include "zsdk/zsdk_records.h"

// GetLensInfo writes through a pointer cast from KVTLensRecord to ZSDK_LensInformation. If the
// sizes differed, the call could write past the record or leave part of it unfilled.
static_assert(sizeof(KVTLensRecord) == sizeof(ZSDK_LensInformation));

namespace {
constexpr long kPriorityCamera = 1;
constexpr long kPriorityPC = 2;
constexpr long kPriorityTimeoutMs = 500;
constexpr long kAFSwitchTimeoutMs = 10000;
constexpr long kPresetWriteTimeoutMs = 10000;
constexpr long kReleaseRetryMs = 1000;
constexpr long kFocusManual = 1;
constexpr long kFocusAFS = 0x8001;
constexpr long kFocusAFC = 0x8002;

// The type is local to this file, so AF_L, AE_L and WB_L hand it to LockToggle as an int, which
// casts it back.
enum class Lock { AF, AE, WB };

// What differs between the three lock toggles.
struct LockSpec {
  // The ReleaseStatus bit that is set while the lock is held. It decides whether a toggle locks or
  // unlocks, and shows afterwards whether the lock took.
  long bit;
  // AF and AE name each other here, since they share the wide grid: the grid is changed just when
  // the other lock is not held.
  long otherBit;  // 0: none
  long press;
  long unlock;
  // Passed to StartLiveView when the toggle brings live view back.
  long restartMs;
  bool wideGrid;  // the temporary wide focus-point grid goes with this lock
};

LockSpec SpecOf(Lock lock) {
  switch (lock) {
    case Lock::AF: return {kReleaseStatusAFLock, kReleaseStatusAELock, 0x9100, 1, 0, true};
    case Lock::AE: return {kReleaseStatusAELock, kReleaseStatusAFLock, 0x9000, 2, 10000, true};
    case Lock::WB: return {kReleaseStatusWBLock, 0, 0x9200, 0x40, 10000, false};
  }
  return {};
}

// The output value is dropped, and what comes back is the return value of Shoot. LockToggle learns
// whether a lock took by reading ReleaseStatus again, not from this result.
long PressRelease(CKVCamera& camera, long mode, bool events = false) {
  long output = 0;
  return camera.Shoot(mode, &output, 1, events ? 1 : 0, kReleaseRetryMs);
}

// A missing entry, a failed read and a value of another kind all give -1. As a bit mask, -1 has
// every bit set, so a caller that tests bits without checking for -1 sees the locks as held.
long EntryLong(DevicePropMap& request, const char* key) {
  auto it = request.find(key);
  return it != request.end() && it->second.m_lStatus == 0 && it->second.m_nType == kPropLong ? it->second.LongValue() : -1;
}

// a + b, held at the ends of long instead of wrapping.
long SaturatingAdd(long a, long b) {
  long sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // An addition can overflow only when both numbers have the same sign, so the sign of b tells
  // which end was passed: max + 1 stays at max, min + -1 stays at min.
  return b > 0 ? std::numeric_limits<long>::max() : std::numeric_limits<long>::min();
}
}  // namespace

// Runs one AF as a pair of release operations. Once the controls are blocked and the polling
// section is entered there is no early return, so both are undone at the end on each path.
void KVTCtrlCamera::AF() {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  const bool seamless = camera.IsLiveviewSeanlessSupport();
  camera.SendCallbackMessage(kEventControlsBlocked);
  camera.EnterCriticalSectionForPolling();
  DevicePropMap request;
  request["FocusMode"];
  camera.GetDeviceProp(&request, 1, kRunningNone);
  if (request.CheckAllStatusOK()) {
    const long focusMode = request["FocusMode"].LongValue();
    const long zoom = camera.m_lThroughImageZoom.load();
    IKorvaneLR* services = Services();
    const bool live = services != nullptr && services->IsAppStartLiveView();
    // The AF settings are switched just for a zoomed live view on a camera without seamless live
    // view; at zoom 1 they stay as they are.
    const bool zoomed = zoom != 1 && !seamless;
    long afError = 0;
    if (live) {
      camera.StopLiveView(0, kRunningNone);
      if (zoomed) afError = camera.SetAFUserMode(kAFSwitchTimeoutMs);
    }
    // Remembers whether the priority was changed for this operation, so that a camera already
    // under PC priority is not handed back to camera priority afterwards.
    const bool temporary = camera.SetTempPCPriorityMode(kRunningNone);
    // The mode is asked for again instead of trusting the switch. If the PC did not get priority,
    // the release operations are skipped, but priority and live view are still restored below.
    if (camera.GetAppCameraPriorityMode(0, 1) == kPriorityPC || seamless) {
      if (focusMode == kFocusManual) {
        PressRelease(camera, 0xA000);
        PressRelease(camera, 0x10);
      } else if (camera.IsVorel()) {
        // These are the AF lock's press and unlock values from SpecOf, so on this kind of camera
        // one-shot AF is the lock taken and given back at once.
        PressRelease(camera, 0x9100);
        PressRelease(camera, 1);
      } else {
        PressRelease(camera, 0x9300);
        PressRelease(camera, 0x20);
      }
    }
    if (temporary) camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
    if (live) {
      if (zoomed) afError = camera.SetAFLiveViewMode(kAFSwitchTimeoutMs);
      // Live view returns at the zoom it had before. If its AF settings could not be put back, no
      // restart is tried and live view is stopped unzoomed instead.
      const long startError = afError == 0 ? RestartLiveViewAtZoom(zoom, kAFSwitchTimeoutMs, true) : 0;
      if (afError != 0 || startError != 0) StopLiveViewUnzoomed();
      KVTCtrlLiveview::GetInstance()->NavUpdate();
    }
  }
  camera.LeaveCriticalSectionForPolling();
  camera.SendCallbackMessage(kEventControlsAllowed);
}

void KVTCtrlCamera::AF_L() { LockToggle(static_cast<int>(Lock::AF)); }
void KVTCtrlCamera::AE_L() { LockToggle(static_cast<int>(Lock::AE)); }
void KVTCtrlCamera::WB_L() { LockToggle(static_cast<int>(Lock::WB)); }

// One body serves the three toggles. It reads ReleaseStatus, stops live view, then locks if the
// lock's bit is clear or unlocks if it is set, reads the status again and restarts live view. The
// differences come from SpecOf and from the tests on lock.
void KVTCtrlCamera::LockToggle(int which) {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  const Lock lock = static_cast<Lock>(which);
  const LockSpec spec = SpecOf(lock);
  const bool seamless = camera.IsLiveviewSeanlessSupport();
  const bool common = camera.IsCommonCamera() != 0;
  camera.SendCallbackMessage(kEventControlsBlocked);
  camera.EnterCriticalSectionForPolling();

  DevicePropMap request;
  if (lock == Lock::AF) {
    // Indexing the map creates an empty entry, and that is what asks GetDeviceProp for the key.
    request["ReleaseStatus"];
    request["FocusMode"];
    request["LiveViewImageSize"];
  } else {
    if (!common) request["InterlockAEAFArea"];
    request["ReleaseStatus"];
  }
  // Refills the same map, so EntryLong gives the state after the operation once read() has run
  // again.
  auto read = [&] { camera.GetDeviceProp(&request, 1, kRunningNone); };
  read();
  // Declared out here because the focus-limiter step after the polling section still needs it.
  bool manualPress = false;
  // The toggle decides on the release status (and the AF lock on the focus mode); a camera that
  // cannot report the other keys read with them still toggles.
  const bool readable =
      EntryLong(request, "ReleaseStatus") != -1 && (lock != Lock::AF || EntryLong(request, "FocusMode") != -1);
  if (readable) {
    IKorvaneLR* services = Services();
    const bool live = services != nullptr && services->IsAppStartLiveView();
    // Taken before the zoom may be reset below. The later tests of zoom and zoomed therefore speak
    // of the live view the user had, not of the camera's present zoom.
    const long zoom = camera.m_lThroughImageZoom.load();
    // The branches decide on this copy from before the operation, while allowsLiveViewAF looks at
    // the status read again after it.
    const long status = EntryLong(request, "ReleaseStatus");
    const bool zoomed = live && zoom != 1;
    // For the white-balance lock the zoom does not matter, just the kind of camera; for AF and AE
    // a live view at zoom 1 has no settings to switch.
    const bool afCondition = lock == Lock::WB ? !common && !seamless : zoom != 1 && !seamless;
    // Whether the re-read status lets live view take its AF settings back.
    auto allowsLiveViewAF = [&](bool lockBranch) {
      // If the second read failed this is -1, which tests as locked, so live view does not take
      // its AF settings back on an unknown status.
      const long now = EntryLong(request, "ReleaseStatus");
      switch (lock) {
        case Lock::AF:
          // The AF lock leaves the settings alone while AE is still locked. After a lock that did
          // not take, manual focus leaves them alone too; the unlock branch does not ask about the
          // focus mode.
          return (now & kReleaseStatusAELock) == 0 && zoom != 1 && !seamless &&
                 (!lockBranch || EntryLong(request, "FocusMode") != kFocusManual);
        case Lock::AE: return (now & kReleaseStatusAFLock) == 0 && zoom != 1 && !seamless;
        case Lock::WB: return (now & kReleaseStatusAFLock) == 0 && !common && !seamless;
      }
      return false;
    };
    // When AF is toggled while AE is locked, this is false and the wide grid stays as it is,
    // because the AE lock still counts on it.
    const bool otherClear = spec.otherBit == 0 || (status & spec.otherBit) == 0;
    const bool wideGrid = spec.wideGrid && otherClear && !seamless;
    long afError = 0;
    // Both branches work with live view stopped; it is started again after them.
    if (live) camera.StopLiveView(kAFSwitchTimeoutMs, kRunningNone);

    if ((status & spec.bit) == 0) {
      KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
      // The first of the AF and AE locks to be taken starts from an unzoomed live view with the
      // shooting AF settings. With one of them already held, zoom and settings are left as they
      // are.
      if (live && (status & (kReleaseStatusAELock | kReleaseStatusAFLock)) == 0) {
        liveview->SetZoomValue(100, false, false, true, 0);
        // Sends the value SetZoomValue has just stored, so the controller has to be set before the
        // camera.
        liveview->SetCameraZoom(liveview->GetZoomValue(), false, true, kRunningNone);
        if (afCondition) afError = camera.SetAFUserMode(kAFSwitchTimeoutMs);
      }
      const bool temporary = camera.SetTempPCPriorityMode(kRunningNone);
      if (lock != Lock::WB && zoom != 1 && !seamless) camera.RestoreAFSettingsAll(false);
      if (camera.GetAppCameraPriorityMode(0, 1) == kPriorityPC || seamless) {
        // With manual focus the AF lock button does what AF() does, the 0xA000 and 0x10 pair,
        // instead of pressing for a lock.
        manualPress = lock == Lock::AF && EntryLong(request, "FocusMode") == kFocusManual;
        if (manualPress) {
          PressRelease(camera, 0xA000);
          PressRelease(camera, 0x10);
        } else {
          // The grid has to be in place before the press, because the press is what takes the
          // lock; it is taken away again below if the lock did not take.
          if (wideGrid) SetTemporaryFocusPoint25X(true, zoomed);
          PressRelease(camera, spec.press);
        }
      }
      if (temporary) camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
      KVCAMERA_CONDITION condition;
      camera.GetCameraCondition(&condition, 0, 0, kRunningNone);
      read();
      // With manual focus the grid was not set, yet this branch can still run and clear it.
      if ((EntryLong(request, "ReleaseStatus") & spec.bit) == 0) {
        // The lock did not take.
        if (wideGrid) SetTemporaryFocusPoint25X(false, zoomed);
        if (live && allowsLiveViewAF(true)) afError = camera.SetAFLiveViewMode(kAFSwitchTimeoutMs);
      }
    } else {
      const bool temporary = camera.SetTempPCPriorityMode(kRunningNone);
      if (camera.GetAppCameraPriorityMode(0, 1) == kPriorityPC || seamless) {
        // The AF unlock is the one operation here that passes 1 for the events argument of Shoot.
        PressRelease(camera, spec.unlock, lock == Lock::AF);
        if (wideGrid) SetTemporaryFocusPoint25X(false, zoomed);
      }
      if (temporary) camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
      KVCAMERA_CONDITION condition;
      camera.GetCameraCondition(&condition, 0, 0, kRunningNone);
      read();
      if (live && allowsLiveViewAF(false)) afError = camera.SetAFLiveViewMode(kAFSwitchTimeoutMs);
      // The focus positions are read anew once neither the AF nor the AE lock is reported as held.
      if (lock != Lock::WB && !camera.IsAFAELock(false)) camera.GetFocusPosCaps();
    }

    if (live) {
      const long startError = camera.StartLiveView(spec.restartMs, 0, kRunningNone);
      // A failed AF switch counts as much as a failed start: live view is then stopped unzoomed
      // even if it did start, so it does not run with the wrong AF settings.
      if (afError != 0 || startError != 0) StopLiveViewUnzoomed();
      KVTCtrlLiveview::GetInstance()->NavUpdate();
    }
    Update(KVT_EVENTTYPE_LOCK_CHANGED, nullptr);
  }
  camera.LeaveCriticalSectionForPolling();
  if (lock == Lock::AF && camera.IsFocusLimiterSupport()) {
    const long status = EntryLong(request, "ReleaseStatus");
    auto it = request.find("ReleaseStatus");
    // The map still holds the last read. The status is stored if it was read, even when a missing
    // focus mode kept the toggle itself from running.
    if (it != request.end() && it->second.m_lStatus == 0) {
      // Masked to the one bit, because SendFocusLimiterShow compares the member with
      // kReleaseStatusAFLock for equality.
      m_lAFLockState = status & kReleaseStatusAFLock;
      if (!manualPress) SendFocusLimiterShow(false);
    }
  }
  camera.SendCallbackMessage(kEventControlsAllowed);
}

bool KVTCtrlCamera::IsAF_L_ON() {
  const long status = GetReleaseStatus(1, kRunningNone);
  // -1 has to be ruled out first: all its bits are set, so a failed read would otherwise show the
  // lock as on.
  return status != -1 && (status & kReleaseStatusAFLock) != 0;
}

bool KVTCtrlCamera::IsAE_L_ON() {
  const long status = GetReleaseStatus(1, kRunningNone);
  return status != -1 && (status & kReleaseStatusAELock) != 0;
}

bool KVTCtrlCamera::IsWB_L_ON() {
  // A camera without this lock is answered here, before any status is read.
  if (m_pCamera == nullptr || !m_pCamera->IsWBL()) return false;
  const long status = GetReleaseStatus(1, kRunningNone);
  return status != -1 && (status & kReleaseStatusWBLock) != 0;
}

// Moves focus by a distance worked out from the camera's own FocusPos record. The sign of step
// gives the direction and its size, 1 to 3, picks the formula; 0 and larger steps do nothing.
void KVTCtrlCamera::MFMove(int step) {
  if (m_pCamera == nullptr) return;
  long count = 0;
  // The capability record belongs to the caller, and the unique_ptr frees it on each return below.
  std::unique_ptr<DeviceCapInfo> caps(m_pCamera->GetCameraCapsInfo("FocusPos", &count, 0, 0));
  if (!caps) return;
  // The record: its size and version words, then six values, the first two 32-bit. Values past
  // the size the camera gave are not there.
  constexpr long kRecordBytes = 8 * 8;
  // The first word is the record's size in bytes. Below 64 the last of the eight words would not
  // have been filled, so no move is made.
  if (caps->m_lRange[0] < kRecordBytes) return;
  // Keeps the low 32 bits with their sign, dropping whatever the upper half of the 64-bit word
  // holds.
  const long first = static_cast<std::int32_t>(caps->m_lRange[2]);
  const long second = static_cast<std::int32_t>(caps->m_lRange[3]);
  const long third = caps->m_lRange[4], fourth = caps->m_lRange[5];
  const long fifth = caps->m_lRange[6], sixth = caps->m_lRange[7];
  const long twiceSixth = SaturatingAdd(sixth, sixth);
  long delta = 0;
  switch (std::abs(step)) {
    // A sixth value of 0 still moves focus by 1.
    case 1: delta = std::max(twiceSixth, 1L); break;
    case 2: {
      // Sixty percent of the fifth value, rounded: 101 gives 60.6 + 0.5 = 61.1, so 61. With a
      // sixth value of 20 the larger of 40 and 61 is taken. The limits are compared as doubles
      // before the cast, because casting a number outside the range of long is undefined.
      const double scaled = static_cast<double>(static_cast<float>(fifth) * 60 / 100 + 0.5f);
      const long fromFifth = scaled >= static_cast<double>(std::numeric_limits<long>::max())   ? std::numeric_limits<long>::max()
                             : scaled <= static_cast<double>(std::numeric_limits<long>::min()) ? std::numeric_limits<long>::min()
                                                                                               : static_cast<long>(scaled);
      delta = std::max(twiceSixth, fromFifth);
      break;
    }
    case 3: {
      // Divided before they are added, so no sum of camera values overflows.
      const long spread = first > second ? first - second : second - first;  // both 32-bit: fits
      const long sum = SaturatingAdd(SaturatingAdd(third, fourth), spread);
      // With 100 and -200 the spread is 300; adding a third value of 400 and a fourth of 500 makes
      // 1200, and the step is 200.
      delta = sum / 6;
      break;
    }
    default: return;
  }
  // Medium and large steps can come out as 0 or less from the camera's values. A negative distance
  // would turn the direction round.
  if (delta <= 0) return;
  DevicePropValue current;
  m_pCamera->GetDeviceProp("FocusPos", &current, 0);
  if (current.m_lStatus != 0 || current.m_nType != kPropLong) return;
  DevicePropMap request;
  // From 1000, a step of -2 with a distance of 61 asks for 939.
  request["FocusPos"].setLogValue(SaturatingAdd(current.LongValue(), step > 0 ? delta : -delta));
  m_pCamera->SetDevicePropCommon(&request, 1, 0);
}

// Stores the present focus position together with the lens it belongs to, since a position means
// something for that lens alone. If the lens cannot be read the slot keeps its old preset; a
// failure after that empties it.
bool KVTCtrlCamera::PresetFocusPos(int slot) {
  if (slot < 1 || slot > 3 || m_pCamera == nullptr) return false;
  const int at = slot - 1;
  KVTLensRecord lens{};
  if (m_pCamera->GetLensInfo(reinterpret_cast<ZSDK_LensInformation*>(&lens)) != 0) return false;
  // Returns false so that the failing paths can return it directly. An all-zero lens record is
  // what IsPresetFocusPos takes for an empty slot.
  auto clear = [&] {
    m_LensInfo[at] = {};
    m_lFocusPos[at] = 0;
    return false;
  };
  // Such a record is not stored. As byte 0 is therefore nonzero in each stored lens, a filled slot
  // cannot look empty.
  if (lens.bytes[0] == 0 || lens.bytes[20] == 0) return clear();
  DevicePropMap request;
  DevicePropValue& position = request["FocusPos"];
  m_pCamera->GetDeviceProp(&request, 1, kRunningNone);
  if (position.m_lStatus != 0 || position.m_nType != kPropLong) return clear();
  m_LensInfo[at] = lens;
  m_lFocusPos[at] = position.LongValue();
  return true;
}

bool KVTCtrlCamera::IsPresetFocusPos(int slot) {
  if (slot < 1 || slot > 3) return false;
  const KVTLensRecord& lens = m_LensInfo[slot - 1];
  // The lens bytes decide, not m_lFocusPos, because 0 may be a real focus position.
  return std::any_of(std::begin(lens.bytes), std::end(lens.bytes), [](unsigned char b) { return b != 0; });
}

// Moves focus to the stored position, switching to PC priority and manual focus for the write
// where needed and undoing both afterwards in reverse order.
void KVTCtrlCamera::SetPresetFocusPos(int slot) {
  if (slot < 1 || slot > 3 || m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  const int at = slot - 1;
  KVTLensRecord lens{};
  if (camera.GetLensInfo(reinterpret_cast<ZSDK_LensInformation*>(&lens)) != 0) return;
  // The whole record is compared, so one differing byte refuses the preset before any setting on
  // the camera is touched.
  if (std::memcmp(lens.bytes, m_LensInfo[at].bytes, sizeof lens.bytes) != 0) {
    debugmsg("mismatch lens information.");
    return;
  }
  DevicePropMap request;
  DevicePropValue& focus = request["FocusMode"];
  camera.GetDeviceProp(&request, 1, kRunningNone);
  if (focus.m_lStatus != 0 || focus.m_nType != kPropLong) return;
  const long former = focus.LongValue();
  bool switched = false;
  if (camera.IsPriorityModeIntegrationSupport() && camera.GetAppCameraPriorityMode(0, 1) == kPriorityCamera) {
    camera.HideCameraMenu();
    // With seamless live view the menu is hidden but the priority stays with the camera, and
    // switched remains false.
    if (!camera.IsLiveviewSeanlessSupport()) {
      if (camera.SetAppCameraPriorityMode(kPriorityPC, kPriorityTimeoutMs, false, kRunningNone) != 0) {
        debugmsg("SetAppCameraPriorityMode: error");
        return;
      }
      switched = true;
    }
  }
  if (former != kFocusManual) SetPropValueLong("FocusMode", kFocusManual, kPresetWriteTimeoutMs);
  // A failed write is logged and does not return, so the focus mode and the priority are still put
  // back.
  if (SetPropValueLong("FocusPos", m_lFocusPos[at], kPresetWriteTimeoutMs) == -1) debugmsg("preset focuspos error");
  // Comes after the position write, because with AF-S or AF-C back in force the position would no
  // longer be set under manual focus.
  if (former == kFocusAFS || former == kFocusAFC) SetPropValueLong("FocusMode", former, kPresetWriteTimeoutMs);
  if (switched) camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
}
