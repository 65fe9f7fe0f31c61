#include "shell/flat_buttons.h"

#include <QPainter>

namespace {
QColor Grey(int n) { return QColor(n, n, n); }

void DrawTitle(QWidget* control, const QString& title, const QColor& colour) {
  QPainter p(control);
  p.setPen(colour);
  p.drawText(control->rect().adjusted(6, 0, -6, 0), Qt::AlignCenter, title);
}
}  // namespace

FlatBorder::FlatBorder(QWidget* control, int restingGrey, int hoverGrey)
    : m_control(control),
      m_restingGrey(restingGrey),
      m_hoverGrey(hoverGrey),
      m_grey(restingGrey),
      m_tracking(new port::appkit::TrackingArea(control, 0x01)) {
  m_tracking->onEntered = [this] {
    if (!m_control->isEnabled()) return;
    m_grey = m_hoverGrey;
    m_control->update();
  };
  m_tracking->onExited = [this] {
    m_grey = m_restingGrey;
    m_control->update();
  };
}

void FlatBorder::setBorderColor(const QColor& colour) {
  m_borderColor = colour;
  m_control->update();
}

void FlatBorder::setBorderWidth(double width) {
  m_borderWidth = width;
  m_control->update();
}

void FlatBorder::paint(QWidget* control) const {
  QPainter p(control);
  p.fillRect(control->rect(), Grey(m_grey));
  if (m_borderWidth > 0) {
    QPen pen(m_borderColor, m_borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    const double inset = m_borderWidth / 2;
    p.drawRect(QRectF(control->rect()).adjusted(inset, inset, -inset, -inset));
  }
}

CustomBorderButton::CustomBorderButton(QWidget* parent) : port::appkit::Button(parent), FlatBorder(this) {
  // A click leaves the keyboard focus where it is: a field beside the button keeps its typed text
  // (its end of editing would reload the camera's) while the click sends it. Tab still reaches it.
  setFocusPolicy(Qt::TabFocus);
}

void CustomBorderButton::paintEvent(QPaintEvent*) {
  paint(this);
  DrawTitle(this, text(), isEnabled() ? palette().color(QPalette::ButtonText) : Grey(120));
}

CustomPopUpButton::CustomPopUpButton(QWidget* parent) : port::appkit::PopUpButton(parent), FlatBorder(this) {}

void CustomPopUpButton::setTextColor(const QColor& colour) {
  m_textColor = colour;
  update();
}

void CustomPopUpButton::paintEvent(QPaintEvent*) {
  paint(this);
  DrawTitle(this, text(), isEnabled() ? m_textColor : Grey(120));
  // The pop-up's arrows at the right edge.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(isEnabled() ? m_textColor : Grey(120));
  const double x = width() - 10, y = height() / 2.0;
  p.drawPolygon(QPolygonF({QPointF(x - 3, y - 1.5), QPointF(x + 3, y - 1.5), QPointF(x, y - 5)}));
  p.drawPolygon(QPolygonF({QPointF(x - 3, y + 1.5), QPointF(x + 3, y + 1.5), QPointF(x, y + 5)}));
}

TexturedButton::TexturedButton(QWidget* parent) : port::appkit::Button(parent) { setFlat(true); }

void TexturedButton::setState(int state) {
  m_state = state;
  // Any other state keeps the present background.
  if (state == 1) m_grey = kHighlightGrey;
  if (state == 0) m_grey = kNormalGrey;
  update();
}

void TexturedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Grey(m_grey));
  if (!icon().isNull()) icon().paint(&p, rect());  // the image fills the button
  p.end();
  // The state's title colours go to setTitleColor, which ignores them: the title keeps the palette's.
  DrawTitle(this, text(), palette().color(QPalette::ButtonText));
}

void setTitleTextColor(QPushButton* button, const QColor& colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, colour);
  button->setPalette(palette);
}
