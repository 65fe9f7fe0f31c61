#pragma once
// Plain geometry of the live-view window's model space: bottom-left origin, y upwards, in points.
// Toolkit-free so the maps over it are tested without widgets.
namespace liveview_ui {

struct PointD {
  double x = 0, y = 0;
};
struct SizeD {
  double width = 0, height = 0;
};
struct RectD {
  double x = 0, y = 0, width = 0, height = 0;
};

inline bool operator==(const PointD& a, const PointD& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const RectD& a, const RectD& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Rotation codes of the live image: 0, -90, -180, -270 degrees; any other code acts as 0.
int NormalisedRotation(int rotation);
// 1 and 3 turn the image on its side.
inline bool IsQuarterTurn(int rotation) { return rotation == 1 || rotation == 3; }

}  // namespace liveview_ui
