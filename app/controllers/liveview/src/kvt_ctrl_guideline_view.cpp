// The movable guidelines: shares, selection, dragging with the centre snap, and the slow-drag test.
#include "controllers/liveview/kvt_ctrl_guideline_view.h"

#include <chrono>
#include <cmath>

#include "camera/device_key_map.h"
#include "controllers/liveview/guideline_snap_range.h"
#include "port/clock.h"

namespace {

// Holds one horizontal and one vertical line as shares of the valid image rectangle, from 0 to 1,
// so they keep their place when the picture is resized. Each line has a shown share, which is
// drawn and saved, and a drag share, which follows the pointer even while the shown line is held
// at the centre. A drag selects the line under the pointer, moves it through MoveGuideline, and
// ends by setting the drag shares back to the shown ones. Hits are tested here with kHitDistance
// to either side, both ends included.
bool Near(double value, double line) {
  return line - KVTCtrlGuidelineView::kHitDistance <= value && value <= line + KVTCtrlGuidelineView::kHitDistance;
}

}  // namespace

KVTCtrlGuidelineView::KVTCtrlGuidelineView()
    : KVTController(kKind),
      m_pValidateImageRect(std::make_unique<Rect>()),
      m_pThirdsGrid(std::make_unique<ThirdsGrid>()),
      m_dSnapRange(guideline::LoadSnapRange()) {}

KVTCtrlGuidelineView::~KVTCtrlGuidelineView() = default;

void KVTCtrlGuidelineView::Update(long event, void* data) { CallViewCallback(event, 0, data); }

void KVTCtrlGuidelineView::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  if (keys == nullptr || !isShowCtrl()) return;
  keys->insertList({"FrameGuideMode", "FrameGuideGridInfo", "CropAreaFrameInfo", "LiveViewImageSize", "ImageSize"},
                   false);
}

void KVTCtrlGuidelineView::PropertyRegisterSetList() {
  KVTController::PropertyRegisterSetList();
  constexpr auto kFile = PropertyRegister::kLifetimeFile;
  PropertyRegisterAdd(kPropRawBytes, "m_GuidelineHStartPosRatio", &m_GuidelineHStartPosRatio,
                      sizeof m_GuidelineHStartPosRatio, kFile);
  PropertyRegisterAdd(kPropRawBytes, "m_GuidelineVStartPosRatio", &m_GuidelineVStartPosRatio,
                      sizeof m_GuidelineVStartPosRatio, kFile);
}

// The saved shares cover the shown lines alone, so the drag shares are set from them once they are
// loaded; otherwise the first drag would start from an old position.
void KVTCtrlGuidelineView::PropertyRegisterRestore() {
  KVTController::PropertyRegisterRestore();
  ClearSnapGuidelineInfo();
}

void KVTCtrlGuidelineView::SetGuidelineCenter() {
  m_GuidelineHStartPosRatio = m_GuidelineVStartPosRatio = 0.5;
  m_dDragRatioH = m_dDragRatioV = 0.5;
}

// Moves the drag shares to where the lines are shown. After a drag that ended on the centre, this
// drops the hidden distance between pointer and line.
void KVTCtrlGuidelineView::ClearSnapGuidelineInfo() {
  m_dDragRatioH = m_GuidelineHStartPosRatio;
  m_dDragRatioV = m_GuidelineVStartPosRatio;
}

void KVTCtrlGuidelineView::ClearSelectGuideline() {
  m_nSelectedGuideline = kNone;
  ClearSnapGuidelineInfo();
}

// The share is turned into view coordinates by scaling and adding the rectangle's origin. With x
// 20, width 600 and a share of 0.5, the vertical line stands at 320. A miss on both lines clears
// the selection.
void KVTCtrlGuidelineView::SetSelectGuideline(double x, double y) {
  const Rect& r = *m_pValidateImageRect;
  const bool vertical = Near(x, m_GuidelineVStartPosRatio * r.width + r.x);
  const bool horizontal = Near(y, m_GuidelineHStartPosRatio * r.height + r.y);
  m_nSelectedGuideline = vertical ? (horizontal ? kBoth : kVertical) : (horizontal ? kHorizontal : kNone);
}

// The same test as SetSelectGuideline, but the selection stays as it was, so it can be asked while
// the pointer merely hovers.
int KVTCtrlGuidelineView::IsOnGuideline(double x, double y) {
  const Rect& r = *m_pValidateImageRect;
  // On the crossing both lines are hit.
  const bool vertical = Near(x, m_GuidelineVStartPosRatio * r.width + r.x);
  const bool horizontal = Near(y, m_GuidelineHStartPosRatio * r.height + r.y);
  return vertical && horizontal ? kBoth : vertical ? kVertical : horizontal ? kHorizontal : kNone;
}

// Measured from the rectangle's left edge; r.x is not added, unlike in the hit tests.
double KVTCtrlGuidelineView::GetVerticalStartPosition() const {
  return m_GuidelineVStartPosRatio * m_pValidateImageRect->width;
}

double KVTCtrlGuidelineView::GetHorizonStartPosition() const {
  return m_GuidelineHStartPosRatio * m_pValidateImageRect->height;
}

// Moves one line by delta pixels along a side of length extent. Take an extent of 600, a snap
// range of 10 and a drag position of 280: a move of 15 gives 295, which is between 290 and 300, so
// the line is shown at 0.5. A further 10 gives 305, past the centre, so the line lets go and is
// shown at 305/600, about 0.508.
void KVTCtrlGuidelineView::DragLine(LineState line, double extent, double delta) {
  if (!(extent > 0)) return;  // no rectangle yet: nothing to take a share of
  const double old = line.drag * extent;
  const double p = old + delta;
  // A step that would leave the rectangle is dropped whole, not cut to the edge, so the drag share
  // stays within 0 and 1.
  if (p < 0 || p > extent) return;
  line.drag = p / extent;
  const double d = p - old;
  const double centre = extent / 2;
  // The band lies on the side the line is coming from and ends at the centre itself. Once the
  // pointer has crossed, the line is released at once and does not stick for the same distance on
  // the far side.
  const bool inBand = d >= 0 ? (centre - m_dSnapRange < p && p <= centre) : (centre <= p && p < centre + m_dSnapRange);
  if (line.snapped) {
    // The shown share stays at 0.5, but line.drag has already moved on, so many small steps add up
    // and can leave the band.
    if (inBand) return;
    line.snapped = false;
  }
  if (inBand) {
    line.snapped = true;
    line.shown = 0.5;
  } else {
    line.shown = p / extent;
  }
}

void KVTCtrlGuidelineView::MoveGuideline(double dx, double dy, bool) {
  // The horizontal line's position is measured downwards from the rectangle's top.
  if ((m_nSelectedGuideline == kHorizontal || m_nSelectedGuideline == kBoth) && dy != 0)
    DragLine({m_dDragRatioH, m_GuidelineHStartPosRatio, m_bSnapH}, m_pValidateImageRect->height, -dy);
  // A zero delta is skipped because DragLine would take it for a forward move, and could release a
  // line that is held while coming back from the far side.
  if ((m_nSelectedGuideline == kVertical || m_nSelectedGuideline == kBoth) && dx != 0)
    DragLine({m_dDragRatioV, m_GuidelineVStartPosRatio, m_bSnapV}, m_pValidateImageRect->width, dx);
}

void KVTCtrlGuidelineView::SetMoveMoment(double x, double y) {
  m_MoveMoment[0] = x;
  m_MoveMoment[1] = y;
}

void KVTCtrlGuidelineView::SetOffsetValue(double x, double y) {
  m_OffsetValue[0] = x;
  m_OffsetValue[1] = y;
}

// An exact comparison of all four numbers, so even a tiny difference counts as a change.
bool KVTCtrlGuidelineView::CheckValidateImageRectChanged(double x, double y, double width, double height) const {
  const Rect& r = *m_pValidateImageRect;
  return !(r.x == x && r.y == y && r.width == width && r.height == height);
}

// Compares the speed since the previous call with kSlowSpeed: 3 units in 0.1 seconds make 30 per
// second. Each call replaces the stored sample, so it should be made once per move. The first call
// has nothing to compare with and returns false.
bool KVTCtrlGuidelineView::IsSlowMovement(double x, double y) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(port::clock().now().time_since_epoch()).count();
  bool slow = false;
  if (m_bMoveSampled) {
    const double seconds = static_cast<double>(now - m_tLastMove) / 1e9;
    const double distance = std::hypot(x - m_dLastMoveX, y - m_dLastMoveY);
    // Samples at one instant give no speed: not slow.
    slow = seconds > 0 && distance / seconds < kSlowSpeed;
  }
  m_tLastMove = now;
  m_dLastMoveX = x;
  m_dLastMoveY = y;
  m_bMoveSampled = true;
  return slow;
}
