#pragma once
// The screens the windows are placed on, in the system's order (the primary first), and window
// frames in their bottom-left space. The list can be scripted, so placement is tested over screen
// sets the test machine does not have.
#include <QRectF>
#include <functional>
#include <vector>

#include "port/appkit/screen.h"

class QWidget;

class ScreenSpace {
 public:
  using Source = std::function<std::vector<port::appkit::Screen>()>;
  // The system's screens.
  ScreenSpace();
  explicit ScreenSpace(Source source) : source_(std::move(source)) {}

  std::vector<port::appkit::Screen> Screens() const { return source_(); }
  // The index of the screen holding the frame's centre, else of the one it overlaps most, else 0;
  // -1 without screens.
  int IndexOf(const QRectF& frame) const;
  // The window's frame, bottom-left, and setting it.
  QRectF Frame(const QWidget* window) const;
  void SetFrame(QWidget* window, const QRectF& frame) const;

 private:
  double SpaceHeight(const std::vector<port::appkit::Screen>& screens) const;
  Source source_;
};
