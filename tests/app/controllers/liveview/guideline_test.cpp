// The guideline controllers: colours and their notices, the snap range from "config.txt" with its
// log lines, selection, dragging with the centre snap, and the slow-drag test on the virtual clock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <sstream>

#include "assist_fixture.h"
#include "controllers/liveview/guideline_snap_range.h"
#include "controllers/liveview/kvt_ctrl_guideline.h"
#include "controllers/liveview/kvt_ctrl_guideline_view.h"
#include "platform/debuglog.h"
#include "platform/modules.h"
#include "platform/shared_place.h"
#include "temp_dir.h"

namespace liveview_test {
namespace {

// The log's lines without their time prefix.
std::vector<std::string> LogLines(const std::string& path) {
  // Cuts the first 24 characters of a line; a line of 24 or fewer is kept whole, so an unprefixed
  // line still shows up in a comparison.
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line.size() > 24 ? line.substr(24) : line);
  return lines;
}

// Gives a test its own folder laid out like an installed application, with a private log folder
// inside. Log file and module path are set through free functions rather than held by the fixture,
// so TearDown empties both before the base class is torn down.
class GuidelineTest : public AssistTest {
 protected:
  void SetUp() override {
    AssistTest::SetUp();
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0700), 0);
    ASSERT_TRUE(platform::MakePrivateFolder(dir_.file("log"), 0700));
    // The log folder has to exist by now, since the log file lies inside it.
    InitLogFile(log_.c_str());
    // The module path of the bundle inside the application, as the application records it.
    module_ = dir_.file("Capdeck.app/Contents/Resources/KorvaneLR_Pro.bundle");
    // The path of config.txt is derived from this module path. With the application directly under
    // the temporary folder, the file is looked for in the temporary folder itself.
    SetModulePath(module_.c_str());
  }
  void TearDown() override {
    InitLogFile("");
    SetModulePath("");
    AssistTest::TearDown();
  }
  TempDir dir_;
  // Initialised from dir_, so it must stay declared after it.
  std::string log_ = dir_.file("log/capdeck.log");
  std::string module_;
};

TEST_F(GuidelineTest, SnapRangeFromTheConfigFileBesideTheApplication) {
  const std::string config = dir_.file("config.txt");
  const std::string pathLine = "config path[" + config + "]";
  // The range is half the number in the file: 12 gives 6.0 and 7 gives 3.5. The first matching
  // line decides, even when its number can't be read, so the 8 after "abc" is not used. Wherever
  // no usable number is found the range is 5.0; zero is usable and gives 0.0, while -1 is logged
  // as read and still ends at 5.0.
  struct Row {
    const char* what;
    const char* text;  // null: no file
    double range;
    std::vector<std::string> log;
  } rows[] = {
      {"twelve", "# snap\nmagnetSnapRange=12\nmagnetSnapRange=40\n", 6.0, {"config magnetSnapRange=[12]"}},
      {"blanks and a sign", "  x magnetSnapRange=  +7px\n", 3.5, {"config magnetSnapRange=[7]"}},
      {"zero", "magnetSnapRange=0", 0.0, {"config magnetSnapRange=[0]"}},
      {"minus one counts as unread", "magnetSnapRange=-1\n", 5.0, {"config magnetSnapRange=[-1]"}},
      {"not a number", "magnetSnapRange=abc\nmagnetSnapRange=8\n", 5.0, {"ifstream invalid_argument."}},
      {"too large", "magnetSnapRange=2147483648\n", 5.0, {"ifstream invalid_argument."}},
      {"no key", "snap=12\n", 5.0, {"config error."}},
      {"no file", nullptr, 5.0, {"ifstream failed."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Clears what the previous row wrote; otherwise the "no file" row would find the text of the
    // "no key" row.
    std::remove(config.c_str());
    if (row.text != nullptr) WriteAll(config, row.text);
    // The log starts afresh for each row, because the comparison below is against the complete
    // log.
    std::remove(log_.c_str());
    InitLogFile(log_.c_str());
    // A new view per row, since the range belongs to the view. The log must hold the path line
    // once, so creating the view and asking for its range together read the file a single time.
    auto* view = Own(new KVTCtrlGuidelineView);
    EXPECT_DOUBLE_EQ(view->GetSnapRange(), row.range);
    std::vector<std::string> expected{pathLine};
    expected.insert(expected.end(), row.log.begin(), row.log.end());
    EXPECT_EQ(LogLines(log_), expected);
  }
}

TEST(GuidelineConfigPath, TheFolderHoldingTheApplication) {
  EXPECT_EQ(guideline::SnapRangeConfigPath("/Apps/Capdeck.app/Contents/Capdeck.app/Resources/x.bundle"),
            "/Apps/Capdeck.app/Contents/config.txt")
      << "the last occurrence";
  // Without the application's name in the path, config.txt is expected directly in the given
  // folder.
  EXPECT_EQ(guideline::SnapRangeConfigPath("/opt/capdeck/lib"), "/opt/capdeck/lib/config.txt");
}

class GuidelineViewTest : public GuidelineTest {
 protected:
  void SetUp() override {
    GuidelineTest::SetUp();
    view_ = Own(new KVTCtrlGuidelineView);  // no config file: snap 5
    // With both shares at 0.5, the lines of this rectangle lie at x = 200 and y = 150, the numbers
    // that the tests below count from.
    view_->SetValidateImageRect(0, 0, 400, 300);
  }
  KVTCtrlGuidelineView* view_ = nullptr;
};

// The answer adds 1 for the vertical line and 2 for the horizontal one. At (203, 10) the vertical
// line is 3 away, within the range of 5; at (198, 152) both are 2 away, giving 3; at (206, 156)
// both are 6 away, giving 0.
TEST_F(GuidelineViewTest, SelectionNearTheLines) {
  struct Row {
    double x, y;
    int selected, on;
  } rows[] = {{203, 10, 1, 1}, {10, 148, 2, 2}, {198, 152, 3, 3}, {100, 100, 0, 0}, {206, 156, 0, 0}};
  for (const Row& r : rows) {
    view_->SetSelectGuideline(r.x, r.y);
    EXPECT_EQ(view_->GetSelectedGuideline(), r.selected) << r.x << "," << r.y;
    EXPECT_EQ(view_->IsOnGuideline(r.x, r.y), r.on) << r.x << "," << r.y;
  }
  view_->ClearSelectGuideline();
  EXPECT_EQ(view_->GetSelectedGuideline(), 0);
}

TEST_F(GuidelineViewTest, TheVerticalLineSnapsToTheCentreInTheBandOfItsDirection) {
  view_->SetSelectGuideline(200, 0);
  // Moves are relative: 200 - 40 = 160, and 160 / 400 = 0.4. That is well outside the snap range,
  // so the shown share equals the dragged one.
  view_->MoveGuideline(-40, 0, false);  // to share 0.4
  ASSERT_DOUBLE_EQ(view_->GetVerticalShare(), 0.4);
  // The line snaps only while approaching the centre. Going right, 196 and 200 show 0.5 but 201 is
  // free; going left, 204 and 200 show 0.5 but 199 is free. The dragged position keeps adding up
  // while the shown one rests at the centre; without that, a drag in small steps could not get
  // past it.
  struct Step {
    double dx;
    double drag;   // pointer position after the step
    double shown;  // share shown
  } rightwards[] = {{30, 190, 190 / 400.0}, {6, 196, 0.5}, {4, 200, 0.5}, {1, 201, 201 / 400.0}},
    leftwards[] = {{4, 205, 205 / 400.0}, {-1, 204, 0.5}, {-4, 200, 0.5}, {-1, 199, 199 / 400.0}};
  // The order counts: the leftward steps begin at 201, where the rightward ones end, so the first
  // of them arrives at 205.
  for (const auto* steps : {rightwards, leftwards}) {
    for (int i = 0; i < 4; ++i) {
      // The last argument alternates, and the expected positions hold for both of its values.
      view_->MoveGuideline(steps[i].dx, 0, i % 2 == 0);
      EXPECT_DOUBLE_EQ(view_->GetVerticalDragShare() * 400, steps[i].drag);
      EXPECT_DOUBLE_EQ(view_->GetVerticalShare(), steps[i].shown) << "at " << steps[i].drag;
    }
  }
  EXPECT_DOUBLE_EQ(view_->GetVerticalStartPosition(), 199);
}

TEST_F(GuidelineViewTest, TheHorizontalLineFollowsThePointerDownwardsAndStaysInside) {
  view_->SetSelectGuideline(0, 150);
  ASSERT_EQ(view_->GetSelectedGuideline(), 2);
  view_->MoveGuideline(50, 60, false);  // dy up the view is up the line's downward measure
  EXPECT_DOUBLE_EQ(view_->GetHorizontalShare(), 90 / 300.0);
  EXPECT_DOUBLE_EQ(view_->GetVerticalShare(), 0.5) << "only the selected line moves";
  // 90 - 91 = -1 lies above the rectangle. The move is dropped whole and not cut to 0, so the
  // share stays at 0.3.
  view_->MoveGuideline(0, 91, false);  // would leave the rectangle
  EXPECT_DOUBLE_EQ(view_->GetHorizontalShare(), 90 / 300.0);
  view_->ClearSelectGuideline();
  // Works with no line selected and brings the horizontal line back to 0.5 * 300 = 150.
  view_->SetGuidelineCenter();
  EXPECT_DOUBLE_EQ(view_->GetHorizonStartPosition(), 150);

  auto* noRect = Own(new KVTCtrlGuidelineView);
  noRect->SetSelectGuideline(0, 0);
  noRect->MoveGuideline(1, 1, false);  // a rectangle of no size: nothing to divide by
  EXPECT_DOUBLE_EQ(noRect->GetVerticalShare(), 0.5);
}

TEST_F(GuidelineViewTest, RectangleAndThirdsGrid) {
  EXPECT_FALSE(view_->CheckValidateImageRectChanged(0, 0, 400, 300));
  EXPECT_TRUE(view_->CheckValidateImageRectChanged(0, 0, 400, 301));
  view_->SetValidateImageRect(10, 20, 300, 150);
  // Four lines as pairs of end points. The vertical ones stand at 10 + 300 / 3 = 110 and at 210,
  // from y = 20 to 170; the horizontal ones at 20 + 150 / 3 = 70 and at 120, from x = 10 to 310.
  const double expected[16] = {110, 20, 110, 170, 210, 20, 210, 170, 10, 70, 310, 70, 10, 120, 310, 120};
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(view_->GetThirdsGrid().points[i], expected[i]) << i;
  EXPECT_DOUBLE_EQ(view_->GetMagnification(), 1.0);
}

// The enlarged rectangle is centred first and then shifted against the offset. At zoom 200 the
// width grows by 400, so x starts at -200 and the offset 30 makes it -230. Offsets stop at half
// the growth, here 200 and 150, so the rectangle still covers the original one. At zoom 400 the x
// limit is 600, and a far negative point brings x from -600 to 0.
TEST_F(GuidelineViewTest, ZoomEnlargesTheRectangleAndTheDisplayPointMovesItWithinTheZoom) {
  ctrl_->m_fAsspectX = 3;
  ctrl_->m_fAsspectY = 2;
  view_->SetMoveMoment(10, 10);
  struct Row {
    int zoom, pointX, pointY;
    double x, y, w, h;
  } rows[] = {
      {100, 3, -2, 0, 0, 400, 300},               // no zoom: nothing to move within
      {200, 3, -2, -230, -130, 800, 600},         // m = 2: the offsets 30, -20 stand
      {200, 30, 40, -400, -300, 800, 600},        // limited to half of what the zoom adds
      {400, -100, 0, 0, -450, 1600, 1200},
      {0, 3, 3, 0, 0, 400, 300},                  // no scale to undo
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.zoom * 1000 + r.pointX);
    // Zoom and display point have to be in place before SetValidateImageRect, which works the
    // rectangle out from them.
    ctrl_->m_nZoomValue.store(r.zoom);
    ctrl_->m_nDisplayPointX = r.pointX;
    ctrl_->m_nDisplayPointY = r.pointY;
    view_->SetValidateImageRect(0, 0, 400, 300);
    const auto& rect = view_->GetValidateImageRect();
    EXPECT_DOUBLE_EQ(rect.x, r.x);
    EXPECT_DOUBLE_EQ(rect.y, r.y);
    EXPECT_DOUBLE_EQ(rect.width, r.w);
    EXPECT_DOUBLE_EQ(rect.height, r.h);
    // Zoom 0 leaves the rectangle at its given size, yet the magnification reads 0, not 1.
    EXPECT_DOUBLE_EQ(view_->GetMagnification(), r.zoom / 100.0);
  }
}

// Speed is measured from the previous sample, so each call also becomes the base for the next.
// Moving 100 in one second is not slow, 40 in one second is. With no time between samples there is
// no speed to work out, and the answer is false.
TEST_F(GuidelineViewTest, SlowAndFastPointerMoves) {
  EXPECT_FALSE(view_->IsSlowMovement(0, 0)) << "the first sample";
  port::sleep_ms(1000);
  EXPECT_FALSE(view_->IsSlowMovement(100, 0));
  port::sleep_ms(1000);
  EXPECT_TRUE(view_->IsSlowMovement(100, 40));
  EXPECT_FALSE(view_->IsSlowMovement(100, 41)) << "no time between two samples";
}

TEST_F(AssistTest, GuidelineColoursAndTheirNotices) {
  auto* guideline = Own(new KVTCtrlGuideline);
  Listen(guideline, "G");
  EXPECT_EQ(ctrl_->m_pGuideline.load(), guideline);
  EXPECT_EQ(guideline->GetGuideLineColor(), 0xFFFF00);
  // The eight combinations of 00 and FF in three channels, in ascending order; the names below
  // follow the same order.
  EXPECT_EQ(guideline->GetGuideLineColorCapValues(),
            (std::vector<long>{0x000000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF}));
  const auto names = guideline->GetGuideLineColorCapNames();
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(names[0], "GUIDELINE_COLOR_BLACK") << "without the application's table the key is the text";
  EXPECT_EQ(guideline->GetGuideLineColorName(), "GUIDELINE_COLOR_YELLOW");
  guideline->ShowOnGuideline();
  // A colour outside the list is still taken and announced, but it has no name.
  guideline->SetGuideLineColor(0x123456);
  EXPECT_EQ(guideline->GetGuideLineColorName(), "");
  guideline->ShowOffGuideline();
  guideline->DisableCtrl();
  EXPECT_FALSE(guideline->IsGuidelineOn());
  // The tag tells who sent a notice, the rest is the event in hexadecimal. Showing, colour change
  // and hiding arrive under L in call order; only the last one comes from the guideline itself.
  EXPECT_EQ(heard_.Take(), (std::vector<std::string>{"L801", "L804", "L802", "G80000069"}));
}

}  // namespace
}  // namespace liveview_test
