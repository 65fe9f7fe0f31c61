#pragma once
// A shot count a person sets by arrows, keys or typing: whole numbers from a lowest to a highest
// count, and one step above the highest the endless count, shown as the infinity sign.
#include <QSpinBox>

class ShotCountSpinBox : public QSpinBox {
 public:
  ShotCountSpinBox(int lowest, int highest, int endless, QWidget* parent = nullptr);

  // The count shown, the endless one included.
  int count() const;
  // Shows a count; one outside the range shows the nearest end, the endless one the sign.
  void setCount(int count);

 protected:
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& pos) const override;

 private:
  int highest_;
  int endless_;
};
