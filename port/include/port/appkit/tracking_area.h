#pragma once
// Pointer tracking over a widget: entered, exited and moved, reported to callbacks. With
// kAssumeInside the area starts as if the pointer were inside, so the first report may be an exit
// without an entry (as when a control appears under the pointer).
#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace port::appkit {

class TrackingArea final : public QObject {
 public:
  // The platform's option bits that matter here; the others (active-in-app, visible rect) always hold.
  enum Option : unsigned {
    kEnteredAndExited = 0x01,
    kMouseMoved = 0x02,
    kAssumeInside = 0x100,
  };

  TrackingArea(QWidget* owner, unsigned options);
  ~TrackingArea() override;

  unsigned Options() const { return options_; }
  bool IsInside() const { return inside_; }

  std::function<void()> onEntered;
  std::function<void()> onExited;
  std::function<void(QPoint)> onMoved;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* owner_;
  unsigned options_;
  bool inside_;
};

}  // namespace port::appkit
