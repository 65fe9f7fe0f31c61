#pragma once
// The frame-guide window: the camera's custom framing guide designed over its live picture, a pair
// of horizontal and a pair of vertical lines placed with two sliders, in one of eight colours at
// one of eight transmittance steps, then written to the camera's two grids or cleared. Every way
// out ends in the delegate's closeFinderGridWindow, after which the window closes and the modal
// run ends. A write or reset the camera refused leaves the window open with an alert.
//
// The set-up cell opens it with OpenFinderGridWindow (below).
#include <QDialog>
#include <memory>

#include "frameguide/finder_grid_liveview.h"
#include "frameguide/frame_guide_grid.h"

class KVTContainerFinderGridWindow;
class KVTCtrlFinderGridWindow;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
namespace port::appkit {
class PopUpButton;
}

class FinderGridWindowDelegate {
 public:
  virtual void closeFinderGridWindow() = 0;

 protected:
  ~FinderGridWindowDelegate() = default;
};

class FinderGridWindowController;

class FinderGridWindow : public QDialog {
 public:
  explicit FinderGridWindow(FinderGridWindowController* controller) : m_controller(controller) {}
  // Closes without asking the delegate (the delegate's own close, or the controller's).
  void closeFromCode();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override { close(); }

 private:
  FinderGridWindowController* m_controller;
  bool m_closingFromCode = false;
};

class FinderGridWindowController : public FinderGridLiveViewTransformDelegate {
 public:
  // The text key of the alert shown when the camera refused a write or a reset.
  static constexpr const char* kWriteFailedKey = "Setting_Detail_SetUp_FrameGuideWriteFailed";

  FinderGridWindowController();
  ~FinderGridWindowController();
  FinderGridWindowController(const FinderGridWindowController&) = delete;
  FinderGridWindowController& operator=(const FinderGridWindowController&) = delete;

  FinderGridWindow* window() const { return m_window.get(); }
  void setDelegate(FinderGridWindowDelegate* delegate) { m_delegate = delegate; }
  FinderGridWindowDelegate* delegate() const { return m_delegate; }
  // Shows the window as the application's modal window until it closes.
  void runModal();

  // Window life.
  void windowDidLoad();
  void initializeControllrer();
  bool windowShouldClose();
  void windowWillClose();
  static long FinderGridWindowControllerCallback(char** names, long event, void* window);

  // Actions.
  void didChangeHorizon();
  void didChangeVertical();
  void didChangeHorizonSlider();
  void didChangeVerticalSlider();
  void didchangeAlphaValue();
  void didChangeColorValue();
  void onSetting();
  void onReset();
  void onCancel();

  void setAlphaPopupButton(port::appkit::PopUpButton* popUp, long currentIndex);
  void setColorPopupButton(port::appkit::PopUpButton* popUp, long currentIndex);
  void setGridPreviewAlpha(long index);
  void setGridPreviewColor(long index);
  void SetDispFrameGuideGridInfo(long grid);
  void RefreshFrameGuideGridInf();
  void notifyTransform(liveview::RectD rect) override;
  void TransformSlider(liveview::RectD rect);

  QCheckBox* chkHorizon() const { return m_chkHorizon; }
  QCheckBox* chkVertical() const { return m_chkVertical; }
  QPushButton* btnSetting() const { return m_btnSetting; }
  QPushButton* btnHDFlaming() const { return m_btnHDFlaming; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  port::appkit::PopUpButton* popBtnAlpha() const { return m_popBtnAlpha; }
  port::appkit::PopUpButton* popBtnColor() const { return m_popBtnColor; }
  QCheckBox* chkSyncDirection() const { return m_chkSyncDirection; }
  QLabel* lblHorizonPercent() const { return m_lblHorizonPercent; }
  QLabel* lblVerticalPercent() const { return m_lblVerticalPercent; }
  QSlider* horizonSlider() const { return m_horizonSlider; }
  QSlider* verticalSlider() const { return m_verticalSlider; }
  FinderGridLiveview* liveview() const { return m_liveview; }
  KVTCtrlFinderGridWindow* kvtController() const { return m_kvtController; }
  KVTContainerFinderGridWindow* finderGridWindowContainer() const { return m_finderGridWindowContainer; }
  // A write or reset is under way: further clicks are refused until it has answered.
  bool isWriting() const { return m_writing; }

 private:
  frameguide::GridControls Controls() const;
  // Tells the delegate, then closes the window (unless the delegate did).
  void closeFinderGridWindow();
  void processSetting(bool write);
  void processReset(bool reset);
  // onSetting and onReset: the movie-mode check, then the step with its answer.
  void WhenNotInMovieMode(void (FinderGridWindowController::*step)(bool));
  // The write's answer on the main queue: closed when taken, else the alert.
  void WriteAnswered(bool taken);
  // A bottom-left frame in the content view placed as a Qt geometry.
  void Place(QWidget* widget, liveview::RectD frame) const;
  liveview::RectD FrameOf(const QWidget* widget) const;

  std::unique_ptr<FinderGridWindow> m_window;
  QCheckBox* m_chkHorizon = nullptr;
  QCheckBox* m_chkVertical = nullptr;
  QPushButton* m_btnSetting = nullptr;
  QPushButton* m_btnHDFlaming = nullptr;
  QPushButton* m_btnCancel = nullptr;
  port::appkit::PopUpButton* m_popBtnAlpha = nullptr;
  port::appkit::PopUpButton* m_popBtnColor = nullptr;
  QCheckBox* m_chkSyncDirection = nullptr;
  QRadioButton* m_radioBtnHorizontal = nullptr;
  QRadioButton* m_radioBtnVertical = nullptr;
  QLabel* m_lblColor = nullptr;
  QLabel* m_lblTransmittance = nullptr;
  QLabel* m_lblHorizonPercent = nullptr;
  QLabel* m_lblVerticalPercent = nullptr;
  QSlider* m_horizonSlider = nullptr;
  QSlider* m_verticalSlider = nullptr;
  QLabel* m_lblFinderGridSettingMethod = nullptr;
  KVTCtrlFinderGridWindow* m_kvtController = nullptr;  // one reference
  QWidget* m_backgroundView = nullptr;
  KVTContainerFinderGridWindow* m_finderGridWindowContainer = nullptr;  // one reference
  FinderGridLiveview* m_liveview = nullptr;
  liveview::RectD m_liveViewRect;
  FinderGridWindowDelegate* m_delegate = nullptr;
  bool m_cameraDelegateAdded = false;
  bool m_writing = false;
  // Work posted to the main queue finds the window gone once this is.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The set-up cell's frame-guide button: the window over `over` (centred on its window; on the
// primary screen when null), raised to its level and shown application-modal without a nested event
// loop; delegate (may be null) is told when it closes. The caller owns the controller: it ends it
// once told, after the turn that told it (the close runs inside the controller's own handlers).
std::unique_ptr<FinderGridWindowController> OpenFinderGridWindow(FinderGridWindowDelegate* delegate, QWidget* over);
