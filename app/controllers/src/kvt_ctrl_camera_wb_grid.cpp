// The white-balance shift window's 19 x 19 grid of red and blue steps: the cells for the view's
// rectangle, the cell under a click or for a shift value, and the selected cell's marker.
#include "controllers/kvt_ctrl_camera.h"

namespace {
constexpr int kSide = 19;
constexpr int kOffset = 9;  // steps run from -9 to 9
constexpr const char* kWBTune = "WBTune";
}  // namespace

// Rows carry blue and columns carry red, so index 19 * r + c runs from red -9, blue -9 at 0 to 9,
// 9 at 360. For a width of 190 each column is 10 wide, and column 12 starts at x + 120 with red 3.
// The array is allocated once and overwritten on later calls; the marker isn't touched, so
// SetSelectWBShift has to run again after the rectangle changes.
void KVTCtrlCamera::CreateWBShiftCellsInfo(float x, float y, float width, float height) {
  m_lWBShiftCellCount = kWBShiftCellCount;
  if (!m_pWBShiftCells) m_pWBShiftCells = std::make_unique<WBShiftCell[]>(kWBShiftCellCount);
  const float cw = width / kSide;
  const float ch = height / kSide;
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      const float cx = x + static_cast<float>(c) * cw;
      const float cy = y + static_cast<float>(r) * ch;
      m_pWBShiftCells[kSide * r + c] = {cx, cy, cw, ch, cx + cw / 2, cy + ch / 2, c - kOffset, r - kOffset};
    }
  }
}

void KVTCtrlCamera::SetSelectWBShift(long red, long blue) {
  if (!m_pWBShiftSelect) m_pWBShiftSelect = std::make_unique<WBShiftSelection>();
  *m_pWBShiftSelect = {};
  m_pWBShiftSelect->red = red;
  m_pWBShiftSelect->blue = blue;
  const int index = CheckSelectAreaAtPosition(red, blue);
  // With no cells yet, or a shift off the grid, the marker keeps its red and blue and the
  // rectangle stays reset.
  if (index < 0) return;
  const WBShiftCell& cell = m_pWBShiftCells[index];
  // The marker is a square as high as the cell, centred across it: a cell at x 100, 20 wide and 10
  // high, gives x 105 and side 10.
  m_pWBShiftSelect->x = cell.x + (cell.width - cell.height) / 2;
  m_pWBShiftSelect->y = cell.y;
  m_pWBShiftSelect->width = m_pWBShiftSelect->height = cell.height;
}

int KVTCtrlCamera::CheckSelectAreaAtPosition(long red, long blue) {
  if (!m_pWBShiftCells || m_lWBShiftCellCount <= 0) return -1;
  for (int i = 0; i < m_lWBShiftCellCount; ++i) {
    const WBShiftCell& cell = m_pWBShiftCells[i];
    if (cell.red == static_cast<std::int32_t>(red) && cell.blue == static_cast<std::int32_t>(blue)) return i;
  }
  return -1;
}

int KVTCtrlCamera::CheckSelectAreaAtLocation(double x, double y) {
  if (!m_pWBShiftCells || m_lWBShiftCellCount <= 0) return -1;
  for (int i = 0; i < m_lWBShiftCellCount; ++i) {
    const WBShiftCell& cell = m_pWBShiftCells[i];
    const double left = cell.x, top = cell.y;
    // Left and top edges belong to the cell, right and bottom ones don't, so a click on a shared
    // edge goes to the right or lower cell.
    if (left <= x && x < left + static_cast<double>(cell.width) && top <= y && y < top + static_cast<double>(cell.height))
      return i;
  }
  return -1;
}

bool KVTCtrlCamera::CheckWBTuneCapInfo() {
  // Held over the refresh and the reading, since range points into an entry of the map.
  KorvaneLRLockGuard guard(m_csCaps);
  UpdateCameraCapsInfoIsControlCamera(kWBTune);
  auto it = m_mapCaps.find(kWBTune);
  if (it == m_mapCaps.end() || it->second == nullptr) return false;
  const long* range = it->second->m_lRange;
  return range[0] == -kOffset && range[1] == -kOffset && range[2] == kOffset && range[3] == kOffset;
}
