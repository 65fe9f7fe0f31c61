#include "settings/custom_buttons.h"

#include <QKeyEvent>
#include <QPainter>

#include "port/appkit/key_equivalent.h"

CustomButton::CustomButton(QWidget* parent) : Button(parent) { setFocusPolicy(Qt::StrongFocus); }

void CustomButton::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  Button::mousePressEvent(event);
}

CustomFocusUIButton::CustomFocusUIButton(QWidget* parent) : CustomButton(parent) { setAttribute(Qt::WA_Hover); }

bool CustomFocusUIButton::event(QEvent* event) {
  // Leaving restores the normal colour also while disabled, so a button disabled under the pointer
  // does not stay dark.
  if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) {
    if (isEnabled()) background_ = BUTTON_BG_COLOR_HOVER();
    update();
  } else if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave) {
    background_ = BUTTON_BG_COLOR_NORMAL();
    update();
  }
  return CustomButton::event(event);
}

void CustomFocusUIButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(rect(), Qt::AlignCenter, text());
  QPen border(borderColor_);
  border.setWidthF(0.5);
  painter.setPen(border);
  painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
}

void CustomFocusUIButton::keyPressEvent(QKeyEvent* event) {
  const auto key = port::appkit::KeyEquivalentOf(*event);
  if (!key || key->keyCode != ENTER_KEY) {
    CustomButton::keyPressEvent(event);
    return;
  }
  // Qt's own button already clicks on Return inside a dialog; one press triggers it once. click()
  // reaches the button's connections only; without any nothing more happens.
  if (isEnabled()) click();
  event->accept();
}
