#pragma once
// The AF-area controller: the grid of AF cells laid over the live image, the selected AF area and
// the custom white-balance spot with the rectangles they are drawn in, and the geometry rules of the
// camera's AF system (frame sizes, where a zone may stand, the phase-detection area, the image's
// aspect), all read from the connected model's parameterised tables through the camera object.
//
// The overlay rebuilds the grid on the main thread while click and arrow-key handlers on global
// queues read it and move the selection: the grid, the selection and the spot record are guarded by
// one leaf lock (never held over a camera call), and readers take copies.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "camera/camera_records.h"
#include "controllers/kvt_base.h"
#include "controllers/liveview/focus_tool_sources.h"

class CKVCamera;

// One AF cell: its rectangle in view points, its position relative to the grid centre, and its
// custom white-balance spot cell in the camera's LCD units (zero without custom white balance).
struct AFAreaCellInfo {
  float left, top, width, height;
  float centreX, centreY;
  std::int32_t column, row;
  std::int32_t spotLeft, spotTop;
  float spotWidth, spotHeight;
  std::int32_t spotCentreX, spotCentreY;
};
static_assert(sizeof(AFAreaCellInfo) == 56);

struct SelectAFAreaInfo {
  long x, y, size;
  float frameX, frameY;
  float frameWidth, frameHeight;
};
static_assert(sizeof(SelectAFAreaInfo) == 40);

struct PositionCWBInfo {
  long size;
  float frameX, frameY;
  float frameWidth, frameHeight;
  long x, y;
};
static_assert(sizeof(PositionCWBInfo) == 40);

struct AFRangePoint {
  long maxX, minX, maxY, minY;
};
static_assert(sizeof(AFRangePoint) == 32);

// A model's focus-area size limit for a focus-point count and AF mode: edges that take a smaller
// frame, and that frame's size code.
struct FocusAreaSizeLimit {
  long maxX, minX, maxY, minY, size;
  // Whether the position stands on an edge the row names (a zero edge names none).
  bool OnEdge(long x, long y) const {
    return (maxX != 0 && x == maxX) || (minX != 0 && x == minX) || (maxY != 0 && y == maxY) ||
           (minY != 0 && y == minY);
  }
};

class KVTCtrlAFArea : public KVTController {
 public:
  static constexpr KVTKind kKind = KVTKind_AFArea;

  // Each new controller becomes the process-wide instance; the destructor forgets it.
  KVTCtrlAFArea();
  ~KVTCtrlAFArea() override;
  static KVTCtrlAFArea* GetInstance();
  // The camera-operation controller registers itself; null clears.
  static void RegisterCustomWBAreaSource(KVTCustomWBAreaSource* source);
  static void UnregisterCustomWBAreaSource(KVTCustomWBAreaSource* source);

  // 101 refreshes the value cache; every event then goes to the view callback.
  void Update(long event, void* data) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  long ShowOnAFArea();
  void ShowOffAFArea();

  // Cached reads.
  void GetAsspectRatio(float& width, float& height);
  long GetFocusArea(SDK_FocusArea& area);
  long GetFocusMode();
  long GetAFMode();

  // Sends the area (the user's when null), bracketed by 0x406 and 0x407.
  void SetFocusArea(SDK_FocusArea* area);

  // The grid and the selection.
  void CreateAFAreaCellsInfo(float x, float y, float width, float height, int columns, int rows, int lcdColumns,
                             int lcdRows);
  void SetSelectAFArea(long x, long y, long size);
  long CheckSelectAreaAtPosition(long column, long row);
  long CheckSelectAreaAtLocation(double x, double y);
  void CheckSelectAFPointAtLocation(float x, float y, long& column, long& row);
  long CheckValidatePosition(long x, long y);
  // Copies for drawing and for the handlers.
  std::optional<AFAreaCellInfo> GetCell(long index);
  std::optional<SelectAFAreaInfo> GetSelectAFArea();
  std::optional<PositionCWBInfo> GetSelectPositionCWB();
  int GetCellCount();
  void SetViewWidth(float width);

  // Size and range rules; outputs are left as they were when a row is not available.
  bool GetAFAreaSingleAdjustScale(long size, float* scale);
  bool GetAFAreaZoneAdjustScale(long zone, float* scaleWidth, float* scaleHeight);
  bool GetAFAreaZoneSize(long zone, long* width, long* height);
  bool GetAFAreaRange(long focusPoint, long afMode, long aspectWidth, long aspectHeight, long size,
                      AFRangePoint* range);
  bool getAFAreaPointForZoneCustom(long dimension, long aspectWidth, long aspectHeight, long* maxX, long* minX,
                                   long* maxY, long* minY);
  bool GetAFAreaRangeForZoneCustom(long zone, long aspectWidth, long aspectHeight, AFRangePoint* range);
  void ValidateZoneAreaSize(long& x, long& y, long zone);
  void FixZoneAreaSize(long& x, long& y, long zone, AFRangePoint range);
  void GetDiffrencePoint(long focusPoint, long afMode, long* vertical, long* horizontal);
  // The model's size limit for the user's focus-point count and AF mode; none without one.
  std::optional<FocusAreaSizeLimit> GetFocusAreaSizeLimit();

  // The custom white-balance spot.
  long GetCurrentCWBPosition(float viewWidth, float unused);
  void updateSelectPositionCWBInfo(float viewWidth, float unused);
  float GetCWBFrameSizeScale(long size);

  // Fixed zone sizes in cells: width x height.
  static void FixedZoneSize(long zone, long* width, long* height);

 private:
  CKVCamera* Camera();
  // Recomputes the selection's frame; takes m_csAFArea itself.
  void setFocusAreaSize();
  // Index of the first cell whose spot rectangle holds (x, y); caller holds m_csAFArea.
  long SpotCellLocked(long x, long y) const;
  long PositionIndexLocked(long column, long row) const;

  static inline std::atomic<KVTCustomWBAreaSource*> s_pCustomWBSource{nullptr};

 public:
  // Data model. Read the records under m_csAFArea, or through the copies above.
  float m_fViewWidth = 0;
  int m_nCellCount = 0;
  std::unique_ptr<SelectAFAreaInfo> m_pSelectAFArea;
  std::unique_ptr<AFAreaCellInfo[]> m_pAFAreaCells;
  std::unique_ptr<PositionCWBInfo> m_pSelectPositionCWB;
  mutable std::mutex m_csAFArea;
};
