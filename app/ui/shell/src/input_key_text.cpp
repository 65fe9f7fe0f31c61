#include "shell/input_key_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "platform/debuglog.h"
#include "tether/shortcut_key_text.h"
#include "port/appkit/key_equivalent.h"
#include "shell/key_map.h"
#include "tether/tether_task.h"

namespace {

constexpr std::uint16_t kKeyReturn = 36, kKeyEnter = 76;
constexpr int kTextInset = 3;

}  // namespace

InputKeyText::InputKeyText(QWidget* parent) : QLineEdit(parent) {
  // Typing never edits the text: key presses are captured and turned into a shortcut's text.
  setReadOnly(true);
  setFrame(false);
  setTextMargins(kTextInset, kTextInset, kTextInset, kTextInset);
  setFocusPolicy(Qt::ClickFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAutoFillBackground(true);
  setRestriction(false);
}

void InputKeyText::setRestriction(bool restriction) {
  restriction_ = restriction;
  QPalette p = palette();
  p.setColor(QPalette::Base, restriction ? QColor(200, 200, 200) : QApplication::palette().color(QPalette::Base));
  setPalette(p);
  update();
}

void InputKeyText::setTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color.isValid() ? color : QApplication::palette().color(QPalette::Text));
  setPalette(p);
}

QColor InputKeyText::textColor() const { return palette().color(QPalette::Text); }

void InputKeyText::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QColor::fromRgbF(0.5, 0.5, 0.5, 1.0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool InputKeyText::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void InputKeyText::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (restriction_) return;
  update();
  startEdit();
  if (delegate_) delegate_->delegateInputKeyTextMouseDown(this, rowIndex_);
  if (task_) task_->updateAllMenuEnabled(false);
}

void InputKeyText::startEdit() {
  setFocus(Qt::MouseFocusReason);
  isEditing_ = true;
  selectAll();
}

void InputKeyText::keyPressEvent(QKeyEvent* event) {
  event->accept();
  const auto key = port::appkit::KeyEquivalentOf(*event);
  if (!key) return;
  keyDown(key->keyCode, key->modifierFlags);
}

void InputKeyText::keyDown(std::uint16_t keyCode, std::uint64_t modifierFlags) {
  debugmsg("keyCode=%d", keyCode);
  if (!isEditing_) return;
  if (keyCode == kKeyReturn || keyCode == kKeyEnter) {
    // Editing ends and the text stays; losing the focus tells the delegate.
    if (hasFocus())
      clearFocus();
    else
      resignFirstResponder();
    return;
  }
  // Keys that cannot carry a shortcut (Tab, Space, Esc, Delete, ...) change nothing.
  const KeyMapEntry* row = FindKeyMapEntry(keyCode);
  if (!row || !row->assignable) return;
  // The main window builds the same text from the same press, so what is stored is what it finds.
  const std::string candidate = ShortcutKeyText(keyCode, modifierFlags);
  if (delegate_ && !delegate_->delegateInputKeyTextChange(candidate)) return;
  setText(QString::fromStdString(ShownShortcutText(candidate)));
  selectAll();
}

void InputKeyText::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  resignFirstResponder();
}

void InputKeyText::resignFirstResponder() {
  const bool wasEditing = isEditing_;
  endEdit();
  update();
  if (delegate_) delegate_->delegateInputKeyTextResignResponder(this);
  if (task_ && wasEditing) task_->updateAllMenuEnabled(true);
}
