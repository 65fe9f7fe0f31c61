/*
 * A spin box for a shot count whose top step stands for endless shooting and shows as an infinity
 * sign. Callers use count() and setCount(), which translate between that step and the caller's own
 * endless number.
 */
#include "settings/shot_count_spin_box.h"

#include <QLineEdit>
#include <algorithm>

namespace {
const QString kInfinity = QString(QChar(0x221E));
}  // namespace

ShotCountSpinBox::ShotCountSpinBox(int lowest, int highest, int endless, QWidget* parent)
    : QSpinBox(parent), highest_(highest), endless_(endless) {
  // The endless count sits one step above the highest.
  setRange(lowest, highest + 1);
  setAccelerated(true);
  // A typed count is taken when it is finished, not at every digit.
  setKeyboardTracking(false);
}

// With highest 99 and endless 0, an inner value of 100 is reported as 0.
int ShotCountSpinBox::count() const { return value() > highest_ ? endless_ : value(); }

void ShotCountSpinBox::setCount(int count) { setValue(count == endless_ ? highest_ + 1 : std::min(count, highest_)); }

QString ShotCountSpinBox::textFromValue(int value) const {
  return value > highest_ ? kInfinity : QString::number(value);
}

int ShotCountSpinBox::valueFromText(const QString& text) const {
  const QString t = text.trimmed();
  if (t == kInfinity) return highest_ + 1;
  // Unreadable text converts to 0 and is raised to the minimum; a typed number cannot reach the
  // endless step.
  return std::clamp(t.toInt(), minimum(), highest_);
}

QValidator::State ShotCountSpinBox::validate(QString& text, int&) const {
  const QString t = text.trimmed();
  if (t.isEmpty()) return QValidator::Intermediate;
  if (t == kInfinity) return QValidator::Acceptable;
  bool number = false;
  const int n = t.toInt(&number);
  if (!number || t.startsWith('-') || t.startsWith('+')) return QValidator::Invalid;
  if (n > highest_) return QValidator::Invalid;
  // Too small may be unfinished: with a minimum of 10, "1" can still become "12".
  return n >= minimum() ? QValidator::Acceptable : QValidator::Intermediate;
}
