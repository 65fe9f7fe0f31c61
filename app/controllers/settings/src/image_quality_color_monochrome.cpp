// The colour-monochrome tuning of the image-quality controller: the pair of shifts, the 37 x 37 grid
// of the adjustment window with its hit tests, and the selected cell's marker.
#include <cstdio>

#include "camera/kv_camera.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"

namespace {
constexpr long kWriteTimeoutMs = 5000;
constexpr long kShiftStep = 10;
// Steps of 10 from -180 to 180 give 37 values, one for each row or column of the grid.
constexpr long kShiftLimit = 180;
}  // namespace

// Either pointer may be null. On -1 neither target has been written, so callers must test the
// result first.
long KVTCtrlImageQualitySettings::GetColorMonochrome(long* warmCool, long* magentaGreen) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapValues.find(kColorMonochrome);
  if (it == m_mapValues.end() || it->second.m_lStatus != 0 || it->second.m_nType != kPropColorMonochrome) return -1;
  const _COLOR_MONOCHROME* pair = it->second.ColorMonochromeValue();
  if (warmCool != nullptr) *warmCool = pair->first;
  if (magentaGreen != nullptr) *magentaGreen = pair->second;
  return 0;
}

std::string KVTCtrlImageQualitySettings::GetColorMonochromeStr() {
  long warmCool = 0, magentaGreen = 0;
  if (GetColorMonochrome(&warmCool, &magentaGreen) != 0) return {};
  char text[64];
  // Shown in steps instead of raw shifts: a pair of -30 and 120 reads "WC:-3 MG:12".
  std::snprintf(text, sizeof text, "WC:%ld MG:%ld", warmCool / kShiftStep, magentaGreen / kShiftStep);
  return text;
}

long KVTCtrlImageQualitySettings::SetColorMonochrome(long warmCool, long magentaGreen, bool refreshOnFailure) {
  if (m_pCamera == nullptr) return -1;
  DevicePropMap map;
  DevicePropValue& entry = map[kColorMonochrome];
  entry.clearData();
  _COLOR_MONOCHROME pair{warmCool, magentaGreen};
  entry.SetColorMonochrome(&pair);
  m_pCamera->SetDeviceProp(&map, 1, kWriteTimeoutMs, true);
  // entry refers into the map, so it holds the write's outcome here. Only -1 leads to a refresh,
  // and only if the caller asked for one.
  const long status = static_cast<long>(entry.m_lStatus);
  if (status == -1 && refreshOnFailure) Refresh();
  return status;
}

// Copies the lists under the lock, so the caller can use them after it is released. A null
// argument only asks whether they exist.
bool KVTCtrlImageQualitySettings::GetColorMonochromeDeviceCapValues(DeviceCapValueList2* lists) {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(kColorMonochrome);
  if (it == m_mapCaps.end() || it->second == nullptr || it->second->m_pValueList2 == nullptr) return false;
  if (lists != nullptr) *lists = *it->second->m_pValueList2;
  return true;
}

// Updates the cached capabilities first, so that the test does not judge an old record.
bool KVTCtrlImageQualitySettings::CheckColorMonochromeCapInfo() {
  UpdateCameraCapsInfoIsImageQualitySettings(kColorMonochrome);
  DeviceCapValueList2 lists;
  return GetColorMonochromeDeviceCapValues(&lists) && ColorMonochromeFitsGrid(lists);
}

// Each shift the camera offers must fall exactly on a cell. A list holding 45 or 190 is refused,
// and so is an empty axis.
bool KVTCtrlImageQualitySettings::ColorMonochromeFitsGrid(const DeviceCapValueList2& lists) {
  if (lists.m_vecValue1.empty() || lists.m_vecValue2.empty()) return false;
  for (const std::vector<long>* axis : {&lists.m_vecValue1, &lists.m_vecValue2})
    for (long v : *axis)
      if (v < -kShiftLimit || v > kShiftLimit || v % kShiftStep != 0) return false;
  return true;
}

void KVTCtrlImageQualitySettings::CreateColorMonochromeCellsInfo(float x, float y, float width, float height) {
  std::lock_guard<std::mutex> guard(m_csGrid);
  m_nColorMonochromeCellCount = kColorMonochromeCells;
  // Allocated once and reused, so a later call with another window size only rewrites the cells.
  if (!m_pColorMonochromeCells) m_pColorMonochromeCells = std::make_unique<ColorMonochromeCellInfo[]>(kColorMonochromeCells);
  const float side = static_cast<float>(kColorMonochromeSide);
  for (int i = 0; i < kColorMonochromeSide; ++i) {
    for (int j = 0; j < kColorMonochromeSide; ++j) {
      // Cells are stored row by row. Row 18, column 18 has index 18 * 37 + 18 = 684 and both
      // shifts 0, while index 0 has -180 for both.
      ColorMonochromeCellInfo& cell = m_pColorMonochromeCells[i * kColorMonochromeSide + j];
      cell.x = x + static_cast<float>(j) * width / side;
      cell.y = y + static_cast<float>(i) * height / side;
      cell.width = width / side;
      cell.height = height / side;
      cell.centerX = cell.x + width / (2 * side);
      cell.centerY = cell.y + height / (2 * side);
      cell.columnShift = static_cast<std::int32_t>(j * kShiftStep - kShiftLimit);
      cell.rowShift = static_cast<std::int32_t>(i * kShiftStep - kShiftLimit);
    }
  }
}

int KVTCtrlImageQualitySettings::CheckSelectAreaAtLocation(double px, double py) {
  std::lock_guard<std::mutex> guard(m_csGrid);
  if (m_nColorMonochromeCellCount <= 0 || !m_pColorMonochromeCells) return -1;
  for (int i = 0; i < m_nColorMonochromeCellCount; ++i) {
    const ColorMonochromeCellInfo& c = m_pColorMonochromeCells[i];
    // Left and top edges belong to the cell, right and bottom edges do not. A point on a shared
    // edge therefore matches one cell, the one to the right or below.
    if (c.x <= px && px < static_cast<double>(c.x) + c.width && c.y <= py && py < static_cast<double>(c.y) + c.height)
      return i;
  }
  return -1;
}

// The caller must already hold m_csGrid. Locking it again here would be an error, since std::mutex
// is not recursive. Only exact shifts match, so 15 gives -1.
int KVTCtrlImageQualitySettings::FindCellLocked(long columnShift, long rowShift) {
  if (m_nColorMonochromeCellCount <= 0 || !m_pColorMonochromeCells) return -1;
  for (int i = 0; i < m_nColorMonochromeCellCount; ++i)
    if (m_pColorMonochromeCells[i].columnShift == columnShift && m_pColorMonochromeCells[i].rowShift == rowShift) return i;
  return -1;
}

int KVTCtrlImageQualitySettings::CheckSelectAreaAtPosition(long columnShift, long rowShift) {
  std::lock_guard<std::mutex> guard(m_csGrid);
  return FindCellLocked(columnShift, rowShift);
}

void KVTCtrlImageQualitySettings::SetSelectColorMonochrome(long columnShift, long rowShift) {
  std::lock_guard<std::mutex> guard(m_csGrid);
  if (!m_pColorMonochromeSelect) m_pColorMonochromeSelect = std::make_unique<ColorMonochromeSelection>();
  ColorMonochromeSelection& s = *m_pColorMonochromeSelect;
  // The requested shifts are kept even when no cell matches, for instance before the grid exists.
  // The marker then has zero size.
  s = ColorMonochromeSelection{columnShift, rowShift, 0, 0, 0, 0};
  const int index = FindCellLocked(columnShift, rowShift);
  if (index < 0) return;
  const ColorMonochromeCellInfo& cell = m_pColorMonochromeCells[index];
  // The marker is a square with the cell's height, centred across its width. A cell 20 wide and 12
  // high gets a 12 by 12 marker starting 4 to the right of its left edge.
  s.x = cell.x + (cell.width - cell.height) / 2;
  s.y = cell.y;
  s.width = cell.height;
  s.height = cell.height;
}

std::int32_t KVTCtrlImageQualitySettings::GetColorMonochromeCellCount() {
  std::lock_guard<std::mutex> guard(m_csGrid);
  return m_nColorMonochromeCellCount;
}

// Returns a copy, which stays valid while another thread rebuilds the grid. An index out of range,
// or no grid yet, gives nullopt.
std::optional<ColorMonochromeCellInfo> KVTCtrlImageQualitySettings::GetColorMonochromeCell(int index) {
  std::lock_guard<std::mutex> guard(m_csGrid);
  if (index < 0 || index >= m_nColorMonochromeCellCount || !m_pColorMonochromeCells) return std::nullopt;
  return m_pColorMonochromeCells[index];
}

// Empty until SetSelectColorMonochrome has run once. After that a value is returned even if the
// last shifts matched no cell.
std::optional<ColorMonochromeSelection> KVTCtrlImageQualitySettings::GetSelectColorMonochrome() {
  std::lock_guard<std::mutex> guard(m_csGrid);
  if (!m_pColorMonochromeSelect) return std::nullopt;
  return *m_pColorMonochromeSelect;
}
