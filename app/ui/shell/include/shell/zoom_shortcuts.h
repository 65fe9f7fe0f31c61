#pragma once
// The live-view magnification (×100) each zoom shortcut asks for: the screen controls ask it, and
// the main window lets the shortcut in only when the camera offers it. With crop mode on the camera
// offers smaller steps, and one model its own at the eighth and sixteenth steps.
namespace shortcut_zoom {

struct Row {
  int function;
  long zoom, crop, wenda, wendaCrop;
};
inline constexpr Row kRows[] = {
    {13, 100, 100, 100, 100},     {14, 160, 130, 160, 130},     {15, 250, 200, 250, 200},
    {16, 400, 330, 400, 330},     {17, 600, 490, 600, 490},     {18, 800, 660, 830, 680},
    {19, 1000, 820, 1000, 820},   {20, 1200, 1200, 1200, 1200}, {21, 1600, 1310, 1700, 1400},
    {22, 2400, 1970, 2400, 1970},
};

}  // namespace shortcut_zoom

// 0 for a function that is not a zoom shortcut.
long ShortcutZoomPercent(int function, bool cropMode, bool wenda);
