#pragma once
// What the AF-area overlay draws and which frame size a click asks for, without the toolkit.
#include <optional>

#include "liveview_interaction/view_geometry.h"

namespace liveview_ui {

// The zone preview's width and height as fractions of the reference width, by the fixed zone size
// (bit 0x10 marks the same sizes of another list).
SizeD FixedZoneScale(long size);

// Whether a cell lies in the phase-detection area of v x h cells around the grid centre (none when
// v is 0).
bool InsidePhaseArea(long v, long h, long column, long row);

// A cross of four arms from the cell centre, each 0.2 x the cell height; a square of a third (inside
// the phase area) or a quarter of the cell width, centred.
struct CrossArms {
  PointD centre;
  double arm;
};
CrossArms CrossOf(RectD cell, PointD centre);
RectD SquareOf(RectD cell, bool inside);

// A rectangle of fractions of the reference width, centred on a point.
RectD CentredFrame(PointD centre, double referenceWidth, SizeD scale);

// The frame size a click at (h, v) asks for on a camera with an edge limit: a size above the limit
// on an edge shrinks to the limit and is remembered in saved; elsewhere (and when the limit could
// not be read) a size below the remembered one grows back to it.
struct EdgeLimit {
  long maxX, minX, maxY, minY, size;
};
long EdgeLimitedSize(long size, long h, long v, const std::optional<EdgeLimit>& limit, long& saved);

}  // namespace liveview_ui
