#pragma once
// The lens-zoom position panel over the bottom of the live view: a thin bar with a blue marker from
// the wide end (left) to the tele end (right) and the focal length as text. It shows itself for 3 s
// after a change (on port::clock) unless the camera panel pins it; the camera panel drives it and
// hears when the timer has hidden it.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "camctl/camera_panel_strips.h"
#include "liveview/camera_panel_view.h"

class QLabel;

// The bar: its marker at the current of num positions.
class LensZoomPointView : public QWidget {
 public:
  explicit LensZoomPointView(QWidget* parent = nullptr) : QWidget(parent) {}
  void initialize();
  // NO resets the bar instead of storing the values; nothing is redrawn.
  void setLensZoomPoint(bool draw, long current, long num);
  bool isDrawn() const { return m_bDraw; }
  // The marker's rectangle in the bar (empty when not drawn).
  QRectF MarkerRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_bDraw = false;
  long m_lCurrent = 0;
  long m_lNum = 0;
};

class LensZoomPosView : public CameraPanelView, public LensZoomPosStrip {
 public:
  static constexpr int kShowMs = 3000;
  static constexpr long kCompact = 2;

  explicit LensZoomPosView(Key key, QWidget* parent = nullptr);

  void initializeController();
  void resize(long windowType);
  // Any thread: reads the lens on the calling thread, shows on the main queue.
  void update() override;
  void temporaryShowPanel() override;
  void hidePanel() override;
  void forceShowPanel() override;
  void resetDelegate() override { delegate_ = nullptr; }
  void firePanelHide();
  void resetTimerPanelShow();
  // "35mm" for 3549 (1/100 mm), rounded half up.
  static QString GetLabelString(long value);

  void setDelegate(LensZoomPosViewDelegate* delegate) { delegate_ = delegate; }
  LensZoomPointView* lensZoomPointView() const { return m_lensZoomPointView; }
  QWidget* lineView() const { return m_lineView; }
  QLabel* labelFocusLength() const { return m_labelFocusLength; }
  QLabel* labelWide() const { return m_labelWide; }
  QLabel* labelTele() const { return m_labelTele; }
  bool hasHideTimer() const { return m_timerPanelShow != 0; }

 private:
  std::uint64_t m_timerPanelShow = 0;  // 0: none; else the generation of the timer that counts
  std::uint64_t m_lastTimer = 0;
  LensZoomPointView* m_lensZoomPointView = nullptr;
  QWidget* m_lineView = nullptr;
  QLabel* m_directionView = nullptr;
  QLabel* m_labelFocusLength = nullptr;
  QLabel* m_labelWide = nullptr;
  QLabel* m_labelTele = nullptr;
  long m_windowType = 0;
  LensZoomPosViewDelegate* delegate_ = nullptr;
  // Timers fall due to nothing once the panel is gone.
  std::shared_ptr<bool> timerAlive_ = std::make_shared<bool>(true);
};
