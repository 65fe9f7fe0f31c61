#pragma once
// The flat, dark pieces: a rounded progress bar, a black base view.
#include <QWidget>

class CustomProgressIndicator : public QWidget {
 public:
  explicit CustomProgressIndicator(QWidget* parent = nullptr);
  void setMinimum(double value) { m_minimum = value; update(); }
  void setMaximum(double value) { m_maximum = value; update(); }
  void setDoubleValue(double value) { m_value = value; update(); }
  double maximum() const { return m_maximum; }
  double doubleValue() const { return m_value; }
  // The width of the value part within a track of the given width.
  double valueWidth(double trackWidth) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double m_minimum = 0;
  double m_maximum = 100;
  double m_value = 0;
};

class IntervalBaseView : public QWidget {
 public:
  explicit IntervalBaseView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
