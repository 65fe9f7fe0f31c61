#pragma once
// The focus-limiter panel over the bottom of the live view: a distance gauge in metres or feet, the
// focus position as a line over the depth of field in blue, the limited range in yellow (orange
// when not valid), flags for the ends A and B, and the two buttons that set an end at the current
// focus position with both distances as text. It shows itself for 3 s after a change (on
// port::clock) unless the camera controller pins it; the camera panel drives it.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "camctl/camera_panel_strips.h"
#include "controllers/kvt_ctrl_camera.h"
#include "liveview/camera_panel_view.h"

class QLabel;
class CButton;

class FocusPointView : public QWidget {
 public:
  explicit FocusPointView(QWidget* parent = nullptr) : QWidget(parent) {}
  void initialize();
  // NO resets the view instead of storing the values; nothing is redrawn.
  void setFocusPoint(bool draw, long current, long dofNear, long dofFar, long overFlag);
  bool isDrawn() const { return m_bDraw; }
  // Positions are 1/1024 of the width.
  QRectF DepthRect() const;
  double LineX() const;
  QColor LineColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_bDraw = false;
  long m_lCurrent = 0, m_lNear = 0, m_lFar = 0, m_lOverFlag = 0;
};

class FocusRangeView : public QWidget {
 public:
  explicit FocusRangeView(QWidget* parent = nullptr) : QWidget(parent) {}
  void initialize();
  void setRange(bool draw, long posNear, long posFar, bool isValid);
  bool isDrawn() const { return m_bDraw; }
  QRectF BandRect() const;
  QColor BandColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_bDraw = false;
  long m_lNear = 0, m_lFar = 0;
  bool m_bValid = false;
};

class FocusLimiterView : public CameraPanelView, public FocusLimiterStrip {
 public:
  static constexpr int kShowMs = 3000;
  static constexpr long kCompact = 2;
  static constexpr long kFeet = 2;
  static constexpr long kNoUnit = -1;
  static constexpr long kInfinity = 0xFFFFFF;

  explicit FocusLimiterView(Key key, QWidget* parent = nullptr);

  void initializeController();
  void resize(long windowType);
  // Any thread: reads on the calling thread, shows on the main queue.
  void update() override;
  void updateBufferCapacity() override;
  void setEnableSetting(bool enable) override;
  void changeShowPanel() override;
  void temporaryShowPanel() override;
  void forcedShowPanel() override;
  void hidePanel() override;
  void forcedShowMarker(int marker) override;
  void temporaryShowMarker() override;
  void UpdateScaleGauge();
  void UpdateMarkerPosition();
  void UpdateMarkerImage();
  // "1.5m" for 1500 in metres; infinity is the sign, a blank and the unit.
  static QString GetLabelString(long value, const QString& unit);
  void disPushBtnFocusLimiterA();
  void disPushBtnFocusLimiterB();

  QLabel* scaleGaugeView() const { return scaleGaugeView_; }
  FocusPointView* focusPointView() const { return focusPointView_; }
  FocusRangeView* focusRangeView() const { return focusRangeView_; }
  QLabel* markerAView() const { return markerAView_; }
  QLabel* markerBView() const { return markerBView_; }
  CButton* btnFocusLimiterA() const { return btnFocusLimiterA_; }
  CButton* btnFocusLimiterB() const { return btnFocusLimiterB_; }
  QLabel* lblFocusLimiterA() const { return lblFocusLimiterA_; }
  QLabel* lblFocusLimiterB() const { return lblFocusLimiterB_; }
  QString gaugeImageName() const { return gaugeName_; }
  long lastSelectMarker() const { return m_lastSelectMarker; }
  bool hasPanelTimer() const { return m_timerPanelShow != 0; }
  bool hasMarkerTimer() const { return m_timerPanelMarker != 0; }

 private:
  void ResetTimerPanelShow() { m_timerPanelShow = 0; }
  void ResetTimerMarkerShow() { m_timerPanelMarker = 0; }
  void FirePanelHide();
  void FireMarkerHide();
  // Starts a 3 s one-shot on the main queue; the latest one of a slot is the only one that acts.
  void StartTimer(std::uint64_t& slot, void (FocusLimiterView::*fire)());
  void SetMarkerImages(const char* a, const char* b);
  void SetLimiterEnd(long end);

  QLabel* scaleGaugeView_ = nullptr;
  FocusPointView* focusPointView_ = nullptr;
  QWidget* lineView_ = nullptr;
  FocusRangeView* focusRangeView_ = nullptr;
  QLabel* markerAView_ = nullptr;
  QLabel* markerBView_ = nullptr;
  CButton* btnFocusLimiterA_ = nullptr;
  CButton* btnFocusLimiterB_ = nullptr;
  QLabel* lblFocusLimiterA_ = nullptr;
  QLabel* lblFocusLimiterB_ = nullptr;
  long m_windowType = 0;
  long m_scaleUnit = 0;
  long m_lastSelectMarker = 0;
  _SDK_FOCUS_LIMITER_INDICATOR_EX m_indicator{};
  QString gaugeName_;
  std::uint64_t m_timerPanelShow = 0, m_timerPanelMarker = 0, m_lastTimer = 0;
  // Timers fall due to nothing once the panel is gone.
  std::shared_ptr<bool> timerAlive_ = std::make_shared<bool>(true);
};
