#pragma once
// What the live view hands the histogram controller: the clipping warning painted into a picture,
// a picture counted for the histogram, and the pixel under the pointer for the readout.
#include "liveview/live_picture.h"

class KVTCtrlHistogram;

namespace liveview {

// The warning levels and colours the live view paints with.
inline constexpr unsigned kUnderExposedLevel = 5;    // blue at and below
inline constexpr unsigned kOverExposedLevel = 250;   // red at and above

// Paints over- and under-exposed pixels into the picture itself while counting it. With liveArea
// set only the live view's recording area is counted and painted.
void PaintClippingWarning(KVTCtrlHistogram& histogram, LivePicture& picture, bool liveArea);

// Counts the picture; the picture is left as it is.
void FeedHistogram(KVTCtrlHistogram& histogram, const LivePicture& picture, bool liveArea);

// The readout position counts from the bottom in points of the given scale; -1 on either axis
// means none, and a position outside the picture is ignored.
void ReadPixelUnderPointer(KVTCtrlHistogram& histogram, const LivePicture& picture, float x, float y, float scale);

}  // namespace liveview
