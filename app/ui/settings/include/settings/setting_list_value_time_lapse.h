#pragma once
// The time-lapse group's cell: an on/off check box and the interval (hours, minutes, seconds) and
// shot-count fields, each keystroke checked against 24, 59, 59 and 9999 (an all-zero interval
// becomes one second, a count below one becomes one) and all four values handed to the controller
// after each change. It ignores every controller event.
#include "settings/ns_table_base_cell_view.h"

class QCheckBox;
class QLineEdit;
class KVTCtrlTimelapse;

class SettingListValueTimeLapse : public NSTableBaseCellView {
 public:
  // The fields are told apart by their names: this prefix, then "hour", "min", "sec" or "count".
  static constexpr const char* kLimitPrefix = "number_limit";

  explicit SettingListValueTimeLapse(Key key, QWidget* parent = nullptr);

  void initializeProperty(void* controller) override;
  void update(long) override {}
  void didChangeTimeLapseEnable();
  // The keystroke check on a field; fields of other classes or names are left alone.
  void controlTextDidChange(QLineEdit* field);

  QCheckBox* btnTimeLapseEnable() const { return btnTimeLapseEnable_; }
  QLineEdit* txtHour() const { return txtHour_; }
  QLineEdit* txtMin() const { return txtMin_; }
  QLineEdit* txtSec() const { return txtSec_; }
  QLineEdit* txtCount() const { return txtCount_; }

 private:
  KVTCtrlTimelapse* Controller() const;
  QLineEdit* MakeField(const char* role, int x, int y, int width);

  QCheckBox* btnTimeLapseEnable_ = nullptr;
  QLineEdit* txtHour_ = nullptr;
  QLineEdit* txtMin_ = nullptr;
  QLineEdit* txtSec_ = nullptr;
  QLineEdit* txtCount_ = nullptr;
};
