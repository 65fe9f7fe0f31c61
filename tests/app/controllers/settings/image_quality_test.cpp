// The image-quality controller's grain split and join, colour-monochrome grid and texts, and the
// settings groups' activity rules, over caches filled as the camera object fills them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "controllers/settings/grain_effect_tables.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "controllers/settings/kvt_ctrl_shooting_settings.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "platform/localized_text.h"
#include "settings_test_support.h"

namespace {

using settings_test::Open;
using ImageQuality = Open<KVTCtrlImageQualitySettings>;

// Fixture for the tests that read the controller's caches, and the base of the one for writes. The
// text lookup returns the key with "T:" in front, so an expected text proves both which key was
// asked for and that it came through the lookup, not from a cached string.
class ImageQualityTest : public settings_test::SettingsCameraTest {
 protected:
  void SetUp() override {
    settings_test::SettingsCameraTest::SetUp();
    SetTextLookup([](const char* key) { return std::string("T:") + key; });
  }
  // The lookup is installed through a free function, not held by the fixture, so it is taken out
  // here before the next test runs.
  void TearDown() override {
    SetTextLookup(nullptr);
    settings_test::SettingsCameraTest::TearDown();
  }
};

// One camera value carries both strength and size. As the cases show, 1, 2 and 3 are off, P1 and
// P2 with the small size, and 7, 4 and 5 are the same strengths with the large one. The two lists
// the user sees are derived from whichever of these the camera allows.
TEST_F(ImageQualityTest, GrainChoicesFollowTheCamerasAllowedValues) {
  Flags1().IsGrainEffectSizeSupport = 1;
  Flags1().IsUseCameraCapInfoSupport = 1;
  const std::string off = "T:KVCamera_GrainEffect_OFF", p1 = "T:KVCamera_GrainEffect_P1", p2 = "T:KVCamera_GrainEffect_P2";
  const std::string small = "T:KVCamera_GrainEffectSize_SMALL", large = "T:KVCamera_GrainEffectSize_LARGE";
  // A choice that no allowed value contains appears as 0 with an empty name. {3, 4} is P2 small
  // and P1 large: off is missing, so the strengths are {0, 2, 4}, while both sizes are present.
  // {1, 7} has only off, and the two missing strengths leave a single 0.
  struct Case {
    std::vector<long> allowed;
    std::vector<long> strengths;
    std::vector<std::string> strengthNames;
    std::vector<long> sizes;
    std::vector<std::string> sizeNames;
  } cases[] = {
      {{1, 2, 3, 4, 5, 7}, {1, 2, 4}, {off, p1, p2}, {1, 2}, {small, large}},
      {{3, 4}, {0, 2, 4}, {"", p1, p2}, {1, 2}, {small, large}},
      {{1, 2, 3}, {1, 2, 4}, {off, p1, p2}, {1, 0}, {small, ""}},
      {{1, 7}, {1, 0}, {off, ""}, {1, 2}, {small, large}},
  };
  ImageQuality ctrl;
  for (const Case& c : cases) {
    ctrl.SetCaps("GrainEffect", c.allowed);
    EXPECT_EQ(ctrl.GetGrainEffectDeviceCapValues(), c.strengths) << c.allowed.size();
    EXPECT_EQ(ctrl.GetGrainEffectDeviceCapNames(), c.strengthNames);
    EXPECT_EQ(ctrl.GetGrainEffectSizeCapValues(), c.sizes);
    EXPECT_EQ(ctrl.GetGrainEffectSizeCapName(), c.sizeNames);
  }
  // Capabilities from the camera and no record: nothing offered. From the profile: every entry.
  delete ctrl.Caps()["GrainEffect"];
  // The map holds plain pointers: the record is deleted first, and erasing the key then keeps a
  // dangling pointer from being read by the getters below.
  ctrl.Caps().erase("GrainEffect");
  EXPECT_TRUE(ctrl.GetGrainEffectDeviceCapValues().empty());
  EXPECT_TRUE(ctrl.GetGrainEffectSizeCapValues().empty());
  Flags1().IsUseCameraCapInfoSupport = 0;
  EXPECT_EQ(ctrl.GetGrainEffectDeviceCapValues(), (std::vector<long>{1, 2, 4}));
  EXPECT_EQ(ctrl.GetGrainEffectSizeCapName(), (std::vector<std::string>{small, large}));
  // Without grain size the record is the strength list itself.
  Flags1().IsGrainEffectSizeSupport = 0;
  // The names n1 and n3 carry no "T:", so here they come from the record and not from the text
  // lookup.
  ctrl.SetCaps("GrainEffect", {1, 3});
  EXPECT_EQ(ctrl.GetGrainEffectDeviceCapValues(), (std::vector<long>{1, 3}));
  EXPECT_EQ(ctrl.GetGrainEffectDeviceCapNames(), (std::vector<std::string>{"n1", "n3"}));
}

// The same table read the other way: a cached camera value gives a strength and a size. 4 gives
// strength 2 and size 2, and 5 gives strength 4 and size 2.
TEST_F(ImageQualityTest, GrainValueSplitsIntoStrengthAndSize) {
  Flags1().IsGrainEffectSizeSupport = 1;
  ImageQuality ctrl;
  struct Case {
    long camera, strength, size;
    std::string strengthText, sizeText;
  } cases[] = {
      {1, 1, 1, "T:KVCamera_GrainEffect_OFF", "T:KVCamera_GrainEffectSize_SMALL"},
      {4, 2, 2, "T:KVCamera_GrainEffect_P1", "T:KVCamera_GrainEffectSize_LARGE"},
      {5, 4, 2, "T:KVCamera_GrainEffect_P2", "T:KVCamera_GrainEffectSize_LARGE"},
      {6, -1, -1, "", ""},  // in no row
  };
  for (const Case& c : cases) {
    // The entry has its own text, "cached". While grain size is supported the expected texts come
    // from the lookup instead, and a value in no row gives an empty text, not the cached one.
    ctrl.SetValue("GrainEffect", c.camera, 0, "cached");
    EXPECT_EQ(ctrl.GetGrainEffect(), c.strength) << c.camera;
    EXPECT_EQ(ctrl.GetGrainEffectSize(), c.size) << c.camera;
    EXPECT_EQ(ctrl.GetGrainEffectStr(), c.strengthText) << c.camera;
    EXPECT_EQ(ctrl.GetGrainEffectSizeStr(), c.sizeText) << c.camera;
  }
  // The entry still holds 6 from the last case. Without the split it is returned as it stands,
  // together with its cached text.
  Flags1().IsGrainEffectSizeSupport = 0;
  EXPECT_EQ(ctrl.GetGrainEffect(), 6);
  EXPECT_EQ(ctrl.GetGrainEffectStr(), "cached");
  // A status of -1 marks the entry as not valid, so its value 2 must not show through.
  ctrl.SetValue("GrainEffect", 2, -1);
  EXPECT_EQ(ctrl.GetGrainEffect(), -1);
  EXPECT_EQ(ctrl.GetGrainEffectSize(), -1);
  EXPECT_EQ(ctrl.GetGrainEffectStr(), "");

  // Joining strength and size back into the camera's value. Strength 3 is not one of 1, 2 and 4,
  // so the last pair has no camera value and gives -1.
  EXPECT_EQ(GrainCameraValue(2, 2), 4);
  EXPECT_EQ(GrainCameraValue(4, 1), 3);
  EXPECT_EQ(GrainCameraValue(1, 2), 7);
  EXPECT_EQ(GrainCameraValue(3, 1), -1);
}

// The grid has 37 by 37 cells, one for each step of 10 from -180 to 180 on both axes, numbered row
// by row from the top left. Hit tests go from a point or a pair of shifts to a cell number, and
// the marker is placed from the cell found.
TEST_F(ImageQualityTest, ColorMonochromeGridHitTestsAndMarker) {
  ImageQuality ctrl;
  EXPECT_EQ(ctrl.GetColorMonochromeCellCount(), -1);
  EXPECT_EQ(ctrl.CheckSelectAreaAtLocation(25, 25), -1);  // no grid yet
  // A selection made before the grid exists is still stored, but its marker has no size.
  ctrl.SetSelectColorMonochrome(0, 0);
  ASSERT_TRUE(ctrl.GetSelectColorMonochrome().has_value());
  EXPECT_EQ(ctrl.GetSelectColorMonochrome()->width, 0.0f);  // no grid: marker at zeros

  // 370 / 37 makes each cell 10 by 10, and the first one starts at the grid's origin, 20.
  ctrl.CreateColorMonochromeCellsInfo(20, 20, 370, 370);
  ASSERT_EQ(ctrl.GetColorMonochromeCellCount(), 1369);
  const ColorMonochromeCellInfo first = *ctrl.GetColorMonochromeCell(0);
  EXPECT_FLOAT_EQ(first.x, 20);
  EXPECT_FLOAT_EQ(first.x + first.width, 30);
  EXPECT_FLOAT_EQ(first.centerX, 25);
  EXPECT_EQ(first.columnShift, -180);
  EXPECT_EQ(first.rowShift, -180);
  // The last cell is row 36, column 36: 36 * 37 + 36 = 1368.
  const ColorMonochromeCellInfo last = *ctrl.GetColorMonochromeCell(1368);
  EXPECT_EQ(last.columnShift, 180);
  EXPECT_EQ(last.rowShift, 180);
  EXPECT_FALSE(ctrl.GetColorMonochromeCell(1369).has_value());
  // A cell owns its left and top edges but not its right and bottom ones: x 29.9 is in cell 0 and
  // x 30 in cell 1. The point (25, 31) lies in the second row, which begins at 37. The grid ends
  // at 20 + 370 = 390, so x 390 is already outside.
  struct Hit {
    double x, y;
    int cell;
  } hits[] = {{20, 20, 0}, {29.9, 20, 0}, {30, 20, 1}, {25, 31, 37}, {389.9, 389.9, 1368}, {390, 25, -1}, {19.9, 25, -1}};
  for (const Hit& h : hits) EXPECT_EQ(ctrl.CheckSelectAreaAtLocation(h.x, h.y), h.cell) << h.x << "," << h.y;
  EXPECT_EQ(ctrl.CheckSelectAreaAtPosition(-170, -180), 1);
  // Shifts must match a cell exactly: 5 lies between the steps 0 and 10 and is not rounded to
  // either.
  EXPECT_EQ(ctrl.CheckSelectAreaAtPosition(5, 0), -1);

  // Cells 12 wide and 10 high: a 10 x 10 marker, 1 in from the cell's left edge.
  ctrl.CreateColorMonochromeCellsInfo(0, 0, 444, 370);
  // Column (30 + 180) / 10 = 21 and row (-60 + 180) / 10 = 12, so this is cell 12 * 37 + 21 = 465,
  // whose left edge is at 21 * 12 = 252.
  ctrl.SetSelectColorMonochrome(30, -60);
  const ColorMonochromeCellInfo cell = *ctrl.GetColorMonochromeCell(ctrl.CheckSelectAreaAtPosition(30, -60));
  const ColorMonochromeSelection s = *ctrl.GetSelectColorMonochrome();
  EXPECT_EQ(s.columnShift, 30);
  EXPECT_EQ(s.rowShift, -60);
  EXPECT_FLOAT_EQ(s.width, 10);
  EXPECT_FLOAT_EQ(s.height, 10);
  // The marker is a square with the side of the cell's shorter edge, centred in it: (12 - 10) / 2
  // = 1 to the right and nothing downwards.
  EXPECT_FLOAT_EQ(s.x, cell.x + 1);
  EXPECT_FLOAT_EQ(s.y, cell.y);
  // An impossible shift does not keep the earlier marker: the size falls back to 0.
  ctrl.SetSelectColorMonochrome(185, 0);  // outside the grid
  EXPECT_EQ(ctrl.GetSelectColorMonochrome()->width, 0.0f);
}

TEST_F(ImageQualityTest, ColorMonochromeTextAndPair) {
  ImageQuality ctrl;
  // Starting values other than 0 show that a failed read leaves the caller's variable alone.
  long wc = 1, mg = 2;
  EXPECT_EQ(ctrl.GetColorMonochrome(&wc, &mg), -1);
  EXPECT_EQ(wc, 1);
  EXPECT_EQ(ctrl.GetColorMonochromeStr(), "");
  _COLOR_MONOCHROME pair{-175, 95};
  DevicePropValue& entry = ctrl.Values()["ColorMonochrome"];
  entry.SetColorMonochrome(&pair);
  // Only a status of 0 makes the entry readable.
  entry.m_lStatus = 0;
  EXPECT_EQ(ctrl.GetColorMonochrome(&wc, &mg), 0);
  EXPECT_EQ(wc, -175);
  EXPECT_EQ(mg, 95);
  // The text shows tenths with the remainder cut off, not rounded: -175 / 10 is -17 and 95 / 10 is
  // 9.
  EXPECT_EQ(ctrl.GetColorMonochromeStr(), "WC:-17 MG:9");
}

TEST_F(ImageQualityTest, PlainFamilyReadsOnlyValidEntries) {
  ImageQuality ctrl;
  EXPECT_EQ(ctrl.GetDynamicRange(), -1);
  EXPECT_EQ(ctrl.GetDynamicRangeStr(), "");
  EXPECT_TRUE(ctrl.GetDynamicRangeDeviceCapValues().empty());
  ctrl.SetCaps("Color", {-2, 0, 2});
  // The status guards the value and its text, but not the capability list, which is kept apart and
  // still read below.
  ctrl.SetValue("Color", 2, -1, "+2");
  EXPECT_EQ(ctrl.GetColor(), -1);
  EXPECT_EQ(ctrl.GetColorStr(), "");
  EXPECT_EQ(ctrl.GetColorDeviceCapValues(), (std::vector<long>{-2, 0, 2}));
  ctrl.SetValue("ClarityMode", 3, 0, "+3");
  EXPECT_EQ(ctrl.GetClarity(), 3);
  EXPECT_EQ(ctrl.GetClarityStr(), "+3");
}

// The controller adds its property keys to a schedule shared with others. Being shown earns it one
// turn at the front; after that its keys go behind those already there.
TEST_F(ImageQualityTest, KeysGoToTheFrontOnceAfterShowing) {
  ImageQuality ctrl;
  DeviceKeyMap schedule;
  schedule.insert("Aperture", false);
  ctrl.GetReferenceCameraPropKeys(&schedule);
  EXPECT_EQ(schedule.size(), 1u);  // hidden: nothing added
  ctrl.setShowCtrl(0);
  ctrl.GetReferenceCameraPropKeys(&schedule);
  EXPECT_EQ(schedule.size(), 1u);
  ctrl.setShowCtrl(1);
  ctrl.GetReferenceCameraPropKeys(&schedule);
  // The controller's 25 keys plus Aperture, which moves from index 0 to 25.
  ASSERT_EQ(schedule.size(), 26u);
  EXPECT_EQ(schedule[0].name, "ImageSize");
  EXPECT_EQ(schedule[25].name, "Aperture");
  DeviceKeyMap later;
  later.insert("Aperture", false);
  ctrl.GetReferenceCameraPropKeys(&later);
  EXPECT_EQ(later[0].name, "Aperture");  // appended after the first time
  EXPECT_EQ(later[25].name, "PortraitEnhancer");
}

// One table of the activity rules of the settings groups.
TEST_F(ImageQualityTest, ActivityRulesOfTheSettingsGroups) {
  // The last three columns are the expected answers. An empty product name or opening mode 6 turns
  // all groups off, and a common model leaves only the set-up group. Priority 1 is enough for
  // image quality and shooting only with the integration flag; priority 2 does without it. The
  // set-up group differs by product: with priority 1 the first named product offers it and the
  // second does not.
  struct Row {
    const char* product;
    bool common;
    long openMode;
    long priority;  // the application's and the camera's
    bool integration;
    long imageQuality, shooting, setUp;
  } rows[] = {
      {"", false, 1, 2, true, 0, 0, 0},
      {"Zelko", true, 1, 2, true, 0, 0, 1},
      {"Zelko", false, 6, 2, true, 0, 0, 0},
      {"Zelko", false, 1, 1, false, 0, 0, 1},
      {"Zelko", false, 1, 1, true, 1, 1, 1},
      {"Zelko", false, 1, 2, false, 1, 1, 1},
      {"Arven", false, 1, 1, true, 1, 1, 0},
      {"Arven", false, 1, 2, false, 1, 1, 1},
  };
  // The same four objects go through all rows, so an answer remembered from an earlier row would
  // show up as a failure.
  KVTCtrlImageQualitySettings imageQuality;
  KVTCtrlFocusSetting focus;
  KVTCtrlShootingSettings shooting;
  KVTCtrlSetUp setUp;
  for (const Row& r : rows) {
    settings_test::ProductName() = r.product;
    profile_->m_bCommonModel = r.common ? 1 : 0;
    cam_.openExCameraMode = r.openMode;
    // The priority is set in the scripted camera and also passed to isActive below, so that both
    // sources agree.
    cam_.priority = r.priority;
    Flags1().IsPriorityModeIntegrationSupport = r.integration ? 1 : 0;
    ZSDK_DeviceInformation info = Info(r.product);
    const std::string row = std::string(r.product) + " common " + std::to_string(r.common) + " mode " +
                            std::to_string(r.openMode) + " priority " + std::to_string(r.priority);
    EXPECT_EQ(imageQuality.isActive(r.priority, &info), r.imageQuality) << row;
    EXPECT_EQ(focus.isActive(r.priority, &info), r.imageQuality) << row;  // the same rule
    EXPECT_EQ(shooting.isActive(r.priority, &info), r.shooting) << row;
    EXPECT_EQ(setUp.isActive(r.priority, &info), r.setUp) << row;
  }
}

}  // namespace

namespace {

// The setter roads over the scripted bundle: what reached the camera, the view and the camera
// object's delegates.
class ImageQualityWrites : public ImageQualityTest {
 protected:
  // The live view controller is one shared instance, so its zoom is put back to 100 both here and
  // in TearDown; a zoom left by another test would change what the setters do.
  void SetUp() override {
    ImageQualityTest::SetUp();
    liveview_ = KVTCtrlLiveview::GetInstance();
    liveview_->SetZoomValue(100, false, false, false, 0);
    ctrl_ = std::make_unique<ImageQuality>();
    ctrl_->SetCallback(&settings_test::ViewEvents::Callback, &view_);
  }
  void TearDown() override {
    // The controller goes first, while the camera set up by the base fixture is still there. As a
    // plain member it would outlive the base TearDown.
    ctrl_.reset();
    // A test may have registered a local event recorder that no longer exists, so the callback is
    // cleared before the zoom is touched again.
    liveview_->ClearCallback();
    liveview_->SetZoomValue(100, false, false, false, 0);
    ImageQualityTest::TearDown();
  }
  long Count(const std::vector<long>& events, long event) {
    return static_cast<long>(std::count(events.begin(), events.end(), event));
  }

  KVTCtrlLiveview* liveview_ = nullptr;
  settings_test::ViewEvents view_;
  std::unique_ptr<ImageQuality> ctrl_;
};

// Without a capability record the setter sends nothing and only refreshes the view, which puts the
// shown value back. With one it writes, and refreshes only if the camera refuses.
TEST_F(ImageQualityWrites, PlainSetterWritesOnlyWithARecordAndRefreshesOnRefusal) {
  struct Case {
    bool record;
    long failure;  // camera error of the write, 0 none
    bool written, refreshed;
  } cases[] = {{false, 0, false, true}, {true, 4, true, true}, {true, 0, true, false}};
  for (const Case& c : cases) {
    // Indexing inserts a null pointer when the key is missing, and deleting null does nothing; the
    // erase then removes the entry either way, so each case starts without a record.
    delete ctrl_->Caps()["Color"];
    ctrl_->Caps().erase("Color");
    if (c.record) ctrl_->SetCaps("Color", {-2, 0, 2});
    if (c.failure != 0) cam_.failures[0x2105].Push(c.failure, 5);
    // Cleared after the preparation, so that the counts below belong to SetColor alone.
    cam_.log.Clear();
    view_.events.clear();
    scripted::Events().clear();
    ctrl_->SetColor(2);
    EXPECT_EQ(!cam_.log.Texts("SetProp 0x2105 2").empty(), c.written) << c.record << c.failure;
    EXPECT_EQ(Count(view_.events, KVT_EVENTTYPE_PROPERTY_CHANGED) == 1, c.refreshed) << c.record << c.failure;
    // The camera object frames every write it makes.
    EXPECT_EQ(Count(scripted::Events(), kEventControlsBlocked), c.written ? 1 : 0);
    EXPECT_EQ(Count(scripted::Events(), kEventControlsAllowed), c.written ? 1 : 0);
    // Ends the scripted refusal, so the next case starts with writes that succeed.
    cam_.failures[0x2105].Always(0);
  }
}

TEST_F(ImageQualityWrites, ImageSizeAcceptedWhileZoomedRefillsAndZoomsBack) {
  ctrl_->SetCaps("ImageSize", {1, 2, 3});
  cam_.liveView = true;
  liveview_->SetZoomValue(250, false, false, false, 0);
  // The live view gets its own recorder: an accepted size must refresh the live view once and this
  // controller's view not at all, and a shared recorder could not tell the two apart.
  settings_test::ViewEvents liveviewView;
  liveview_->SetCallback(&settings_test::ViewEvents::Callback, &liveviewView);
  ctrl_->SetImageSize(3);
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2101 3").size(), 1u);
  // Only a capability was set up, so any value found here was brought in by the accepted write.
  EXPECT_FALSE(ctrl_->Values().empty());  // refilled with the camera object's whole key set
  EXPECT_EQ(ctrl_->Values().count("ImageSize"), 1u);
  EXPECT_EQ(liveview_->GetZoomValue(), 100);
  EXPECT_EQ(Count(liveviewView.events, KVT_EVENTTYPE_PROPERTY_CHANGED), 1);
  // One blocked and allowed pair covers the whole operation, the refill and the return from zoom
  // included.
  EXPECT_EQ(Count(scripted::Events(), kEventControlsBlocked), 1);
  EXPECT_EQ(Count(scripted::Events(), kEventControlsAllowed), 1);
  EXPECT_EQ(Count(view_.events, KVT_EVENTTYPE_PROPERTY_CHANGED), 0);
}

TEST_F(ImageQualityWrites, ImageSizeRefusedWaitsBeforeTheRefresh) {
  // The two ways to fail, a refusal by the camera and a missing record, must look the same from
  // outside: a wait, one refresh and one pair of block events.
  for (bool record : {true, false}) {
    delete ctrl_->Caps()["ImageSize"];
    ctrl_->Caps().erase("ImageSize");
    if (record) ctrl_->SetCaps("ImageSize", {1, 2, 3});
    cam_.failures[0x2101].Push(4, 5);
    scripted::Events().clear();
    view_.events.clear();
    const long long before = port::now_ms();
    ctrl_->SetImageSize(2);
    // Only a lower bound is checked, so a slow machine cannot fail the test.
    EXPECT_GE(port::now_ms() - before, 300) << record;
    EXPECT_EQ(Count(view_.events, KVT_EVENTTYPE_PROPERTY_CHANGED), 1) << record;
    ASSERT_EQ(Count(scripted::Events(), kEventControlsBlocked), 1) << record;
    ASSERT_EQ(Count(scripted::Events(), kEventControlsAllowed), 1) << record;
    // The counts alone would accept the wrong order; controls must be blocked before they are
    // allowed again.
    EXPECT_LT(std::find(scripted::Events().begin(), scripted::Events().end(), kEventControlsBlocked),
              std::find(scripted::Events().begin(), scripted::Events().end(), kEventControlsAllowed));
    cam_.failures[0x2101].Always(0);
  }
}

TEST_F(ImageQualityWrites, ImageQualityZoomsBackWheneverLiveViewRuns) {
  ctrl_->SetCaps("ImageQuality", {1, 2});
  cam_.liveView = true;
  liveview_->SetZoomValue(160, false, false, false, 0);
  ctrl_->SetImageQuality(2);
  EXPECT_EQ(liveview_->GetZoomValue(), 100);
  EXPECT_EQ(Count(view_.events, KVT_EVENTTYPE_PROPERTY_CHANGED), 0);
  // The accepted write above caused no refresh, so the single one counted below comes from this
  // refusal.
  cam_.failures[0x2129].Push(4, 5);
  ctrl_->SetImageQuality(1);
  EXPECT_EQ(Count(view_.events, KVT_EVENTTYPE_PROPERTY_CHANGED), 1);
}

TEST_F(ImageQualityWrites, GrainPairAndTuningWrites) {
  Flags1().IsGrainEffectSizeSupport = 1;
  ctrl_->SetCaps("GrainEffect", {1, 2, 3, 4, 5, 7});
  // Strength 2 with size 2 joins to 4, and strength 4 with size 1 to 3; the log must show them in
  // that order.
  ctrl_->SetGrainEffect(2, 2);
  ctrl_->SetGrainEffect(4, 1);
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2152"), (std::vector<std::string>{"SetProp 0x2152 4", "SetProp 0x2152 3"}));
  cam_.log.Clear();
  // Strength 3 has no camera value, so nothing is sent, but the view is refreshed to drop the
  // choice.
  ctrl_->SetGrainEffect(3, 1);
  EXPECT_TRUE(cam_.log.Texts("SetProp").empty());
  EXPECT_EQ(Count(view_.events, KVT_EVENTTYPE_PROPERTY_CHANGED), 1);

  // The tuning is written without a capability check; a refusal refreshes only when asked.
  view_.events.clear();
  EXPECT_EQ(ctrl_->SetColorMonochrome(-170, 90, true), 0);
  EXPECT_EQ(cam_.log.Texts("SetProp 0x216a"), (std::vector<std::string>{"SetProp 0x216a -170 90"}));
  long wc = 0;
  // A successful write does not fill the cache. The pair stays unreadable although the camera took
  // it, so a caller must not read it back straight away.
  EXPECT_EQ(ctrl_->GetColorMonochrome(&wc, nullptr), -1);  // the cache waits for the next refresh
  cam_.failures[0x216A].Push(4, 10);
  // The scripted refusal lasts for both calls. They differ only in the last argument, and only the
  // second may refresh the view.
  EXPECT_EQ(ctrl_->SetColorMonochrome(10, 10, false), -1);
  EXPECT_EQ(Count(view_.events, KVT_EVENTTYPE_PROPERTY_CHANGED), 0);
  EXPECT_EQ(ctrl_->SetColorMonochrome(10, 10, true), -1);
  EXPECT_EQ(Count(view_.events, KVT_EVENTTYPE_PROPERTY_CHANGED), 1);
}

}  // namespace

namespace {

// The camera's lists fit when neither is empty and each value has a cell of its own: a multiple of
// 10 from -180 to 180. They need not fill the grid, as -30, 0, 30 shows. 185 is beyond the edge,
// and 5 falls between two cells.
TEST_F(ImageQualityTest, ColorMonochromeRangeMustFitTheGrid) {
  ImageQuality ctrl;
  EXPECT_FALSE(ctrl.CheckColorMonochromeCapInfo());  // the camera reports no record
  struct Case {
    std::vector<long> warmCool, magentaGreen;
    bool fits;
  } cases[] = {
      {{-180, -90, 0, 180}, {-30, 0, 30}, true},
      {{-180, 185}, {0}, false},
      {{-180, 5}, {0}, false},
      {{}, {0}, false},
      {{0}, {}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KVTCtrlImageQualitySettings::ColorMonochromeFitsGrid({c.warmCool, c.magentaGreen}), c.fits)
        << c.warmCool.size() << " " << c.magentaGreen.size();
}

}  // namespace

namespace {

// A dispatch queue sets the selection while the main thread rebuilds the grid and draws the marker:
// each copy the reader gets is one whole selection.
TEST_F(ImageQualityTest, SelectionCopiesAreWholeWhileTheGridChanges) {
  ImageQuality ctrl;
  // The grid must exist before the thread starts: a selection of 180 made without one would have
  // its marker at x 0 and be counted as torn.
  ctrl.CreateColorMonochromeCellsInfo(0, 0, 370, 370);
  std::atomic<bool> stop{false};
  std::thread setter([&] {
    // The selection jumps between opposite corners, so that the shifts and the position all change
    // and a mixture of two selections can be recognised.
    for (int i = 0; !stop; ++i) ctrl.SetSelectColorMonochrome((i % 2) ? 180 : -180, (i % 2) ? 180 : -180);
  });
  int torn = 0;
  for (int i = 0; i < 2000; ++i) {
    // Rebuilt with the same size, so the two valid marker positions stay 0 and 36 * 10 = 360.
    ctrl.CreateColorMonochromeCellsInfo(0, 0, 370, 370);
    // There may be no selection until the thread has made its first one; such rounds are skipped.
    if (auto s = ctrl.GetSelectColorMonochrome()) {
      const bool first = s->columnShift == -180 && s->rowShift == -180 && s->x == 0;
      const bool last = s->columnShift == 180 && s->rowShift == 180 && s->x == 360;
      // Adds 1 for a copy that is neither corner as a whole, such as a column shift of 180 with x
      // at 0. Only this thread touches the counter.
      torn += !(first || last);
    }
  }
  // Set before the join, which would otherwise wait for a loop that does not end.
  stop = true;
  setter.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
