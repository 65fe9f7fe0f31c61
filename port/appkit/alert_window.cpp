#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "port/appkit.h"

namespace port::appkit {

AlertWindow::AlertWindow() : window_(std::make_unique<QWidget>(nullptr, Qt::Dialog)) {
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  window_->setWindowModality(Qt::NonModal);
  auto* column = new QVBoxLayout(window_.get());
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(10);
  title_ = new QLabel(window_.get());
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  upper_ = new QLabel(window_.get());
  lower_ = new QLabel(window_.get());
  for (QLabel* label : {title_, upper_, lower_}) {
    label->setTextFormat(Qt::PlainText);  // the texts may carry a camera's name
    label->setWordWrap(true);
    column->addWidget(label);
  }
  auto* row = new QHBoxLayout;
  row->addStretch();
  button_ = new QPushButton(window_.get());
  button_->setDefault(true);
  row->addWidget(button_);
  column->addLayout(row);
  window_->setFixedWidth(420);
  QObject::connect(button_, &QPushButton::clicked, window_.get(), [this] { Close(); });
}

AlertWindow::~AlertWindow() = default;

void AlertWindow::SetTitle(const QString& text) {
  title_->setText(text);
  window_->setWindowTitle(text);
}
void AlertWindow::SetMessageUpper(const QString& text) { upper_->setText(text); }
void AlertWindow::SetMessageLower(const QString& text) { lower_->setText(text); }
void AlertWindow::SetButtonTitle(const QString& text) { button_->setText(text); }

void AlertWindow::SetLevel(int level) {
  level_ = level;
  const bool onTop = level > kNormalWindowLevel;
  const bool shown = window_->isVisible();
  window_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (shown) window_->show();  // changing the flags hides a shown window
}

void AlertWindow::Show() {
  window_->adjustSize();
  window_->show();
  window_->raise();
}

void AlertWindow::Activate() {
  window_->raise();
  window_->activateWindow();
}

void AlertWindow::Close() { window_->close(); }

bool AlertWindow::IsVisible() const { return window_->isVisible(); }

}  // namespace port::appkit
