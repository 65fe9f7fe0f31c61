/*
 * Works out focus-area geometry: scale, hit range, centred rectangles and the size allowed at an
 * edge. The functions are pure except EdgeLimitedSize, which keeps a size in its caller's
 * variable.
 */
#include "liveview_interaction/af_area_drawing.h"

namespace liveview_ui {

SizeD FixedZoneScale(long size) {
  // Bit 0x10 is ignored, so 0x12 scales like 2; zero and unlisted sizes take the largest scale.
  switch (size & ~0x10L) {
    case 1: return {0.21f, 0.21f};
    case 2: return {0.35f, 0.21f};
    case 3: return {0.35f, 0.35f};
    default: return {0.49f, 0.49f};
  }
}

bool InsidePhaseArea(long v, long h, long column, long row) {
  return v != 0 && -(v / 2) <= row && row <= v / 2 && -(h / 2) <= column && column <= h / 2;
}

CrossArms CrossOf(RectD cell, PointD centre) { return {centre, 0.2 * cell.height}; }

RectD SquareOf(RectD cell, bool inside) {
  const double side = cell.width / (inside ? 3 : 4);
  return {cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side};
}

RectD CentredFrame(PointD centre, double referenceWidth, SizeD scale) {
  const double w = referenceWidth * scale.width, h = referenceWidth * scale.height;
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

long EdgeLimitedSize(long size, long h, long v, const std::optional<EdgeLimit>& limit, long& saved) {
  if (limit && limit->size != 0 && size > limit->size) {
    const bool edge = (limit->maxX != 0 && h == limit->maxX) || (limit->minX != 0 && h == limit->minX) ||
                      (limit->maxY != 0 && v == limit->maxY) || (limit->minY != 0 && v == limit->minY);
    if (edge) {
      // The larger size is kept for after the edge: with limit 1, size 3 gives 1 here, and a later
      // size 1 away from the edge gives 3.
      saved = size;
      return limit->size;
    }
  }
  return size < saved ? saved : size;
}

}  // namespace liveview_ui
