/*
 * Edits a time lapse's interval in hours, minutes and seconds and its shot count, with a check box
 * that switches it on or off. An edit first corrects the fields on screen, then sends all four
 * values to the bound controller. The ending of a field's object name selects the rule applied to
 * it. Binding a controller takes over its on or off state but fills the number fields with fixed
 * starting texts.
 */
#include "settings/setting_list_value_time_lapse.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <typeinfo>

#include "controllers/sequences/kvt_ctrl_timelapse.h"
#include "settings/number_field_text.h"
#include "ui/texts.h"

namespace {

// Each part is limited by itself, so 24 hours can stand together with 59 minutes and 59 seconds.
constexpr int kMostHours = 24, kMostMinutes = 59, kMostSeconds = 59, kMostShots = 9999;

}  // namespace

SettingListValueTimeLapse::SettingListValueTimeLapse(Key key, QWidget* parent) : NSTableBaseCellView(key, parent) {
  resize(316, 100);
  setObjectName("SettingListValueTimeLapse");
  // The column's dark ground, so the cell reads the same wherever it is shown.
  setAttribute(Qt::WA_StyledBackground, true);
  // The selector names this one object, so the background is not passed on to the child widgets.
  setStyleSheet("#SettingListValueTimeLapse { background-color: rgb(31, 31, 31); }");
  btnTimeLapseEnable_ = new QCheckBox(this);
  btnTimeLapseEnable_->setObjectName("btnTimeLapseEnable");
  btnTimeLapseEnable_->setGeometry(12, 6, 292, 22);
  btnTimeLapseEnable_->setStyleSheet("QCheckBox { color: white; }");
  // clicked is not emitted by setChecked, so setting the box in initializeProperty does not call
  // the controller back.
  connect(btnTimeLapseEnable_, &QCheckBox::clicked, this, [this] { didChangeTimeLapseEnable(); });
  auto* interval = new QLabel(this);
  interval->setObjectName("lblInterval");
  interval->setGeometry(12, 36, 120, 22);
  interval->setStyleSheet("color: white;");
  interval->setText(ui::Text("Setting_Detail_TimeLapse_Interval"));
  txtHour_ = MakeField("hour", 140, 36, 40);
  txtMin_ = MakeField("min", 188, 36, 40);
  txtSec_ = MakeField("sec", 236, 36, 40);
  auto* count = new QLabel(this);
  count->setObjectName("lblCount");
  count->setGeometry(12, 66, 120, 22);
  count->setStyleSheet("color: white;");
  count->setText(ui::Text("Setting_Detail_TimeLapse_Count"));
  txtCount_ = MakeField("count", 140, 66, 60);
}

QLineEdit* SettingListValueTimeLapse::MakeField(const char* role, int x, int y, int width) {
  auto* field = new QLineEdit(this);
  // controlTextDidChange finds its rule by this ending, so a new role needs a branch there as
  // well.
  field->setObjectName(QString(kLimitPrefix) + "_" + role);
  field->setGeometry(x, y, width, 22);
  field->setAlignment(Qt::AlignRight);
  // textEdited fires for the user's edits and not for setText, so corrections made in the handler
  // do not call it again.
  connect(field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });
  return field;
}

KVTCtrlTimelapse* SettingListValueTimeLapse::Controller() const {
  return dynamic_cast<KVTCtrlTimelapse*>(kvtController());
}

void SettingListValueTimeLapse::initializeProperty(void* controller) {
  btnTimeLapseEnable_->setText(ui::Text("Setting_Detail_TimeLapse_Enable"));
  setKvtController(dynamic_cast<KVTCtrlTimelapse*>(static_cast<KVTBase*>(controller)));
  registerKVTCallBack();
  // The fields start from these texts; the controller is told once one changes.
  txtHour_->setText("0");
  txtMin_->setText("0");
  txtSec_->setText("10");
  txtCount_->setText("10");
  KVTCtrlTimelapse* timelapse = Controller();
  // Without a controller the box is simply unchecked.
  btnTimeLapseEnable_->setChecked(timelapse != nullptr && timelapse->isTimeLapseEnable());
}

void SettingListValueTimeLapse::didChangeTimeLapseEnable() {
  KVTCtrlTimelapse* timelapse = Controller();
  if (!timelapse) return;
  // The box already has its new state when clicked arrives.
  if (btnTimeLapseEnable_->isChecked())
    timelapse->CheckOn();
  else
    timelapse->CheckOff();
}

void SettingListValueTimeLapse::controlTextDidChange(QLineEdit* field) {
  // A field of a derived class is not one of these.
  if (field == nullptr || typeid(*field) != typeid(QLineEdit)) return;
  const QString name = field->objectName();
  if (!name.startsWith(kLimitPrefix)) return;
  auto reads0 = [](const QLineEdit* f) { return f->text() == "0"; };
  QString text = field->text();
  // isDigit also accepts digits of other scripts, so the second test keeps to ASCII. Empty text, a
  // letter or a minus sign goes to the branches further down, which put in a default.
  if (!text.isEmpty() && text[0].isDigit() && text[0].unicode() < 0x80) {
    // Commas are removed from a copy, so 1,200 is judged as 1200 while the field keeps its comma.
    const int v = LeadingInt(text.remove(','));
    if (name.endsWith("hour")) {
      if (v > kMostHours) txtHour_->setText(QString::number(kMostHours));
    } else if (name.endsWith("min")) {
      if (v > kMostMinutes) txtMin_->setText(QString::number(kMostMinutes));
    } else if (name.endsWith("sec")) {
      // 75 becomes 59. A 0 becomes 1 when hours and minutes both read 0, but stays when minutes
      // read 5.
      if (v > kMostSeconds)
        txtSec_->setText(QString::number(kMostSeconds));
      else if (v == 0 && reads0(txtHour_) && reads0(txtMin_))
        txtSec_->setText("1");
    } else if (name.endsWith("count")) {
      if (v > kMostShots)
        txtCount_->setText(QString::number(kMostShots));
      else if (v <= 0)
        txtCount_->setText("1");
    }
  } else if (name.endsWith("hour")) {
    // Clearing the hours while minutes and seconds read 0 gives 0, 0 and 1.
    field->setText("0");
    if (reads0(txtMin_) && reads0(txtSec_)) txtSec_->setText("1");
  } else if (name.endsWith("min")) {
    field->setText("0");
    if (reads0(txtHour_) && reads0(txtSec_)) txtSec_->setText("1");
  } else if (name.endsWith("sec")) {
    if (reads0(txtHour_) && reads0(txtMin_))
      txtSec_->setText("1");
    else
      field->setText("0");
  } else if (name.endsWith("count")) {
    field->setText("1");
  }
  // Tested after the corrections, so the fields are kept in order even with nothing bound.
  KVTCtrlTimelapse* timelapse = Controller();
  if (!timelapse) return;
  // A thousands separator typed into a field counts as nothing, as in the check above.
  auto value = [](const QLineEdit* f) { return LeadingInt(QString(f->text()).remove(',')); };
  // All four are sent because correcting one field can change another, as when an hour edit sets
  // the seconds to 1.
  timelapse->setHour(value(txtHour_));
  timelapse->setMin(value(txtMin_));
  timelapse->setSec(value(txtSec_));
  timelapse->setCount(value(txtCount_));
}
