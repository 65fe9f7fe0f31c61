#include "shell/flat_views.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QSplitterHandle>
#include <QTimer>

#include "port/appkit/key_equivalent.h"
#include "port/appkit/tracking_area.h"

namespace {
constexpr std::uint16_t kReturnKey = 36;
constexpr std::uint16_t kDownArrowKey = 125;
constexpr std::uint16_t kUpArrowKey = 126;

class BlackHandle final : public QSplitterHandle {
 public:
  using QSplitterHandle::QSplitterHandle;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
  }
};
}  // namespace

CustomTableView::CustomTableView(QWidget* parent) : QTableWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
}

void CustomTableView::keyPressEvent(QKeyEvent* event) {
  const auto key = port::appkit::KeyEquivalentOf(*event);
  if (m_delegate && key) {
    switch (key->keyCode) {
      case kReturnKey: m_delegate->keyDownEnterKey(); return;
      case kDownArrowKey: m_delegate->keyDownEventDownArrow(); return;
      case kUpArrowKey: m_delegate->keyDownEventUpArrow(); return;
      default: break;
    }
  }
  QTableWidget::keyPressEvent(event);
}

void CustomTableView::mouseMoveEvent(QMouseEvent* event) {
  QTableWidget::mouseMoveEvent(event);
  if (m_delegate) m_delegate->keyUpEventArrow();
}

CustomTableRowView::CustomTableRowView(QWidget* parent) : QWidget(parent) {
  auto* tracking = new port::appkit::TrackingArea(this, 0x241);
  tracking->onEntered = [this] {
    if (!m_delegate) return;
    m_delegate->setMouseEnterIndex(m_index);
    if (!m_delegate->isKeyUpEventArrow()) m_delegate->doSelectedRow(m_index);
  };
  tracking->onExited = [this] {
    if (m_delegate) m_delegate->doDeselectRow(m_index);
  };
}

CustomTextField::CustomTextField(QWidget* parent) : QLineEdit(parent) {}

void CustomTextField::SetEnabled(bool enabled) {
  QLineEdit::setEnabled(enabled);
  if (!m_delegate) return;
  if (enabled)
    m_delegate->enabledTextField(this);
  else
    m_delegate->disabledTextField(this);
}

void CustomTextField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (m_delegate) m_delegate->becomeFocusTextField(this);
}

CustomExpansionText::CustomExpansionText(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setTextFormat(Qt::PlainText);  // it shows camera and file text, never markup
}

CustomSplitView::CustomSplitView(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

QSplitterHandle* CustomSplitView::createHandle() { return new BlackHandle(orientation(), this); }

void CustomSplitView::childEvent(QChildEvent* event) {
  QSplitter::childEvent(event);
  if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
    QTimer::singleShot(0, this, [this] { UpdateStretch(); });
}

void CustomSplitView::UpdateStretch() {
  for (int i = 0; i < count(); ++i)
    setStretchFactor(i, qobject_cast<QAbstractScrollArea*>(widget(i)) ? 0 : 1);
}
