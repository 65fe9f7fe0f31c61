#include "shell/notification_window_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <chrono>

#include "port/dispatch.h"
#include "ui/images.h"
#include "ui/texts.h"

NotificationWindowController::NotificationWindowController(ScreenSpace screens)
    : screens_(std::move(screens)), window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {
  window_->setObjectName("NotificationWindow");
  window_->setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(window_.get());
  imgIcon_ = new QLabel(window_.get());
  imgIcon_->setFixedSize(64, 64);
  imgIcon_->setScaledContents(true);
  auto* texts = new QVBoxLayout;
  lblTitle_ = new QLabel(window_.get());
  lblInformativeText_ = new QLabel(window_.get());
  for (QLabel* label : {lblTitle_, lblInformativeText_}) label->setTextFormat(Qt::PlainText);
  lblInformativeText_->setWordWrap(true);
  QFont bold = lblTitle_->font();
  bold.setBold(true);
  lblTitle_->setFont(bold);
  texts->addWidget(lblTitle_);
  texts->addWidget(lblInformativeText_, 1);
  layout->addWidget(imgIcon_);
  layout->addLayout(texts, 1);
  window_->setFixedSize(320, 88);
  windowDidLoad();
}

NotificationWindowController::~NotificationWindowController() {
  hideTimer_ = 0;
  alive_.reset();  // a timer still pending finds nobody
}

void NotificationWindowController::windowDidLoad() {
  imgIcon_->setPixmap(ui::Image("128_W.png"));
  lblTitle_->setText(ui::Text("BalloonTipTitle"));
  lblInformativeText_->setText(ui::Text("BalloonTipMsg"));
}

void NotificationWindowController::showNotify(bool show) {
  const auto screens = screens_.Screens();
  if (!screens.empty()) {
    const QRectF visible = screens.front().visibleFrame;
    const QRectF frame = screens_.Frame(window_.get());
    const double width = frame.width() > 0 ? frame.width() : window_->width();
    const double height = frame.height() > 0 ? frame.height() : window_->height();
    screens_.SetFrame(window_.get(), QRectF(visible.x() + visible.width() - width,
                                            visible.y() + visible.height() - height, width, height));
  }
  window_->setVisible(show);
}

void NotificationWindowController::resetTimer() {
  hideTimer_ = ++lastTimer_;
  std::weak_ptr<bool> alive = alive_;
  const std::uint64_t timer = hideTimer_;
  port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(kHideAfterMs), [this, alive, timer] {
    if (alive.lock() && hideTimer_ == timer) onTimer();
  });
}

void NotificationWindowController::onTimer() {
  hideTimer_ = 0;
  window_->hide();
}
