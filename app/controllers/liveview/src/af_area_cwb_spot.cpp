// The custom white-balance spot of the AF-area controller: the area the camera measures for the
// current custom slot, found in the cells' LCD spot rectangles, and its drawn square.
#include <atomic>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"

namespace {
// Tells whether a spot point falls on a cell's rectangle. The left and top edges are cut to whole
// units first and the right and bottom edges are exclusive: centre 100 and width 25 give 87.5, cut
// to 87, so x from 87 to 111 is inside and 112 is not.
bool SpotHolds(const AFAreaCellInfo& cell, long x, long y) {
  const long left = static_cast<long>(static_cast<float>(cell.spotCentreX) - cell.spotWidth * 0.5f);
  const long top = static_cast<long>(static_cast<float>(cell.spotCentreY) - cell.spotHeight * 0.5f);
  return x >= left && static_cast<float>(x) < static_cast<float>(left) + cell.spotWidth && y >= top &&
         static_cast<float>(y) < static_cast<float>(top) + cell.spotHeight;
}

// The square of a spot size centred on a cell.
void PlaceSquare(PositionCWBInfo& record, const AFAreaCellInfo& cell, float side) {
  record.frameWidth = record.frameHeight = side;
  record.frameX = cell.centreX - side / 2;
  record.frameY = cell.centreY - side / 2;
}
}  // namespace

// The caller must hold m_csAFArea, since the cell array is walked here. Where rectangles overlap
// the lowest index wins; -1 means no cells yet as well as no hit.
long KVTCtrlAFArea::SpotCellLocked(long x, long y) const {
  if (!m_pAFAreaCells) return -1;
  for (int i = 0; i < m_nCellCount; ++i)
    if (SpotHolds(m_pAFAreaCells[static_cast<std::size_t>(i)], x, y)) return i;
  return -1;
}

// The scale stays 0 when no valid row exists for the size, and the square then gets a side of 0.
float KVTCtrlAFArea::GetCWBFrameSizeScale(long size) {
  float scale = 0;
  GetAFAreaSingleAdjustScale(size, &scale);
  return scale;
}

long KVTCtrlAFArea::GetCurrentCWBPosition(float viewWidth, float) {
  {
    std::lock_guard<std::mutex> guard(m_csAFArea);
    if (!m_pSelectPositionCWB) m_pSelectPositionCWB = std::make_unique<PositionCWBInfo>();
  }
  KVTCustomWBAreaSource* source = s_pCustomWBSource.load();
  if (source == nullptr) return -1;
  SDK_CustomWBArea area{};
  // The camera is asked with the lock free; its error goes back unchanged and the record keeps its
  // old values.
  if (const long error = source->GetCustomWBMode(source->GetWBMode(), &area); error != 0) return error;
  const float side = GetCWBFrameSizeScale(area.lSize) * viewWidth;
  std::lock_guard<std::mutex> guard(m_csAFArea);
  const long index = SpotCellLocked(area.lX, area.lY);
  // A spot outside the cells still counts as success, with the earlier square left in place.
  if (index < 0) return 0;
  PositionCWBInfo& record = *m_pSelectPositionCWB;
  record.size = area.lSize;
  record.x = area.lX;
  record.y = area.lY;
  PlaceSquare(record, m_pAFAreaCells[static_cast<std::size_t>(index)], side);
  return 0;
}

void KVTCtrlAFArea::updateSelectPositionCWBInfo(float viewWidth, float) {
  long size = 0;
  {
    std::lock_guard<std::mutex> guard(m_csAFArea);
    if (!m_pSelectPositionCWB || !m_pAFAreaCells) return;
    size = m_pSelectPositionCWB->size;
  }
  // The scale is looked up with the lock free, so the record and the cells may change meanwhile
  // and are checked again below.
  const float side = GetCWBFrameSizeScale(size) * viewWidth;
  std::lock_guard<std::mutex> guard(m_csAFArea);
  if (!m_pSelectPositionCWB) return;
  PositionCWBInfo& record = *m_pSelectPositionCWB;
  const long index = SpotCellLocked(record.x, record.y);
  // A record whose size changed in between is left alone, because this side was computed for the
  // old size.
  if (index < 0 || record.size != size) return;
  PlaceSquare(record, m_pAFAreaCells[static_cast<std::size_t>(index)], side);
}
