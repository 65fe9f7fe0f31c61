/*
 * Shows the camera's white balance shift as a grid with two numbers under it, in a dialog that
 * blocks its caller until it is closed. A click in the grid comes back as a red and blue pair and
 * goes to the camera on the global queue; unless the camera refuses it, the marker and the numbers
 * then change on the main queue. Closing tells the delegate first and then ends the modal run. A
 * liveness flag and a reference on the camera let a worker finish after the window is gone.
 */
#include "camctl/white_balance_shift_window_controller.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>

#include "camctl/white_balance_shift_image_view.h"
#include "controllers/kvt_ctrl_camera.h"
#include "port/appkit/geometry.h"
#include "port/dispatch.h"
#include "ui/texts.h"

namespace {

constexpr int kGridSide = 241;  // 19 cells of 12 points inside the 6.5-point border
constexpr int kMargin = 16;
constexpr int kRowHeight = 20;
constexpr int kWindowWidth = kGridSide + 2 * kMargin;
// 241 + 32 + 20 + 8 = 301 points: the caption row starts at 16 + 241 + 6 = 263 and ends at 283,
// which leaves 18 below it.
constexpr int kWindowHeight = kGridSide + 2 * kMargin + kRowHeight + 8;

QString Number(long value) { return QString::asprintf("%ld", value); }

// The window's dark look.
void MakeDark(QWidget* window) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, QColor(38, 38, 38));
  palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

QLabel* Label(QWidget* parent, const QString& text, QRect frame, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(frame);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

}  // namespace

void WhiteBalanceShiftWindow::closeEvent(QCloseEvent* event) {
  if (!m_controller->windowShouldClose()) {
    event->ignore();
    return;
  }
  m_controller->windowWillClose();
  QDialog::closeEvent(event);
}

WhiteBalanceShiftWindowController::WhiteBalanceShiftWindowController(KVTCtrlCamera* camera)
    : m_kvtController(camera), m_window(std::make_unique<WhiteBalanceShiftWindow>(this)) {
  QDialog* w = m_window.get();
  w->setObjectName("WhiteBalanceShiftWindow");
  w->setModal(true);
  w->setFixedSize(kWindowWidth, kWindowHeight);
  m_viewWBShiftView = new WhiteBalanceShiftView(w);
  // Sized before windowDidLoad, because initializeWBShiftRect lays out the cells once, from the
  // size the view has then: 241 - 2 * 6.5 = 228 points a side.
  m_viewWBShiftView->setGeometry(kMargin, kMargin, kGridSide, kGridSide);
  const int row = kMargin + kGridSide + 6;
  const int half = kWindowWidth / 2;
  // The captions sit under the grid's two halves, each value beside its axis letter.
  Label(w, "R", QRect(kMargin, row, 20, kRowHeight), Qt::AlignLeft);
  m_lblShiftRValue = Label(w, {}, QRect(kMargin + 20, row, half - kMargin - 28, kRowHeight), Qt::AlignLeft);
  Label(w, "B", QRect(half + 8, row, 20, kRowHeight), Qt::AlignLeft);
  m_lblShiftBValue = Label(w, {}, QRect(half + 28, row, half - kMargin - 28, kRowHeight), Qt::AlignLeft);
  windowDidLoad();
}

WhiteBalanceShiftWindowController::~WhiteBalanceShiftWindowController() {
  // Expires the weak pointers the workers hold, so a result still waiting for the main queue
  // touches no member.
  m_alive.reset();
  resetDelegate();
}

void WhiteBalanceShiftWindowController::windowDidLoad() {
  m_window->setWindowTitle(ui::Text("KVCamera_WBShift_WindowTitle"));
  MakeDark(m_window.get());
  m_viewWBShiftView->setDelegate(this);
  m_viewWBShiftView->initializeWBShiftRect(m_kvtController);
  if (m_kvtController != nullptr) {
    m_kvtController->GetWBTune(&m_previusShiftR, &m_previusShiftB);
    m_kvtController->SetSelectWBShift(m_previusShiftR, m_previusShiftB);
  }
  m_lblShiftRValue->setText(Number(m_previusShiftR));
  m_lblShiftBValue->setText(Number(m_previusShiftB));
}

void WhiteBalanceShiftWindowController::notifyMouseClicked(long red, long blue) {
  KVTCtrlCamera* camera = m_kvtController;
  if (camera == nullptr) return;
  std::weak_ptr<bool> alive = m_alive;
  // The worker can outlast this controller, so it has its own reference on the camera, given back
  // at its end whatever SetWBTune returned.
  camera->AddRef();
  port::dispatch::GlobalQueue()->Async([this, camera, alive, red, blue] {
    if (camera->SetWBTune(red, blue) != -1) {
      // The marker and values change on the main queue, which also paints them; a window closed
      // and gone meanwhile is left alone.
      port::dispatch::SyncOnMainQueue([&] {
        // Tested before the first use of a member, since the captured this may be gone when the
        // block runs.
        if (!alive.lock()) return;
        m_currentShiftR = red;
        m_currentShiftB = blue;
        camera->SetSelectWBShift(red, blue);
        updateWindowSettings();
      });
    }
    camera->Release();
  });
}

void WhiteBalanceShiftWindowController::updateWindowSettings() {
  m_viewWBShiftView->update();
  // The marker is painted by this child view, which reads the new selection from the camera as it
  // paints.
  if (m_viewWBShiftView->wbSftImgView() != nullptr) m_viewWBShiftView->wbSftImgView()->update();
  m_lblShiftRValue->setText(Number(m_currentShiftR));
  m_lblShiftBValue->setText(Number(m_currentShiftB));
}

bool WhiteBalanceShiftWindowController::windowShouldClose() {
  // The delegate hears of the close here, before closeEvent goes on to end the modal run; the
  // answer is always true.
  port::dispatch::SyncOnMainQueue([this] { closeWindow(); });
  return true;
}

void WhiteBalanceShiftWindowController::closeWindow() {
  if (m_delegate != nullptr) m_delegate->closeWBShiftWindow();
}

void WhiteBalanceShiftWindowController::windowWillClose() {
  // Ends the modal run; a window closed outside one is only hidden.
  if (m_window->isVisible()) m_window->done(QDialog::Accepted);
}

void WhiteBalanceShiftWindowController::resetDelegate() {
  m_viewWBShiftView->setDelegate(nullptr);
  m_delegate = nullptr;
}

void WhiteBalanceShiftWindowController::runModal() {
  // A call while the window is already shown returns at once instead of nesting a second event
  // loop.
  if (m_window->isVisible()) return;
  m_window->exec();
}

void OpenWBShiftWindow(KVTCtrlCamera* camera, WhiteBalanceShiftWindowDelegate* delegate, QWidget* over) {
  // Lives on the stack for the whole modal run, so the camera and the delegate must stay valid
  // until this function returns.
  WhiteBalanceShiftWindowController controller(camera);
  controller.setDelegate(delegate);
  QWidget* window = controller.window();
  port::appkit::SetWindowLevel(window, port::appkit::kModalPanelWindowLevel);
  // Starts at 0, 0 and stays there when there is neither a window to sit over nor a screen.
  QRect frame(QPoint(), window->size());
  if (over != nullptr) {
    frame.moveCenter(over->window()->frameGeometry().center());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    frame.moveCenter(screen->availableGeometry().center());
  }
  // The client area placed, so the window's centre is the same whatever its frame turns out to be.
  window->setGeometry(frame);
  controller.runModal();
  controller.resetDelegate();
}
