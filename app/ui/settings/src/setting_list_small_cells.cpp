/*
 * Small cells for the settings list that mostly lay out standard controls and colour them.
 * Backgrounds are set through the palette, except in the control cell, which paints grey over
 * itself while its colour flag is on. That cell also keeps its radio buttons exclusive by its own
 * code, so their clicks all lead to one method.
 */
#include "settings/setting_list_small_cells.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/debuglog.h"

namespace {

void FillBackground(QWidget* view, const QColor& colour) {
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, colour);
  view->setPalette(palette);
  // A plain child widget doesn't paint its Window colour by itself; without this the palette
  // change would not be seen.
  view->setAutoFillBackground(true);
}

}  // namespace

SettingListValueViewOnly::SettingListValueViewOnly(QWidget* parent) : QWidget(parent), contentView_(new QWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(contentView_);
}

// The components run from 0 to 1, as fromRgbF expects, and the colour is always opaque.
void SettingListValueViewOnly::changeViewColor(double red, double green, double blue) {
  FillBackground(contentView_, QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                                                static_cast<float>(blue), 1.0f));
}

SettingListShootConditionCell::SettingListShootConditionCell(Key key, QWidget* parent)
    : NSTableBaseCellView(key, parent),
      popBtnShutterSpeedView_(new port::appkit::PopUpButton(this)),
      focusDispView_(new QWidget(this)),
      isoDispView_(new QWidget(this)),
      exposureControlView_(new QWidget(this)) {
  popBtnShutterSpeedView_->setObjectName("popBtnShutterSpeedView");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The cast gives the braced list a single element type, which the loop needs to compile.
  for (QWidget* view : {static_cast<QWidget*>(popBtnShutterSpeedView_), focusDispView_, isoDispView_,
                        exposureControlView_})
    layout->addWidget(view);
  // Called last, when the views exist and are in the layout.
  initialize();
}

void SettingListShootConditionCell::changeViewColor() {
  for (QWidget* view : {focusDispView_, isoDispView_, exposureControlView_}) FillBackground(view, Qt::white);
}

void SettingListShootConditionCell::didChangeShutterSpeed(port::appkit::PopUpButton* popUp) {
  if (popUp) popUp->SelectItemAtIndex(popUp->IndexOfSelectedItem());
}

SettingListValueVariousControl::SettingListValueVariousControl(QWidget* parent) : QWidget(parent) {
  debugmsg("-[SettingListValueVariousControl init]");
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < kRadios; ++i) {
    radios_[i] = new QRadioButton(this);
    // The cell keeps one radio on itself (didPressedRadio), not Qt's group rule.
    radios_[i]->setAutoExclusive(false);
    // The index is captured by value because the loop variable is gone by the time of a click.
    connect(radios_[i], &QRadioButton::clicked, this, [this, i] { didPressedRadio(radios_[i]); });
    grid->addWidget(radios_[i], 0, i);
  }
  for (int i = 0; i < kChecks; ++i) {
    checks_[i] = new QCheckBox(this);
    grid->addWidget(checks_[i], 1, i);
  }
  for (int i = 0; i < kPopUps; ++i) {
    popUps_[i] = new port::appkit::PopUpButton(this);
    // Pop-ups start in row 2, below the radios and checks, and wrap after kRadios columns: item
    // kRadios opens row 3 at column 0.
    grid->addWidget(popUps_[i], 2 + i / kRadios, i % kRadios);
  }
  for (QRadioButton* radio : radios_) setTitleColor(Qt::white, radio);
  for (QCheckBox* check : checks_) {
    setTitleColor(Qt::white, check);
    // The dark appearance: the box drawn for a dark ground.
    QPalette dark = check->palette();
    dark.setColor(QPalette::Base, QColor(50, 50, 50));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    check->setPalette(dark);
  }
}

void SettingListValueVariousControl::setTitleColor(const QColor& colour, QWidget* control) {
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (!button) return;
  QPalette palette = button->palette();
  // Both text roles are set, as a style may draw a button's title with either one.
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  button->setPalette(palette);
}

void SettingListValueVariousControl::didPressedRadio(QAbstractButton* sender) {
  // The sender is set as well as the others: without auto-exclusion, a click on a checked radio
  // unchecks it, and this checks it again. A sender that is not one of the radios clears them all.
  for (QRadioButton* radio : radios_) radio->setChecked(radio == sender);
}

void SettingListValueVariousControl::setChangeColor(bool change) {
  isColorChange_ = change;
  update();
}

void SettingListValueVariousControl::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!isColorChange_) return;
  QPainter painter(this);
  // Child widgets are painted after their parent, so the controls stay visible on top of the grey.
  painter.fillRect(event->rect(), QColor(170, 170, 170));  // the system's light grey
}
