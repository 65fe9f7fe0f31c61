#include "imagequality/color_monochrome_window_controller.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>

#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "imagequality/color_monochrome_image_view.h"
#include "ui/texts.h"

namespace {

// The window's layout: 37 cells of 8 points inside the grid's 20-point margin, the values below.
constexpr int kGridSide = 37 * 8 + 2 * 20;
constexpr int kMargin = 14;
constexpr int kRowHeight = 20;
constexpr int kCaptionWidth = 28;
constexpr int kWindowWidth = kGridSide + 2 * kMargin;
constexpr int kWindowHeight = kGridSide + 2 * kMargin + kRowHeight + 4;
// Where the window opens on its screen before it is moved onto the column's.
constexpr QPoint kOpeningCorner(160, 120);
// The camera's units are tenths of the value shown.
constexpr long kShownStep = 10;

QString Shown(long value) { return QString::asprintf("%ld", value / kShownStep); }

void MakeDark(QWidget* window) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, QColor(38, 38, 38));
  palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

QLabel* Label(QWidget* parent, const QString& text, QRect frame) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(frame);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

void ColorMonochromeWindow::closeEvent(QCloseEvent* event) {
  if (!m_controller->windowShouldClose()) {
    event->ignore();
    return;
  }
  m_controller->windowWillClose();
  QDialog::closeEvent(event);
}

ColorMonochromeWindowController::ColorMonochromeWindowController(KVTCtrlImageQualitySettings* controller,
                                                                 std::shared_ptr<port::dispatch::Queue> writes,
                                                                 Opening opening)
    : m_kvtController(controller),
      m_writes(writes ? std::move(writes) : port::dispatch::GlobalQueue()),
      m_window(std::make_unique<ColorMonochromeWindow>(this)) {
  QDialog* w = m_window.get();
  w->setObjectName("ColorMonochromeWindow");
  w->setModal(true);
  w->setGeometry(QRect(kOpeningCorner, QSize(kWindowWidth, kWindowHeight)));
  w->setFixedSize(kWindowWidth, kWindowHeight);
  m_viewColorMonochrome = new ColorMonochromeView(w);
  m_viewColorMonochrome->setGeometry(kMargin, kMargin, kGridSide, kGridSide);
  const int row = kMargin + kGridSide + 2;
  const int half = kWindowWidth / 2;
  const int valueWidth = half - kMargin - kCaptionWidth - 4;
  Label(w, "WC", QRect(kMargin + 20, row, kCaptionWidth, kRowHeight));
  m_lblWCValue = Label(w, {}, QRect(kMargin + 20 + kCaptionWidth, row, valueWidth, kRowHeight));
  Label(w, "MG", QRect(half + 20, row, kCaptionWidth, kRowHeight));
  m_lblRGValue = Label(w, {}, QRect(half + 20 + kCaptionWidth, row, valueWidth, kRowHeight));
  windowDidLoad(opening);
}

ColorMonochromeWindowController::~ColorMonochromeWindowController() {
  m_alive.reset();
  resetDelegate();
  // The last reference to a serial queue runs its pending writes and joins its thread: a worker
  // does that, so the main thread never waits for the camera.
  port::dispatch::GlobalQueue()->Async([queue = std::move(m_writes)]() mutable { queue.reset(); });
}

void ColorMonochromeWindowController::windowDidLoad(Opening opening) {
  m_window->setWindowTitle(ui::Text("KVCamera_ColorMonochrome_WindowTitle"));
  MakeDark(m_window.get());
  m_viewColorMonochrome->setDelegate(this);
  m_viewColorMonochrome->initializeColorMonochromeRect(m_kvtController);
  m_previusWC = opening.warmCool;
  m_previusRG = opening.magentaGreen;
  if (m_kvtController != nullptr) m_kvtController->SetSelectColorMonochrome(m_previusRG, m_previusWC);
  m_lblWCValue->setText(Shown(m_previusWC));
  m_lblRGValue->setText(Shown(m_previusRG));
}

void ColorMonochromeWindowController::notifyMouseClicked(long warmCool, long magentaGreen) {
  KVTCtrlImageQualitySettings* controller = m_kvtController;
  if (controller == nullptr) return;
  std::weak_ptr<bool> alive = m_alive;
  controller->AddRef();
  m_writes->Async([this, controller, alive, warmCool, magentaGreen] {
    // A pair the camera refuses leaves the window as it is; the controller's refresh puts the
    // camera's pair back in the column.
    if (controller->SetColorMonochrome(warmCool, magentaGreen, true) != -1) {
      // Marker and values change on the main queue, which paints them; a window gone by then is
      // left alone.
      port::dispatch::Block show = [this, alive, controller, warmCool, magentaGreen] {
        if (!alive.lock()) return;
        m_currentWC = warmCool;
        m_currentRG = magentaGreen;
        controller->SetSelectColorMonochrome(magentaGreen, warmCool);
        updateWindowSettings();
      };
      port::dispatch::MainQueue()->Async(std::move(show));
    }
    controller->Release();
  });
}

void ColorMonochromeWindowController::updateWindowSettings() {
  m_viewColorMonochrome->update();
  if (m_viewColorMonochrome->imageView() != nullptr) m_viewColorMonochrome->imageView()->update();
  m_lblWCValue->setText(Shown(m_currentWC));
  m_lblRGValue->setText(Shown(m_currentRG));
}

bool ColorMonochromeWindowController::windowShouldClose() {
  closeWindow();
  return true;
}

void ColorMonochromeWindowController::closeWindow() {
  if (m_delegate != nullptr) m_delegate->closeColorMonochromeWindow();
}

void ColorMonochromeWindowController::windowWillClose() {
  // Ends the modal run; a window closed outside one is only hidden.
  if (m_window->isVisible()) m_window->done(QDialog::Accepted);
}

void ColorMonochromeWindowController::resetDelegate() {
  m_viewColorMonochrome->setDelegate(nullptr);
  m_delegate = nullptr;
}

void ColorMonochromeWindowController::runModal() {
  if (m_window->isVisible()) return;
  m_window->exec();
}
