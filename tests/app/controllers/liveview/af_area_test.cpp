// The AF-area controller over the scripted bundle: the cell grid, the image aspect, zone positions
// kept inside the grid, the frame sizes with the model's size limit, zone fitting, the focus-area
// write and the custom white-balance spot.
#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <utility>

#include "focus_tools_fixture.h"

namespace liveview_test {
namespace {

class AFArea : public FocusToolsTest {};

TEST_F(AFArea, GridPositionsRunFromTheCentreAndTheArrayIsKeptForTheSameCount) {
  struct Row {
    int columns, rows;
    long firstColumn, lastColumn, firstRow, lastRow;
  } rows[] = {{3, 3, -1, 1, -1, 1}, {4, 2, -2, 1, -1, 0}, {13, 9, -6, 6, -4, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.columns * 100 + row.rows);
    af_->CreateAFAreaCellsInfo(10, 20, 40.0f * row.columns, 30.0f * row.rows, row.columns, row.rows, 0, 0);
    ASSERT_EQ(af_->GetCellCount(), row.columns * row.rows);
    const auto first = af_->GetCell(0), last = af_->GetCell(row.columns * row.rows - 1);
    EXPECT_EQ(first->column, row.firstColumn);
    EXPECT_EQ(first->row, row.firstRow);
    EXPECT_EQ(last->column, row.lastColumn);
    EXPECT_EQ(last->row, row.lastRow);
    EXPECT_FLOAT_EQ(last->left, 10 + 40.0f * (row.columns - 1));
    EXPECT_FLOAT_EQ(last->centreY, 20 + 30.0f * (row.rows - 1) + 15);
    EXPECT_EQ(last->spotWidth, 0);  // no custom white balance on this model
  }
  const AFAreaCellInfo* array = af_->m_pAFAreaCells.get();
  af_->CreateAFAreaCellsInfo(0, 0, 13, 9, 9, 13, 0, 0);  // same count, other shape
  EXPECT_EQ(af_->m_pAFAreaCells.get(), array);
  EXPECT_EQ(af_->GetCell(0)->column, -4);
  af_->CreateAFAreaCellsInfo(0, 0, 10, 10, 5, 5, 0, 0);
  EXPECT_EQ(af_->GetCellCount(), 25);
  EXPECT_FALSE(af_->GetCell(25));
}

// The division comes from the model's table: one whose cell count a grid cannot hold (here one that
// wraps a 32-bit product round to 131073) lays out no cells rather than writing past them.
TEST_F(AFArea, ADivisionBeyondAnyGridLaysOutNoCells) {
  af_->CreateAFAreaCellsInfo(0, 0, 130, 90, 13, 9, 0, 0);
  for (const auto& [columns, rows] : {std::pair{65537, 65537}, std::pair{1 << 20, 3}, std::pair{3, 1 << 20}}) {
    SCOPED_TRACE(columns);
    af_->CreateAFAreaCellsInfo(0, 0, 130, 90, columns, rows, 0, 0);
    EXPECT_EQ(af_->GetCellCount(), 0);
    EXPECT_FALSE(af_->GetCell(0));
    EXPECT_EQ(af_->CheckSelectAreaAtLocation(1, 1), -1);
  }
  af_->CreateAFAreaCellsInfo(0, 0, 250, 170, 25, 17, 0, 0);  // the widest grid still lays out
  EXPECT_EQ(af_->GetCellCount(), 25 * 17);
  // A white-balance division at the ends of the range places the spots without overflowing.
  Flags1().IsCustomWB = true;
  af_->CreateAFAreaCellsInfo(0, 0, 250, 170, 25, 17, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_EQ(af_->GetCellCount(), 25 * 17);
  EXPECT_FLOAT_EQ(af_->GetCell(0)->spotWidth, 35);
}

// The overlay rebuilds the grid on the main thread while click and arrow-key handlers on other
// threads move the selection and look cells up.
TEST_F(AFArea, TheGridRebuiltWhileHandlersMoveTheSelection) {
  PutSingleScales({{1, 50}});
  af_->SetViewWidth(300);
  std::thread handlers([&] {
    for (int i = 0; i < 300; ++i) {
      af_->SetSelectAFArea(i % 3 - 1, 0, 1);
      (void)af_->GetCell(i % 40);
      (void)af_->CheckSelectAreaAtLocation(i % 100, 5);
      (void)af_->CheckValidatePosition(i % 5 - 2, 0);
      (void)af_->GetSelectAFArea();
    }
  });
  for (int i = 0; i < 300; ++i)
    af_->CreateAFAreaCellsInfo(0, 0, 130, 90, i % 2 == 0 ? 13 : 25, i % 2 == 0 ? 9 : 17, 0, 0);
  handlers.join();
  af_->SetSelectAFArea(1, 0, 1);
  const auto selection = af_->GetSelectAFArea();
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->x, 1);
}

TEST_F(AFArea, LookupsHitHalfOpenCellsAndAnEmptyGridMapsNothing) {
  long column = 7, row = 7;
  af_->CheckSelectAFPointAtLocation(5, 5, column, row);
  EXPECT_EQ(column, -1);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(af_->CheckSelectAreaAtLocation(5, 5), -1);
  EXPECT_EQ(af_->CheckValidatePosition(0, 0), -1);
  af_->CreateAFAreaCellsInfo(0, 0, 0, 0, 0, 3, 0, 0);  // no cells, no division
  EXPECT_EQ(af_->GetCellCount(), 0);
  EXPECT_EQ(af_->CheckSelectAreaAtLocation(0, 0), -1);

  af_->CreateAFAreaCellsInfo(0, 0, 30, 30, 3, 3, 0, 0);
  EXPECT_EQ(af_->CheckSelectAreaAtLocation(10, 0), 1);  // a left edge belongs to its cell
  EXPECT_EQ(af_->CheckSelectAreaAtLocation(29.9, 29.9), 8);
  EXPECT_EQ(af_->CheckSelectAreaAtLocation(30, 5), -1);
  EXPECT_EQ(af_->CheckSelectAreaAtPosition(1, -1), 2);
  EXPECT_EQ(af_->CheckSelectAreaAtPosition(2, 0), -1);
  column = row = 9;
  af_->CheckSelectAFPointAtLocation(31, 5, column, row);  // outside: left as they were
  EXPECT_EQ(column, 9);
  af_->CheckSelectAFPointAtLocation(25, 5, column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, -1);
}

TEST_F(AFArea, AspectFollowsTheCachedImageSize) {
  float w = 0, h = 0;
  af_->GetAsspectRatio(w, h);  // never read
  EXPECT_EQ(w, -1);
  EXPECT_EQ(h, -1);
  struct Row {
    long imageSize;
    float w, h;
  } rows[] = {{1, 3, 2}, {8, 16, 9}, {29, 1, 1}, {11, 65, 24}, {19, 65, 24}, {22, 3, 4},
              {27, 17, 6}, {30, 63, 40}, {31, 16, 9}, {0, 16, 9}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.imageSize);
    SetImageSize(row.imageSize);
    RefreshAFArea();
    af_->GetAsspectRatio(w, h);
    EXPECT_EQ(w, row.w);
    EXPECT_EQ(h, row.h);
  }
  EditCondition([](KVCAMERA_CONDITION& c) { c.ImageSizeStatus = -1; });
  RefreshAFArea();
  af_->GetAsspectRatio(w, h);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(h, -1);
}

TEST_F(AFArea, AZonePositionIsKeptInsideTheGrid) {
  ctrl_->m_nAFDivideX = 13, ctrl_->m_nAFDivideY = 9;  // no model row: the divide the controller knows
  af_->CreateAFAreaCellsInfo(0, 0, 130, 90, 13, 9, 0, 0);
  camera_->m_lUserAFMode = camera::kAFModeZone;
  cam_.liveView = true;  // the application's live view: the user AF mode counts
  struct Row {
    long zone, x, y, wantX, wantY;
  } rows[] = {{2, 7, 5, 4, 3}, {2, -7, -5, -4, -3}, {3, 7, 5, 4, 2}, {20, 7, 5, 3, 1}, {1, 7, 5, 5, 3}, {2, 1, 1, 1, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.zone * 1000 + row.x * 10 + row.y);
    SetUserArea(0, 0, row.zone);
    const long index = af_->CheckValidatePosition(row.x, row.y);
    ASSERT_GE(index, 0);
    EXPECT_EQ(af_->GetCell(index)->column, row.wantX);
    EXPECT_EQ(af_->GetCell(index)->row, row.wantY);
  }
  // Single point: the plain lookup, off the grid none.
  camera_->m_lUserAFMode = camera::kAFModeSinglePoint;
  EXPECT_EQ(af_->CheckValidatePosition(7, 5), -1);
  EXPECT_EQ(af_->GetCell(af_->CheckValidatePosition(6, 4))->column, 6);
}

TEST_F(AFArea, TheSizeLimitAppliesOnALimitEdgeAndOnlyWhenSmaller) {
  PutSingleScales({{1, 50}, {2, 100}, {3, 150}});
  Flags1().IsFocusAreaSizeLimit = true;
  camera_->m_lUserNumberFocusPoint = 2;
  profile_->Put("FocusAreaSizeLimit", {{{"_VAL", 2},
                                        {"_PARAM1", camera::kAFModeSinglePoint},
                                        {"FOCUS_AREA_SIZE_LIMIT_MAX_X", 6},
                                        {"FOCUS_AREA_SIZE_LIMIT_MIN_X", -6},
                                        {"FOCUS_AREA_SIZE_LIMIT_MAX_Y", 0},
                                        {"FOCUS_AREA_SIZE_LIMIT_MIN_Y", -4},
                                        {"FOCUS_AREA_SIZE_LIMIT_SIZE", 2}}});
  af_->SetViewWidth(400);
  af_->CreateAFAreaCellsInfo(0, 0, 130, 90, 13, 9, 0, 0);
  struct Row {
    long x, y, size;
    float side;
  } rows[] = {
      {6, 0, 3, 40},    // right edge: limited to size 2
      {-6, 2, 3, 40},   // left edge
      {0, -4, 3, 40},   // top edge
      {0, 4, 3, 60},    // a zero edge names none
      {0, 0, 3, 60},    // off the edges
      {6, 0, 1, 20},    // the limit is larger than the size: kept
      {6, 0, 2, 40},    // equal: kept
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x * 100 + row.y * 10 + row.size);
    af_->SetSelectAFArea(row.x, row.y, row.size);
    const auto selection = af_->GetSelectAFArea();
    const auto cell = af_->GetCell(af_->CheckSelectAreaAtPosition(row.x, row.y));
    EXPECT_FLOAT_EQ(selection->frameWidth, row.side);
    EXPECT_FLOAT_EQ(selection->frameHeight, row.side);
    EXPECT_FLOAT_EQ(selection->frameX + row.side / 2, cell->centreX);
    EXPECT_FLOAT_EQ(selection->frameY + row.side / 2, cell->centreY);
    EXPECT_EQ(selection->size, row.size);  // the selection keeps its own size
  }
  // A model without the limit draws the selected size even on an edge.
  Flags1().IsFocusAreaSizeLimit = false;
  af_->SetSelectAFArea(6, 0, 3);
  EXPECT_FLOAT_EQ(af_->GetSelectAFArea()->frameWidth, 60);
  // No cell at the selection: the frame stays cleared.
  af_->SetSelectAFArea(9, 0, 3);
  EXPECT_EQ(af_->GetSelectAFArea()->frameWidth, 0);
}

TEST_F(AFArea, ZoneFramesUseTheZoneScalesOfTheUserSize) {
  profile_->Put("FocusSizeZone", {{{"_VAL", 2},
                                   {"FOCUSSIZE_SCALE_W", 250},
                                   {"FOCUSSIZE_SCALE_H", 125},
                                   {"FOCUSSIZE_H", 5},
                                   {"FOCUSSIZE_V", 3}}});
  camera_->m_lUserAFMode = camera::kAFModeZone;
  SetUserArea(0, 0, 2);
  af_->SetViewWidth(200);
  af_->CreateAFAreaCellsInfo(0, 0, 130, 90, 13, 9, 0, 0);
  af_->SetSelectAFArea(1, 1, 2);
  const auto selection = af_->GetSelectAFArea();
  EXPECT_FLOAT_EQ(selection->frameWidth, 50);
  EXPECT_FLOAT_EQ(selection->frameHeight, 25);
  EXPECT_FLOAT_EQ(selection->frameX, 75 - 25);
  long w = 0, h = 0;
  EXPECT_TRUE(af_->GetAFAreaZoneSize(2, &w, &h));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  w = h = 9;
  float sw = 7, sh = 7;
  EXPECT_FALSE(af_->GetAFAreaZoneSize(3, &w, &h));  // no row: untouched
  EXPECT_FALSE(af_->GetAFAreaZoneAdjustScale(3, &sw, &sh));
  EXPECT_EQ(w, 9);
  EXPECT_EQ(sw, 7);
}

TEST_F(AFArea, ZonesAreFittedByModel) {
  // A model without custom zone sizes fits only zones 19 and 20, by the aspect.
  struct Row {
    long imageSize, zone, x, y, wantX, wantY;
  } rows[] = {{3, 20, 5, 2, 1, 0},  {1, 20, 5, 2, 3, 0},   {3, 19, -5, 2, -2, 1},
              {1, 19, -5, -2, -4, -1}, {1, 2, 9, 9, 9, 9}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.imageSize * 1000 + row.zone);
    SetImageSize(row.imageSize);
    RefreshAFArea();
    long x = row.x, y = row.y;
    af_->ValidateZoneAreaSize(x, y, row.zone);
    EXPECT_EQ(x, row.wantX);
    EXPECT_EQ(y, row.wantY);
  }
  // A model with custom zone sizes fits to the range row of the narrow grid.
  Flags2().IsGetAFZoneCustomSizeSupport = true;
  SetImageSize(1);
  RefreshAFArea();
  profile_->Put("AFAreaPoint", {{{"_VAL", camera_->GetFocusPoint13X()},
                                 {"_PARAM1", camera::kAFModeZone},
                                 {"_PARAM2", 3},
                                 {"_PARAM3", 2},
                                 {"_PARAM4", 2},
                                 {"AFAREA_RANGE_MAX_X", 4},
                                 {"AFAREA_RANGE_MIN_X", -3},
                                 {"AFAREA_RANGE_MAX_Y", 2},
                                 {"AFAREA_RANGE_MIN_Y", -2}}});
  long x = -9, y = 9;
  af_->ValidateZoneAreaSize(x, y, 2);
  EXPECT_EQ(x, -3);
  EXPECT_EQ(y, 2);
  x = 9, y = 9;
  af_->ValidateZoneAreaSize(x, y, 3);  // no row for that zone: left
  EXPECT_EQ(x, 9);
  // The special model clamps one axis by zone, whatever the tables say.
  ReportDrisk();
  x = 9, y = 9;
  af_->ValidateZoneAreaSize(x, y, 3);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 3);
  af_->ValidateZoneAreaSize(x, y, 2);
  EXPECT_EQ(x, 3);
}

TEST_F(AFArea, SettingAFocusAreaSendsItOrTheUserAreaBetweenStartAndEnd) {
  Recorder focusSetting;
  ctrl_->RegisterFocusSettingControl(&focusSetting);
  SetUserArea(3, -1, 2);
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given);
    cam_.log.Clear();
    afView_.events.clear();
    SDK_FocusArea area{{-2, 1, 1}};
    af_->SetFocusArea(given ? &area : nullptr);
    const std::string sent = given ? "{-2,1,1}" : "{3,-1,2}";
    bool found = false;
    for (const std::string& text : cam_.log.Texts("SetProp 0x2205"))
      found = found || text.find(sent) != std::string::npos;
    EXPECT_TRUE(found) << sent;
    EXPECT_EQ(afView_.events, (std::vector<long>{KVT_EVENTTYPE_AFAREA_SET_START, KVT_EVENTTYPE_AFAREA_SET_END}));
  }
  EXPECT_EQ(focusSetting.heard.Count(KVT_EVENTTYPE_AFAREA_SET_START), 2);
  EXPECT_EQ(focusSetting.heard.Count(KVT_EVENTTYPE_AFAREA_SET_END), 2);
  ctrl_->RegisterFocusSettingControl(nullptr);
}

class CustomWBSource final : public KVTCustomWBAreaSource {
 public:
  long GetWBMode() override { return 0x8008; }
  long GetCustomWBMode(long mode, SDK_CustomWBArea* out) override {
    asked = mode;
    if (error != 0) return error;
    *out = area;
    return 0;
  }
  SDK_CustomWBArea area{};
  long error = 0;
  long asked = 0;
};

TEST_F(AFArea, TheCustomWhiteBalanceSpotIsFoundInTheCellsLcdRectangles) {
  Flags1().IsCustomWB = true;
  PutSingleScales({{1, 50}, {2, 100}});
  CustomWBSource source;
  KVTCtrlAFArea::RegisterCustomWBAreaSource(&source);
  af_->CreateAFAreaCellsInfo(0, 0, 250, 170, 25, 17, 25, 17);
  // LCD 10240 x 6827: D = 358, margins (645, 370); the top-left cell is the last LCD row.
  const auto first = af_->GetCell(0);
  EXPECT_EQ(first->spotLeft, 645);
  EXPECT_EQ(first->spotTop, 358 * 16 + 370);
  EXPECT_FLOAT_EQ(first->spotWidth, 35);
  EXPECT_EQ(first->spotCentreX, (645 + 179) / 10);
  const auto centre = af_->GetCell(8 * 25 + 12);
  source.area = SDK_CustomWBArea{centre->spotCentreX, centre->spotCentreY, 2, 0};
  EXPECT_EQ(af_->GetCurrentCWBPosition(300, 300), 0);
  EXPECT_EQ(source.asked, 0x8008);
  auto spot = af_->GetSelectPositionCWB();
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->size, 2);
  EXPECT_FLOAT_EQ(spot->frameWidth, 30);
  EXPECT_FLOAT_EQ(spot->frameX, centre->centreX - 15);
  EXPECT_FLOAT_EQ(spot->frameY, centre->centreY - 15);
  // Redrawn at another view width from the stored spot.
  af_->updateSelectPositionCWBInfo(600, 600);
  EXPECT_FLOAT_EQ(af_->GetSelectPositionCWB()->frameWidth, 60);
  // No cell holds the spot: 0 and the record left.
  source.area = SDK_CustomWBArea{-5000, -5000, 1, 0};
  EXPECT_EQ(af_->GetCurrentCWBPosition(300, 300), 0);
  EXPECT_EQ(af_->GetSelectPositionCWB()->size, 2);
  // A failed read is the answer.
  source.error = -1;
  EXPECT_EQ(af_->GetCurrentCWBPosition(300, 300), -1);
  KVTCtrlAFArea::UnregisterCustomWBAreaSource(&source);
  EXPECT_EQ(af_->GetCurrentCWBPosition(300, 300), -1);
}

TEST_F(AFArea, LcdSpacesByAspectType) {
  Flags1().IsCustomWB = true;
  struct Row {
    long type;
    long spotLeft, spotTop;
    float spotHeight;
  } rows[] = {
      {2, 645, 358 * 16 + (7680 - 358 * 17) / 2, static_cast<float>((358 * 10240 / 7680) / 10)},
      {3, (9093 - 318 * 25) / 2 + 573, 358 * 16 + (6827 - 358 * 17) / 2 + 426,
       static_cast<float>((358 * 9093 / 6827) / 10)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    profile_->m_nLcdAspectType = row.type;
    af_->CreateAFAreaCellsInfo(0, 0, 250, 170, 25, 17, 25, 17);
    const auto first = af_->GetCell(0);
    EXPECT_EQ(first->spotLeft, row.spotLeft);
    EXPECT_EQ(first->spotTop, row.spotTop);
    EXPECT_FLOAT_EQ(first->spotHeight, row.spotHeight);
  }
}

}  // namespace
}  // namespace liveview_test
