/*
 * Shows the lens zoom position as a marker on a bar, with the focal length above it and W and T at
 * the ends. update reads the camera and hands the values to the widgets through OnMain. The panel
 * can be shown for kShowMs, shown until further notice, or hidden. m_timerPanelShow holds the
 * number of the timer allowed to hide it, and zero means none.
 */
#include "liveview/lens_zoom_pos_view.h"

#include <QLabel>
#include <QPainter>

#include "controllers/kvt_ctrl_camera.h"
#include "port/dispatch.h"

namespace {

constexpr double kMarkerWidth = 10;

// One layout row: a frame in the panel (x, y, width, height, y upwards from the panel's bottom).
struct Frames {
  QRectF bar, line, focalLength;
  int font;
  double endLabelWidth;
};
constexpr double kPanelHeight = 32;

Frames FramesFor(long windowType) {
  if (windowType == LensZoomPosView::kCompact)
    return {{23, 5, 150, 3}, {23, 3, 150, 2}, {79, 15, 38, 10}, 8, 12};
  return {{26, 7, 300, 6}, {26, 4, 300, 3}, {154, 20, 44, 10}, 10, 16};
}

QRect Flipped(const QRectF& frame) {
  // Frames count y from the panel's bottom and Qt from its top. The compact bar, at y 5 with
  // height 3, moves to 32 - 5 - 3 = 24. Fractions are then widened to whole pixels.
  return QRectF(frame.x(), kPanelHeight - frame.y() - frame.height(), frame.width(), frame.height()).toAlignedRect();
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet("color: white; background: transparent;");
  return label;
}

}  // namespace

void LensZoomPointView::initialize() {
  m_bDraw = false;
  m_lCurrent = 0;
  m_lNum = 0;
}

void LensZoomPointView::setLensZoomPoint(bool draw, long current, long num) {
  // Without drawing, the other two arguments are ignored and the state is cleared.
  if (!draw) {
    initialize();
    return;
  }
  m_bDraw = true;
  m_lCurrent = current;
  m_lNum = num;
}

QRectF LensZoomPointView::MarkerRect() const {
  if (!m_bDraw) return {};
  // Positions run from 0 to m_lNum - 1. With 5 positions, current 2 and a width of 300, t is 0.5
  // and the marker starts at 145. Fewer than two positions keep it at the left and avoid dividing
  // by zero.
  const double t = m_lNum >= 2 ? static_cast<double>(m_lCurrent) / static_cast<double>(m_lNum - 1) : 0;
  return QRectF(t * (width() - kMarkerWidth), 0, kMarkerWidth, height());
}

void LensZoomPointView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (m_bDraw) painter.fillRect(MarkerRect(), QColor::fromRgbF(0, 0, 1, 1));
}

LensZoomPosView::LensZoomPosView(Key key, QWidget* parent) : CameraPanelView(key, parent) {
  setObjectName("LensZoomPosView");
  setAttribute(Qt::WA_StyledBackground, true);
  // Selecting by object name keeps the dark background on the panel itself and off its child
  // widgets.
  setStyleSheet("#LensZoomPosView { background-color: rgba(0, 0, 0, 160); }");
  m_lineView = new QWidget(this);
  m_lineView->setObjectName("lineView");
  m_lineView->setAutoFillBackground(true);
  m_lensZoomPointView = new LensZoomPointView(this);
  m_lensZoomPointView->setObjectName("lensZoomPointView");
  m_directionView = new QLabel(this);
  m_directionView->setObjectName("directionView");
  m_labelFocusLength = MakeLabel(this, "labelFocusLength");
  m_labelWide = MakeLabel(this, "labelWide");
  m_labelWide->setText("W");
  m_labelTele = MakeLabel(this, "labelTele");
  m_labelTele->setText("T");
  // This must come last, since it places child widgets and sets label fonts through pointers
  // assigned above.
  resize(0L);
}

void LensZoomPosView::initializeController() {
  BindCameraController();
  QPalette grey = m_lineView->palette();
  grey.setColor(QPalette::Window, QColor(182, 182, 182));
  m_lineView->setPalette(grey);
  hide();
  m_lensZoomPointView->initialize();
  m_timerPanelShow = 0;
}

void LensZoomPosView::resize(long windowType) {
  m_windowType = windowType;
  const Frames f = FramesFor(windowType);
  // The bar has the same margin on both sides, which makes the compact panel 196 wide and the
  // other 352.
  const double panelWidth = f.bar.x() * 2 + f.bar.width();
  setFixedSize(static_cast<int>(panelWidth), static_cast<int>(kPanelHeight));
  m_lensZoomPointView->setGeometry(Flipped(f.bar));
  m_lineView->setGeometry(Flipped(f.line));
  m_labelFocusLength->setGeometry(Flipped(f.focalLength));
  // Half the label height of 10 is taken off the bar's middle, so the letters are centred on it.
  // For the compact bar that is 5 + 1.5 - 5 = 1.5.
  const double endY = f.bar.y() + f.bar.height() / 2 - 5;
  m_labelWide->setGeometry(Flipped(QRectF(f.bar.x() - f.endLabelWidth, endY, f.endLabelWidth, 10)));
  m_labelTele->setGeometry(Flipped(QRectF(f.bar.x() + f.bar.width(), endY, f.endLabelWidth, 10)));
  QFont font = this->font();
  font.setPixelSize(f.font);
  for (QLabel* label : {m_labelFocusLength, m_labelWide, m_labelTele}) label->setFont(font);
}

QString LensZoomPosView::GetLabelString(long value) {
  // The value is in hundredths of a millimetre, and adding 0.5 before the cut rounds it: 2450
  // becomes 25 and shows as "25mm".
  return QString::asprintf("%ld%s", static_cast<long>(static_cast<double>(value) / 100 + 0.5), "mm");
}

void LensZoomPosView::update() {
  long count = 0, index = 0, value = 0;
  KVTCtrlCamera* camera = Camera();
  // The camera is read in the caller's context, and only the copied results go into the block for
  // the main thread.
  const bool read = camera != nullptr && camera->GetLensZoomPosIndicator(&count, &index, &value);
  OnMain([this, read, count, index, value] {
    if (read) {
      m_lensZoomPointView->setLensZoomPoint(true, index, count);
      m_labelFocusLength->setText(GetLabelString(value));
    } else {
      m_labelFocusLength->clear();
    }
    // The class name is spelled out to request a plain repaint. In this panel's own class, update
    // means reading the camera.
    m_lensZoomPointView->QWidget::update();
  });
}

void LensZoomPosView::resetTimerPanelShow() { m_timerPanelShow = 0; }

void LensZoomPosView::temporaryShowPanel() {
  OnMain([this] {
    show();
    // A newer timer makes every earlier one fall due to nothing.
    const std::uint64_t timer = ++m_lastTimer;
    m_timerPanelShow = timer;
    std::weak_ptr<bool> alive = timerAlive_;
    port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(kShowMs), [this, alive, timer] {
      // The number is compared as well as the lifetime. If the panel is shown again while timer 1
      // is pending, m_timerPanelShow becomes 2 and timer 1 does nothing. A reset to zero cancels a
      // pending timer in the same way.
      if (alive.lock() && m_timerPanelShow == timer) firePanelHide();
    });
  });
}

void LensZoomPosView::firePanelHide() {
  hide();
  m_timerPanelShow = 0;
  // The delegate is told last, when the panel is already hidden and no timer is current. Only this
  // timed hide notifies it; hidePanel does not.
  if (delegate_) delegate_->notifyFirePanelHideTimer(this);
}

void LensZoomPosView::forceShowPanel() {
  OnMain([this] {
    // Dropping the current timer first keeps an earlier temporary show from hiding the panel
    // later.
    resetTimerPanelShow();
    show();
  });
}

void LensZoomPosView::hidePanel() {
  OnMain([this] {
    // The pending timer is dropped too, so it can't fire afterwards and notify the delegate of a
    // second hide.
    resetTimerPanelShow();
    hide();
  });
}
