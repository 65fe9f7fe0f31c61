#pragma once
// The camera's crop frame and transparent (mask) frame over the live image, as what to draw:
// positions in 1/1024 of the source image scaled to the view's points (origin bottom-left).
// Toolkit-free, shared with the frame-guide view.
#include <array>
#include <cstdint>
#include <optional>

#include "liveview/pane_layout.h"

namespace liveview {

// x, y, width, height in 1/1024; red, green, blue 0 to 255; opacity in percent (the mask frame
// carries another value there). All -1 when the camera gave none.
using FrameRecord = std::array<std::int64_t, 8>;

// Mask-setting values that change the drawing of the mask frame.
inline constexpr std::int64_t kMaskSettingShade = 2;   // darken outside the frame
inline constexpr std::int64_t kMaskSettingInside = 3;  // outline kept inside the view

struct Rgba {
  double r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

struct FramePlan {
  enum class Kind { kOutline, kShadeOutside };
  Kind kind = Kind::kOutline;
  RectD frame;
  // The outline: its line and, for the mask frame, a second line inset by one point.
  double lineWidth = 0;
  Rgba colour{};
  std::optional<RectD> inner;
  double innerLineWidth = 0;
  Rgba innerColour{};
  Rgba shade{};  // kShadeOutside
};

// The frame scaled to a view of boundsWidth points over a source of sourceWidth x sourceHeight
// pixels; each side truncated to whole points. None when the record has a -1.
std::optional<RectD> ScaledFrame(const FrameRecord& record, double sourceWidth, double sourceHeight,
                                 double boundsWidth);

// What to draw for the crop frame (mask false) or the mask frame in a view of the given size; none
// when the record has a -1 or the scale is not finite.
std::optional<FramePlan> PlanFrame(const FrameRecord& record, bool mask, std::int64_t maskSetting,
                                   double sourceWidth, double sourceHeight, SizeD view);

}  // namespace liveview
