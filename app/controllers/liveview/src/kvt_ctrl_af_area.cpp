// The AF-area controller: instance, events, cached reads, the focus-area write, and the grid with
// the selected frame. The size and range rules are in af_area_rules.cpp, the custom white-balance
// spot in af_area_cwb_spot.cpp.
#include "controllers/liveview/kvt_ctrl_af_area.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
// Holds the controller constructed last, since each constructor stores its own address here.
// Ownership stays elsewhere: clearing this pointer deletes nothing.
std::atomic<KVTCtrlAFArea*> g_instance{nullptr};
std::mutex g_creating;
// The one controller GetInstance makes when no view holds one: kept for the run and recorded
// again whenever a view's own controller goes, so a later view's controller never orphans it.
KVTCtrlAFArea* g_standIn = nullptr;

constexpr long kFocusAreaWriteTimeoutMs = 5000;
constexpr long kDefaultFocusMode = 1;
constexpr const char* kCachedKeys[] = {"ImageSize", "FocusArea", "FocusMode", "AFMode"};

// The camera's LCD space for the custom white-balance spot, by LCD aspect type.
struct LcdSpace {
  long width, height, offsetX, offsetY;
};
// Types 2 and 3 have their own space. Any other value, including the 0 passed when there is no
// camera, gets 10240 by 6827 without an offset.
LcdSpace LcdSpaceOf(long aspectType) {
  switch (aspectType) {
    case 2:
      return {10240, 7680, 0, 0};
    case 3:
      return {9093, 6827, 573, 426};
    default:
      return {10240, 6827, 0, 0};
  }
}
// Type 3 takes its row pitch from here instead of from its width: 9093 * 0.035 truncates to 318
// for columns, while rows use 358, the same pitch a width of 10240 gives.
constexpr long kLcdType3RowPitch = 358;
// Far more cells than any AF grid has: a division beyond it is a broken table row and lays out no
// grid (the cell count is kept as an int and each cell gets a tracking area of the overlay).
constexpr long long kMaxCells = 1 << 16;
}  // namespace

KVTCtrlAFArea::KVTCtrlAFArea() : KVTController(kKind) {
  {
    // Every cached key gets an entry up front, so the readers below find one even before the first
    // property event.
    KorvaneLRLockGuard guard(m_csValues);
    for (const char* key : kCachedKeys) m_mapValues.try_emplace(key);
  }
  g_instance.store(this);
}

KVTCtrlAFArea::~KVTCtrlAFArea() {
  KVTCtrlAFArea* self = this;
  // Clears the pointer only while it still names this object, so an older controller that goes
  // late doesn't wipe out a newer one. The exchange needs a local copy because a failed one
  // overwrites its expected value.
  g_instance.compare_exchange_strong(self, nullptr);
}

KVTCtrlAFArea* KVTCtrlAFArea::GetInstance() {
  std::lock_guard<std::mutex> guard(g_creating);
  if (KVTCtrlAFArea* existing = g_instance.load()) return existing;
  if (g_standIn == nullptr) {
    g_standIn = new KVTCtrlAFArea;  // records itself
  } else {
    g_instance.store(g_standIn);
  }
  return g_standIn;
}

void KVTCtrlAFArea::RegisterCustomWBAreaSource(KVTCustomWBAreaSource* source) { s_pCustomWBSource.store(source); }

void KVTCtrlAFArea::UnregisterCustomWBAreaSource(KVTCustomWBAreaSource* source) {
  // A source that has already been replaced by a later registration leaves the newer one in place.
  s_pCustomWBSource.compare_exchange_strong(source, nullptr);
}

// The controller's own camera wins over the shared instance. Either may be missing, so callers
// test the result for null.
CKVCamera* KVTCtrlAFArea::Camera() { return m_pCamera != nullptr ? m_pCamera : CKVCamera::GetInstance(); }

// The cache is refreshed before the view callback, so a view that reads back during a property
// change gets the new values. The guard ends with the inner block and isn't held over the
// callback, which runs for every event, with or without a camera.
void KVTCtrlAFArea::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_PROPERTY_CHANGED) {
    if (CKVCamera* camera = Camera()) {
      KorvaneLRLockGuard guard(m_csValues);
      camera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
    }
  }
  CallViewCallback(event);
}

void KVTCtrlAFArea::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  // A hidden control asks for no properties.
  if (keys == nullptr || !isShowCtrl()) return;
  for (const char* key : kCachedKeys) keys->insert(key, false);
}

long KVTCtrlAFArea::ShowOnAFArea() { return KVTCtrlLiveview::GetInstance()->ShowOnAFArea(); }

void KVTCtrlAFArea::ShowOffAFArea() { KVTCtrlLiveview::GetInstance()->ShowOffAFArea(); }

// ---- cached reads ----

void KVTCtrlAFArea::GetAsspectRatio(float& width, float& height) {
  // A result of -1 by -1 means the image size isn't available: its status is not 0 or its type is
  // not long. A common camera is answered with 4:3 before the cache is looked at.
  width = height = -1;
  CKVCamera* camera = Camera();
  if (camera != nullptr && camera->IsCommonCamera()) {
    width = 4, height = 3;
    return;
  }
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue& size = m_mapValues["ImageSize"];
  if (size.m_lStatus != 0 || size.m_nType != kPropLong) return;
  struct Aspect {
    float width, height;
    std::initializer_list<long> sizes;
  };
  static const Aspect kAspects[] = {
      {3, 2, {1, 4, 7}},       {16, 9, {2, 5, 8}},      {1, 1, {3, 6, 9, 29}},   {4, 3, {10, 14, 18}},
      {65, 24, {11, 15, 19}},  {5, 4, {12, 16, 20}},    {7, 6, {13, 17, 21}},    {3, 4, {22, 24, 26, 28}},
      {17, 6, {23, 25, 27}},   {63, 40, {30}},
  };
  const long value = size.LongValue();
  // A valid size that no row lists keeps 16:9. For example, 12 is found in the 5:4 row, while 31
  // is in none and gives 16:9.
  width = 16, height = 9;
  for (const Aspect& aspect : kAspects)
    for (long listed : aspect.sizes)
      if (listed == value) {
        width = aspect.width, height = aspect.height;
        return;
      }
}

// Returns the property's own status if that is not 0, -1 for a value of another type, and 0 on
// success. Only success writes to area, which is copied while the lock still protects the cached
// value.
long KVTCtrlAFArea::GetFocusArea(SDK_FocusArea& area) {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue& value = m_mapValues["FocusArea"];
  if (value.m_lStatus != 0) return value.m_lStatus;
  if (value.m_nType != kPropFocusArea) return -1;
  area = *value.FocusAreaValue();
  return 0;
}

long KVTCtrlAFArea::GetFocusMode() {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue& value = m_mapValues["FocusMode"];
  return value.m_lStatus == 0 && value.m_nType == kPropLong ? value.LongValue() : kDefaultFocusMode;
}

long KVTCtrlAFArea::GetAFMode() {
  CKVCamera* camera = Camera();
  // While the app has started live view, the mode comes from the camera object's user setting and
  // not from the cached property.
  if (camera != nullptr && camera->m_pCameraServices != nullptr && camera->m_pCameraServices->IsAppStartLiveView())
    return camera->m_lUserAFMode.load();
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue& value = m_mapValues["AFMode"];
  return value.m_lStatus == 0 && value.m_nType == kPropLong ? value.LongValue() : camera::kAFModeSinglePoint;
}

// ---- sending ----

void KVTCtrlAFArea::SetFocusArea(SDK_FocusArea* area) {
  // Taken once for the whole call, so the same focus setting receives both the start and the end
  // event.
  auto focusSetting = KVTCtrlLiveview::GetInstance()->m_pFocusSetting.Hold();
  Update(KVT_EVENTTYPE_AFAREA_SET_START, nullptr);
  if (focusSetting) focusSetting->Update(KVT_EVENTTYPE_AFAREA_SET_START, nullptr);
  if (CKVCamera* camera = Camera()) {
    // A null area sends the user's current focus area again.
    const SDK_FocusArea sent = area != nullptr ? *area : camera->GetUserFocusArea();
    // The settings are backed up only after a successful write, and only on a camera without the
    // seamless live-view support tested here.
    if (liveview::WriteFocusArea(*camera, sent, kFocusAreaWriteTimeoutMs, 0) && !camera->IsLiveviewSeanlessSupport())
      camera->BackupAFSettingsAll(false);
  }
  // Sent even when there was no camera or the write failed, so each start event is followed by its
  // end.
  Update(KVT_EVENTTYPE_AFAREA_SET_END, nullptr);
  if (focusSetting) focusSetting->Update(KVT_EVENTTYPE_AFAREA_SET_END, nullptr);
}

// ---- grid and selection ----

void KVTCtrlAFArea::CreateAFAreaCellsInfo(float x, float y, float width, float height, int columns, int rows,
                                          int lcdColumns, int lcdRows) {
  CKVCamera* camera = Camera();
  const bool customWB = camera != nullptr && camera->IsCustomWB();
  const LcdSpace lcd = LcdSpaceOf(camera != nullptr ? camera->GetLcdAsspectType() : 0);
  const bool type3 = camera != nullptr && camera->GetLcdAsspectType() == 3;
  // Multiplied in 64 bits, so large table values can't overflow before the limit is checked. 256
  // by 256 gives 65536 and is accepted; 257 by 256 gives 65792 and becomes a count of 0, which
  // drops the grid.
  const long long cells = columns > 0 && rows > 0 ? static_cast<long long>(columns) * rows : 0;
  const int count = cells <= kMaxCells ? static_cast<int>(cells) : 0;
  // The white-balance grid's counts come from a table too: its arithmetic is done in long.
  const long wbColumns = lcdColumns, wbRows = lcdRows;
  {
    std::lock_guard<std::mutex> guard(m_csAFArea);
    if (count != m_nCellCount) {
      m_pAFAreaCells.reset();
      m_nCellCount = count;
      if (count > 0) m_pAFAreaCells = std::make_unique<AFAreaCellInfo[]>(static_cast<std::size_t>(count));
    } else if (!m_pAFAreaCells && count > 0) {
      // Covers an unchanged count whose array is absent, so the loop below has cells to write to.
      m_pAFAreaCells = std::make_unique<AFAreaCellInfo[]>(static_cast<std::size_t>(count));
    }
    if (count > 0) {
      const float cellW = width / static_cast<float>(columns), cellH = height / static_cast<float>(rows);
      // Cell positions are counted from the middle of the grid. Nine columns run from -4 to 4;
      // eight run from -4 to 3, with the extra one on the left.
      const int firstColumn = static_cast<int>(std::floor(columns * 0.5)), firstRow = static_cast<int>(std::floor(rows * 0.5));
      // The column pitch is 3.5 percent of the LCD width, truncated: 10240 gives 358.
      const long d = static_cast<long>(static_cast<double>(lcd.width) * 0.035);
      const long f = type3 ? kLcdType3RowPitch : d;
      // Centres the white-balance grid in the LCD space. With 15 columns at a pitch of 358, the
      // margin is (10240 - 5370) / 2 = 2435.
      const long marginX = (lcd.width - d * wbColumns) / 2, marginY = (lcd.height - f * wbRows) / 2;
      for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
          AFAreaCellInfo& cell = m_pAFAreaCells[static_cast<std::size_t>(i * columns + j)];
          // The array is reused when the count is unchanged, so the reset removes spot values left
          // from an earlier custom white-balance layout.
          cell = AFAreaCellInfo{};
          cell.left = x + static_cast<float>(j) * cellW;
          cell.top = y + static_cast<float>(i) * cellH;
          cell.width = cellW;
          cell.height = cellH;
          cell.centreX = cell.left + cellW / 2;
          cell.centreY = cell.top + cellH / 2;
          cell.column = j - firstColumn;
          cell.row = i - firstRow;
          if (!customWB) continue;
          // The LCD y axis runs opposite to the view rows.
          const long spotLeft = ((wbColumns - columns) / 2 + j) * d + lcd.offsetX + marginX;
          // With 5 view rows inside 7 white-balance rows, the top view row lands on LCD row 5 and
          // the bottom one on row 1.
          const long spotTop = f * ((wbRows - rows) / 2 + rows - 1 - i) + lcd.offsetY + marginY;
          cell.spotLeft = static_cast<std::int32_t>(spotLeft);
          cell.spotTop = static_cast<std::int32_t>(spotTop);
          cell.spotWidth = static_cast<float>(d / 10);
          // Size and centre are kept in tenths, unlike spotLeft and spotTop, and their vertical
          // values are first scaled by LCD width over height. A pitch of 358 in 10240 by 6827
          // gives 536, stored as 53. The divisions are integer, so their order affects the result.
          cell.spotHeight = static_cast<float>((f * lcd.width / lcd.height) / 10);
          cell.spotCentreX = static_cast<std::int32_t>((spotLeft + d / 2) / 10);
          cell.spotCentreY = static_cast<std::int32_t>(((spotTop + f / 2) * lcd.width / lcd.height) / 10);
        }
    }
  }
  // Called after the lock is released, because it takes the same non-recursive mutex. It moves an
  // existing selection's frame onto the new cells.
  setFocusAreaSize();
}

// x and y are positions counted from the grid's middle, not array indices. The frame starts at
// zero and stays so until the grid has a matching cell and a camera is available.
void KVTCtrlAFArea::SetSelectAFArea(long x, long y, long size) {
  {
    std::lock_guard<std::mutex> guard(m_csAFArea);
    if (!m_pSelectAFArea) m_pSelectAFArea = std::make_unique<SelectAFAreaInfo>();
    *m_pSelectAFArea = SelectAFAreaInfo{x, y, size, 0, 0, 0, 0};
  }
  setFocusAreaSize();
}

// The caller must hold m_csAFArea. Returns the array index of the cell at a middle-based position,
// or -1 when there is no grid or no such cell.
long KVTCtrlAFArea::PositionIndexLocked(long column, long row) const {
  if (!m_pAFAreaCells) return -1;
  for (int i = 0; i < m_nCellCount; ++i)
    if (m_pAFAreaCells[static_cast<std::size_t>(i)].column == column && m_pAFAreaCells[static_cast<std::size_t>(i)].row == row)
      return i;
  return -1;
}

long KVTCtrlAFArea::CheckSelectAreaAtPosition(long column, long row) {
  std::lock_guard<std::mutex> guard(m_csAFArea);
  return PositionIndexLocked(column, row);
}

namespace {
// Left and top edges belong to the cell, right and bottom edges don't, so a point on a shared edge
// goes to the cell to the right or below.
bool Holds(const AFAreaCellInfo& cell, double x, double y) {
  return cell.left <= x && x < cell.left + cell.width && cell.top <= y && y < cell.top + cell.height;
}
}  // namespace

long KVTCtrlAFArea::CheckSelectAreaAtLocation(double x, double y) {
  std::lock_guard<std::mutex> guard(m_csAFArea);
  if (!m_pAFAreaCells) return -1;
  for (int i = 0; i < m_nCellCount; ++i)
    if (Holds(m_pAFAreaCells[static_cast<std::size_t>(i)], x, y)) return i;
  return -1;
}

// Gives the middle-based position, where CheckSelectAreaAtLocation gives the array index. Without
// a grid both outputs become -1; with a grid but no cell under the point they keep the caller's
// values.
void KVTCtrlAFArea::CheckSelectAFPointAtLocation(float x, float y, long& column, long& row) {
  std::lock_guard<std::mutex> guard(m_csAFArea);
  if (!m_pAFAreaCells) {
    column = row = -1;
    return;
  }
  for (int i = 0; i < m_nCellCount; ++i) {
    const AFAreaCellInfo& cell = m_pAFAreaCells[static_cast<std::size_t>(i)];
    if (!Holds(cell, x, y)) continue;
    column = cell.column;
    row = cell.row;
    return;
  }
}

// In zone mode the position is first pulled in so that the whole zone fits the grid; in other
// modes a position outside the grid gives -1.
long KVTCtrlAFArea::CheckValidatePosition(long x, long y) {
  if (GetAFMode() != camera::kAFModeZone) return CheckSelectAreaAtPosition(x, y);
  CKVCamera* camera = Camera();
  if (camera == nullptr) return CheckSelectAreaAtPosition(x, y);
  const long zone = camera->GetUserFocusArea().value[2];
  int divX = 0, divY = 0;
  KVTCtrlLiveview::GetInstance()->GetAFDivide(divX, divY);
  long width = 0, height = 0;
  if (camera->IsGetAFZoneCustomSizeSupport() && camera->IsAFZoneCustom(zone)) {
    // Without a custom size there is nothing to limit by, so the position is checked as it stands.
    if (!camera->GetUserFocusAreaCustom(zone, &width, &height)) return CheckSelectAreaAtPosition(x, y);
  } else {
    FixedZoneSize(zone, &width, &height);
  }
  // With 15 divisions and a zone 5 wide the limit is 5, so an x of 7 becomes 5. A zone wider than
  // the grid gets a limit of 0, which also keeps the clamp bounds in order.
  const long limX = std::max((divX - width) / 2, 0L), limY = std::max((divY - height) / 2, 0L);
  return CheckSelectAreaAtPosition(std::clamp(x, -limX, limX), std::clamp(y, -limY, limY));
}

// Returns a copy, which stays valid when the grid is rebuilt. An index outside the grid gives no
// value.
std::optional<AFAreaCellInfo> KVTCtrlAFArea::GetCell(long index) {
  std::lock_guard<std::mutex> guard(m_csAFArea);
  if (!m_pAFAreaCells || index < 0 || index >= m_nCellCount) return std::nullopt;
  return m_pAFAreaCells[static_cast<std::size_t>(index)];
}

std::optional<SelectAFAreaInfo> KVTCtrlAFArea::GetSelectAFArea() {
  std::lock_guard<std::mutex> guard(m_csAFArea);
  if (!m_pSelectAFArea) return std::nullopt;
  return *m_pSelectAFArea;
}

std::optional<PositionCWBInfo> KVTCtrlAFArea::GetSelectPositionCWB() {
  std::lock_guard<std::mutex> guard(m_csAFArea);
  if (!m_pSelectPositionCWB) return std::nullopt;
  return *m_pSelectPositionCWB;
}

int KVTCtrlAFArea::GetCellCount() {
  std::lock_guard<std::mutex> guard(m_csAFArea);
  return m_nCellCount;
}

// Only stores the width; the frame follows at the next setFocusAreaSize.
void KVTCtrlAFArea::SetViewWidth(float width) {
  std::lock_guard<std::mutex> guard(m_csAFArea);
  m_fViewWidth = width;
}

// The frame is computed from copies, with the lock released over the table reads, and stored only
// when the selection is still the one it was computed for.
void KVTCtrlAFArea::setFocusAreaSize() {
  SelectAFAreaInfo selection{};
  AFAreaCellInfo cell{};
  float viewWidth = 0;
  {
    std::lock_guard<std::mutex> guard(m_csAFArea);
    if (!m_pSelectAFArea || !m_pAFAreaCells) return;
    selection = *m_pSelectAFArea;
    const long index = PositionIndexLocked(selection.x, selection.y);
    // A selection outside the grid keeps the frame it has.
    if (index < 0) return;
    cell = m_pAFAreaCells[static_cast<std::size_t>(index)];
    viewWidth = m_fViewWidth;
  }
  CKVCamera* camera = Camera();
  if (camera == nullptr) return;
  float frameW = 0, frameH = 0;
  if (camera->m_lUserAFMode.load() == camera::kAFModeZone) {
    float scaleW = 0, scaleH = 0;
    GetAFAreaZoneAdjustScale(camera->GetUserFocusArea().value[2], &scaleW, &scaleH);
    frameW = scaleW * viewWidth;
    // Both scales are fractions of the view's width, so the height is also taken from viewWidth.
    frameH = scaleH * viewWidth;
  } else {
    long size = selection.size;
    // The limit applies only to a selection on the edge, and only downwards: a limit of 3 reduces
    // a size of 5 to 3 but leaves 2 alone. The stored size isn't changed, only the frame computed
    // from it.
    if (camera->IsFocusAreaSizeLimit())
      if (const auto limit = GetFocusAreaSizeLimit();
          limit && limit->size != 0 && limit->size < selection.size && limit->OnEdge(selection.x, selection.y))
        size = limit->size;
    float scale = 0;
    GetAFAreaSingleAdjustScale(size, &scale);
    frameW = frameH = scale * viewWidth;
  }
  std::lock_guard<std::mutex> guard(m_csAFArea);
  if (!m_pSelectAFArea || m_pSelectAFArea->x != selection.x || m_pSelectAFArea->y != selection.y ||
      m_pSelectAFArea->size != selection.size)
    return;
  m_pSelectAFArea->frameWidth = frameW;
  m_pSelectAFArea->frameHeight = frameH;
  // Centres the frame on its cell: a centre of 100 and a frame width of 30 give a left edge of 85.
  m_pSelectAFArea->frameX = cell.centreX - frameW / 2;
  m_pSelectAFArea->frameY = cell.centreY - frameH / 2;
}
