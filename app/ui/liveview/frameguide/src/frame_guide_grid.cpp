/*
 * Converts between slider positions, line percentages and the camera's grid record, in which
 * positions count in 1024ths. HorizonLines and VerticalLines feed the preview and labels, while
 * ControlsFromGrid and GridFromControls load and store the record. The functions keep no state.
 */
#include "frameguide/frame_guide_grid.h"

#include <algorithm>
#include <cstdio>

namespace frameguide {

namespace {
// Record indices the window edits.
constexpr int kHorizonFirst = 0, kHorizonSecond = 1, kVerticalFirst = 5, kVerticalSecond = 6;
constexpr int kFixedA = 10, kFixedB = 11;
constexpr int kColourIndex = 12, kTransmittanceIndex = 13;
// What an unset guide gets in the two fixed places when it is first written.
constexpr std::int64_t kFixedAValue = 3, kFixedBValue = 2;
constexpr std::int64_t kFullScale = 1024;

// A record counts as unset when each of its values is zero, not just the guide positions.
bool IsUnset(const SDK_FrameGuideGridInfo& grid) {
  return std::all_of(std::begin(grid.value), std::end(grid.value), [](std::int64_t v) { return v == 0; });
}
float Percent(int position) { return static_cast<float>(position) * 100.0f / 1024.0f; }
}  // namespace

int PreviewRow(std::int64_t index) { return index >= 0 && index < kTableRows ? static_cast<int>(index) : 0; }

// The slider runs backwards: its maximum is position 0. Position 256 gives 25 and 75 percent.
LinePair HorizonLines(int sliderValue) {
  const int x = kSliderMaximum - sliderValue;
  LinePair p{Percent(x), Percent(1024 - x)};
  if (p.left < 0.1f) p.right = 99.9f;
  // Reached from position 510 on, where 514 / 1024 is 50.195 percent. The pair is then pinned just
  // either side of the middle so the lines do not meet.
  if (p.right < 50.2f) {
    p.left = 49.91f;
    p.right = 50.19f;
  } else {
    p.left = std::max(0.1f, p.left);
  }
  return p;
}

LinePair VerticalLines(int sliderValue) {
  const float share = Percent(sliderValue);
  LinePair p{std::max(0.1f, share), share < 0.1f ? 99.9f : Percent(1024 - sliderValue)};
  // Unlike the horizontal pair, the first line keeps its place.
  if (p.right < 50.2f) p.right = 50.19f;
  return p;
}

// Digits are cut off, not rounded: 49.91 and 50.19 show as 49.9 and 50.1.
std::string PercentLabel(LinePair lines) {
  auto whole = [](float v) { return static_cast<int>(v); };
  auto decimal = [](float v) { return static_cast<int>(v * 10) % 10; };
  char text[48];
  std::snprintf(text, sizeof text, "%2d.%d %% / %2d.%d %%", whole(lines.left), decimal(lines.left),
                whole(lines.right), decimal(lines.right));
  return text;
}

SDK_FrameGuideGridInfo GridFromControls(const GridControls& c, const SDK_FrameGuideGridInfo& read) {
  SDK_FrameGuideGridInfo out = read;
  if (IsUnset(read)) {
    out.value[kFixedA] = kFixedAValue;
    out.value[kFixedB] = kFixedBValue;
  }
  // Zero in the record means the guide is off, so a guide that is on stores at least 1. Position
  // 256 is stored as 256 and 768.
  const std::int64_t x = std::max(1, kSliderMaximum - c.horizonSlider);
  out.value[kHorizonFirst] = c.horizon ? x : 0;
  out.value[kHorizonSecond] = c.horizon ? kFullScale - x : 0;
  const std::int64_t y = std::max(1, c.verticalSlider);
  out.value[kVerticalFirst] = c.vertical ? y : 0;
  out.value[kVerticalSecond] = c.vertical ? kFullScale - y : 0;
  // A pop-up with nothing selected (the camera's index was outside the table) gives the value back.
  if (c.colour >= 0 && c.colour < kTableRows) out.value[kColourIndex] = c.colour;
  if (c.transmittance >= 0 && c.transmittance < kTableRows) out.value[kTransmittanceIndex] = c.transmittance;
  return out;
}

// Reads just the first position of each pair, since the second mirrors it. A guide that is off
// parks its slider at position 0, which is the maximum for the horizontal one.
GridControls ControlsFromGrid(const SDK_FrameGuideGridInfo& grid) {
  GridControls c;
  auto index = [](std::int64_t v) { return v >= 0 && v < kTableRows ? static_cast<int>(v) : -1; };
  c.colour = index(grid.value[kColourIndex]);
  c.transmittance = index(grid.value[kTransmittanceIndex]);
  if (IsUnset(grid)) {
    c.horizon = true;
    c.horizonSlider = kUnsetHorizonSlider;
    return c;
  }
  // Positions beyond the sliders' reach (a camera's record) open at the nearest end.
  auto slider = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, kSliderMaximum)); };
  const std::int64_t h = grid.value[kHorizonFirst], v = grid.value[kVerticalFirst];
  c.horizon = h != 0;
  c.horizonSlider = h != 0 ? slider(kSliderMaximum - h) : kSliderMaximum;
  c.vertical = v != 0;
  c.verticalSlider = v != 0 ? slider(v) : 0;
  return c;
}

}  // namespace frameguide
