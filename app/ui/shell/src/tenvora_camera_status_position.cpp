// The compact window's place: dragging it by its body, and its frame kept from run to run on the
// screen it was on. All frames here are bottom-left, as the screens describe them.
#include <QWidget>

#include "shell/saved_window_frame.h"
#include "shell/tenvora_camera_status.h"

void Tenvora_CameraStatus::mouseDown(QPointF locationInWindow) { initialLocation_ = locationInWindow; }

void Tenvora_CameraStatus::mouseDragged(QPointF locationInWindow) {
  const QRectF frame = screens_.Frame(window_.get());
  QPointF origin = frame.topLeft() + (locationInWindow - initialLocation_);
  // Never above the top of the main screen's visible area; free every other way.
  const auto screens = screens_.Screens();
  if (!screens.empty()) {
    const QRectF visible = screens.front().visibleFrame;
    const double top = visible.y() + visible.height();
    if (top < origin.y() + frame.height()) origin.setY(top - frame.height());
  }
  screens_.SetFrame(window_.get(), QRectF(origin, frame.size()));
}

void Tenvora_CameraStatus::saveWindowPosition() {
  if (!stdControlPanel_) return;
  RecordWindowFrame(screens_, window_.get(), *stdControlPanel_);
  stdControlPanel_->PropertyRegisterSave(kLayoutKey);
}

void Tenvora_CameraStatus::loadWindowPosition() {
  if (stdControlPanel_) stdControlPanel_->Release();
  stdControlPanel_ = new KVTWinPane;
  KVTWinPane& r = *stdControlPanel_;
  // What was never saved keeps the window's present values.
  RecordWindowFrame(screens_, window_.get(), r);
  r.PropertyRegisterRestore(kLayoutKey);
  for (const port::appkit::Screen& screen : screens_.Screens())
    if (IsSavedScreen(screen, r)) screens_.SetFrame(window_.get(), FitSavedFrame(r, screen.frame));
}
