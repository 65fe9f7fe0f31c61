#pragma once
// Which part of a frame the zoomed display shows: the application's own (digital) zoom, or an
// application zoom on top of the camera's magnified display. Toolkit-free arithmetic; the caller
// reads the live-view controller and the view.
#include <optional>

#include "liveview/live_picture.h"

namespace liveview {

struct ZoomCropInput {
  double width = 0, height = 0;     // the frame, in pixels
  int zoom = 100;                   // percent
  double throughZoom = -1;          // the camera's own magnification; negative: none
  double appZoom = 1;               // the application's zoom on top of it
  bool throughZoomingValue = false; // the camera shows this zoom magnified itself
  // The controller's zoomed rectangle (origin x, origin y, width, height) after the frame size was
  // given to it: the crop when the camera does not magnify.
  double zoomedX = 0, zoomedY = 0, zoomedWidth = 0, zoomedHeight = 0;
  double validWidth = 0, validHeight = 0;  // the frame without its black belts
  int movablePointY = 0;
  double imageViewWidth = 0, imageViewHeight = 0;
  double offsetX = 0, offsetY = 0;  // display points per step
  double posX = 0, posY = 0;        // the display point, in steps
};

// The rectangle to cut out, or none when the frame is shown whole.
std::optional<PixelRect> ZoomCropRect(const ZoomCropInput& in);

}  // namespace liveview
