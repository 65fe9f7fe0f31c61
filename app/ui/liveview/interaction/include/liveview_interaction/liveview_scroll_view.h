#pragma once
// The live view's scroll view and scrollers: they scroll nothing themselves, but hand wheel and
// trackpad events to the live view, which moves the display point.
#include <QScrollArea>
#include <QScrollBar>

class QWheelEvent;

class LiveviewScrollDelegate {
 public:
  virtual ~LiveviewScrollDelegate() = default;
  virtual void notifyScrollWheel(QWheelEvent* event, QObject* sender) = 0;
  // A press on a scroller starts a scroll; its release ends it.
  virtual void notifyScrollStart() {}
  virtual void notifyScrollEnd() {}
};

class LiveviewScrollView : public QScrollArea {
 public:
  explicit LiveviewScrollView(QWidget* parent = nullptr);
  LiveviewScrollDelegate* delegate() const { return m_delegate; }
  void setDelegate(LiveviewScrollDelegate* delegate) { m_delegate = delegate; }

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  LiveviewScrollDelegate* m_delegate = nullptr;  // not owned
};

class LiveviewScroller : public QScrollBar {
 public:
  explicit LiveviewScroller(Qt::Orientation orientation, QWidget* parent = nullptr);
  LiveviewScrollDelegate* delegate() const { return m_delegate; }
  void setDelegate(LiveviewScrollDelegate* delegate) { m_delegate = delegate; }
  bool isDragged() const { return m_isDragged; }
  void setIsDragged(bool dragged) { m_isDragged = dragged; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  LiveviewScrollDelegate* m_delegate = nullptr;  // not owned
  bool m_isDragged = false;
};
