#pragma once
// The sequential-shooting group's cell: exposure bracketing (on/off, order, step, shots), focus
// bracketing (on/off and the button that opens its window) and interval shooting (on/off,
// interval, shots, and the countdown while a run is under way). Interval shooting excludes both
// bracketing modes. What the enable rules need of the camera is read on a worker with each reload
// and applied on the main thread; interval progress arrives on the interval thread and is posted.
#include <atomic>
#include <memory>
#include <mutex>

#include "focusbracketing/focus_bkt_setting_window_controller.h"
#include "port/appkit/pop_up_button.h"
#include "settings/ns_table_base_cell_view.h"
#include "settings/setting_list_cell_hooks.h"
#include "settings/settings_cell_support.h"
#include "settings/shot_count_spin_box.h"

class QCheckBox;
class QLabel;
class QPushButton;
class KVTCtrlSequentialShooting;
class KVTCtrlTimelapse;

// Where the focus-bracketing window's top-left corner is wanted, in screen coordinates (the
// window's bottom-left geometry).
class SequentialShootingDelegate {
 public:
  struct Point {
    double x = 0, y = 0;
  };
  virtual Point delegateGetWindowOrigin() = 0;

 protected:
  ~SequentialShootingDelegate() = default;
};

// The focus-bracketing window's frame origin for a wanted top-left corner (x0, y0), a window of
// width w and height h and the main screen's visible frame: inside the frame, the right edge
// winning over the left and the bottom over the top when the window is larger.
struct WindowPlacement {
  double x, y;
};
WindowPlacement PlaceFocusBKTWindow(double x0, double y0, double w, double h, double visibleX, double visibleY,
                                    double visibleWidth, double visibleHeight);

class SettingListValueSequentialShooting : public NSTableBaseCellView,
                                           public SettingListSequentialShootingHooks,
                                           public FocusBKTSettingWindowDelegate {
 public:
  using PopUpButton = port::appkit::PopUpButton;

  explicit SettingListValueSequentialShooting(Key key, QWidget* parent = nullptr);
  ~SettingListValueSequentialShooting() override;
  void willUnbind() override;

  void initializeProperty(void* controller) override;
  void update(long event) override;
  void setDelegate(CameraOperationColumn* column) override;
  void setSequentialShootingDelegate(SequentialShootingDelegate* delegate) { delegate_ = delegate; }
  void closeFocusBKTWindowController() override;
  void delegateCloseFocusBKTSettingWindow(bool closeWindow) override;
  // The open focus-bracketing window, null when none is.
  FocusBKTSettingWindowController* focusBKTSettingWindowController() const { return focusBKTWindow_.get(); }

  // Reads on a worker, fills and applies the enable rules on the main thread.
  void updateCameraSettings();
  // A fresh read of the values and of the facts the enabling reads, applied on the main thread.
  void ReloadAfterEvent();
  void setControlEnable(bool enable);
  void updateBufferCapacity();
  void changedPriorityMode();
  void execResetFocusBKTInfo();
  void showErrorDialog(long code);
  void enableExposureBKT(bool enable);
  void enableFocusBKT(bool enable);
  void enableTimelapse(bool enable);
  void updateCheckRadioState(QObject* sender);
  void updateTimeLapse_TimeValue();
  void updateTimelapse_Progress();
  static unsigned IntervalShootingCallBack(int code, void* cell);

  // Actions.
  void onChkBtnExposureBKT();
  void onPopBtnExposureBKT_ShootingOrder();
  void onPopBtnExposureBKT_BlacketingStep();
  void onPopBtnExposureBKT_NumberOfShoots();
  void onChkBtnFocusBKT();
  void onPushFocusBKTSetting();
  void onRadioBtnTimeLapse();
  void onPopBtnTimeLapse_H();
  void onPopBtnTimeLapse_M();
  void onPopBtnTimeLapse_S();
  void onPopBtnTimeLapse_NumberOfShoots();

  QCheckBox* chkBtnExposureBKT() const { return chkBtnExposureBKT_; }
  PopUpButton* popBtnExposureBKT_ShootingOrder() const { return popOrder_; }
  PopUpButton* popBtnExposureBKT_BlacketingStep() const { return popStep_; }
  PopUpButton* popBtnExposureBKT_NumberOfShoots() const { return popShots_; }
  QCheckBox* chkBtnFocusBKT() const { return chkBtnFocusBKT_; }
  QPushButton* btnFocusBKT_Setting() const { return btnFocusBKT_Setting_; }
  QPushButton* radioBtnTimeLapse() const { return radioBtnTimeLapse_; }
  PopUpButton* popBtnTimeLapse_H() const { return popH_; }
  PopUpButton* popBtnTimeLapse_M() const { return popM_; }
  PopUpButton* popBtnTimeLapse_S() const { return popS_; }
  ShotCountSpinBox* spinTimeLapse_NumberOfShoots() const { return spinTimeLapseShots_; }
  QLabel* lblTimeLapse_CountDownTime() const { return lblCountDownTime_; }
  QLabel* lblTimeLapse_CountDownNumberOfShoot() const { return lblCountDownShots_; }
  QLabel* lblExposureBKT_ShootingOrder() const { return lblOrder_; }
  // The focus-bracketing resets run so far (a test's window on the single runner).
  int focusBKTResetsRun() const { return resetsRun_; }

 protected:
  void cancelMenuTracking() override;

 private:
  struct Facts;
  struct Reload;
  KVTCtrlSequentialShooting* Controller() const;
  static Reload Read(KVTCtrlSequentialShooting* controller);
  // Reloads are asked for and numbered on main or on event threads and read on workers that may end
  // in any order: `number` is the reload's, `notices` the count of enable and disable notices then.
  struct Asked {
    std::uint64_t number, notices;
  };
  Asked AskReload() { return {++reloadsAsked_, enableNotices_.load()}; }
  void Apply(const Reload& reload, bool eventRefresh, Asked asked);
  void ApplyEnable(bool enable);
  void SetIntervalPart(PopUpButton* popUp, void (KVTCtrlTimelapse::*set)(int));
  void ForgetFocusBKTWindow();
  // Where the window's top-left corner is wanted, in bottom-left screen coordinates.
  SequentialShootingDelegate::Point WantedWindowOrigin() const;
  void PlaceWindow(QWidget* window) const;

  QCheckBox* chkBtnExposureBKT_;
  PopUpButton* popOrder_;
  PopUpButton* popStep_;
  PopUpButton* popShots_;
  QLabel* lblOrder_;
  QLabel* lblStep_;
  QLabel* lblShots_;
  QCheckBox* chkBtnFocusBKT_;
  QPushButton* btnFocusBKT_Setting_;
  QPushButton* radioBtnTimeLapse_;
  PopUpButton* popH_;
  PopUpButton* popM_;
  PopUpButton* popS_;
  ShotCountSpinBox* spinTimeLapseShots_;
  QLabel* lblH_;
  QLabel* lblM_;
  QLabel* lblS_;
  QLabel* lblInterval_;
  QLabel* lblShoots_;
  QLabel* lblCountDownTime_;
  QLabel* lblCountDownShots_;
  bool isInitialized_ = false;
  SequentialShootingDelegate* delegate_ = nullptr;
  CameraOperationColumn* column_ = nullptr;  // the application's column, when no delegate is set
  std::unique_ptr<FocusBKTSettingWindowController> focusBKTWindow_;
  std::unique_ptr<Facts> facts_;
  // Enable and disable notices, counted as they arrive (from any thread), the latest one's kind in
  // the lowest bit: a reload asked for before the latest one leaves the enabling to it, one asked
  // for after a disable leaves the cell disabled, and a notice overtaken on its way to main does
  // nothing. Before any notice the reloads enable the cell.
  static constexpr std::uint64_t kNoticedEnabled = 1;
  std::atomic<std::uint64_t> enableNotices_{kNoticedEnabled};
  std::uint64_t Notice(bool enable);
  std::atomic<std::uint64_t> reloadsAsked_{0};
  std::uint64_t reloadShown_ = 0;  // on main: a reload older than the one shown is dropped

  // The focus-bracketing reset's single runner: one run, at most one more asked for meanwhile.
  std::mutex resetLock_;
  bool m_bRequireRetryThread = false;    // under resetLock_
  bool m_bBackGroundThreadRunning = false;  // under resetLock_
  std::atomic<int> resetsRun_{0};
};
