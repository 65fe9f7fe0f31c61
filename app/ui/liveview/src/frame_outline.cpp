/*
 * Turns a camera frame record into a drawing plan for a view. ScaledFrame converts the record's
 * first four entries to view units, and PlanFrame then picks a shaded surround, a single coloured
 * outline, or a black line with a coloured one inside it. Both return nullopt when there is no
 * frame to draw.
 */
#include "liveview/frame_outline.h"

#include <algorithm>
#include <cmath>

namespace liveview {

std::optional<RectD> ScaledFrame(const FrameRecord& record, double sourceWidth, double sourceHeight,
                                 double boundsWidth) {
  // A -1 in any entry, colour entries included, rejects the whole record.
  if (std::any_of(record.begin(), record.end(), [](std::int64_t v) { return v == -1; })) return std::nullopt;
  const double k = boundsWidth / sourceWidth;
  // A source width of zero makes k infinite or NaN, which ends here.
  if (!std::isfinite(k)) return std::nullopt;
  // Both axes share k, taken from the widths. With k 0.1, 512 of a 6000 source gives 3000.5 * 0.1,
  // cut to 300.
  auto side = [k](std::int64_t v, double source) { return std::trunc((v / 1024.0 * source + 0.5) * k); };
  return RectD{side(record[0], sourceWidth), side(record[1], sourceHeight), side(record[2], sourceWidth),
               side(record[3], sourceHeight)};
}

std::optional<FramePlan> PlanFrame(const FrameRecord& record, bool mask, std::int64_t maskSetting,
                                   double sourceWidth, double sourceHeight, SizeD view) {
  std::optional<RectD> scaled = ScaledFrame(record, sourceWidth, sourceHeight, view.width);
  if (!scaled) return std::nullopt;
  FramePlan plan;
  plan.frame = *scaled;
  if (mask && maskSetting == kMaskSettingShade) {
    plan.kind = FramePlan::Kind::kShadeOutside;
    plan.shade = {0, 0, 0, 0.5};
    return plan;
  }
  if (mask && maskSetting == kMaskSettingInside) {
    // f is a reference, so these limits also move the inner rectangle worked out below. In a 640
    // wide view, a frame at 0 with width 640 becomes 1 and 638.
    RectD& f = plan.frame;
    if (f.x < 2) f.x = 1;
    if (f.y < 2) f.y = 1;
    if (f.width >= view.width) f.width = view.width - 2;
    if (f.height >= view.height) f.height = view.height - 2;
  }
  if (!mask) {
    plan.lineWidth = 2;
    plan.colour = {record[4] / 255.0, record[5] / 255.0, record[6] / 255.0, record[7] / 100.0};
    return plan;
  }
  plan.lineWidth = 1;
  plan.colour = {0, 0, 0, 0.5};
  const RectD& f = plan.frame;
  plan.inner = RectD{f.x + 1, f.y + 1, f.width - 2, f.height - 2};
  plan.innerLineWidth = 2;
  plan.innerColour = {record[4] / 255.0, record[5] / 255.0, record[6] / 255.0, 0.5};
  return plan;
}

}  // namespace liveview
