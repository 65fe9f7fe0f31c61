// The frame-guide window over the real chain to the simulated camera, offscreen on both links, used
// as a person would: the camera's guide it opens with, the sliders and what their labels read, both
// grids written in order by "Set", nothing written in movie mode, two zero grids by the reset, and a
// write the camera refused leaving the window open with its alert.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QScreen>
#include <sstream>

#include "camera/kv_camera.h"
#include "frameguide/finder_grid_window_controller.h"
#include "port/appkit/alert.h"
#include "port/appkit/geometry.h"
#include "shell/ui_utility.h"
#include "view_chain.h"

namespace {

// The tests seed the simulated camera's two grid properties through CameraGuide, open the window,
// work its widgets and look at what reached the camera's journal or the delegate. CameraGuide has
// to run before the window opens, and it empties the journal last, so GridsWritten reports only
// later writes. A click may return before its writes are done, so the tests wait in Closed or
// Until before they check. A grid travels as comma-separated text of fourteen numbers: the
// horizontal pair at indices 0 and 1, the vertical pair at 5 and 6, the colour at 12 and the
// transparency at 13.
constexpr uint16_t kGrid1 = 0xD375, kGrid2 = 0xD376;
constexpr uint16_t kDriveMode = 0xD201;
constexpr int64_t kMovieDriveMode = 8;
constexpr uint16_t kAccessDenied = 0x200F;

using Grid = std::vector<int64_t>;

std::string Text(const Grid& g) {
  std::ostringstream out;
  for (int64_t v : g) out << v << ",";
  return out.str();
}
Grid Parse(const std::string& text) {
  Grid g;
  std::istringstream in(text);
  std::string item;
  // The comma that Text leaves at the end adds no item, and empty items are skipped because stoll
  // throws on them: "79,945," gives two values.
  while (std::getline(in, item, ','))
    if (!item.empty()) g.push_back(std::stoll(item));
  return g;
}

// Counts the calls, so a window that told its delegate twice for one close would show as 2.
struct Closes : FinderGridWindowDelegate {
  void closeFinderGridWindow() override { ++count; }
  int count = 0;
};

class FrameGuideWindow : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    // A failed chain ends SetUp here, before the reader is installed; TearDown still runs, so it
    // has to cope with a window that was never made.
    ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), service_));
    UIUtility::SetDevicePropReader([this](DevicePropMap* map) { object_->GetDeviceProp(map, 1, kRunningNone); });
  }
  void TearDown() override {
    // The responder goes first because it may hold a reference to a test's local variable, which
    // is gone by now, and Pump could still deliver an alert. The property reader captures this
    // fixture and is cleared before the base class takes the chain down.
    port::appkit::Alert::SetResponder(nullptr);
    window_.reset();
    Pump();
    UIUtility::SetDevicePropReader(nullptr);
    ViewChainTest::TearDown();
  }
  // The camera's two grids, then one condition pass that caches them, as the polling does.
  void CameraGuide(const Grid& one, const Grid& two) {
    ASSERT_TRUE(camera_->set_property_value(kGrid1, Text(one)));
    ASSERT_TRUE(camera_->set_property_value(kGrid2, Text(two)));
    DeviceKeyMap keys;
    keys.insert("FrameGuideGridInfo", false);
    object_->SetCmaerakeyMap(keys);
    KVCAMERA_CONDITION record;
    ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
    camera_->clear_journal();
  }
  void Open() {
    // The new controller is built before the assignment frees an old one, so a test that opens
    // twice resets window_ first to keep the two from overlapping.
    window_ = std::make_unique<FinderGridWindowController>();
    window_->setDelegate(&closes_);
    window_->window()->show();
    Pump();
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  bool Closed() {
    return Until([&] { return !window_->window()->isVisible(); });
  }
  // The grids written, in order: property code and its fourteen values.
  std::vector<std::pair<uint16_t, Grid>> GridsWritten() const {
    // A journalled grid write whose value is not text makes std::get throw, which fails the test.
    std::vector<std::pair<uint16_t, Grid>> out;
    for (const e2e::Entry& e : camera_->journal())
      if (e.kind == e2e::Kind::Write && (e.code == kGrid1 || e.code == kGrid2))
        out.emplace_back(e.code, Parse(std::get<std::string>(e.value)));
    return out;
  }
  QString HorizonLabel() const { return window_->lblHorizonPercent()->text(); }
  QString VerticalLabel() const { return window_->lblVerticalPercent()->text(); }

  e2e::NoImages service_;
  std::unique_ptr<FinderGridWindowController> window_;
  // Declared after window_ and so destroyed before it; the reset in TearDown keeps the window from
  // outliving the delegate it points to.
  Closes closes_;
};

TEST_P(FrameGuideWindow, SlidersPlaceTheLinesAndSetWritesBothGridsInOrder) {
  const Grid unset(14, 0);
  // Differs from the first grid in both pairs, colour and transparency, so controls that opened
  // from this one would show: 100 would put the horizontal slider at 411. The 5 and 6 at indices 4
  // and 9 have to survive the write.
  const Grid second = {100, 924, 0, 0, 5, 200, 824, 0, 0, 6, 3, 2, 4, 4};
  ASSERT_NO_FATAL_FAILURE(CameraGuide(unset, second));
  Open();
  EXPECT_EQ(window_->window()->windowTitle(), ui::Text("Setting_Detail_SetUp_WindowTitle"));
  // An unset guide: horizontal lines at 432, no vertical lines.
  EXPECT_TRUE(window_->chkHorizon()->isChecked());
  // The horizontal slider runs from the centre outwards: 511 - 432 = 79 is the first line, and
  // 1024 - 79 = 945 its mirror.
  EXPECT_EQ(window_->horizonSlider()->value(), 432);
  // 79 of 1024 is 7.7 %, padded to the width of a two-digit figure.
  EXPECT_EQ(HorizonLabel(), " 7.7 % / 92.2 %");
  EXPECT_FALSE(window_->chkVertical()->isChecked());
  EXPECT_FALSE(window_->verticalSlider()->isEnabled());
  EXPECT_EQ(window_->popBtnColor()->NumberOfItems(), 8);
  EXPECT_EQ(window_->popBtnAlpha()->TitleOfItem(7), "87.5%");
  EXPECT_TRUE(Screenshot(window_->window(), "frame_guide_unset"));

  window_->chkVertical()->click();
  EXPECT_TRUE(window_->verticalSlider()->isEnabled());
  // The vertical slider holds the line's own position, but 0 is written as 1, with 1023 as its
  // mirror; in a guide with other lines set, a zero pair means the lines are off.
  window_->verticalSlider()->setValue(0);
  EXPECT_EQ(VerticalLabel(), " 0.1 % / 99.9 %");
  // The innermost place: 511 and 513, one step either side of the centre at 512.
  window_->horizonSlider()->setValue(0);
  EXPECT_EQ(HorizonLabel(), "49.9 % / 50.1 %");
  EXPECT_FLOAT_EQ(window_->liveview()->gridPreview()->state().horizon.left, 49.91f);
  window_->horizonSlider()->setValue(432);
  window_->popBtnAlpha()->SelectItemAtIndex(7);
  // Called directly, so the check does not depend on the selection in code triggering the handler.
  window_->didchangeAlphaValue();
  // The menu gives transparency and the view takes opacity: 1 - 0.875 = 0.125.
  EXPECT_DOUBLE_EQ(window_->liveview()->gridPreview()->alphaValue(), 0.125);
  EXPECT_TRUE(Screenshot(window_->window(), "frame_guide_both_pairs"));

  Click(window_->btnSetting());
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closes_.count, 1);
  // Both grids from the controls, each keeping what the window does not edit.
  const std::vector<std::pair<uint16_t, Grid>> expected = {
      {kGrid1, {79, 945, 0, 0, 0, 1, 1023, 0, 0, 0, 3, 2, 0, 7}},
      {kGrid2, {79, 945, 0, 0, 5, 1, 1023, 0, 0, 6, 3, 2, 0, 7}},
  };
  EXPECT_EQ(GridsWritten(), expected);
}

TEST_P(FrameGuideWindow, AVerticalOnlyGuideOpensWithTheHorizontalLinesOffAndWritesThemZero) {
  const Grid vertical = {0, 0, 0, 0, 0, 341, 683, 0, 0, 0, 3, 2, 6, 2};
  ASSERT_NO_FATAL_FAILURE(CameraGuide(vertical, vertical));
  Open();
  EXPECT_FALSE(window_->chkHorizon()->isChecked());
  EXPECT_FALSE(window_->horizonSlider()->isEnabled());
  // A stored position of 0 maps to 511 - 0, the outer end of the slider.
  EXPECT_EQ(window_->horizonSlider()->value(), 511);
  EXPECT_TRUE(window_->chkVertical()->isChecked());
  EXPECT_EQ(window_->verticalSlider()->value(), 341);
  EXPECT_EQ(window_->popBtnColor()->IndexOfSelectedItem(), 6);
  EXPECT_EQ(window_->popBtnAlpha()->IndexOfSelectedItem(), 2);
  EXPECT_TRUE(Screenshot(window_->window(), "frame_guide_vertical_only"));

  Click(window_->btnSetting());
  ASSERT_TRUE(Closed());
  // Opening and setting without a change gives back the same numbers, since 341 + 683 = 1024.
  const std::vector<std::pair<uint16_t, Grid>> expected = {{kGrid1, vertical}, {kGrid2, vertical}};
  EXPECT_EQ(GridsWritten(), expected);
}

TEST_P(FrameGuideWindow, MovieModeWritesNothingAndTheResetWritesTwoZeroGrids) {
  const Grid guide = {79, 945, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 1, 1};
  ASSERT_NO_FATAL_FAILURE(CameraGuide(guide, guide));
  service_.m_bMovieMode = 1;
  ASSERT_TRUE(camera_->set_property_value(kDriveMode, kMovieDriveMode));
  Open();
  Click(window_->btnSetting());
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closes_.count, 1);
  EXPECT_TRUE(GridsWritten().empty());

  // Only the service's flag goes back; the camera's drive mode stays at the movie value, and the
  // reset is still expected to write.
  service_.m_bMovieMode = 0;
  window_.reset();
  Open();
  Click(window_->btnHDFlaming());
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closes_.count, 2);
  const std::vector<std::pair<uint16_t, Grid>> expected = {{kGrid1, Grid(14, 0)}, {kGrid2, Grid(14, 0)}};
  EXPECT_EQ(GridsWritten(), expected);
}

TEST_P(FrameGuideWindow, ARefusedWriteLeavesTheWindowOpenWithItsAlert) {
  ASSERT_NO_FATAL_FAILURE(CameraGuide(Grid(14, 0), Grid(14, 0)));
  // The refusal stays in force for the whole test, so it meets both the "Set" click and the later
  // reset.
  camera_->set_property_behaviour(kGrid1, {[](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) {
                                             return kAccessDenied;
                                           },
                                           {}});
  QString alerted;
  port::appkit::Alert::SetResponder([&](const port::appkit::Alert& alert) {
    alerted = alert.MessageText();
    return port::appkit::kAlertFirstButtonReturn;
  });
  Open();
  Click(window_->btnSetting());
  ASSERT_TRUE(Until([&] { return !alerted.isEmpty(); }));
  EXPECT_EQ(alerted, ui::Text(FinderGridWindowController::kWriteFailedKey));
  EXPECT_TRUE(window_->window()->isVisible());
  EXPECT_EQ(closes_.count, 0);
  // The writing state has to end with the failure, as the reset below starts another write from
  // the same window.
  EXPECT_FALSE(window_->isWriting());
  // Without this the next wait would pass at once on the first alert's text.
  alerted.clear();
  Click(window_->btnHDFlaming());
  ASSERT_TRUE(Until([&] { return !alerted.isEmpty(); }));
  EXPECT_TRUE(window_->window()->isVisible());

  // Cancel and the title bar's close both end in the delegate, and write nothing.
  camera_->clear_journal();
  Click(window_->btnCancel());
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closes_.count, 1);
  window_.reset();
  Open();
  // QWidget::close delivers its close event before returning, so the count can be checked without
  // waiting.
  window_->window()->close();
  EXPECT_EQ(closes_.count, 2);
  EXPECT_TRUE(GridsWritten().empty());
}

// The entry shows the window application-modal at the status level and returns at once; the window
// stays the modal one until a way out tells the delegate and closes it.
TEST_P(FrameGuideWindow, TheSetUpCellsEntryShowsItModalUntilItCloses) {
  ASSERT_NO_FATAL_FAILURE(CameraGuide(Grid(14, 0), Grid(14, 0)));
  // The returned controller is kept in window_, so Closed and TearDown work as they do after Open.
  window_ = OpenFinderGridWindow(&closes_, nullptr);
  ASSERT_NE(window_, nullptr);
  QWidget* window = window_->window();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(QApplication::activeModalWidget(), window);
  EXPECT_EQ(window->property("windowLevel").toInt(), port::appkit::kStatusWindowLevel);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Within the frame's margins, which the platform adds once shown.
    EXPECT_LE((window->frameGeometry().center() - screen->availableGeometry().center()).manhattanLength(), 8);
  }
  Click(window_->btnCancel());
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closes_.count, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Each test runs once per link, with LinkName supplying the suffix that tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(BothLinks, FrameGuideWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
