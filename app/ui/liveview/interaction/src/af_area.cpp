/*
 * Draws the focus-area grid, the selected frame and the zone preview over the live image, and
 * turns presses, wheel steps and shortcuts into new focus areas. Camera answers are collected into
 * one cached set when a property changes, and painting and pointer handling take copies of it.
 * Input is checked on the main thread, then a worker talks to the camera, brings the controller's
 * selection in step and posts a redraw. The shared isUpdating flag makes presses and wheel steps
 * drop out while a change is under way. White-balance picking uses the same widget with its own
 * grid and press handling.
 */
#include "liveview_interaction/af_area.h"

#include <QTransform>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "port/dispatch.h"

using liveview_ui::PointD;
using liveview_ui::RectD;
using liveview_ui::SizeD;

namespace {

// Outside white-balance picking, the wide mode has no position to choose: painting stops early,
// and presses and wheel steps are ignored.
constexpr long kAFModeSinglePoint = 0x8001;
constexpr long kAFModeZone = 0x8002;
constexpr long kAFModeWide = 0x8003;
// The custom white-balance grid laid over the AF rectangle.
constexpr int kCWBColumns = 25, kCWBRows = 17;

// The three values are column, row and size, in that order; SendArea's callers fill them the same
// way.
bool SameArea(const SDK_FocusArea& a, long h, long v, long size) {
  return a.value[0] == h && a.value[1] == v && a.value[2] == size;
}

// The selected frame put in step with the camera: the user's area while AF editing or live view
// runs, else the cached "FocusArea".
void ResyncSelection(KVTCtrlAFArea& control) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  long h = 0, v = 0, size = 0;
  // Without a selection the comparisons below run against 0, 0, 0.
  if (const auto selected = control.GetSelectAFArea()) h = selected->x, v = selected->y, size = selected->size;
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  if ((liveview->m_bAFAreaOn.load() && !camera->IsDrisk()) || liveview->isLiveviewRunning()) {
    const SDK_FocusArea user = camera->GetUserFocusArea();
    // The selection is written only when it differs, so a resync that finds nothing new leaves the
    // controller alone.
    if (!SameArea(user, h, v, size)) control.SetSelectAFArea(user.value[0], user.value[1], user.value[2]);
    return;
  }
  SDK_FocusArea cached{};
  // A result other than 0 means the cached area could not be had, and the selection stays as it
  // was.
  if (control.GetFocusArea(cached) == 0 && !SameArea(cached, h, v, size))
    control.SetSelectAFArea(cached.value[0], cached.value[1], cached.value[2]);
}

// A "FocusSizeZoneCustom" scale for a zone dimension in cells, none when it cannot be read.
std::optional<double> ZoneCustomScale(CKVCamera& camera, long cells) {
  // The cell count goes in as the property's parameter, so width and height each need a request of
  // their own.
  DevicePropMap map;
  map["FocusSizeZoneCustom"].m_vecParam = {cells};
  camera.GetDeviceProp(&map, 1, kRunningNone);
  DevicePropValue& value = map["FocusSizeZoneCustom"];
  if (value.m_lStatus != 0 || value.m_nType != kPropMapLong) return std::nullopt;
  const auto& row = *value.MapLongValue();
  const auto it = row.find("FOCUSSIZE_SCALE");
  if (it == row.end()) return std::nullopt;
  // The scale arrives in thousandths: 250 becomes 0.25 of the reference width.
  return static_cast<double>(it->second) / 1000;
}

// Holds one reference on a controller for work on another queue.
struct HeldAFArea {
  // Workers share one holder through a shared_ptr, so the controller outlives the view if a worker
  // is still running. Copying is deleted because a second holder made that way would release a
  // reference it never took.
  explicit HeldAFArea(KVTCtrlAFArea* control) : control(control) { control->AddRef(); }
  ~HeldAFArea() { control->Release(); }
  HeldAFArea(const HeldAFArea&) = delete;
  HeldAFArea& operator=(const HeldAFArea&) = delete;
  KVTCtrlAFArea* control;
};

}  // namespace

AFArea::AFArea(Key key, QWidget* parent) : NSBaseView(key, parent) {
  auto* control = new KVTCtrlAFArea;  // the process-wide AF-area controller while it lives
  setKvtController(control);
  control->setShowCtrl(1);
  registerKVTCallBack();
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  // Without tracking, Qt sends move events only while a button is down, and the hover preview
  // would never follow the pointer.
  setMouseTracking(true);
}

AFArea::~AFArea() = default;

KVTCtrlAFArea* AFArea::AFAreaController() const { return static_cast<KVTCtrlAFArea*>(kvtController()); }

// The bounds are the size before the turn; ModelTransform centres them in the widget, whose own
// size may differ once the image lies on its side.
void AFArea::setFrameCenterRotation(double degrees, SizeD bounds) {
  m_rotation = degrees;
  m_bounds = bounds;
  // The base class is named because update(long) in this class hides QWidget::update().
  QWidget::update();
}

// Until setFrameCenterRotation has given bounds, the widget's own size stands in.
SizeD AFArea::boundsSize() const { return m_bounds ? *m_bounds : SizeD{double(width()), double(height())}; }

// The last call applies first to a point: flip y, lift by the height, centre on the origin, turn,
// then move to the widget's centre. With bounds and widget both 200 x 100 and no turn, model (0,
// 0) goes to (0, 100), then (-100, 50), and lands on (0, 100), the bottom left corner. Changing
// the order of the calls breaks both painting and hit testing.
QTransform AFArea::ModelTransform() const {
  const SizeD b = boundsSize();
  QTransform t;
  t.translate(width() / 2.0, height() / 2.0);
  t.rotate(-m_rotation);  // Qt turns clockwise on screen, the model counter-clockwise
  t.translate(-b.width / 2, -b.height / 2);
  t.translate(0, b.height);
  t.scale(1, -1);
  return t;
}

PointD AFArea::ModelPoint(const QPoint& p) const {
  // The inverse exists for every angle, since the transform consists of shifts, a turn and a flip.
  const QPointF m = ModelTransform().inverted().map(QPointF(p));
  return {m.x(), m.y()};
}

void AFArea::Redraw() { QWidget::update(); }

// Only stores the counts: the cells keep their old division until the next setAFRect. Outside
// white-balance picking, a count of 0 keeps the grid and the selected frame from being drawn.
void AFArea::setAFDivision(int columns, int rows) {
  m_horizontalDivNum = columns;
  m_verticalDiviNum = rows;
}

// The rectangle is in model coordinates, the same space mouseMoveEvent tests the pointer in. Call
// it after setAFDivision and after a change of bounds, because both are read here to set up the
// controller.
void AFArea::setAFRect(const RectD& rect) {
  KVTCtrlAFArea* control = AFAreaController();
  m_afRect = rect;
  control->SetViewWidth(static_cast<float>(boundsSize().width));
  const auto x = static_cast<float>(rect.x), y = static_cast<float>(rect.y);
  const auto w = static_cast<float>(rect.width), h = static_cast<float>(rect.height);
  control->CreateAFAreaCellsInfo(x, y, w, h, m_horizontalDivNum, m_verticalDiviNum, 0, 0);
  if (m_isCWB) {
    // While white balance is picked, the cells are built again with the 25 x 17 grid, and the
    // picked spot is then brought in line with the bounds.
    control->CreateAFAreaCellsInfo(x, y, w, h, m_horizontalDivNum, m_verticalDiviNum, kCWBColumns, kCWBRows);
    control->updateSelectPositionCWBInfo(static_cast<float>(boundsSize().width), static_cast<float>(boundsSize().height));
  }
  if (m_isShowAFArea) Redraw();
}

void AFArea::showFocusView() {
  m_isShowAFArea = true;
  Redraw();
}

void AFArea::dismissFocusView() {
  m_isShowAFArea = false;
  Redraw();
}

// Builds a fresh set rather than editing the old one, so a value that can no longer be read does
// not survive from an earlier state.
void AFArea::RefreshCachedValues() {
  CKVCamera* camera = CKVCamera::GetInstance();
  KVTCtrlAFArea* control = AFAreaController();
  if (camera == nullptr || control == nullptr) return;
  Cached c;
  c.afMode = control->GetAFMode();
  c.lock = camera->IsAFAELock(true);
  // The crosses and the squares have separate phase areas, because the code they are looked up by
  // can differ.
  const long crossCode = camera->IsDrisk() ? camera->GetFocusPoint13X() : camera->m_lUserNumberFocusPoint.load();
  control->GetDiffrencePoint(crossCode, kAFModeSinglePoint, &c.crossPhaseV, &c.crossPhaseH);
  control->GetDiffrencePoint(camera->GetFocusPoint13X(), kAFModeZone, &c.squarePhaseV, &c.squarePhaseH);
  const long size = camera->GetUserFocusArea().value[2];
  if (camera->IsGetAFZoneCustomSizeSupport() && camera->IsAFZoneCustom(size)) {
    long w = 1, h = 1;
    camera->GetUserFocusAreaCustom(size, &w, &h);
    const auto sw = ZoneCustomScale(*camera, w), sh = ZoneCustomScale(*camera, h);
    // Both dimensions must be readable; otherwise the scale stays unset and drawZonePreview falls
    // back to a single cell.
    if (sw && sh) c.zoneScale = SizeD{*sw, *sh};
  } else {
    c.zoneScale = liveview_ui::FixedZoneScale(size);
  }
  if (camera->IsFocusAreaSizeLimit())
    if (const auto limit = control->GetFocusAreaSizeLimit())
      c.edgeLimit = liveview_ui::EdgeLimit{limit->maxX, limit->minX, limit->maxY, limit->minY, limit->size};
  // The lock is taken after all camera requests, so a paint waiting for it waits for one
  // assignment and not for the camera.
  std::lock_guard<std::mutex> guard(m_cacheLock);
  m_cached = c;
}

// Returns a copy, so a caller works with values of one moment even if a refresh replaces the set
// meanwhile.
AFArea::Cached AFArea::CachedNow() const {
  std::lock_guard<std::mutex> guard(m_cacheLock);
  return m_cached;
}

void AFArea::setAFCurrentPosAndSize() {
  // The reference and the poster are taken before the work is queued. The worker itself does not
  // touch the view; the captured pointer is used only in the posted redraw, which is dropped once
  // the view is gone.
  auto held = std::make_shared<HeldAFArea>(AFAreaController());
  auto post = MainQueuePoster();
  port::dispatch::GlobalQueue()->Async([this, held, post] {
    ResyncSelection(*held->control);
    post([this] { Redraw(); });
  });
}

void AFArea::setCWBCurrentPosAndSize() {
  auto held = std::make_shared<HeldAFArea>(AFAreaController());
  auto post = MainQueuePoster();
  // The width is read here because widget geometry belongs to the main thread.
  const auto w = static_cast<float>(boundsSize().width);
  port::dispatch::GlobalQueue()->Async([this, held, post, w] {
    held->control->GetCurrentCWBPosition(w, w);
    post([this] { Redraw(); });
  });
}

void AFArea::update(long event) {
  switch (event) {
    case KVT_EVENTTYPE_AFAREA_SET_START:
      // From here to the end event, presses, wheel steps and white-balance clicks are refused.
      m_shared->isUpdating.store(true);
      break;
    case KVT_EVENTTYPE_AFAREA_SET_END:
      m_shared->isUpdating.store(false);
      // The flag is lowered first; the resync then starts from the main thread, as
      // setAFCurrentPosAndSize expects.
      PostToMain([this] { setAFCurrentPosAndSize(); });
      break;
    case KVT_EVENTTYPE_PROPERTY_CHANGED: {
      float w = -1, h = -1;
      AFAreaController()->GetAsspectRatio(w, h);
      KVTCtrlLiveview::GetInstance()->SetAsspectRatio(w, h);
      // The cache is refreshed before the posted work is queued, so the redraw that follows
      // already uses the new values.
      RefreshCachedValues();
      PostToMain([this] {
        if (m_isCWB)
          setCWBCurrentPosAndSize();
        else
          setAFCurrentPosAndSize();
      });
      break;
    }
    default:
      break;
  }
}

// ---- drawing ----

void AFArea::paintEvent(QPaintEvent*) {
  // A paint entered while another is under way returns at once; Done clears the flag on each of
  // the later returns.
  if (m_isDrawing) return;
  m_isDrawing = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_isDrawing};
  KVTCtrlAFArea* control = AFAreaController();
  CKVCamera* camera = CKVCamera::GetInstance();
  if (control == nullptr || camera == nullptr) return;
  const Cached cached = CachedNow();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Model coordinates: origin bottom left, y upwards, turned with the live image.
  painter.setTransform(ModelTransform());
  // White-balance picking draws its crosses and the picked spot, and skips the selected frame and
  // the zone preview.
  if (m_isCWB) {
    drawCross(painter, cached);
    if (const auto spot = control->GetSelectPositionCWB()) {
      painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 1), 2));
      painter.drawRect(QRectF(spot->frameX, spot->frameY, spot->frameWidth, spot->frameHeight));
    }
    return;
  }
  const auto selected = control->GetSelectAFArea();
  if (!selected || cached.afMode == kAFModeWide) return;
  const long userMode = camera->m_lUserAFMode.load();
  if (m_isShowAFArea && m_horizontalDivNum != 0 && m_verticalDiviNum != 0) {
    if (userMode == kAFModeSinglePoint)
      drawCross(painter, cached);
    else
      drawSquare(painter, cached);
    painter.setPen(QPen(QColor::fromRgbF(0, 1, 0, 1), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(selected->frameX, selected->frameY, selected->frameWidth, selected->frameHeight));
  }
  // The preview does not depend on m_isShowAFArea: a hovered cell in zone mode is enough, even
  // with the grid dismissed.
  if (userMode == kAFModeZone && m_currentIndex != -1) drawZonePreview(painter, cached);
}

namespace {

QColor CellColour(bool inside) {
  return inside ? QColor::fromRgbF(1, 1, 1, 1) : QColor::fromRgbF(65 / 255.0, 65 / 255.0, 65 / 255.0, 1);
}

}  // namespace

void AFArea::drawCross(QPainter& painter, const Cached& cached) {
  KVTCtrlAFArea* control = AFAreaController();
  const int count = control->GetCellCount();
  for (int i = 0; i < count; ++i) {
    const auto cell = control->GetCell(i);
    if (!cell) continue;
    const bool inside = liveview_ui::InsidePhaseArea(cached.crossPhaseV, cached.crossPhaseH, cell->column, cell->row);
    // The arm is a fifth of the cell height: a cell 20 high gets arms of 4, so its cross spans 8.
    const auto cross = liveview_ui::CrossOf({cell->left, cell->top, cell->width, cell->height},
                                            {cell->centreX, cell->centreY});
    painter.setPen(QPen(CellColour(inside), 1.5));
    const QPointF c(cross.centre.x, cross.centre.y);
    painter.drawLine(c, c + QPointF(0, cross.arm));
    painter.drawLine(c, c - QPointF(0, cross.arm));
    painter.drawLine(c, c + QPointF(cross.arm, 0));
    painter.drawLine(c, c - QPointF(cross.arm, 0));
  }
}

void AFArea::drawSquare(QPainter& painter, const Cached& cached) {
  KVTCtrlAFArea* control = AFAreaController();
  const int count = control->GetCellCount();
  painter.setBrush(Qt::NoBrush);
  for (int i = 0; i < count; ++i) {
    const auto cell = control->GetCell(i);
    if (!cell) continue;
    const bool inside =
        liveview_ui::InsidePhaseArea(cached.squarePhaseV, cached.squarePhaseH, cell->column, cell->row);
    // A cell 12 wide gets a square of 4 inside the phase area and of 3 outside it, so the two
    // differ in size as well as in colour.
    const RectD square = liveview_ui::SquareOf({cell->left, cell->top, cell->width, cell->height}, inside);
    painter.setPen(QPen(CellColour(inside), 1.5));
    painter.drawRect(QRectF(square.x, square.y, square.width, square.height));
  }
}

void AFArea::drawZonePreview(QPainter& painter, const Cached& cached) {
  KVTCtrlAFArea* control = AFAreaController();
  const auto hovered = control->GetCell(m_currentIndex);
  if (!hovered) return;
  // The preview sits on the cell the controller accepts for the hovered position, as a press
  // would; with no such cell it stays on the hovered one.
  const long index = control->CheckValidatePosition(hovered->column, hovered->row);
  const auto cell = index != -1 ? control->GetCell(index) : hovered;
  if (!cell) return;
  // In the single-cell fallback the reference cancels out: a cell 30 wide over 600 gives 0.05,
  // which CentredFrame turns back into a 30 x 30 frame.
  const double reference = control->m_fViewWidth > 0 ? control->m_fViewWidth : boundsSize().width;
  // A zone whose size cannot be read is drawn as the one cell.
  const SizeD scale = cached.zoneScale ? *cached.zoneScale
                                       : SizeD{cell->width / reference, cell->width / reference};
  const RectD frame = liveview_ui::CentredFrame({cell->centreX, cell->centreY}, reference, scale);
  painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 1), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(frame.x, frame.y, frame.width, frame.height));
}

// ---- pointer ----

void AFArea::mouseMoveEvent(QMouseEvent* event) {
  // While white balance is picked the live view below keeps the pointer's cursor and readout; a drag
  // stays here.
  if (m_isCWB && event->buttons() == Qt::NoButton) event->ignore();
  const PointD p = ModelPoint(event->position().toPoint());
  // The edges count as inside, and the test is in model coordinates, so it holds for a turned
  // image too.
  const bool inArea = p.x >= m_afRect.x && p.x <= m_afRect.x + m_afRect.width && p.y >= m_afRect.y &&
                      p.y <= m_afRect.y + m_afRect.height;
  if (!inArea) {
    // Leaving the area removes the preview; the check on -1 avoids a repaint for every move
    // outside.
    if (m_currentIndex != -1) m_currentIndex = -1, Redraw();
    return;
  }
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || CachedNow().lock) return;
  const long index = AFAreaController()->CheckSelectAreaAtLocation(p.x, p.y);
  // A point that hits no cell keeps the last hovered one, and moves within a cell cause no
  // repaint.
  if (index != -1 && index != m_currentIndex) {
    m_currentIndex = static_cast<int>(index);
    Redraw();
  }
}

void AFArea::leaveEvent(QEvent*) {
  if (m_currentIndex == -1) return;
  m_currentIndex = -1;
  Redraw();
}

// The remembered size is kept in the camera object, so it carries over between presses and
// shortcuts. With a limit of 4, a size of 7 sent to an edge becomes 4 and 7 is remembered; a later
// position away from the edges asks for 7 again.
long AFArea::LimitedSize(CKVCamera& camera, long size, long h, long v) {
  if (!camera.IsFocusAreaSizeLimit()) return size;
  long saved = camera.m_lRememberedZoneSize.load();
  const long limited = liveview_ui::EdgeLimitedSize(size, h, v, CachedNow().edgeLimit, saved);
  camera.m_lRememberedZoneSize.store(saved);
  return limited;
}

void AFArea::mousePressEvent(QMouseEvent* event) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || camera->IsMovieMode()) return;
  const PointD p = ModelPoint(event->position().toPoint());
  if (m_isCWB) {
    setCWB(p);
    return;
  }
  KVTCtrlAFArea* control = AFAreaController();
  // The wheel and white-balance workers hold the same lock while they decide, so a press cannot
  // choose its area in the middle of their step.
  std::lock_guard<std::recursive_mutex> decision(m_shared->decision);
  const Cached cached = CachedNow();
  if (cached.lock || m_shared->isUpdating.load() || cached.afMode == kAFModeWide) return;
  // Once raised, the flag must be lowered on every way out: the early return below does it, and
  // otherwise SendArea's worker.
  m_shared->isUpdating.store(true);
  const long index = control->CheckSelectAreaAtLocation(p.x, p.y);
  const auto cell = control->GetCell(index);
  if (index == -1 || !cell) {
    m_shared->isUpdating.store(false);
    return;
  }
  long h = cell->column, v = cell->row;
  const long valid = control->CheckValidatePosition(h, v);
  // The press moves to the accepted cell when that is another one; with -1 it keeps the cell that
  // was hit.
  if (valid != -1 && valid != index)
    if (const auto other = control->GetCell(valid)) h = other->column, v = other->row;
  // The size is limited last, because the edge rule depends on the final column and row.
  const long size = LimitedSize(*camera, camera->GetUserFocusArea().value[2], h, v);
  SendArea(SDK_FocusArea{{h, v, size}}, {});
}

// The flag is reached through the shared state, since the view may be gone when the worker ends.
// done runs on the worker, after the flag is lowered, so it must not touch widgets directly.
void AFArea::SendArea(SDK_FocusArea area, std::function<void()> done) {
  auto held = std::make_shared<HeldAFArea>(AFAreaController());
  auto shared = m_shared;
  auto post = MainQueuePoster();
  port::dispatch::GlobalQueue()->Async([this, held, shared, post, area, done = std::move(done)]() mutable {
    // A camera without this support has the user's area stored first; the click action below runs
    // for both kinds.
    if (CKVCamera* camera = CKVCamera::GetInstance(); camera != nullptr && !camera->IsLiveviewSeanlessSupport())
      camera->SetUserFocusAreaValue(area);
    KVTCtrlLiveview::GetInstance()->ClickActionChangeFocusArea(area, false);
    // The selection is read back after the change, so the frame shows the area the camera holds
    // rather than the one asked for.
    ResyncSelection(*held->control);
    post([this] { Redraw(); });
    shared->isUpdating.store(false);
    if (done) done();
  });
}

// Types 0 and 1 raise and lower the row, 2 and 3 lower and raise the column: from column 5, row 3,
// type 2 asks for column 4, row 3. done is called on every path, on the calling thread when the
// move is refused and on the worker when it is sent.
void AFArea::shortcutProcAreaMove(int type, std::function<void()> done) {
  CKVCamera* camera = CKVCamera::GetInstance();
  KVTCtrlAFArea* control = AFAreaController();
  const auto finish = [&done] {
    if (done) done();
  };
  if (camera == nullptr || type < 0 || type > 3) return finish();
  const SDK_FocusArea user = camera->GetUserFocusArea();
  long h = user.value[0], v = user.value[1];
  switch (type) {
    case 0: ++v; break;
    case 1: --v; break;
    case 2: --h; break;
    default: ++h; break;
  }
  const long index = control->CheckValidatePosition(h, v);
  const auto cell = control->GetCell(index);
  // Unlike a press, a move the controller does not accept ends here and sends nothing.
  if (index == -1 || !cell) return finish();
  h = cell->column, v = cell->row;
  SendArea(SDK_FocusArea{{h, v, LimitedSize(*camera, user.value[2], h, v)}}, std::move(done));
}

void AFArea::wheelEvent(QWheelEvent* event) {
  // The pixel delta is a fallback for events that carry no vertical angle.
  const int deltaY = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
  CKVCamera* camera = CKVCamera::GetInstance();
  const Cached cached = CachedNow();
  if (camera == nullptr || m_shared->isUpdating.load() || m_isCWB || deltaY == 0 || cached.lock) return;
  const long mode = cached.afMode;
  if (mode == kAFModeWide) return;
  // The size list may ask the camera: the step is decided on a worker, one at a time.
  m_shared->isUpdating.store(true);
  auto held = std::make_shared<HeldAFArea>(AFAreaController());
  auto shared = m_shared;
  auto post = MainQueuePoster();
  // The sign alone counts: deltas of 15 and 120 both ask for one size larger.
  const bool larger = deltaY > 0;
  port::dispatch::GlobalQueue()->Async([this, held, shared, post, mode, larger] {
    // Clear is declared before the lock and so destroyed after it: the flag falls on every return,
    // once the decision lock is free.
    struct Clear {
      std::atomic<bool>& flag;
      ~Clear() { flag.store(false); }
    } clear{shared->isUpdating};
    std::lock_guard<std::recursive_mutex> decision(shared->decision);
    CKVCamera* camera = CKVCamera::GetInstance();
    auto focusSetting = KVTCtrlLiveview::GetInstance()->m_pFocusSetting.Hold();
    auto* sizes = focusSetting ? dynamic_cast<KVTCtrlFocusSetting*>(focusSetting.get()) : nullptr;
    if (camera == nullptr || sizes == nullptr) return;
    SDK_FocusArea user = camera->GetUserFocusArea();
    long next = 0;
    // With no further size in that direction nothing is sent, and the guard still lowers the flag.
    if (sizes->GetNextFocusAreaSize(mode, user.value[2], larger, &next) == -1) return;
    KVTCtrlAFArea& control = *held->control;
    // With custom zone sizes the new area is handed straight to SetFocusArea. Otherwise it is
    // first stored as the user's area, and SetFocusArea is called with null.
    if (camera->IsGetAFZoneCustomSizeSupport()) {
      long w = 0, h = 0;
      // A custom size whose width and height cannot be read is not sent.
      if (camera->IsAFZoneCustom(next) && !camera->GetUserFocusAreaCustom(next, &w, &h)) return;
      SDK_FocusArea area{{user.value[0], user.value[1], next}};
      if (mode == kAFModeZone) control.ValidateZoneAreaSize(area.value[0], area.value[1], next);
      control.SetFocusArea(&area);
    } else {
      user.value[2] = next;
      if (mode == kAFModeZone) control.ValidateZoneAreaSize(user.value[0], user.value[1], next);
      camera->SetUserFocusAreaValue(user);
      control.SetFocusArea(nullptr);
    }
    ResyncSelection(control);
    post([this] { Redraw(); });
  });
}

void AFArea::setCWB(PointD at) {
  KVTCtrlAFArea* control = AFAreaController();
  // A click that hits no cell is dropped before the flag is raised, and the delegate hears nothing
  // of it.
  if (m_shared->isUpdating.load() || control->CheckSelectAreaAtLocation(at.x, at.y) == -1) return;
  m_shared->isUpdating.store(true);
  auto held = std::make_shared<HeldAFArea>(control);
  auto shared = m_shared;
  auto post = MainQueuePoster();
  const auto w = static_cast<float>(boundsSize().width);
  port::dispatch::GlobalQueue()->Async([this, held, shared, post, at, w] {
    // Stays -1 unless the shot is reached, so the delegate also gets an answer when the mode or
    // the cell could not be had.
    long result = -1;
    {
      std::lock_guard<std::recursive_mutex> decision(shared->decision);
      KVTCtrlCamera* camera = KVTCtrlCamera::GetInstance();
      SDK_CustomWBArea area{0, 0, 1, 1};
      // A missing camera also yields -1, which keeps the calls below from using a null pointer.
      const long mode = camera != nullptr ? camera->GetWBMode() : -1;
      if (mode != -1 && camera->GetCustomWBMode(mode, &area) != -1) {
        // The cell is looked up again on the worker, so a grid rebuilt since the click supplies
        // its current cell.
        const long index = held->control->CheckSelectAreaAtLocation(at.x, at.y);
        if (const auto cell = held->control->GetCell(index); index != -1 && cell) {
          // Only the centre is replaced; the other fields keep what GetCustomWBMode left in them.
          area.lX = cell->spotCentreX;
          area.lY = cell->spotCentreY;
          result = camera->SetCustomWBModeAndShoot(mode, &area);
          held->control->GetCurrentCWBPosition(w, w);
          post([this] { Redraw(); });
        }
      }
    }
    // The delegate hears it on the main thread, and only while this view lives.
    post([this, result] {
      if (m_delegate != nullptr) m_delegate->delegateAFAreaViewSetCustomWBResult(result);
    });
    // Lowered outside the block, when the decision lock is already free, and on every outcome.
    shared->isUpdating.store(false);
  });
}
