#pragma once
// Frames as the system stores them (origin at the bottom left of the screen space, y upwards) and
// Qt's (origin top left, y downwards): the one conversion, and the window levels.
#include <QRect>
#include <QRectF>

class QWidget;

namespace port::appkit {

// A bottom-left frame within a space of the given height, as a Qt top-left rectangle, and back
// (the flip is its own inverse).
QRectF FlipFrame(const QRectF& frame, double spaceHeight);

// Window levels by the platform's numbers.
constexpr int kFloatingWindowLevel = 3;
constexpr int kModalPanelWindowLevel = 8;
constexpr int kStatusWindowLevel = 25;
// Above the normal level a window stays on top; X11 knows no finer levels. The modal-panel level
// lets an alert or panel in front of the window, so it drops stay-on-top.
bool StaysOnTop(int level);
// Meant once, when the window is made; a later call that keeps the stay-on-top state leaves the
// native window alone.
void SetWindowLevel(QWidget* window, int level);

}  // namespace port::appkit
