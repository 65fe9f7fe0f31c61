#pragma once
// Screens as the system describes them: frames with the origin at the bottom left of the primary
// screen, and a display number and vendor number that stay the same across runs (stable hashes of
// the screen's name and of its maker, model and serial number). Changes to the screen set post
// "NSApplicationDidChangeScreenParametersNotification" on the notification center.
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

class QScreen;
class QWidget;

namespace port::appkit {

struct Screen {
  QRectF frame;
  QRectF visibleFrame;
  std::int32_t number = 0;
  std::int32_t vendorNumber = 0;
  double backingScaleFactor = 1;
};

// A stable non-negative 31-bit hash of a text (FNV-1a over its UTF-8 bytes).
std::int32_t StableHash(const QString& text);
Screen DescribeScreen(const QScreen* screen);
// In the system's order: the primary screen first.
std::vector<Screen> Screens();
Screen ScreenOf(const QWidget* window);
// Connects the screen-set signals to the notification once.
void WatchScreenChanges();

}  // namespace port::appkit
