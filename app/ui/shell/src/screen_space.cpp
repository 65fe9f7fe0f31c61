/*
 * Translates window frames between Qt's geometry and the flipped screen coordinates of the appkit
 * port, and finds the screen a frame belongs to. Frame and SetFrame both flip over the first
 * screen's height, so they agree only while that height stays the same.
 */
#include "shell/screen_space.h"

#include <QWidget>

#include "port/appkit/geometry.h"

ScreenSpace::ScreenSpace() : source_([] { return port::appkit::Screens(); }) {}

double ScreenSpace::SpaceHeight(const std::vector<port::appkit::Screen>& screens) const {
  return screens.empty() ? 0 : screens.front().frame.height();
}

// Gives -1 only when there are no screens. The screen containing the frame's centre wins; failing
// that, the one with the largest overlap.
int ScreenSpace::IndexOf(const QRectF& frame) const {
  const std::vector<port::appkit::Screen> screens = Screens();
  if (screens.empty()) return -1;
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (screens[i].frame.contains(frame.center())) return static_cast<int>(i);
  // Index 0 stands if the frame touches no screen, and on equal overlaps the earlier screen stays.
  int best = 0;
  double bestArea = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const QRectF common = screens[i].frame.intersected(frame);
    const double area = common.width() * common.height();
    if (area > bestArea) bestArea = area, best = static_cast<int>(i);
  }
  return best;
}

QRectF ScreenSpace::Frame(const QWidget* window) const {
  return port::appkit::FlipFrame(QRectF(window->geometry()), SpaceHeight(Screens()));
}

void ScreenSpace::SetFrame(QWidget* window, const QRectF& frame) const {
  window->setGeometry(port::appkit::FlipFrame(frame, SpaceHeight(Screens())).toRect());
}
