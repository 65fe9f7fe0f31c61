#pragma once
// The camera-operation column's battery panel: the body battery and up to two grip batteries (or a
// second body battery), each as a level picture or a percentage, with a charging picture. The
// controller reads and caches the values; the panel turns them into labels and pictures, on the
// main queue only.
#include <QLabel>
#include <QPoint>
#include <QWidget>

#include "controllers/kvt_ctrl_battery.h"
#include "controllers/win_layout.h"
#include "shell/ns_base_view.h"

class BatteryStateDispView : public NSBaseView {
 public:
  BatteryStateDispView(Key key, QWidget* parent = nullptr);

  // Makes, binds and shows the panel's own controller, then reads it in full off the main thread.
  void initializeController();
  // The same with a controller the caller made; the panel takes over its reference.
  void initializeController(KVTCtrlBattery* controller);
  void update(long event) override;
  void updateBatteryState();

  void initPanelBattery(KVTWinScreenControlItem* item);
  void setBatteryControlPane(long sizeClass);
  long getBatteryHiddenOffset() const;
  void setFrameOriginBattery(QPoint origin);

  QWidget* batteryBaseView() const { return m_batteryBaseView; }
  QWidget* batteryView() const { return m_batteryView; }
  QWidget* batteryGrip1View() const { return m_batteryGrip1View; }
  QWidget* batteryGrip2View() const { return m_batteryGrip2View; }
  QLabel* lblBattery() const { return m_lblBattery; }
  QLabel* lblBatteryGrip1() const { return m_lblBatteryGrip1; }
  QLabel* lblBatteryGrip2() const { return m_lblBatteryGrip2; }
  QLabel* lblBatteryTitle() const { return m_lblBatteryTitle; }
  QLabel* lblBatteryGrip1Title() const { return m_lblGrip1Title; }
  QLabel* lblBatteryGrip2Title() const { return m_lblGrip2Title; }
  QLabel* imgBattery() const { return m_imgBattery; }
  QLabel* imgBatteryGrip1() const { return m_imgBatteryGrip1; }
  QLabel* imgBatteryGrip2() const { return m_imgBatteryGrip2; }
  // The image name shown by a level picture ("" when hidden).
  static QString ImageNameOf(const QLabel* image);

 private:
  KVTCtrlBattery* Controller() const { return static_cast<KVTCtrlBattery*>(kvtController()); }
  void setBatteryInfo(long level, long ratio, QWidget* group, QLabel* image, QLabel* title, const char* key,
                      QLabel* value, long displayType, bool connected);
  static void setBatteryImage(QLabel* image, long level);

  QWidget* m_batteryBaseView;
  QWidget* m_batteryView;
  QWidget* m_batteryGrip1View;
  QWidget* m_batteryGrip2View;
  QLabel* m_lblBattery;
  QLabel* m_lblBatteryGrip1;
  QLabel* m_lblBatteryGrip2;
  QLabel* m_lblBatteryTitle;
  QLabel* m_lblGrip1Title;
  QLabel* m_lblGrip2Title;
  QLabel* m_imgBattery;
  QLabel* m_imgBatteryGrip1;
  QLabel* m_imgBatteryGrip2;
};
