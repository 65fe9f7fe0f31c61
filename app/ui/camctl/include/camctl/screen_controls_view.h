#pragma once
// The screen-controls strip at the top of the camera-operation column: the live/preview switch, the
// zoom group (step down, slider, step up, zoom text, 1x, rotate) and the three live-view tools,
// through the live-view switch-and-zoom controller. One row of 26 points in the wide class, two
// rows of 52 otherwise.
#include <QPointer>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "controllers/liveview/kvt_ctrl_switch_and_zoom.h"
#include "port/appkit/alert.h"
#include "controllers/win_layout.h"
#include "shell/ns_base_view.h"

class CButton;
class CToggleButton;
class QLabel;
namespace port::appkit {
class Slider;
}

class ScreenControlsView : public NSBaseView {
 public:
  explicit ScreenControlsView(Key key, QWidget* parent = nullptr);
  ~ScreenControlsView() override;

  // Creates and binds the controller, registers the shortcuts; main thread.
  void initializeController();
  void initPanelLiveviewSwitch(KVTWinScreenControlItem* item);
  long getWidth(long sizeClass) const;
  static long getHeight(long sizeClass) { return sizeClass == 0 ? 26 : 52; }
  void setScreenControlPane(long sizeClass);
  // Zoom percentages of the slider's positions.
  std::vector<long> GetSupportZoomValues();
  void updateZoomSlider();

  KVTCtrlLiveViewSwitchAndZoom* Controller() const {
    return static_cast<KVTCtrlLiveViewSwitchAndZoom*>(kvtController());
  }

  // ---- actions (main thread; camera work on global queues, each clearing the shortcut busy flag) ----
  void didPushChangeLiveView(QWidget* sender);
  void didPushRotateButton();
  void didPushZoomX1();
  void didPushZoomIn();
  void didPushZoomOut();
  void didPushHandTool();
  void onZoomMinus();
  void onZoomPlus();
  void didChangeZoom();
  void shortcutProcChangeZoom(int percent);
  // Zoom, tool, rotation and switch functions (11 to 22, 27 to 30) of the shortcut registry; 1 for
  // a function taken, 0 for any other.
  static long ScreenControlsViewCallback(int function, void* view);

  // ---- display ----
  void changeZoomVal(int percent);
  // 1: live selected, else preview.
  void changeLiveButtonState(int state);
  void setControlEnable(bool enable);
  void setButtonEnable(bool enable);
  void updateBufferCapacity();
  void update(long event) override;

  // Written by the main thread and by work on other queues.
  struct Flags {
    std::atomic<bool> isLiveviewStopped{false};
    std::atomic<bool> isWaitForPriorityChanged{false};
    std::atomic<bool> isProcessingZoomX1{false};
  };
  const std::shared_ptr<Flags>& flags() const { return flags_; }
  // Button and shortcut work still running on global queues.
  int workInFlight() const { return inFlight_->load(); }

  // Outlets.
  QWidget* btnSwitchLiveAndPreview = nullptr;
  QWidget* zoomView = nullptr;
  QWidget* toolView = nullptr;
  CToggleButton* btnChangeLiveview = nullptr;
  CToggleButton* btnChangePreview = nullptr;
  port::appkit::Slider* zoomSlider = nullptr;
  QLabel* scaleFactor = nullptr;
  CButton* btnZoomMinus = nullptr;
  CButton* btnZoomPlus = nullptr;
  CButton* btnZoomX1 = nullptr;
  CButton* btnRotate = nullptr;
  CToggleButton* btnZoomIn = nullptr;
  CToggleButton* btnZoomOut = nullptr;
  CToggleButton* btnHandTool = nullptr;

 private:
  // Buffer re-reads asked for and not yet done: one runs at a time, after the last, never inside it
  // (the read takes a camera lock on main, which turns the loop; a flood of notices nested one
  // read in another until the stack ran out).
  std::atomic<int> bufferReads_{0};
  void RunBufferReads();
  // Enablings run one at a time, in the order asked. A camera question inside one (the profile, the
  // connection) may wait on a lock and turn the main loop meanwhile; an enabling posted since then
  // would run inside it and the older one, finishing last, would leave its state for good (the
  // controls stayed disabled after a 106). One asked while another runs is run right after it.
  std::deque<std::function<void()>> enablings_;
  void RunEnabling(std::function<void()> step);
  void applyControlEnable(bool enable);
  void applyButtonEnable(bool enable);
  void Build();
  // Runs work on a global queue with the controller held; the view's end waits for it.
  using Work = std::function<void(KVTCtrlLiveViewSwitchAndZoom& c, const MainPoster& post)>;
  void Background(Work work);
  // Starts live view from the panel (off the main thread); the switch and the rotation follow on main.
  void startLive(KVTCtrlLiveViewSwitchAndZoom& c, const MainPoster& post);
  void toolPushed(CToggleButton* pushed, void (KVTCtrlLiveViewSwitchAndZoom::*tool)(bool));
  // A zoom the camera refused: the slider and scale go back to the zoom it kept, and a notice on
  // the window says so (one at a time).
  void tellZoomRefused(int sliderIndex, int percent);
  // On a worker, after a zoom of any road: a refusal (result not 0) is told on main.
  void tellIfZoomRefused(KVTCtrlLiveViewSwitchAndZoom& c, long result, const MainPoster& post);
  std::unique_ptr<port::appkit::Alert> zoomRefusedNotice_;

  std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
  std::shared_ptr<std::atomic<int>> inFlight_ = std::make_shared<std::atomic<int>>(0);
  bool shortcutRegistered_ = false;
};
