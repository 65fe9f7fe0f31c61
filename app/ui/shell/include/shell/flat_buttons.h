#pragma once
// Flat buttons with layer-like backgrounds in greys n/255: the bordered button and pop-up (78,
// 62 under the pointer), the textured button (46 off, 108 on), the bordered pop-up cell's title
// colour, and recolouring a button's whole title.
#include <QColor>
#include <QPushButton>

#include "port/appkit/button.h"
#include "port/appkit/pop_up_button.h"
#include "port/appkit/tracking_area.h"

// The hover and border behaviour the bordered button and pop-up share.
class FlatBorder {
 public:
  static constexpr int kRestingGrey = 78;
  static constexpr int kHoverGrey = 62;

  explicit FlatBorder(QWidget* control) : FlatBorder(control, kRestingGrey, kHoverGrey) {}
  // Other greys, for controls of another face.
  FlatBorder(QWidget* control, int restingGrey, int hoverGrey);
  void setBorderColor(const QColor& colour);
  void setBorderWidth(double width);
  QColor borderColor() const { return m_borderColor; }
  double borderWidth() const { return m_borderWidth; }
  int backgroundGrey() const { return m_grey; }
  // Draws the background and border over the control's rectangle.
  void paint(QWidget* control) const;

 private:
  QWidget* m_control;
  QColor m_borderColor = Qt::black;
  double m_borderWidth = 1;
  int m_restingGrey;
  int m_hoverGrey;
  int m_grey;
  port::appkit::TrackingArea* m_tracking;
};

class CustomBorderButton : public port::appkit::Button, public FlatBorder {
 public:
  explicit CustomBorderButton(QWidget* parent = nullptr);
  void setBackgroundColor(const QColor& colour) { m_backgroundColor = colour; }  // stored only
  QColor backgroundColor() const { return m_backgroundColor; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_backgroundColor;
};

class CustomPopUpButton : public port::appkit::PopUpButton, public FlatBorder {
 public:
  explicit CustomPopUpButton(QWidget* parent = nullptr);
  // The title colour while enabled (the cell's text colour); a disabled title keeps the style's.
  void setTextColor(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_textColor = QColor(230, 230, 230);
};

class TexturedButton : public port::appkit::Button {
 public:
  static constexpr int kNormalGrey = 46;
  static constexpr int kHighlightGrey = 108;

  explicit TexturedButton(QWidget* parent = nullptr);
  // Accepted and ignored, for callers: the title colour follows the state.
  void setTitleColor(const QColor& colour) { (void)colour; }
  void setState(int state);
  int state() const { return m_state; }
  int backgroundGrey() const { return m_grey; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_state = 0;
  int m_grey = kNormalGrey;
};

// Recolours the button's whole title.
void setTitleTextColor(QPushButton* button, const QColor& colour);
