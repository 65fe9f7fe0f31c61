/*
 * Passes live pictures to the histogram controller in three ways: painting clipping warnings into
 * the picture itself, counting levels without touching it, and looking up the pixel under the
 * pointer. Each function does nothing for an empty picture.
 */
#include "liveview/histogram_feed.h"

#include <cmath>
#include <vector>

#include "controllers/liveview/kvt_ctrl_histogram.h"

namespace liveview {

void PaintClippingWarning(KVTCtrlHistogram& histogram, LivePicture& picture, bool liveArea) {
  if (picture.empty()) return;
  unsigned char blue[3] = {0, 0, 255};
  unsigned char red[3] = {255, 0, 0};
  histogram.SetUnderExposedWarningArea(kUnderExposedLevel, blue);
  histogram.SetOverExposedWarningArea(kOverExposedLevel, red);
  // Source and target are the same buffer, so the warning colours replace pixels of the caller's
  // picture.
  histogram.HistogramCalculation(picture.pixels.data(), picture.pixels.data(), picture.width, picture.height,
                                 picture.bytesPerRow, picture.layout, liveArea ? 1 : 0);
}

void FeedHistogram(KVTCtrlHistogram& histogram, const LivePicture& picture, bool liveArea) {
  if (picture.empty()) return;
  // The controller paints any warning still switched on into its target: a scratch copy, so the
  // picture shown stays as it is.
  std::vector<std::uint8_t> scratch(picture.pixels);
  histogram.HistogramCalculation(scratch.data(), scratch.data(), picture.width, picture.height, picture.bytesPerRow,
                                 picture.layout, liveArea ? 1 : 0);
}

void ReadPixelUnderPointer(KVTCtrlHistogram& histogram, const LivePicture& picture, float x, float y, float scale) {
  // A coordinate of exactly -1 means there is no pointer position to read.
  if (x == -1.0f || y == -1.0f || picture.empty()) return;
  // Written as a negated test so that a NaN scale is refused along with zero and negative ones.
  if (!(scale > 0)) return;
  // Pointer positions are in scaled view units: at scale 0.5, x 50 is column 100. y counts upwards
  // from the bottom.
  const double column = x / scale, fromBottom = y / scale;
  // Negative and NaN positions must be stopped here, before the casts to unsigned below.
  if (!(column >= 0) || !(fromBottom >= 0) || column >= picture.width || fromBottom > picture.height) return;
  const unsigned long row = picture.height - static_cast<unsigned long>(fromBottom);
  auto* data = const_cast<std::uint8_t*>(picture.pixels.data());  // read only
  histogram.PixelIndexValue(data, picture.width, picture.height, picture.bytesPerRow,
                            static_cast<unsigned long>(column), row, picture.layout);
}

}  // namespace liveview
