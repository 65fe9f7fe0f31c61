#include "camera/live_view_geometry.h"

namespace camera {

AspectRatio AspectRatioOfImageSize(long imageSize) {
  // Indexed by "ImageSize" - 2; the ratios are those in the names of the image-size values.
  static constexpr AspectRatio kRatios[] = {
      {16, 9}, {1, 1},  {3, 2},  {16, 9}, {1, 1},  {3, 2},  {16, 9}, {1, 1},  {4, 3},  {65, 24},  // 2-11
      {5, 4},  {7, 6},  {4, 3},  {65, 24}, {5, 4}, {7, 6},  {4, 3},  {65, 24}, {5, 4}, {7, 6},   // 12-21
      {3, 4},  {17, 6}, {3, 4},  {17, 6}, {3, 4},  {17, 6}, {3, 4},  {1, 1},  {63, 40},          // 22-30
  };
  static_assert(sizeof(kRatios) / sizeof(kRatios[0]) == 29);
  if (imageSize < 2 || imageSize > 30) return kAspect3x2;
  return kRatios[imageSize - 2];
}

}  // namespace camera
