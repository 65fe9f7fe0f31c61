/*
 * Moves the tune window onto the screen of the column's window while keeping its offset within its
 * own screen. The work is done in bottom-up coordinates measured from the primary screen's height,
 * so the Qt frame is flipped once on the way in and once on the way out.
 */
#include "imagequality/color_monochrome_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "port/appkit/geometry.h"
#include "port/appkit/screen.h"

// Only the offset from the screen's origin survives: x 1060 on a screen starting at 1000 becomes
// 60 on one starting at 0.
QPointF ColorMonochromeOriginInScreen(const QRectF& window, const QRectF& windowScreen, const QRectF& columnScreen) {
  return {window.x() - windowScreen.x() + columnScreen.x(), window.y() - windowScreen.y() + columnScreen.y()};
}

namespace {

double PrimaryHeight() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->geometry().height() : 0;
}

// The screen a window shows on; one not shown yet counts on the screen under its centre.
QRectF ScreenFrameOf(const QWidget* window) {
  if (window == nullptr) return {};
  const QScreen* screen = window->isVisible() ? window->screen() : QGuiApplication::screenAt(window->geometry().center());
  if (screen == nullptr) return {};
  return port::appkit::DescribeScreen(screen).frame;
}

}  // namespace

QPoint ColorMonochromeWindowPosition(const QWidget* window, const QWidget* columnWindow) {
  const double space = PrimaryHeight();
  const QRectF frame = port::appkit::FlipFrame(QRectF(window->geometry()), space);
  const QPointF origin = ColorMonochromeOriginInScreen(frame, ScreenFrameOf(window), ScreenFrameOf(columnWindow));
  return port::appkit::FlipFrame(QRectF(origin, frame.size()), space).topLeft().toPoint();
}
