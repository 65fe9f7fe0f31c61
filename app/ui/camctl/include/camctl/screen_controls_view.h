#pragma once
// The screen-controls strip at the top of the camera-operation column: the live/preview switch, the
// zoom group (step down, slider, step up, zoom text, 1x, rotate) and the three live-view tools,
// through the live-view switch-and-zoom controller. One row of 26 points in the wide class, two
// rows of 52 otherwise.
#include <QPointer>
#include <vector>

#include "controllers/liveview/kvt_ctrl_switch_and_zoom.h"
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

  // Creates and binds the controller; main thread.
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
  void Build();
};
