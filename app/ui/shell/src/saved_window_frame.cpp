/*
 * Saves a window's frame together with the identity of its screen, recognises that screen again,
 * and fits a saved frame into a given screen. Positions and sizes are stored as whole numbers, in
 * the coordinates ScreenSpace uses.
 */
#include "shell/saved_window_frame.h"

#include <QWidget>
#include <cmath>

namespace {
// The cast drops the fraction towards zero: 10.9 becomes 10 and -10.9 becomes -10, not -11.
long Truncate(double v) { return static_cast<long>(v); }
}  // namespace

void RecordWindowFrame(const ScreenSpace& screens, const QWidget* window, KVTWinProperty& record) {
  const QRectF frame = screens.Frame(window);
  record.SetPos(Truncate(frame.x()), Truncate(frame.y()));
  record.SetSize(Truncate(frame.width()), Truncate(frame.height()));
  const std::vector<port::appkit::Screen> all = screens.Screens();
  const int present = screens.IndexOf(frame);
  // With no screen the position and size are already recorded, while the display fields keep their
  // earlier values.
  if (present < 0) return;
  const port::appkit::Screen& s = all[present];
  record.m_Display_X = Truncate(s.frame.x());
  record.m_Display_Y = Truncate(s.frame.y());
  record.m_Display_Width = Truncate(s.frame.width());
  record.m_Display_Height = Truncate(s.frame.height());
  record.m_DisplayID = s.number;
  record.m_DisplayVenderNumber = s.vendorNumber;
}

// All six values must match, so the same monitor moved or set to another resolution counts as a
// different screen.
bool IsSavedScreen(const port::appkit::Screen& screen, const KVTWinProperty& r) {
  const QRectF& s = screen.frame;
  return s.x() == static_cast<double>(r.m_Display_X) && s.y() == static_cast<double>(r.m_Display_Y) &&
         s.width() == static_cast<double>(r.m_Display_Width) && s.height() == static_cast<double>(r.m_Display_Height) &&
         screen.number == r.m_DisplayID && screen.vendorNumber == r.m_DisplayVenderNumber;
}

// The size is cut first, so that the shift from the far edge has room. On a screen 1000 wide at 0,
// a saved x of 900 with width 300 gives dx = 1200, and x becomes 900 - 200 = 700.
QRectF FitSavedFrame(const KVTWinProperty& r, const QRectF& s) {
  long x = r.x(), y = r.y(), width = r.width(), height = r.height();
  if (s.width() <= width) width = Truncate(s.width());
  if (s.height() <= height) height = Truncate(s.height());
  if (x < s.x()) x = Truncate(s.x());
  if (y < s.y()) y = Truncate(s.y());
  const double dx = std::abs(x - s.x()) + width;
  if (dx > s.width()) x = Truncate(x + (s.width() - dx));
  const double dy = std::abs(y - s.y()) + height;
  if (dy > s.height()) y = Truncate(y + (s.height() - dy));
  // Needed again for screens at fractional positions, where truncating the shifted value can land
  // before the screen's origin.
  if (x < s.x()) x = Truncate(s.x());
  if (y < s.y()) y = Truncate(s.y());
  return QRectF(x, y, width, height);
}
