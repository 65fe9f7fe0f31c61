#include "shell/notification_window_controller.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <chrono>

#include "port/dispatch.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

// A notice only tells: the window the photographer works in keeps the keyboard, so that a shortcut
// pressed while the notice shows (the release's F12) still reaches the main window. A platform that
// activates every window it shows anyway (the offscreen one does) has the activation handed back.
class NoticeWindow : public QWidget {
 public:
  NoticeWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget* active = QApplication::activeWindow();
    if (active != this) keyboardOwner_ = active;
    QWidget::showEvent(event);
  }
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && keyboardOwner_ && keyboardOwner_->isVisible())
      keyboardOwner_->activateWindow();
    return handled;
  }

 private:
  QPointer<QWidget> keyboardOwner_;  // the window that was active as the notice came up
};

}  // namespace

NotificationWindowController::NotificationWindowController(ScreenSpace screens)
    : screens_(std::move(screens)), window_(std::make_unique<NoticeWindow>()) {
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
