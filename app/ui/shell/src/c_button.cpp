#include "shell/c_button.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>

#include "ui/images.h"

CButtonBase::CButtonBase(QWidget* parent)
    : port::appkit::Button(parent), m_tracking(new port::appkit::TrackingArea(this, kTrackingOptions)) {
  setFlat(true);
  // The pictures are the whole button: no frame or checked face of the style's.
  setStyleSheet("QPushButton { border: none; background: transparent; padding: 0; }");
  m_tracking->onEntered = [this] { mouseEntered(); };
  m_tracking->onExited = [this] { mouseExited(); };
}

void CButtonBase::setButtonFileNames(const QString& normal, const QString& enter, const QString& down,
                                     const QString& disable) {
  m_btnImages = {ui::Image(normal, ui::ImageState::kNormal), ui::Image(enter, ui::ImageState::kSelected),
                 ui::Image(down, ui::ImageState::kPressed), ui::Image(disable, ui::ImageState::kDisabled)};
  for (const QPixmap& image : m_btnImages)
    if (!image.isNull()) {
      setIconSize(image.size());
      break;
    }
  iconSet(isEnabled() ? restingSlot() : kDisable);
}

void CButtonBase::iconSet(int slot) {
  if (slot < kNormal || slot > kDisable) return;
  m_shownSlot = slot;
  const QPixmap& image = m_btnImages[slot];
  QIcon icon;
  if (!image.isNull()) {
    // The slot's own picture in every mode: a running action shows the pressed picture on a disabled
    // button, not a greyed copy.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
      icon.addPixmap(image, mode);
  }
  setIcon(icon);
}

void CButtonBase::mouseEntered() {
  if (isEnabled()) {
    iconSet(kEnter);
    m_enterFlag = true;
  }
}

void CButtonBase::mouseExited() {
  if (m_enterFlag) iconSet(restingSlot());
  m_enterFlag = false;
}

void CButtonBase::mousePressEvent(QMouseEvent* event) {
  port::appkit::Button::mousePressEvent(event);
  if (!isDown()) return;
  m_slotBeforePress = shownSlot();
  iconSet(kDown);
}

void CButtonBase::mouseReleaseEvent(QMouseEvent* event) {
  const int before = m_slotBeforePress;
  m_slotBeforePress = -1;
  if (m_enterFlag)
    iconSet(restingSlot());
  else if (before >= 0)
    iconSet(before);
  port::appkit::Button::mouseReleaseEvent(event);
}

void CButtonBase::changeEvent(QEvent* event) {
  port::appkit::Button::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && !m_keepPicture) iconSet(isEnabled() ? restingSlot() : kDisable);
}

void CButton::SetEnabled(bool enabled) {
  iconSet(enabled ? kNormal : kDisable);
  port::appkit::Button::SetEnabled(enabled);
}

void CButton::setExec(bool running) {
  m_enterFlag = false;
  if (running) iconSet(kDown);
  m_keepPicture = true;
  port::appkit::Button::SetEnabled(false);
  m_keepPicture = false;
}

CToggleButton::CToggleButton(QWidget* parent) : CButtonBase(parent) { setCheckable(true); }

void CToggleButton::SetEnabled(bool enabled) {
  iconSet(enabled ? restingSlot() : kDisable);
  port::appkit::Button::SetEnabled(enabled);
}

void CToggleButton::mouseReleaseEvent(QMouseEvent* event) {
  CButtonBase::mouseReleaseEvent(event);
  iconSet(restingSlot());
}

void CToggleButton::setState(int state) {
  setChecked(state != 0);
  iconSet(restingSlot());
}

void CLongPressButton::mouseEntered() {
  if (m_delegate && m_delegate->checkLongPressing(this)) return;
  CButton::mouseEntered();
}

void CLongPressButton::mouseExited() {
  if (m_delegate && m_delegate->checkLongPressing(this)) return;
  CButton::mouseExited();
}

void CLongPressButton::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (m_delegate) m_delegate->notifyLongPressBegan(this);
}

void CLongPressButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (m_delegate) m_delegate->notifyLongPressEnded(this);
}
