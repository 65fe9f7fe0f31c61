#pragma once
// The frame-guide window's arithmetic, without the toolkit: the colour and transmittance tables,
// where each slider value puts its pair of lines, the percent label, the grid record the controls
// write and the controls a record read from the camera opens with.
#include <array>
#include <cstdint>
#include <string>

#include "controllers/liveview/kvt_ctrl_finder_grid.h"

namespace frameguide {

// Sliders run 0 to 511: the horizontal one maps v to line position 511 - v, the vertical one to v.
inline constexpr int kSliderMaximum = 511;
// An unset camera guide opens with the horizontal lines on, here.
inline constexpr int kUnsetHorizonSlider = 432;
inline constexpr int kTableRows = 8;

struct TransmittanceRow {
  const char* title;  // shown as is, not looked up
  double opacity;     // the line preview's own opacity
};
inline constexpr std::array<TransmittanceRow, kTableRows> kTransmittance = {{
    {"0%", 1.0},
    {"12.5%", 0.875},
    {"25%", 0.75},
    {"37.5%", 0.625},
    {"50%", 0.5},
    {"62.5%", 0.375},
    {"75%", 0.25},
    {"87.5%", 0.125},
}};

struct ColourRow {
  const char* key;  // looked up in the text table
  int red, green, blue;
};
// The first row is a dark blue-grey, not the guideline table's pure black under the same key.
inline constexpr std::array<ColourRow, kTableRows> kColours = {{
    {"GUIDELINE_COLOR_BLACK", 12, 38, 63},
    {"GUIDELINE_COLOR_BLUE", 0, 0, 255},
    {"GUIDELINE_COLOR_GREEN", 0, 255, 0},
    {"GUIDELINE_COLOR_CYAN", 0, 255, 255},
    {"GUIDELINE_COLOR_RED", 255, 0, 0},
    {"GUIDELINE_COLOR_VIOLET", 255, 0, 255},
    {"GUIDELINE_COLOR_YELLOW", 255, 255, 0},
    {"GUIDELINE_COLOR_WHITE", 255, 255, 255},
}};

// A table index read from the camera selects nothing outside 0..7; the preview then draws the
// first row.
int PreviewRow(std::int64_t index);

// The two lines of a pair in percent of the grid's height (horizontal) or width (vertical).
struct LinePair {
  float left = 0, right = 0;
};
LinePair HorizonLines(int sliderValue);
LinePair VerticalLines(int sliderValue);
// "%2d.%d %% / %2d.%d %%": whole part and first decimal of each, cut, not rounded.
std::string PercentLabel(LinePair lines);

// What the controls hold that the grid record is made of.
struct GridControls {
  bool horizon = false;
  bool vertical = false;
  int horizonSlider = 0;
  int verticalSlider = 0;
  int colour = 0;          // the pop-up's index, -1 when none is selected
  int transmittance = 0;   // likewise
};

// The record written for a grid: the controls' lines, colour and transmittance, with the values the
// window does not edit taken from the grid read.
SDK_FrameGuideGridInfo GridFromControls(const GridControls& controls, const SDK_FrameGuideGridInfo& read);
// The controls a grid read from the camera opens with (an all-zero record is an unset guide).
GridControls ControlsFromGrid(const SDK_FrameGuideGridInfo& grid);

}  // namespace frameguide
