/*
 * Works out the preview's geometry without painting anything: PreviewLines gives the guide lines
 * and MaskBands the rectangles that cover what lies outside an area. Both build their result from
 * the arguments alone and keep no state.
 */
#include "frameguide/frame_guide_drawing.h"

namespace frameguide {

using liveview::RectD;
using liveview::SizeD;

std::vector<GuideLine> PreviewLines(const PreviewState& s, SizeD view) {
  std::vector<GuideLine> lines;
  const RectD& g = s.grid;
  // In the transparent-frame manner the lines keep their places but cross the whole view.
  const double x0 = s.transparentBrightframe ? 0 : g.x;
  const double x1 = s.transparentBrightframe ? view.width : g.x + g.width;
  const double y0 = s.transparentBrightframe ? 0 : g.y;
  const double y1 = s.transparentBrightframe ? view.height : g.y + g.height;
  if (s.showHorizon) {
    for (float percent : {s.horizon.left, s.horizon.right}) {
      // The percentage is taken from the grid's edge even when the line crosses the whole view:
      // with g.y = 60 and a height of 360, 25 percent gives y = 150.
      const double y = g.y + percent / 100.0 * g.height;
      lines.push_back({{x0, y}, {x1, y}});
    }
  }
  if (s.showVertical) {
    for (float percent : {s.vertical.left, s.vertical.right}) {
      const double x = g.x + percent / 100.0 * g.width;
      lines.push_back({{x, y0}, {x, y1}});
    }
  }
  return lines;
}

// Gives at most one band per side and none where the area touches the view's edge. Side bands run
// the full height and the others the full width, so they overlap in the corners.
std::vector<RectD> MaskBands(SizeD view, const RectD& area) {
  const double wv = view.width, hv = view.height;
  const double a = area.x, b = area.y, w = area.width, h = area.height;
  std::vector<RectD> bands;
  // The bands reach 4 points past the far edges so no seam shows at the view's border.
  if (a > 0) bands.push_back({0, 0, wv > 2 * a + w ? a + (wv - (2 * a + w)) * 0.5 : a, hv});
  if (wv > a + w) {
    RectD r{a + w, 0, wv - (a + w) + 4, hv};
    if (wv > 2 * a + w) {
      // How much the right margin exceeds the left one; a centred area has no excess and skips
      // this.
      const double e = wv - (2 * a + w);
      r.x -= 0.25 * e;
      r.width += 0.5 * e;
    }
    bands.push_back(r);
  }
  if (b > 0) bands.push_back({0, 0, wv + 4, hv > 2 * b + h ? b + (hv - (2 * b + h)) * 0.5 : b});
  if (hv > b + h) {
    RectD r{0, b + h, wv + 4, hv - (b + h) + 4};
    if (hv > 2 * b + h) {
      const double e = hv - (2 * b + h);
      r.y -= 0.25 * e;
      r.height += 0.5 * e;
    }
    bands.push_back(r);
  }
  return bands;
}

}  // namespace frameguide
