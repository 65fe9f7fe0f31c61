#pragma once
// What the live view's main-thread steps need of the camera, read off the main thread (on the
// live-view queue with each frame, and on property changes) and kept here: the main thread draws
// and lays out from these values and never reads the camera. Toolkit-free; every member is read
// and written under one lock.
#include <cmath>
#include <cstdint>
#include <mutex>

#include "liveview/frame_outline.h"
#include "liveview/pane_layout.h"

class KVTCtrlLiveview;

namespace liveview {

struct DisplayGeometry {
  // Valid image area (without black belts) over the image, and the valid AF area over that, as
  // shares per axis; NaN when the camera could not say.
  double validShareX = 1, validShareY = 1;
  double afShareX = NAN, afShareY = NAN;
  FrameRecord cropFrame{-1, -1, -1, -1, -1, -1, -1, -1};
  FrameRecord maskFrame{-1, -1, -1, -1, -1, -1, -1, -1};
  std::int64_t maskSetting = 1;
  double sourceWidth = 0, sourceHeight = 0;
  bool sportsFinder = false, sportsFinderOn = false, maskSettingSupport = false;
  bool drisk = false;
  bool canMoveDisplayPosition = false;
  bool liveviewRunning = false;
  // The zoomed display's document: the live image's size without black belts, the focus-point
  // grid, the movable steps the camera grants, the digital teleconverter's divisor (1 when off)
  // and the display point as the seamless grids convert it.
  double liveImageWidth = 0, liveImageHeight = 0;
  int zoomFocusPointX = 25, zoomFocusPointY = 25;
  int movableX = 0, movableY = 0;
  bool focusPoint13X = false;
  int movable25X = 0, movable25Y = 0;
  double teleconverterDivisor = 1;
  double convertedX = 0, convertedY = 0;
  double visibleAngleRatio = 1;
};

class DisplayGeometryCache {
 public:
  DisplayGeometry Get() const {
    std::lock_guard<std::mutex> g(m_);
    return value_;
  }
  void Set(const DisplayGeometry& value) {
    std::lock_guard<std::mutex> g(m_);
    value_ = value;
  }
  template <typename Fn>
  void Edit(Fn edit) {
    std::lock_guard<std::mutex> g(m_);
    edit(value_);
  }

 private:
  mutable std::mutex m_;
  DisplayGeometry value_;
};

// Off the main thread: the shares for an image rectangle of the given size, the frame flags and the
// live-view state from the controller and the camera object. The frame records and mask setting
// come from RefreshFrameRecords.
void RefreshDisplayGeometry(KVTCtrlLiveview& controller, DisplayGeometryCache& cache, SizeD imageRect);

}  // namespace liveview
