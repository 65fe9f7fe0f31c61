/*
 * Asks the controller for the frame's area in a view of the given size, and leaves the area at its
 * default when either side is below 1 or NaN, or when the call reports failure.
 */
#include "liveview/frame_area_cache.h"

#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace liveview {

FrameArea ReadFrameArea(KVTCtrlLiveview& controller, SizeD view) {
  FrameArea out;
  out.view = view;
  if (!(view.width >= 1 && view.height >= 1)) return out;
  float x = 0, y = 0, w = 0, h = 0;
  if (controller.GetFrameTransArea(static_cast<float>(view.width), static_cast<float>(view.height), &x, &y, &w, &h))
    out.area = RectD{x, y, w, h};
  return out;
}

}  // namespace liveview
