// The bracketing controller's events, settings, lists and saved attributes, and the choice of what
// the release button runs.
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"

#include <cstdio>

#include "camera/kv_camera.h"
#include "camera/value_naming.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "zsdk/zsdk_records.h"

namespace {

constexpr long kComputerPriority = 2;
constexpr long kOpenModeWithoutBracketing = 6;
// The lowest count the cells offer and the floor for a restored count. It is odd, so stepping by
// two from here yields odd counts.
constexpr int kFewestShots = 3;
// Must stay equal to the last value of the order table below, because restored orders are clamped
// to it; kLastStep is tied to the step table in the same way.
constexpr int kLastOrder = 2;
constexpr int kLastStep = 2;

// The empty last row ends the table: its null nameKey stops the loops below, so new rows go before
// it.
CapsNameValue ShootingOrderCapsNameValue[] = {
    {"EXPOSUREBKT_ORDER_0_FORWORD", 0},
    {"EXPOSUREBKT_ORDER_FORWARD", 1},
    {"EXPOSUREBKT_ORDER_0_REVERSE", 2},
    {},
};

CapsNameValue BlacketingStepCapsNameValue[] = {
    {"1/3EV", 0},
    {"1/2EV", 1},
    {"1EV", 2},
    {},
};

// Walks the rows in the same order as toValueVector, so a name and its value share an index in the
// two lists.
std::vector<std::string> toNameVector(CapsNameValue* table) {
  std::vector<std::string> names;
  for (CapsNameValue* row = table; row->nameKey != nullptr; ++row) names.push_back(value2name(table, row->value));
  return names;
}

std::vector<long> toValueVector(const CapsNameValue* table) {
  std::vector<long> values;
  for (const CapsNameValue* row = table; row->nameKey != nullptr; ++row) values.push_back(static_cast<long>(row->value));
  return values;
}

std::string toString(long value, CapsNameValue* table) { return value2name(table, value); }

using bracketing::MostExposureShots;

}  // namespace

KVTCtrlSequentialShooting::KVTCtrlSequentialShooting() : KVTController(KVTKind_SequentialShooting) {
  KVTCtrlLiveview::GetInstance()->RegisterKVTCtrlSequentialShootingControl(this);
}

// Unregisters from the live-view controller first, so that it lets go of this object before the
// teardown goes on. The stop request is raised before the worker is joined, and refreshes are
// waited for last.
KVTCtrlSequentialShooting::~KVTCtrlSequentialShooting() {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  liveview->m_pSequentialShooting.Unregister(this);
  m_bStopRequest = true;
  JoinWorker();
  WaitForRefreshes();
  // The slider worker runs on the dialog's thread: its drag ends before the dialog lets go of us.
}

void KVTCtrlSequentialShooting::ResetFocusFields() {
  m_bFocusBKTOn = false;
  ResetFocusBKTInfo();
  m_bLiveViewByPicker = false;
  m_bPCPriorityByPicker = false;
}

// Leaves m_bFocusBKTOn alone, so the end points and counts can be started afresh while focus
// bracketing stays on; ResetFocusFields clears the switch as well.
void KVTCtrlSequentialShooting::ResetFocusBKTInfo() {
  m_bPicker1On = false;
  m_bPicker2On = false;
  m_nComputedFocusCnt = 0;
  m_nUserFocusCnt = 0;
  m_nFocusRange = kSliderScale;
  m_nEndPoint1 = kEndPointNotSet;
  m_nEndPoint2 = kEndPointNotSet;
  m_nFocusStart = 0;
  m_nFocusEnd = 0;
}

// The caches are refreshed before the callbacks run, so the view and the dialog find the new
// values. The event is passed on even when the refresh is held or no camera is set.
void KVTCtrlSequentialShooting::Update(long event, void* data) {
  if (event == KVT_EVENTTYPE_CAMERA_DISCONNECTED || event == KVT_EVENTTYPE_CAMERA_CONNECTED) {
    // Focus bracketing is never kept over a reconnection; the other sequences are registered again.
    ResetFocusFields();
    if (!m_bExposureBKTOn) RegisterShooting();
  } else if (event == KVT_EVENTTYPE_PROPERTY_CHANGED && !m_bRefreshHold && m_pCamera != nullptr) {
    {
      // This lock is dropped at the end of the block, before the values lock is taken, so the two
      // are not held together here.
      KorvaneLRLockGuard caps(m_csCaps);
      m_mapCaps.clear();
      m_pCamera->GetDeviceCaps(&m_mapCaps, 1, kRunningNone, 0);
    }
    KorvaneLRLockGuard values(m_csValues);
    m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
  }
  // A negative result from the view keeps the event from the dialog. EnableCtrl and DisableCtrl
  // follow the same rule.
  if (CallViewCallback(event, 0, data) < 0) return;
  CallDialog(event);
}

// The lock is held while the callback runs, so SetFocusBKTCallback on another thread returns after
// a running call has ended. It is recursive, so the callback may replace or remove itself from
// inside its own call. Without a callback the result is 0.
long KVTCtrlSequentialShooting::CallDialog(long event, long param) {
  std::lock_guard<std::recursive_mutex> g(m_dialogLock);
  return m_dialogCallback != nullptr ? m_dialogCallback(event, m_dialogUser, param, nullptr) : 0;
}

void KVTCtrlSequentialShooting::SetFocusBKTCallback(KVTCallback callback, void* user) {
  std::lock_guard<std::recursive_mutex> g(m_dialogLock);
  m_dialogCallback = callback;
  m_dialogUser = callback != nullptr ? user : nullptr;
}

void KVTCtrlSequentialShooting::EnableCtrl() {
  KVTController::EnableCtrl();
  if (CallViewCallback(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE) >= 0) CallDialog(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
}

void KVTCtrlSequentialShooting::DisableCtrl() {
  KVTController::DisableCtrl();
  if (CallViewCallback(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE) >= 0) CallDialog(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE);
}

// Each refusal returns before the base class is told, so KVTBase::isActive runs only for a camera
// and mode that are accepted.
long KVTCtrlSequentialShooting::isActive(long mode, ZSDK_DeviceInformation* info) {
  if (info == nullptr || info->strProductName[0] == '\0' || m_pCamera == nullptr) return 0;
  if (m_pCamera->IsCommonCamera()) return 0;
  IKorvaneLR* services = m_pCamera->m_pCameraServices;
  if (services != nullptr && services->GetOpenExCameraMode() == kOpenModeWithoutBracketing) return 0;
  // Computer priority skips the support test: mode 2 passes here on any camera, while mode 1
  // passes only with priority mode integration.
  if (mode != kComputerPriority && !m_pCamera->IsPriorityModeIntegrationSupport()) return 0;
  KVTBase::isActive(mode, info);
  return 1;
}

void KVTCtrlSequentialShooting::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  if (!m_bShowCtrl || keys == nullptr) return;
  for (const char* key :
       {"AEMode", "DynamicRange", "FocusMode", "Sensitivity", "ExposureBias", "ShutterSpeed", "Aperture"})
    keys->insert(key, false);
}

void KVTCtrlSequentialShooting::PropertyRegisterSetList() {
  KVTBase::PropertyRegisterSetList();
  const auto file = PropertyRegister::kLifetimeFile;
  // The type tag, address and size of an entry must describe the same member, so changing a
  // member's type means changing its line here. The focus bracketing switch is not among the
  // attributes added here.
  PropertyRegisterAdd(kPropBool, "isExposureBKTOn", &m_bExposureBKTOn, sizeof m_bExposureBKTOn, file);
  PropertyRegisterAdd(kPropInt32, "ExposureBKTShootOrder", &m_nShootOrder, sizeof m_nShootOrder, file);
  PropertyRegisterAdd(kPropInt32, "ExposureBKTShootStep", &m_nShootStep, sizeof m_nShootStep, file);
  PropertyRegisterAdd(kPropInt32, "ExposureBKTShootCnt", &m_nShootCnt, sizeof m_nShootCnt, file);
  PropertyRegisterAdd(kPropBool, "isTimeLapseOn", &m_bTimeLapseOn, sizeof m_bTimeLapseOn, file);
  m_timelapse.PropertyRegisterSetList();
  RegisterShooting();
}

void KVTCtrlSequentialShooting::PropertyRegisterSave() {
  KVTBase::PropertyRegisterSave();
  m_timelapse.PropertyRegisterSave();
}

// The step is clamped before the count, because the count's upper limit is looked up by the step.
void KVTCtrlSequentialShooting::ClampRestoredSettings() {
  m_nShootOrder = std::clamp(m_nShootOrder, 0, kLastOrder);
  m_nShootStep = std::clamp(m_nShootStep, 0, kLastStep);
  // An odd count within the step's list, as the cell offers them.
  m_nShootCnt = std::clamp(m_nShootCnt, kFewestShots, MostExposureShots(m_nShootStep));
  // The lowest even count that can arrive here is 4, which becomes 3, so the floor still holds; 6
  // becomes 5.
  if (m_nShootCnt % 2 == 0) --m_nShootCnt;
}

void KVTCtrlSequentialShooting::PropertyRegisterRestore() {
  KVTBase::PropertyRegisterRestore();
  // The file is outside input: a count or step the cells never offer would plan any number of shots.
  ClampRestoredSettings();
  m_timelapse.PropertyRegisterRestore();
  // With time lapse saved as on, the focus bracketing step below is skipped. If exposure
  // bracketing was saved as on too, RegisterShooting still gives it the release button.
  if (m_bTimeLapseOn) {
    RegisterShooting();
    return;
  }
  if (m_bExposureBKTOn) RegisterShooting();
  if (m_bFocusBKTOn) SetFocusBKTOn(true, false);
}

void KVTCtrlSequentialShooting::SetTimeLapseOn(bool on) {
  m_bTimeLapseOn = on;
  RegisterShooting();
}

void KVTCtrlSequentialShooting::SetExposureBKTOn(bool on) {
  m_bExposureBKTOn = on;
  RegisterShooting();
}

// The largest count depends on the step, so a count chosen for the old step may not be in the new
// step's list; going back to the default avoids carrying it over.
void KVTCtrlSequentialShooting::SetExposureBKTShootStep(int step) {
  m_nShootStep = step;
  m_nShootCnt = kDefaultShotCount;
}

std::vector<std::string> KVTCtrlSequentialShooting::GetShootingOrderCapNames() {
  return toNameVector(ShootingOrderCapsNameValue);
}
std::vector<long> KVTCtrlSequentialShooting::GetShootingOrderCapValues() {
  return toValueVector(ShootingOrderCapsNameValue);
}
std::string KVTCtrlSequentialShooting::GetShootingOrderStr() {
  return toString(m_nShootOrder, ShootingOrderCapsNameValue);
}
std::vector<std::string> KVTCtrlSequentialShooting::GetBlacketingStepCapNames() {
  return toNameVector(BlacketingStepCapsNameValue);
}
std::vector<long> KVTCtrlSequentialShooting::GetBlacketingStepCapValues() {
  return toValueVector(BlacketingStepCapsNameValue);
}
std::string KVTCtrlSequentialShooting::GetBlacketingStepStr() {
  return toString(m_nShootStep, BlacketingStepCapsNameValue);
}

// A limit of 0 gives the empty range 0 to 0 instead of one whose lowest value lies above its
// highest.
void KVTCtrlSequentialShooting::GetNumberOfShootsRange(int& min, int& max) const {
  max = MostExposureShots(m_nShootStep);
  min = max > 0 ? kFewestShots : 0;
}

std::vector<std::string> KVTCtrlSequentialShooting::GetNumberOfShootsCapNames() const {
  std::vector<std::string> names;
  for (long n : GetNumberOfShootsCapValues()) names.push_back(std::to_string(n));
  return names;
}

// With a limit of 7 the list is 3, 5, 7; with 0 it is empty. It follows the current step, so it
// has to be fetched again after a step change.
std::vector<long> KVTCtrlSequentialShooting::GetNumberOfShootsCapValues() const {
  std::vector<long> values;
  for (int n = kFewestShots; n <= MostExposureShots(m_nShootStep); n += 2) values.push_back(n);
  return values;
}

std::string KVTCtrlSequentialShooting::GetNumberOfShootsStr() const { return std::to_string(m_nShootCnt); }

bool KVTCtrlSequentialShooting::IsShooting() {
  KVTCtrlCamera* camera = KVTCtrlCamera::GetInstance();
  return camera->IsSequentialShooting() || camera->IsBulbShooting() || camera->IsNormalShooting() ||
         camera->IsBurstShooting();
}

// The record starts zeroed, and a lens counts as present only when the query returns 0 and the
// model name is not empty.
bool KVTCtrlSequentialShooting::IsLendsDetermination() {
  ZSDK_LensInformation lens{};
  return m_pCamera != nullptr && m_pCamera->GetLensInfo(&lens) == 0 && lens.strModel[0] != '\0';
}

// Bracketing comes before time lapse: with both switched on, this controller takes the release
// button and m_timelapse is not set up by this call. With nothing on and no worker running, the
// registration is cleared.
void KVTCtrlSequentialShooting::RegisterShooting() {
  KVTCtrlCamera* camera = KVTCtrlCamera::GetInstance();
  // A running series keeps the release button until it ends, whatever was switched meanwhile (a
  // connection notice turns focus bracketing off): its press must still stop it. The worker
  // registers again as it ends.
  if (m_bExposureBKTOn || m_bFocusBKTOn || m_bWorkerActive)
    camera->RegisterShooting(this);
  else if (m_bTimeLapseOn)
    m_timelapse.Setup(true);
  else
    camera->RegisterShooting(nullptr);
}
