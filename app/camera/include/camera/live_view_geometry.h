#pragma once
// Answers about the live image that need no camera: the aspect ratio of an "ImageSize" value, the
// focus-point grids and the zoom values that mean magnification.

namespace camera {

struct AspectRatio {
  long width;
  long height;
  bool operator==(const AspectRatio&) const = default;
};

inline constexpr AspectRatio kAspect3x2{3, 2};
inline constexpr AspectRatio kAspect4x3{4, 3};

// The width:height of an "ImageSize" value; 3:2 for any value outside 2 to 30.
AspectRatio AspectRatioOfImageSize(long imageSize);

// "NumberFocusPoint" values: 1 (13x7), 2 (25x13), 3 (13x9), 4 (25x17).
inline constexpr int FineGridFocusPoint(bool grid25x17) { return grid25x17 ? 4 : 2; }
inline constexpr int CoarseGridFocusPoint(bool grid13x9) { return grid13x9 ? 3 : 1; }
inline constexpr int FineGridColumns() { return 25; }
inline constexpr int FineGridRows(bool grid25x17) { return grid25x17 ? 17 : 13; }

// The live-view zoom value from which the image shown is magnified, and from which the camera
// itself zooms; with crop mode on both start at 131.
inline constexpr bool IsThroughZoomingValue(bool cropModeOn, int zoom) { return zoom >= (cropModeOn ? 131 : 160); }
inline constexpr bool IsCameraZoomingValue(bool cropModeOn, int zoom) { return zoom >= (cropModeOn ? 131 : 161); }

// Custom AF zones 1 to 3 are the zone sizes 30, 31 and 32.
inline constexpr bool IsAFZoneCustomSize(long zone) { return zone == 30 || zone == 31 || zone == 32; }

}  // namespace camera
