#pragma once
// The transparent AF-area overlay over the live image: the AF cell grid (crosses in single-point
// AF, squares in zone AF; the phase-detection cells white, the others grey), the selected frame in
// green, the zone under the pointer in white, and in custom white-balance mode the spot the camera
// measures. A click moves the frame, the wheel steps its size, the arrow keys move it by a cell; a
// click in white-balance mode measures at the clicked cell.
//
// Geometry lives in its own AF-area controller (made here; the process-wide one while this view
// lives). The view draws in bottom-left model coordinates, so cell indices grow upwards as the
// camera counts them. Drawing, hover and clicks read only cached values: the camera values the
// drawing needs are read on the event's thread or a worker; every camera call runs on a worker.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "camera/camera_records.h"
#include "liveview_interaction/af_area_drawing.h"
#include "liveview_interaction/view_geometry.h"
#include "shell/ns_base_view.h"

class CKVCamera;
class KVTCtrlAFArea;
class QMouseEvent;
class QPainter;
class QTransform;
class QWheelEvent;

class AFAreaViewDelegate {
 public:
  virtual ~AFAreaViewDelegate() = default;
  // The custom white-balance shot's result, -1 when none was taken; on the main thread.
  virtual void delegateAFAreaViewSetCustomWBResult(long result) = 0;
};

class AFArea : public NSBaseView {
 public:
  AFArea(Key key, QWidget* parent = nullptr);
  ~AFArea() override;

  void setAFDivision(int columns, int rows);
  // The live image's turn (degrees, counter-clockwise; -90 turns it right) and its unturned size:
  // the overlay draws turned with it and maps the pointer back. The widget covers the turned extent.
  void setFrameCenterRotation(double degrees, liveview_ui::SizeD bounds);
  double frameCenterRotation() const { return m_rotation; }
  liveview_ui::SizeD boundsSize() const;
  // The AF rectangle in this view's model coordinates (origin bottom left).
  void setAFRect(const liveview_ui::RectD& rect);
  void showFocusView();
  void dismissFocusView();
  bool isShowAFArea() const { return m_isShowAFArea; }
  // Re-syncs the selected frame with the camera on a worker, then redraws.
  void setAFCurrentPosAndSize();
  void setCWBCurrentPosAndSize();
  // Keyboard area move: 0 up, 1 down, 2 left, 3 right. done runs once the move is over (the
  // shortcut registry's busy flag).
  void shortcutProcAreaMove(int type, std::function<void()> done = {});
  bool isCWB() const { return m_isCWB; }
  void setIsCWB(bool on) { m_isCWB = on; }
  AFAreaViewDelegate* delegate() const { return m_delegate; }
  void setDelegate(AFAreaViewDelegate* delegate) { m_delegate = delegate; }
  // A focus-area change or spot pick in flight.
  bool isUpdating() const { return m_shared->isUpdating.load(); }
  int currentIndex() const { return m_currentIndex; }

  void update(long event) override;
  KVTCtrlAFArea* AFAreaController() const;
  // Re-reads the camera values the drawing and clicks use; called on a worker or an event thread.
  void RefreshCachedValues();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // What workers share with the view; they never touch the view itself.
  struct Shared {
    std::atomic<bool> isUpdating{false};
    std::recursive_mutex decision;  // a click's, a wheel step's and a spot pick's decision
  };
  // Camera values read off the main thread for drawing and clicks.
  struct Cached {
    long crossPhaseV = 0, crossPhaseH = 0;
    long squarePhaseV = 0, squarePhaseH = 0;
    std::optional<liveview_ui::SizeD> zoneScale;  // none: one cell
    std::optional<liveview_ui::EdgeLimit> edgeLimit;
    long afMode = 0x8001;  // the AF mode the drawing and clicks go by
    bool lock = false;     // an AF/AE lock reported
  };

  liveview_ui::PointD ModelPoint(const QPoint& widgetPoint) const;
  // Model (bottom-left, unturned) to widget coordinates.
  QTransform ModelTransform() const;
  Cached CachedNow() const;
  void Redraw();
  void drawCross(QPainter& painter, const Cached& cached);
  void drawSquare(QPainter& painter, const Cached& cached);
  void drawZonePreview(QPainter& painter, const Cached& cached);
  void setCWB(liveview_ui::PointD at);
  // Step 6 of a click and of a keyboard move: the area sent on a worker.
  void SendArea(SDK_FocusArea area, std::function<void()> done);
  // The frame size for an area, with the edge limit applied where the camera has one.
  long LimitedSize(CKVCamera& camera, long size, long h, long v);

  liveview_ui::RectD m_afRect;
  double m_rotation = 0;
  std::optional<liveview_ui::SizeD> m_bounds;  // none: the widget's own size
  bool m_isShowAFArea = false;
  int m_horizontalDivNum = 0;
  int m_verticalDiviNum = 0;
  int m_currentIndex = -1;
  bool m_isDrawing = false;
  bool m_isCWB = false;
  AFAreaViewDelegate* m_delegate = nullptr;  // not owned
  std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
  mutable std::mutex m_cacheLock;
  Cached m_cached;  // under m_cacheLock
};
