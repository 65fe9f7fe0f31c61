/*
 * Shows a fixed-size modal warning with a single OK button, centred on a screen. The constructor
 * builds the widgets and ends with windowDidLoad, which fills in the texts and places the window.
 * runModal then blocks until the window closes; the button calls close(), so it ends the run
 * through closeEvent and windowWillClose, as closing the window itself does.
 */
#include "shell/os_alert_window_controller.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/texts.h"

// The controller must hear first, while the window is still visible: its done() sets Accepted and
// hides the dialog. QDialog's own handler would reject a dialog that is still showing.
void OSAlertWindow::closeEvent(QCloseEvent* event) {
  controller_->windowWillClose();
  QDialog::closeEvent(event);
}

OSAlertWindowController::OSAlertWindowController(ScreenSpace screens)
    : screens_(std::move(screens)), window_(std::make_unique<OSAlertWindow>(this)) {
  window_->setObjectName("OSAlertWindow");
  window_->setModal(true);
  auto* layout = new QVBoxLayout(window_.get());
  textMessage_ = new QLabel(window_.get());
  textMessage_->setTextFormat(Qt::PlainText);
  textMessage_->setWordWrap(true);
  btnOK_ = new QPushButton(window_.get());
  btnOK_->setDefault(true);
  layout->addWidget(textMessage_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK_);
  layout->addLayout(buttons);
  QObject::connect(btnOK_, &QPushButton::clicked, [this] { didPushOKButton(); });
  window_->setFixedSize(420, 150);
  // Comes last because it uses the label, the button and the fixed size set above.
  windowDidLoad();
}

OSAlertWindowController::~OSAlertWindowController() = default;

QWidget* OSAlertWindowController::view() const { return window_.get(); }

void OSAlertWindowController::windowDidLoad() {
  window_->setWindowTitle(ui::Text("Capdeck"));
  textMessage_->setText(ui::Text("ERROR_ALERT_MESSAGE_WARN_OS_10_15_2"));
  btnOK_->setText(ui::Text("ERROR_ALERT_MESSAGE_WARN_OS_10_15_2_OK"));
  const auto screens = screens_.Screens();
  if (screens.empty()) return;
  // Centred on the screen the window is on, within that screen's full frame.
  const QRectF own = screens_.Frame(window_.get());
  const QRectF screen = screens[static_cast<std::size_t>(std::max(0, screens_.IndexOf(own)))].frame;
  const double width = window_->width(), height = window_->height();
  // On a 1920 by 1080 screen at 0,0 the 420 by 150 window gets x = 960 - 210 = 750 and y = 540 -
  // 75 = 465.
  screens_.SetFrame(window_.get(), QRectF(screen.x() + screen.width() * 0.5 - width * 0.5,
                                          screen.y() + screen.height() * 0.5 - height * 0.5, width, height));
  window_->update();
}

void OSAlertWindowController::runModal() {
  // A second call while the dialog shows returns at once instead of nesting another event loop.
  if (window_->isVisible()) return;
  window_->exec();
}

void OSAlertWindowController::didPushOKButton() { window_->close(); }

void OSAlertWindowController::windowWillClose() {
  // Ends the modal run (a window closed outside one is only hidden).
  if (window_->isVisible()) window_->done(QDialog::Accepted);
}
