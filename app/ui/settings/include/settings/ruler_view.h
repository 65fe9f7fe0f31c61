#pragma once
// A scale of 21 white ticks hanging from the top edge across the whole width, long and short in
// turn.
#include <QWidget>

class RulerView : public QWidget {
 public:
  explicit RulerView(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};
