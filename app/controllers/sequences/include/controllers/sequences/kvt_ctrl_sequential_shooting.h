#pragma once
// The sequential-shooting group of the settings list: exposure bracketing (shots stepped through
// the shutter-speed or aperture list), focus bracketing (shots stepped through the lens's focus
// positions between two end points picked on the live image) and interval shooting, which the
// embedded time-lapse controller runs. It decides what the camera controller's release button
// runs, and runs the bracketing series on a worker thread of its own (bracketing_sequence.cpp).
//
// Fields the worker, the slider worker and the views share are atomic; the saved settings are
// plain, as the settings file writes them by address, and change only from the views.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "camera/caps_name_value.h"
#include "controllers/kvt_base.h"
#include "controllers/kvt_shooting_sequence.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"
#include "controllers/sequences/bracketing_plan.h"
#include "controllers/sequences/kvt_ctrl_timelapse.h"

enum FocusBKT_End_Position : int { FocusBKT_End_Position1 = 1, FocusBKT_End_Position2 = 2 };

// Events of the bracketing dialog (the picking display's start and end are the framework's).
enum KVTSequentialEventType : long {
  KVT_EVENTTYPE_SEQUENTIAL_SHOOTING_REGISTERED = 0x4001,
  KVT_EVENTTYPE_EXPOSUREBKT_ERROR = 0x4004,
  KVT_EVENTTYPE_FOCUSBKT_SLIDER_TICK = 0x4005,
};

// The seven exposure values saved before a series, in this order.
struct CAMERASETTINGS {
  long ShutterSpeed = 0;
  long Aperture = 0;
  long AEMode = 0;
  long DynamicRange = 0;
  long FocusMode = 0;
  long Sensitivity = 0;
  long ExposureBias = 0;
};
static_assert(sizeof(CAMERASETTINGS) == 7 * 8, "seven 64-bit values");

class KVTCtrlSequentialShooting : public KVTController,
                                  public KVTShootingSequence,
                                  public KVTLiveviewFocusBracketingLink {
 public:
  static constexpr int kEndPointNotSet = 2097;
  static constexpr int kSliderScale = 4096;
  static constexpr int kDefaultShotCount = 3;
  enum SliderState : int { kSliderIdle = 0, kSliderDragging = 1, kSliderReleased = 2 };

  KVTCtrlSequentialShooting();
  ~KVTCtrlSequentialShooting() override;

  // Slots of the controller base.
  void Update(long event, void* data) override;
  void EnableCtrl() override;
  void DisableCtrl() override;
  long isActive(long mode, ZSDK_DeviceInformation* info) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void PropertyRegisterSetList() override;
  void PropertyRegisterSave() override;
  void PropertyRegisterRestore() override;

  // Settings.
  void SetTimeLapseOn(bool on);
  void SetExposureBKTOn(bool on);
  bool GetTimeLapseOn() const { return m_bTimeLapseOn.load(); }
  bool GetExposureBKTOn() const { return m_bExposureBKTOn.load(); }
  bool GetFocusBKTOn() const { return m_bFocusBKTOn.load(); }
  int GetExposureBKTShootOrder() const { return m_nShootOrder; }
  void SetExposureBKTShootOrder(int order) { m_nShootOrder = order; }
  int GetExposureBKTShootCnt() const { return m_nShootCnt; }
  void SetExposureBKTShootCnt(int count) { m_nShootCnt = count; }
  int GetExposureBKTShootStep() const { return m_nShootStep; }
  void SetExposureBKTShootStep(int step);
  std::vector<std::string> GetShootingOrderCapNames();
  std::vector<long> GetShootingOrderCapValues();
  std::string GetShootingOrderStr();
  std::vector<std::string> GetBlacketingStepCapNames();
  std::vector<long> GetBlacketingStepCapValues();
  std::string GetBlacketingStepStr();
  void GetNumberOfShootsRange(int& min, int& max) const;
  std::vector<std::string> GetNumberOfShootsCapNames() const;
  std::vector<long> GetNumberOfShootsCapValues() const;
  std::string GetNumberOfShootsStr() const;
  bool IsShooting();
  bool IsLendsDetermination();
  void RegisterShooting();
  KVTCtrlTimelapse& TimelapseControl() { return m_timelapse; }

  // Focus bracketing.
  void SetFocusBKTOn(bool on, bool withEvents);
  bool isFocusBKTFunctionEnable();
  static bool isValidateCapsInfo(const bracketing::FocusPosCap& cap) { return cap.IsValid(); }
  void SetFocusBKTInfo(bool restorePriority);
  void CalculationShootCnt(const bracketing::FocusPosCap& cap);
  int CaluclationFocusBKTPosition(int slider);
  int CaluclationFocusBKTSliderPosition(FocusBKT_End_Position p);
  int GetFocusBKTSliderEndPoint1Val();
  int GetFocusBKTSliderEndPoint2Val();
  void SetFocusBKTSliderEndPoint(FocusBKT_End_Position p, int slider);
  int GetFocusBKTShootCnt();
  void SetFocusBKTShootCnt(int n) { m_nUserFocusCnt = std::min(n, m_nMaxFocusCnt.load()); }
  void SetFocusBKTShootCntOnFocusLost(int n);
  void SetFocusBKTSpointBtnOn(FocusBKT_End_Position p, bool on);
  void SetFocusBKTBtnEndPoint1On(bool on) override { m_bPicker1On = on; }
  void SetFocusBKTBtnEndPoint2On(bool on) override { m_bPicker2On = on; }
  bool GetFocusBKTBtnEndPoint1On() const override { return m_bPicker1On.load(); }
  bool GetFocusBKTBtnEndPoint2On() const override { return m_bPicker2On.load(); }
  bool isSpoitMode() const override { return m_bFocusBKTOn && (m_bPicker1On || m_bPicker2On); }
  void setCurrentFocusPos(FocusBKT_End_Position p);
  void RecordFocusEndPoint(int endPoint) override { setCurrentFocusPos(static_cast<FocusBKT_End_Position>(endPoint)); }
  void SetLiveViewStartFromFocusBKT(bool on) override { m_bLiveViewByPicker = on; }
  bool IsLiveViewStartFromFocusBKT() const override { return m_bLiveViewByPicker.load(); }
  void SetPCPriorityFromFocusBKT(bool on) override { m_bPCPriorityByPicker = on; }
  bool IsPCPriorityFromFocusBKT() const override { return m_bPCPriorityByPicker.load(); }
  void ResetFocusBKTInfo();
  void SetFocusBKTCallback(KVTCallback callback, void* user);
  void ResetFocusBKTCallback() { SetFocusBKTCallback(nullptr, nullptr); }
  void OperateFocusPosSlider(int param);
  void UpdatePropValueLong(int slider);
  void changeFocusModeToMf();
  long GetCameraFocusMode() const { return m_lSavedFocusMode.load(); }
  void ChangedPCPriorityMode();
  void ChangedCameraPriorityMode();
  // Written by the dialog while the user drags the focus slider.
  void SetSliderState(int state) { m_nSliderState = state; }
  int GetSliderState() const { return m_nSliderState.load(); }
  void SetSliderValue(int value) { m_nSliderValue = value; }
  int GetFocusRange() const { return m_nFocusRange.load(); }
  int GetFocusEndPoint(FocusBKT_End_Position p) const;
  int GetFocusStart() const { return m_nFocusStart.load(); }
  int GetFocusEnd() const { return m_nFocusEnd.load(); }
  int GetMaxFocusBKTShootCnt() const { return m_nMaxFocusCnt.load(); }

  // The series (bracketing_sequence.cpp).
  long Shoot() override { return BKTShoot_Start(); }
  void StopShoot() override;
  long BKTShoot_Start();
  void BKTShoot_Stop() { m_bStopRequest = true; }
  static unsigned long BKTShoot_ThreadExec(void* controller);
  void BKTShoot_Exec();
  void BackUpcameraSetting(CAMERASETTINGS& saved);
  long ExposureBKTSettingShootStart(CAMERASETTINGS saved);
  long FocusBKTSettingShootStart(CAMERASETTINGS saved);
  int CalculateExposureBKTShootingCount(int ssPos, unsigned long ssMin, unsigned long ssMax, int apPos,
                                        unsigned long apMin, unsigned long apMax, long aeMode);
  long GetCapInfoPosApprox(std::string name);
  static long GetPropValueToIndexApprox(DevicePropValue* value, DeviceCapInfo* caps);
  bool IsRunning() const { return m_bRunning.load(); }
  int GetShotsTaken() const { return m_nShotsTaken.load(); }
  int GetShotsPlanned() const { return m_nShotsPlanned.load(); }
  // Waits for the last series' worker to end.
  void JoinWorker();

 // Blocks until the refreshes asked for so far have run (they read the camera object on a worker).
  void WaitForRefreshes();

 private:
  // The saved settings brought within what the cells offer (order and step 0-2, count by step).
  void ClampRestoredSettings();
  // The "FocusPos" record of the focus cache, if one is cached.
  bool CachedFocusCap(bracketing::FocusPosCap* cap);
  void ForgetFocusCap();
  void FetchFocusCap();
  void ResetFocusFields();
  long CallDialog(long event, long param = 0);
  // Event 101 and the controls notice, later on a global queue; the destructor waits for them.
  void RefreshLater();
  long WriteFocusPos(long position);
  // One bracketing shot and the pause after it; counts it when it succeeded.
  long ShootOne(bool centre);
  long WriteExposurePositions(const bracketing::ExposureStep& step);
  bool StopRequested() const { return m_bStopRequest.load(); }

  std::mutex m_workerMutex;  // held by the worker for a whole run
  std::thread m_workerThread;
  std::mutex m_workerThreadLock;  // guards m_workerThread
  std::atomic<bool> m_bWorkerActive{false};  // from the start of a worker to its last step
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bStopRequest{false};
  std::atomic<bool> m_bRefreshHold{false};
  // Saved settings too, but the focus switch reads them on a worker while the cell writes them.
  std::atomic<bool> m_bExposureBKTOn{false};
  int m_nShootOrder = 0;
  int m_nShootStep = 0;
  int m_nShootCnt = kDefaultShotCount;
  DeviceCapMap m_mapFocusCaps;
  KorvaneLRCriticalSection m_csFocusCaps;
  std::atomic<bool> m_bFocusBKTOn{false};
  std::atomic<bool> m_bPicker1On{false}, m_bPicker2On{false};
  std::atomic<bool> m_bLiveViewByPicker{false};
  std::atomic<bool> m_bPCPriorityByPicker{false};
  std::atomic<int> m_nComputedFocusCnt{0};
  std::atomic<int> m_nUserFocusCnt{0};
  std::atomic<int> m_nFocusRange{kSliderScale};
  std::atomic<int> m_nEndPoint1{kEndPointNotSet}, m_nEndPoint2{kEndPointNotSet};
  std::atomic<int> m_nFocusStart{0}, m_nFocusEnd{0};
  std::atomic<int> m_nMaxFocusCnt{0};
  std::atomic<int> m_nShotsTaken{0}, m_nShotsPlanned{0};
  std::recursive_mutex m_dialogLock;  // guards the dialog callback; a delivery holds it
  KVTCallback m_dialogCallback = nullptr;
  void* m_dialogUser = nullptr;
  std::atomic<int> m_nSliderState{kSliderIdle};
  std::atomic<int> m_nSliderValue{0};
  std::atomic<long> m_lSavedFocusMode{0};
  std::mutex m_exactLock;  // the exact slider value, its end point and its mark change together
  double m_dExactSliderValue = -1.0;
  int m_nExactSliderEndPoint = 0;
  bool m_bExactSliderValid = false;
  std::mutex m_refreshLock;
  std::condition_variable m_refreshDone;
  int m_nRefreshPending = 0;  // under m_refreshLock
  std::atomic<bool> m_bTimeLapseOn{false};
  KVTCtrlTimelapse m_timelapse;
};
