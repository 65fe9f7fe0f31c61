/*
 * Shows a panel with a distance gauge, the current focus with its depth of field, the limiter
 * range, two end flags and two buttons that set the ends. initializeController binds the camera,
 * without which update does nothing. update reads the camera on the calling thread and hands the
 * values to the main thread, where the stored state changes and the strips are redrawn. Panel and
 * flags can be hidden again by numbered timers. Button presses reach the camera through a
 * background queue.
 */
#include "liveview/focus_limiter_view.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "camera/kv_camera.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "ui/images.h"

namespace {

// Indexes into the value array of the indicator read from the camera, so the order here must match
// the array's.
enum Indicator { kCurrent, kDofNear, kDofFar, kPosA, kPosB, kStatus, kOverFlag };
// Positions count in 1024ths of a strip's width: 512 on a 300 wide strip is 150.
constexpr double kScale = 1024;
const QColor kBlue = QColor::fromRgbF(0, 0, 1, 1);
const QColor kRedOrange = QColor::fromRgbF(1, 12.0 / 255, 0, 1);

// The panel's frames (x, y upwards from the panel's bottom, width, height) by size class.
struct Layout {
  double height;
  QRectF gauge, point, line, range;
  QSizeF marker;
  // Only the flags' height is fixed here; their x follows from the camera's positions.
  double markerY;
  QRectF buttonA, labelA, buttonB, labelB;
  int font;
  const char* buttonPrefix;
};
// Gauge, point, line and range share x and width so that a position falls at the same place on all
// four strips; change them together. The same holds for the large layout.
const Layout kCompactLayout{30,
                            {3, 5, 150, 11},
                            {3, 5, 150, 3},
                            {3, 3, 150, 2},
                            {3, 0, 150, 2},
                            {6, 15},
                            2,
                            {38, 19, 24, 8},
                            {62, 19, 33, 10},
                            {94, 19, 24, 8},
                            {118, 19, 33, 10},
                            8,
                            "W"};
const Layout kLargeLayout{40,
                          {6, 7, 300, 23},
                          {6, 7, 300, 6},
                          {6, 4, 300, 3},
                          {6, 0, 300, 3},
                          {12, 30},
                          3,
                          {311, 16, 30, 10},
                          {342, 17, 44, 10},
                          {311, 1, 30, 10},
                          {342, 2, 44, 10},
                          10,
                          "M"};

// Anything but kCompact gets the large layout.
const Layout& LayoutFor(long windowType) {
  return windowType == FocusLimiterView::kCompact ? kCompactLayout : kLargeLayout;
}

double PanelWidth(const Layout& l) { return l.labelA.right() + 4; }

// Turns a frame measured from the bottom into Qt's, measured from the top: in the compact layout
// the gauge has y 5 and height 11 of 30, so its top is 30 - 5 - 11 = 14. toAlignedRect rounds
// outwards to whole pixels.
QRect Flipped(const Layout& l, const QRectF& frame) {
  return QRectF(frame.x(), l.height - frame.y() - frame.height(), frame.width(), frame.height()).toAlignedRect();
}

// Builds one name per button state, such as M_BUTTON_A_N.png for prefix M, end A and state N.
void SetButtonImages(CButton* button, const QString& prefix, char end) {
  auto name = [&](const char* state) { return QString("%1_BUTTON_%2_%3.png").arg(prefix).arg(end).arg(state); };
  button->setButtonFileNames(name("N"), name("H"), name("S"), name("D"));
}

// The gauge and flag pictures of our own, drawn when the resources hold no file of that name: a
// distance scale from near (left) to infinity (right), and a flag with its end's letter, the
// selected one in yellow.
QPixmap GaugePicture(const QString& name, QSize size, bool feet) {
  QPixmap file = ui::Image(name);
  if (!file.isNull()) return file;
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(220, 220, 220));
  QFont font = p.font();
  // The floor keeps small gauges readable: a height of 23 gives 10, while 11 would give 4 and is
  // raised to 6.
  font.setPixelSize(std::max(6, size.height() / 2 - 1));
  p.setFont(font);
  const QStringList marks = feet ? QStringList{"1", "2", "3", "5", "10", "20", QString(QChar(0x221E))}
                                 : QStringList{"0.3", "0.5", "1", "2", "3", "5", QString(QChar(0x221E))};
  for (int i = 0; i < marks.size(); ++i) {
    // Multiplying before dividing spreads the rounding: seven marks on 300 pixels fall at 0, 49,
    // 99, 149, 199, 249 and 299. The last uses width - 1 to stay on the picture.
    const int x = (size.width() - 1) * i / static_cast<int>(marks.size() - 1);
    p.drawLine(x, 0, x, size.height() / 3);
    const QRect text(x - 12, size.height() / 3, 24, size.height() - size.height() / 3);
    // The text box is 24 wide and centred on its tick, so the first and last are pushed inwards by
    // 12; otherwise half of each would be cut off.
    p.drawText(text.translated(i == 0 ? 12 : (i == marks.size() - 1 ? -12 : 0), 0), Qt::AlignCenter, marks[i]);
  }
  return pixmap;
}

QPixmap FlagPicture(const QString& name, QSize size, char end, bool selected) {
  QPixmap file = ui::Image(name);
  if (!file.isNull()) return file;
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = selected ? QColor(255, 210, 0) : QColor(235, 235, 235);
  p.setPen(QPen(colour, 1));
  // The pole runs down the left edge, which is the edge placed at the position on the gauge. The
  // half pixel offset centres the line on a pixel column.
  p.drawLine(QPointF(0.5, 0), QPointF(0.5, size.height()));
  p.fillRect(QRectF(1, 0, size.width() - 1, size.height() / 2.0), colour);
  p.setPen(Qt::black);
  QFont font = p.font();
  font.setPixelSize(std::max(5, size.height() / 2 - 2));
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(1, 0, size.width() - 1, size.height() / 2.0), Qt::AlignCenter, QString(QChar(end)));
  return pixmap;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setStyleSheet("color: white; background: transparent;");
  return label;
}

}  // namespace

void FocusPointView::initialize() {
  m_bDraw = false;
  m_lCurrent = m_lNear = m_lFar = m_lOverFlag = 0;
}

// Only stores the values; the caller must request the repaint, as FocusLimiterView::update does.
// With draw false the other arguments are ignored and the state is cleared.
void FocusPointView::setFocusPoint(bool draw, long current, long dofNear, long dofFar, long overFlag) {
  if (!draw) {
    initialize();
    return;
  }
  m_bDraw = true;
  m_lCurrent = current;
  m_lNear = dofNear;
  m_lFar = dofFar;
  m_lOverFlag = overFlag;
}

// On a 300 wide strip, near 256 and far 512 give a band from 75 to 150.
QRectF FocusPointView::DepthRect() const {
  const double x0 = m_lNear * width() / kScale, x1 = m_lFar * width() / kScale;
  return QRectF(x0, 0, x1 - x0, height());
}

double FocusPointView::LineX() const { return m_lCurrent * width() / kScale; }

QColor FocusPointView::LineColour() const { return m_lOverFlag != 0 ? QColor(Qt::white) : kRedOrange; }

void FocusPointView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The black ground is painted even without data, so the strip never shows an old reading.
  painter.fillRect(rect(), Qt::black);
  if (!m_bDraw) return;
  painter.fillRect(DepthRect(), kBlue);
  // Drawn after the depth band so that the current position stays visible on top of it.
  painter.setPen(QPen(LineColour(), 1));
  painter.drawLine(QPointF(LineX(), 0), QPointF(LineX(), height()));
}

void FocusRangeView::initialize() {
  m_bDraw = false;
  m_lNear = m_lFar = 0;
  m_bValid = false;
}

// Expects posNear not to exceed posFar, since BandRect takes the width as far minus near; the
// caller sorts the two. isValid only chooses the band's colour, it does not hide the band.
void FocusRangeView::setRange(bool draw, long posNear, long posFar, bool isValid) {
  if (!draw) {
    initialize();
    return;
  }
  m_bDraw = true;
  m_lNear = posNear;
  m_lFar = posFar;
  m_bValid = isValid;
}

QRectF FocusRangeView::BandRect() const {
  const double x0 = m_lNear * width() / kScale, x1 = m_lFar * width() / kScale;
  return QRectF(x0, 0, x1 - x0, height());
}

QColor FocusRangeView::BandColour() const { return m_bValid ? QColor::fromRgbF(1, 1, 0, 1) : kRedOrange; }

void FocusRangeView::paintEvent(QPaintEvent*) {
  // Unlike FocusPointView, this strip paints nothing at all without data, and the panel behind
  // shows through.
  if (!m_bDraw) return;
  QPainter painter(this);
  painter.fillRect(BandRect(), BandColour());
}

// Creates the children and lays them out; the camera is bound later, in initializeController.
FocusLimiterView::FocusLimiterView(Key key, QWidget* parent) : CameraPanelView(key, parent) {
  setObjectName("FocusLimiterView");
  // A QWidget subclass does not paint a style sheet background without this attribute. The sheet
  // selects by object name, which keeps the colour off the child widgets.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet("#FocusLimiterView { background-color: rgba(0, 0, 0, 160); }");
  scaleGaugeView_ = new QLabel(this);
  scaleGaugeView_->setObjectName("scaleGaugeView");
  scaleGaugeView_->setScaledContents(true);
  focusPointView_ = new FocusPointView(this);
  focusPointView_->setObjectName("focusPointView");
  lineView_ = new QWidget(this);
  lineView_->setObjectName("lineView");
  lineView_->setAutoFillBackground(true);
  focusRangeView_ = new FocusRangeView(this);
  focusRangeView_->setObjectName("focusRangeView");
  markerAView_ = new QLabel(this);
  markerAView_->setObjectName("markerAView");
  markerAView_->setScaledContents(true);
  markerBView_ = new QLabel(this);
  markerBView_->setObjectName("markerBView");
  markerBView_->setScaledContents(true);
  btnFocusLimiterA_ = new CButton(this);
  btnFocusLimiterA_->setObjectName("btnFocusLimiterA");
  btnFocusLimiterB_ = new CButton(this);
  btnFocusLimiterB_->setObjectName("btnFocusLimiterB");
  connect(btnFocusLimiterA_, &QPushButton::clicked, this, [this] { disPushBtnFocusLimiterA(); });
  connect(btnFocusLimiterB_, &QPushButton::clicked, this, [this] { disPushBtnFocusLimiterB(); });
  lblFocusLimiterA_ = MakeLabel(this, "lblFocusLimiterA");
  lblFocusLimiterB_ = MakeLabel(this, "lblFocusLimiterB");
  // Comes last because resize touches the children made above. It is this class's own resize,
  // taking a window type, not QWidget's.
  resize(0L);
}

// Binds the camera and puts the panel into its starting state: hidden, with no readings, no
// selected flag and no running timers.
void FocusLimiterView::initializeController() {
  BindCameraController();
  QPalette grey = lineView_->palette();
  grey.setColor(QPalette::Window, QColor(182, 182, 182));
  lineView_->setPalette(grey);
  hide();
  markerAView_->hide();
  markerBView_->hide();
  // Raised so that the flags lie above the strips they overlap.
  markerAView_->raise();
  markerBView_->raise();
  SetButtonImages(btnFocusLimiterA_, "M", 'A');
  SetButtonImages(btnFocusLimiterB_, "M", 'B');
  for (QWidget* w : std::initializer_list<QWidget*>{btnFocusLimiterA_, btnFocusLimiterB_, lblFocusLimiterA_,
                                                     lblFocusLimiterB_})
    w->hide();
  focusPointView_->initialize();
  focusRangeView_->initialize();
  SetMarkerImages("N", "N");
  m_scaleUnit = 0;
  m_lastSelectMarker = 0;
  // A cleared slot also disarms a timer already under way, because its number no longer matches.
  m_timerPanelShow = m_timerPanelMarker = 0;
}

// Switches the layout. m_windowType is set first because the gauge and marker helpers read it, and
// the geometry comes before them because the gauge picture is made at its label's size and the
// flags are placed by the gauge's width.
void FocusLimiterView::resize(long windowType) {
  m_windowType = windowType;
  const Layout& l = LayoutFor(windowType);
  setFixedSize(static_cast<int>(PanelWidth(l)), static_cast<int>(l.height));
  scaleGaugeView_->setGeometry(Flipped(l, l.gauge));
  focusPointView_->setGeometry(Flipped(l, l.point));
  lineView_->setGeometry(Flipped(l, l.line));
  focusRangeView_->setGeometry(Flipped(l, l.range));
  // Only the size is set here; UpdateMarkerPosition sets the place.
  markerAView_->resize(l.marker.toSize());
  markerBView_->resize(l.marker.toSize());
  btnFocusLimiterA_->setGeometry(Flipped(l, l.buttonA));
  btnFocusLimiterB_->setGeometry(Flipped(l, l.buttonB));
  lblFocusLimiterA_->setGeometry(Flipped(l, l.labelA));
  lblFocusLimiterB_->setGeometry(Flipped(l, l.labelB));
  SetButtonImages(btnFocusLimiterA_, l.buttonPrefix, 'A');
  SetButtonImages(btnFocusLimiterB_, l.buttonPrefix, 'B');
  QFont font = this->font();
  font.setPixelSize(l.font);
  lblFocusLimiterA_->setFont(font);
  lblFocusLimiterB_->setFont(font);
  UpdateScaleGauge();
  UpdateMarkerPosition();
  UpdateMarkerImage();
  focusPointView_->QWidget::update();
  focusRangeView_->QWidget::update();
}

// Values are in thousandths of the unit: 1500 with "m" gives "1.5m". kInfinity is a marker value
// and must be tested before the division; it gives the infinity sign, a space and the unit.
QString FocusLimiterView::GetLabelString(long value, const QString& unit) {
  if (value == kInfinity) return QString("%1 %2").arg(QChar(0x221E), unit);
  return QString::asprintf("%.1f", static_cast<double>(value) / 1000) + unit;
}

// Reads the camera anew and refreshes the whole panel. It hides QWidget::update, so a plain
// repaint has to be asked for by its qualified name.
void FocusLimiterView::update() {
  KVTCtrlCamera* camera = Camera();
  if (!camera) return;
  _SDK_FOCUS_LIMITER_INDICATOR_EX indicator{};
  _SDK_FOCUS_LIMITER limiter{};
  const long result = camera->GetFocusLimiter(&indicator, &limiter);
  const long unit = camera->GetFocusScaleUnit();
  bool enabled = !camera->GetIsProcessing();
  CKVCamera* kv = CKVCamera::GetInstance();
  if (kv != nullptr && kv->IsReleaseSeamlessSupport()) {
    long status = 0;
    // When the status cannot be read, the buttons keep the state given by the processing test.
    if (kv->GetCameraReleaseStatus(&status) && (status & 0x100) != 0) enabled = false;
  }
  // The readings are captured by value because this function may have returned before the work
  // runs.
  OnMain([this, result, unit, indicator, limiter, enabled] {
    m_scaleUnit = unit;
    // A result of -1 is a failed read. The flags then stay where they were, while the focus and
    // range strips and the labels are cleared.
    const bool read = result != -1;
    if (read) m_indicator = indicator;
    // Needs the new unit, since the unit decides which gauge is shown.
    UpdateScaleGauge();
    if (read) UpdateMarkerPosition();
    const long* v = indicator.value;
    focusPointView_->setFocusPoint(read, v[kCurrent], v[kDofNear], v[kDofFar], v[kOverFlag]);
    focusPointView_->QWidget::update();
    // Ends A and B may come in either order: 700 and 300 are passed on as 300 to 700, so the
    // band's width is not negative.
    focusRangeView_->setRange(read, std::min(v[kPosA], v[kPosB]), std::max(v[kPosA], v[kPosB]), v[kStatus] != 0);
    focusRangeView_->QWidget::update();
    if (read && m_scaleUnit != kNoUnit) {
      const QString text = m_scaleUnit == kFeet ? "ft" : "m";
      lblFocusLimiterA_->setText(GetLabelString(limiter.value[0], text));
      lblFocusLimiterB_->setText(GetLabelString(limiter.value[1], text));
    } else {
      lblFocusLimiterA_->clear();
      lblFocusLimiterB_->clear();
    }
    // Already on the main queue here, so this takes effect at once.
    setEnableSetting(enabled);
  });
}

// Sets the button state from the buffer for cameras without seamless release support; for the
// others update uses the release status, and this returns early. The buttons are enabled only
// while the first count is 0 and nothing is being processed.
void FocusLimiterView::updateBufferCapacity() {
  CKVCamera* kv = CKVCamera::GetInstance();
  KVTCtrlCamera* camera = Camera();
  if (kv == nullptr || camera == nullptr || kv->IsReleaseSeamlessSupport()) return;
  long first = 0, second = 0;
  kv->GetBufferCapacity(&first, &second);
  setEnableSetting(first == 0 && !camera->GetIsProcessing());
}

void FocusLimiterView::setEnableSetting(bool enable) {
  OnMain([this, enable] {
    btnFocusLimiterA_->SetEnabled(enable);
    btnFocusLimiterB_->SetEnabled(enable);
  });
}

// Feet on the large panel gives M_GAUGE_FT.png; any unit other than feet, kNoUnit included, gets
// the metre scale. The picture is built at the label's present size, so this runs again after a
// resize.
void FocusLimiterView::UpdateScaleGauge() {
  const bool compact = m_windowType == kCompact;
  gaugeName_ = QString("%1_GAUGE_%2.png").arg(compact ? "S" : "M", m_scaleUnit == kFeet ? "FT" : "M");
  scaleGaugeView_->setPixmap(GaugePicture(gaugeName_, scaleGaugeView_->size(), m_scaleUnit == kFeet));
}

void FocusLimiterView::UpdateMarkerPosition() {
  const Layout& l = LayoutFor(m_windowType);
  const double width = scaleGaugeView_->width();
  // Positions are 1/1024 of the gauge, from the gauge's left edge.
  auto place = [&](QLabel* marker, long position) {
    // On the large layout position 512 puts the flag's left edge at 6 + 300 * 512 / 1024 = 156.
    // The y still counts from the bottom until Flipped turns it.
    const QRectF frame(l.gauge.x() + width * position / kScale, l.markerY, l.marker.width(), l.marker.height());
    marker->setGeometry(Flipped(l, frame));
  };
  place(markerAView_, m_indicator.value[kPosA]);
  place(markerBView_, m_indicator.value[kPosB]);
}

// Each argument is "S" for selected or "N" for not, and goes into the file name as well:
// S_FLAG_A_N.png is the compact, unselected flag A. A drawn flag takes its colour from the same
// letter.
void FocusLimiterView::SetMarkerImages(const char* a, const char* b) {
  const char* size = m_windowType == kCompact ? "S" : "M";
  markerAView_->setPixmap(FlagPicture(QString("%1_FLAG_A_%2.png").arg(size, a), markerAView_->size(), 'A', a[0] == 'S'));
  markerBView_->setPixmap(FlagPicture(QString("%1_FLAG_B_%2.png").arg(size, b), markerBView_->size(), 'B', b[0] == 'S'));
}

// With a selection other than 1 or 2 the flags keep their pictures, which the labels scale to
// their new size.
void FocusLimiterView::UpdateMarkerImage() {
  if (m_lastSelectMarker == 2) SetMarkerImages("N", "S");
  if (m_lastSelectMarker == 1) SetMarkerImages("S", "N");
}

// Starts a timer that calls fire after kShowMs, unless the slot has changed by then. Nothing is
// cancelled in the queue: if timer 5 is followed by timer 6 in the same slot, 5 still fires, finds
// 6 and does nothing. Clearing the slot stops a timer in the same way.
void FocusLimiterView::StartTimer(std::uint64_t& slot, void (FocusLimiterView::*fire)()) {
  const std::uint64_t timer = ++m_lastTimer;
  slot = timer;
  std::weak_ptr<bool> alive = timerAlive_;
  std::uint64_t* watched = &slot;
  port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(kShowMs),
                        [this, alive, timer, watched, fire] {
                          // The order matters: watched points into the view, so it may be read
                          // only after alive has shown that the view still exists.
                          if (alive.lock() && *watched == timer) (this->*fire)();
                        });
}

// Each call starts the time afresh, so repeated calls keep the panel open until kShowMs after the
// last one.
void FocusLimiterView::temporaryShowPanel() {
  OnMain([this] {
    show();
    StartTimer(m_timerPanelShow, &FocusLimiterView::FirePanelHide);
  });
}

void FocusLimiterView::FirePanelHide() {
  KVTCtrlCamera* camera = Camera();
  // A pinned panel stays.
  if (!(camera != nullptr && camera->IsFocusLimiterPanelPinned())) hide();
  ResetTimerPanelShow();
}

void FocusLimiterView::forcedShowPanel() {
  OnMain([this] {
    // Dropping the timer keeps an earlier temporary show from hiding the panel later.
    ResetTimerPanelShow();
    show();
  });
}

void FocusLimiterView::hidePanel() {
  OnMain([this] {
    ResetTimerPanelShow();
    hide();
  });
}

// Applies the pinned and button settings, read on the calling thread. Without a camera both count
// as off, so buttons, labels, flags and panel are hidden. Pinning does not open a hidden panel; it
// only avoids the hide at the end.
void FocusLimiterView::changeShowPanel() {
  KVTCtrlCamera* camera = Camera();
  const bool pinned = camera != nullptr && camera->IsFocusLimiterPanelPinned();
  const bool buttons = camera != nullptr && camera->IsFocusLimiterButtonsShown();
  OnMain([this, pinned, buttons] {
    ResetTimerPanelShow();
    if (!buttons) {
      // The flags go with the buttons, so their timer has nothing left to hide.
      ResetTimerMarkerShow();
      markerAView_->hide();
      markerBView_->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{btnFocusLimiterA_, btnFocusLimiterB_, lblFocusLimiterA_,
                                                       lblFocusLimiterB_})
      w->setVisible(buttons);
    if (!pinned) hide();
  });
}

// Shows both flags and marks one as selected: 1 is A and 2 is B. They stay until something hides
// them, because a running hide timer is dropped first.
void FocusLimiterView::forcedShowMarker(int marker) {
  OnMain([this, marker] {
    ResetTimerMarkerShow();
    // Compared before m_lastSelectMarker is overwritten, so a newly selected flag comes to the
    // front where the two overlap.
    if (marker != m_lastSelectMarker && (marker == 1 || marker == 2)) (marker == 1 ? markerAView_ : markerBView_)->raise();
    m_lastSelectMarker = marker;
    UpdateMarkerImage();
    markerAView_->show();
    markerBView_->show();
  });
}

// Only starts the countdown and does not show the flags; forcedShowMarker does that, and has to
// come first because it would drop this timer.
void FocusLimiterView::temporaryShowMarker() {
  OnMain([this] { StartTimer(m_timerPanelMarker, &FocusLimiterView::FireMarkerHide); });
}

void FocusLimiterView::FireMarkerHide() {
  markerAView_->hide();
  markerBView_->hide();
  ResetTimerMarkerShow();
}

void FocusLimiterView::disPushBtnFocusLimiterA() { SetLimiterEnd(1); }

void FocusLimiterView::disPushBtnFocusLimiterB() { SetLimiterEnd(2); }

// Sends the end, 1 for A or 2 for B, to the camera without blocking the main thread. The result is
// not looked at here, so the panel shows the new limit only after a later update.
void FocusLimiterView::SetLimiterEnd(long end) {
  KVTCtrlCamera* camera = Camera();
  if (!camera) return;
  // Held while the camera call runs off the main thread.
  camera->AddRef();
  // Captures the controller but not the view, so the view may be destroyed while the call waits.
  // The Release after the call balances the AddRef above.
  port::dispatch::GlobalQueue()->Async([camera, end] {
    camera->SetFocusLimiterPos(end);
    camera->Release();
  });
}
