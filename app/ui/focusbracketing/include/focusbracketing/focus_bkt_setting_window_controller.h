#pragma once
// The focus-bracketing window: the two end points of the focus range to bracket, each on a slider
// over the lens's reach from its near end to infinity, and the number of shots. An end point is set
// by dragging its slider (the camera's focus follows once the slider rests, and at the release), by
// the arrow keys (the focus moves half a second after the last key is released) or by a picker that
// takes the camera's focus on the live image. All the bracketing state is the sequential-shooting
// controller's; the window reads and drives it and hears its events.
//
// Camera work runs on the global queue with a reference on the controller; what comes back is
// applied on the main queue only while the window lives. Workers share only the Shared block below,
// never the window. Every wait of a worker is bounded and ends once the window closes or the
// camera is gone.
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "settings/custom_slider.h"
#include "shell/flat_views.h"

class KVTCtrlSequentialShooting;
namespace port::dispatch {
class Queue;
}
class QLabel;
class QPushButton;
class RulerView;

class FocusBKTSettingWindowDelegate {
 public:
  // closeWindow: close the window now; false: it is closing, forget it.
  virtual void delegateCloseFocusBKTSettingWindow(bool closeWindow) = 0;

 protected:
  ~FocusBKTSettingWindowDelegate() = default;
};

class FocusBKTSettingWindowController;

class FocusBKTSettingWindow : public QWidget {
 public:
  explicit FocusBKTSettingWindow(FocusBKTSettingWindowController* controller);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  FocusBKTSettingWindowController* m_controller;
};

class FocusBKTSettingWindowController : public CustomSliderKeyDelegate, public CustomTextFieldDelegate {
 public:
  // How long a worker waits for the drag-start task, or for the camera's focus mode to come back.
  static constexpr long kTaskWaitMs = 35000;
  static constexpr long kFocusModeWaitMs = 10000;
  static constexpr long kPollMs = 100;
  static constexpr long kKeyDebounceMs = 500;
  enum FocusControl : long { kFocusEndPoint1 = 0, kFocusEndPoint2 = 1, kFocusNone = 2 };
  // What the pointer did when a slider sent its action.
  enum class SliderEvent { kMouseDown, kMouseUp, kOther };

  FocusBKTSettingWindowController();
  ~FocusBKTSettingWindowController() override;
  FocusBKTSettingWindowController(const FocusBKTSettingWindowController&) = delete;
  FocusBKTSettingWindowController& operator=(const FocusBKTSettingWindowController&) = delete;

  // Set before showWindow.
  void setController(KVTCtrlSequentialShooting* controller) { kvtController_ = controller; }
  void setDelegate(FocusBKTSettingWindowDelegate* delegate) { delegate_ = delegate; }
  void showWindow();
  FocusBKTSettingWindow* window() const { return window_.get(); }

  // Events of the controller, on its threads.
  static long FocusBKTSettingCallBack(long event, void* window, long value, void* unused);
  void update(long event, long value);

  // Actions.
  void onChgSldFocusBKTEndPoint(CustomSlider* slider, SliderEvent kind);
  void onPushFocusBKTEndPoint1() { onPushFocusBKTEndPoint(btnDropper1_, 1); }
  void onPushFocusBKTEndPoint2() { onPushFocusBKTEndPoint(btnDropper2_, 2); }
  void onPushClose() { closeWindow(); }
  void didEndEditing();
  void startKeyOperationWithSender(CustomSlider* sender) override;
  void finishKeyOperationWithSender(CustomSlider* sender) override;
  void becomeFocusTextField(CustomTextField* field) override;

  // Window life.
  void windowDidLoad();
  void windowWillClose();
  void windowDidResignKey();
  void closeWindow();
  void closeFocusBKTWindow() { closeWindow(); }

  void updateCameraSettings();
  void setControlEnable(bool enable);
  void setEnabled(bool enabled);
  void updateBufferCapacity();
  void updateFocusSliderPos(long sliderId);
  void checkInputTextField();
  void checkInputTextFieldonFocusLost();
  // The field's integer value, -1 when it is empty.
  int getInputTextField() const;

  CustomSlider* sldFocusBKT_EndPoint1() const { return sldEndPoint1_; }
  CustomSlider* sldFocusBKT_EndPoint2() const { return sldEndPoint2_; }
  QPushButton* btnFocusBKT_Dropper1() const { return btnDropper1_; }
  QPushButton* btnFocusBKT_Dropper2() const { return btnDropper2_; }
  QPushButton* btnFocusBKT_Close() const { return btnClose_; }
  CustomTextField* txtFocusBKT_NumberOfShoots() const { return txtShots_; }
  QLabel* lblFocusBKT_EndPoint1() const { return lblEndPoint1_; }
  QLabel* lblFocusBKT_NumberOfShoots() const { return lblShots_; }
  // A focus move after the arrow keys is pending.
  bool hasPendingFocusMove();
  // A focus move (after a drag or the keys) is under way.
  bool isFocusMoveRunning() const;
  // The refreshes run so far (a test's window on the single runner).
  int refreshesRun() const;

 private:
  struct Shared;
  void onPushFocusBKTEndPoint(QPushButton* picker, int endPoint);
  void sliderValueChaned(CustomSlider* slider, SliderEvent kind);
  void onDragStart(CustomSlider* slider);
  void onDragEnd(CustomSlider* slider);
  void backgroundSetFocusBKTSliderPos(int sliderId, bool mouseDown);
  void backgroundMouseKeyUpTask(int value);
  void fireSetFocusPos(CustomSlider* slider);
  void deleteTimer();
  static void execUpdateCameraSettings(const std::shared_ptr<Shared>& shared, KVTCtrlSequentialShooting* c,
                                       int typed);
  // The enable rules' outcome on the main thread: E for the controls, M for an active picker.
  void applyControlEnable(bool e, bool m);
  // Filters the shot-count text: digits only, at most three.
  QString filteredShotCount();
  void showCount(int count);
  void showCountOver(const std::string& read, int count);
  void RunCountWork(std::function<void(KVTCtrlSequentialShooting*)> work);
  CustomSlider* sliderOfTag(long tag) const;
  // Posts work for the window to the main queue; dropped once the window is gone.
  template <class Work>
  void Post(Work work);

  std::unique_ptr<FocusBKTSettingWindow> window_;
  KVTCtrlSequentialShooting* kvtController_ = nullptr;  // the cell's; not held
  FocusBKTSettingWindowDelegate* delegate_ = nullptr;
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<port::dispatch::Queue> countQueue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool keyIsDown_ = false;
  long targetSliderId_ = 0;
  long currentFocusControl_ = kFocusNone;
  bool callbackInstalled_ = false;
  bool closing_ = false;

  QPushButton* btnDropper1_ = nullptr;
  QPushButton* btnDropper2_ = nullptr;
  CustomSlider* sldEndPoint1_ = nullptr;
  CustomSlider* sldEndPoint2_ = nullptr;
  CustomTextField* txtShots_ = nullptr;
  QLabel* lblEndPoint1_ = nullptr;
  QLabel* lblEndPoint2_ = nullptr;
  QLabel* lblShots_ = nullptr;
  RulerView* vieMemory1_ = nullptr;
  RulerView* vieMemory2_ = nullptr;
  QLabel* lblMOD1_ = nullptr;
  QLabel* lblMOD2_ = nullptr;
  QLabel* lblINF1_ = nullptr;
  QLabel* lblINF2_ = nullptr;
  QPushButton* btnClose_ = nullptr;
};
