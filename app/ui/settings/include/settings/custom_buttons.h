#pragma once
// Buttons for the settings windows: CustomButton takes the keyboard focus when clicked;
// CustomFocusUIButton is flat, bordered, darker under the pointer, and Return triggers it.
#include <QColor>

#include "port/appkit/button.h"

class CustomButton : public port::appkit::Button {
 public:
  explicit CustomButton(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class CustomFocusUIButton : public CustomButton {
 public:
  static constexpr int ENTER_KEY = 36;
  static QColor BUTTON_BG_COLOR_NORMAL() { return QColor(78, 78, 78); }
  static QColor BUTTON_BG_COLOR_HOVER() { return QColor(62, 62, 62); }

  explicit CustomFocusUIButton(QWidget* parent = nullptr);
  QColor backgroundColor() const { return background_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QColor background_ = BUTTON_BG_COLOR_NORMAL();
  QColor borderColor_ = Qt::black;
};
