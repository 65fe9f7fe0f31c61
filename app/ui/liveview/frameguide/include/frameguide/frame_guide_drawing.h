#pragma once
// What the frame-guide window's live picture draws, without the toolkit, in the views' points
// (origin bottom-left): the guide lines of the preview and the bands that darken the parts of the
// view outside the camera's picture area.
#include <vector>

#include "frameguide/frame_guide_grid.h"
#include "liveview/pane_layout.h"

namespace frameguide {

struct GuideLine {
  liveview::PointD from, to;
  bool operator==(const GuideLine&) const = default;
};

struct PreviewState {
  liveview::RectD grid;  // the picture area inside the view
  bool transparentBrightframe = false;  // lines across the whole view
  bool showHorizon = false, showVertical = false;
  LinePair horizon, vertical;  // percent of the grid's height and width
};

// The horizontal lines first, then the vertical ones, each pair in the order left, right.
std::vector<GuideLine> PreviewLines(const PreviewState& state, liveview::SizeD view);

// The background bands around a picture area (horizontal margin, vertical margin, width, height)
// in a view of the given size: left, right, bottom, top, each only where there is room for it.
std::vector<liveview::RectD> MaskBands(liveview::SizeD view, const liveview::RectD& area);

}  // namespace frameguide
