#pragma once
// The settings column's small cells: a coloured content area, the camera-condition cell's frame,
// and a cell of radio, check and pop-up buttons. None reads the camera.
#include <QColor>
#include <QWidget>
#include <array>

#include "port/appkit/pop_up_button.h"
#include "settings/ns_table_base_cell_view.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;

// A cell that only shows its content area in one colour.
class SettingListValueViewOnly : public QWidget {
 public:
  explicit SettingListValueViewOnly(QWidget* parent = nullptr);
  // Components from 0 to 1; the colour is opaque.
  void changeViewColor(double red, double green, double blue);
  QWidget* contentView() const { return contentView_; }

 private:
  QWidget* contentView_;
};

// The shutter-speed pop-up beside the focus, sensitivity and exposure areas; it follows no events.
class SettingListShootConditionCell : public NSTableBaseCellView {
 public:
  explicit SettingListShootConditionCell(Key key, QWidget* parent = nullptr);
  // The three display areas turn opaque white.
  void changeViewColor();
  // Selects the pop-up's selected item again.
  void didChangeShutterSpeed(port::appkit::PopUpButton* popUp);

  port::appkit::PopUpButton* popBtnShutterSpeedView() const { return popBtnShutterSpeedView_; }
  QWidget* focusDispView() const { return focusDispView_; }
  QWidget* isoDispView() const { return isoDispView_; }
  QWidget* exposureControlView() const { return exposureControlView_; }

 private:
  void initialize() {}

  port::appkit::PopUpButton* popBtnShutterSpeedView_;
  QWidget* focusDispView_;
  QWidget* isoDispView_;
  QWidget* exposureControlView_;
};

// Four radio buttons of which one is on, two check buttons and seven pop-ups, white titles on a
// dark ground; with the colour change set, the cell paints itself light grey.
class SettingListValueVariousControl : public QWidget {
 public:
  static constexpr int kRadios = 4, kChecks = 2, kPopUps = 7;

  explicit SettingListValueVariousControl(QWidget* parent = nullptr);
  // Sets the title colour of a button; other controls are left as they are.
  static void setTitleColor(const QColor& colour, QWidget* control);
  // Turns the pressed radio on and the other three off.
  void didPressedRadio(QAbstractButton* sender);
  const std::array<QRadioButton*, kRadios>& radioButtonsList() const { return radios_; }
  void setChangeColor(bool change);
  bool isColorChange() const { return isColorChange_; }
  void changeCellTitleColor() {}

  QCheckBox* checkButton(int index) const { return checks_[index]; }
  port::appkit::PopUpButton* popupButton(int index) const { return popUps_[index]; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QRadioButton*, kRadios> radios_{};
  std::array<QCheckBox*, kChecks> checks_{};
  std::array<port::appkit::PopUpButton*, kPopUps> popUps_{};
  bool isColorChange_ = false;
};
