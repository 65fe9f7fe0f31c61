// The live-view window's tools: the zoom-in, zoom-out and hand tools (one at a time), keyboard moves
// of the zoomed display point and of the focus area, the navigator link, the preview size, and the
// forwarding of HEIF checks for overlay images.
#include <algorithm>
#include <cmath>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "controllers/liveview/kvt_ctrl_switch_and_zoom.h"

namespace {
// A preview step is this share of the preview's height or width.
constexpr double kPreviewStepShare = 0.05;

// Arrow-key directions: 0 row + 1, 1 row - 1, 2 column - 1, 3 column + 1.
struct Step {
  int dx, dy;
};
// Indexed directly by direction, so callers must refuse values outside 0 to 3 first.
constexpr Step kSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
}  // namespace

// The three flags are written before the event is raised, so a listener that reads them finds the
// new tool on and the others off.
void KVTCtrlLiveview::SetTools(bool zoomIn, bool zoomOut, bool hand, long event) {
  m_bZoomInTool.store(zoomIn);
  m_bZoomOutTool.store(zoomOut);
  m_bHandTool.store(hand);
  UpdateEvent(event, nullptr);
}

void KVTCtrlLiveview::ZoomInToolOn() { SetTools(true, false, false, KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_ON); }
void KVTCtrlLiveview::ZoomOutToolOn() { SetTools(false, true, false, KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_ON); }
void KVTCtrlLiveview::HandToolOn() { SetTools(false, false, true, KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_ON); }

// Switching a tool off clears its own flag only and turns no other tool on.
void KVTCtrlLiveview::ZoomInToolOff() {
  m_bZoomInTool.store(false);
  UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_OFF, nullptr);
}

void KVTCtrlLiveview::ZoomOutToolOff() {
  m_bZoomOutTool.store(false);
  UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_OFF, nullptr);
}

void KVTCtrlLiveview::HandToolOff() {
  m_bHandTool.store(false);
  UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_OFF, nullptr);
}

// Returns 0 when nothing is moved: no camera, a bad direction, 100 % zoom, a position that cannot
// move, or a target outside the movable range.
long KVTCtrlLiveview::AreaMoveForZoom(int direction) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || direction < 0 || direction > 3) return 0;
  if (m_nZoomValue.load() == 100 || !camera->CanMoveDisplayPosition()) return 0;
  const Step step = kSteps[direction];
  const DisplayPointPair point = DisplayPointNow();
  int x = point.x, y = point.y;
  if (NavLiveSelected()) {
    x += step.dx, y += step.dy;
  } else {
    // A vertical move is measured on the preview's height, a sideways one on its width. A height
    // of 601 gives a move of 30.05, so y 10 becomes 40 after the fraction is cut off. A size of 0
    // or less gives no move.
    const int size = std::max(step.dy != 0 ? m_nPreviewPixelHeight.load() : m_nPreviewPixelWidth.load(), 0);
    const double move = kPreviewStepShare * size;
    x = static_cast<int>(x + step.dx * move);
    y = static_cast<int>(y + step.dy * move);
  }
  int movableX = 0, movableY = 0;
  GetMovableFocusPoint(&movableX, &movableY);
  // The movable range is centred on 0, and the integer division drops an odd remainder: both 14
  // and 15 allow -7 to 7.
  const int halfX = std::abs(movableX / 2), halfY = std::abs(movableY / 2);
  // A target outside the range is refused rather than shortened to the edge.
  if (x < -halfX || x > halfX || y < -halfY || y > halfY) return 0;
  // The point held now is brought into the range before the new one is set, in case it lies
  // outside the present limits.
  EditDisplayPoint([&](int& px, int& py) {
    px = std::clamp(px, -halfX, halfX);
    py = std::clamp(py, -halfY, halfY);
  });
  return SetDisplayPoint(x, y, false, true);
}

// Returns 1 when the focus area was changed, 0 when the change was not carried out, and -1 when
// there is no camera, the direction is bad or no valid cell lies there.
long KVTCtrlLiveview::AreaMoveForAFArea(int direction) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || direction < 0 || direction > 3) return -1;
  SDK_FocusArea area = camera->GetUserFocusArea();
  area.value[0] += kSteps[direction].dx;
  area.value[1] += kSteps[direction].dy;
  KVTCtrlAFArea* afArea = KVTCtrlAFArea::GetInstance();
  const long index = afArea->CheckValidatePosition(area.value[0], area.value[1]);
  if (index == -1) return -1;
  const auto cell = afArea->GetCell(index);
  if (!cell) return -1;
  // The cell's own column and row replace the stepped values, so the area sits exactly on a grid
  // cell. The size limit comes after this because it works on the final position.
  area.value[0] = cell->column;
  area.value[1] = cell->row;
  if (camera->IsFocusAreaSizeLimit()) LimitFocusAreaSize(*camera, area, true);
  return ClickActionChangeFocusArea(area, false) ? 1 : 0;
}

// The point is stored before the event goes out, since the navigator's syncNaviLocation reads it
// from these members.
void KVTCtrlLiveview::syncNavigation(int x, int y) {
  m_nNavDisplayPointX = x;
  m_nNavDisplayPointY = y;
  m_pLiveviewNav.Call([](KVTBase& nav) { nav.Update(KVT_EVENTTYPE_LIVEVIEWNAV_SYNC, nullptr); });
}

// Setting the lowest bit makes the size odd: 600 becomes 601, 601 stays, and 0 becomes 1.
void KVTCtrlLiveview::SetPreviewPixelWidth(int width) { m_nPreviewPixelWidth = width | 1; }

void KVTCtrlLiveview::SetPreviewPixelHeight(int height) { m_nPreviewPixelHeight = height | 1; }

bool KVTCtrlLiveview::IsCommonCameraLiveviewMode() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->IsCommonCamera() && NavLiveSelected();
}

void KVTCtrlLiveview::UpdateDisplayPointForTool(int x, int y) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  // Only the position changes; the third value is carried over from the user's present focus area.
  SDK_FocusArea area{{x, y, camera->GetUserFocusArea().value[2]}};
  UpdateForChangedFocusArea(&area, GetImageSize());
}

bool KVTCtrlLiveview::IsHeifFile(std::string path) {
  // Without an overlay control the answer is false, whatever the path. The held object is only
  // tested for presence, as the check itself is a static call.
  return m_pOverlaySetting.Hold().as<KVTCtrlOverlaySetting>() != nullptr &&
         KVTCtrlOverlaySetting::IsHeifFile(std::move(path));
}

std::unique_ptr<unsigned char[]> KVTCtrlLiveview::GetHeifInJpegData(std::string path, unsigned long* size) {
  // The hold is kept in a local variable so that it lasts until the call on the overlay control
  // has returned.
  auto held = m_pOverlaySetting.Hold();
  auto* overlay = held.as<KVTCtrlOverlaySetting>();
  // Callers get a null pointer here and must not read *size, which has not been written.
  if (overlay == nullptr) return nullptr;
  return overlay->GetHeifInJpegData(std::move(path), size);
}
