// The white-balance shift window over the camera controller and the real chain to the simulated
// camera, offscreen on both links, clicked as a person would: the shift each cell writes to the
// camera, the edges, the marker and values after a write the camera took or refused, and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "camctl/white_balance_shift_image_view.h"
#include "camctl/white_balance_shift_window_controller.h"
#include "controllers/kvt_ctrl_camera.h"
#include "view_chain.h"

namespace {

constexpr uint16_t kShiftRed = 0xD00B;
constexpr uint16_t kShiftBlue = 0xD00C;
// The grid view is 241 points square: 19 cells of 12 inside a 6.5-point border, y upwards.
constexpr double kSide = 241;

struct Closes : WhiteBalanceShiftWindowDelegate {
  void closeWBShiftWindow() override { ++count; }
  int count = 0;
};

class WBShiftWindow : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), service_));
    camera_ctrl_ = new KVTCtrlCamera;
    camera_ctrl_->setShowCtrl(1);
    DeviceKeyMap keys;
    camera_ctrl_->GetReferenceCameraPropKeys(&keys);
    object_->SetCmaerakeyMap(keys);
    Reread();
  }
  void TearDown() override {
    window_.reset();
    Pump();
    // Every write has given its reference back.
    EXPECT_TRUE(Until([&] { return camera_ctrl_->GetRefCount() == 1; }));
    camera_ctrl_->Release();
    ViewChainTest::TearDown();
  }
  // One condition pass, then the controller's caches from it, as the condition thread's notice does.
  void Reread() {
    KVCAMERA_CONDITION record;
    object_->GetCameraCondition(&record, 0, 0, kRunningNone);
    camera_ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  }
  void Open() {
    window_ = std::make_unique<WhiteBalanceShiftWindowController>(camera_ctrl_);
    window_->setDelegate(&closes_);
    window_->window()->show();
    Pump();
  }
  WhiteBalanceShiftView* Grid() { return window_->viewWBShiftView(); }
  // A press at a point in the grid's own coordinates (y upwards), fractions kept.
  void ClickAt(double x, double y) {
    const QPointF at(x, kSide - y);
    QMouseEvent press(QEvent::MouseButtonPress, at, Grid()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Grid(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Grid()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Grid(), &release);
  }
  // The middle of the cell with these steps, clicked as the mouse does, on a whole point.
  void ClickCell(int red, int blue) {
    const int x = static_cast<int>(6.5 + 12 * (red + 9) + 6);
    const int y = static_cast<int>(kSide - (6.5 + 12 * (blue + 9) + 6));
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, QPoint(x, y));
  }
  std::pair<QString, QString> Labels() { return {window_->lblShiftRValue()->text(), window_->lblShiftBValue()->text()}; }
  bool Shows(long red, long blue) {
    return Until([&] { return Labels() == std::make_pair(QString::number(red), QString::number(blue)); });
  }
  // The shifts written to the camera, red and blue in turn.
  std::vector<int64_t> Written() {
    std::vector<int64_t> out;
    for (const e2e::Entry& e : camera_->journal())
      if (e.kind == e2e::Kind::Write && (e.code == kShiftRed || e.code == kShiftBlue))
        out.push_back(std::get<int64_t>(e.value));
    return out;
  }
  bool Marked() {
    const WBShiftSelection* s = camera_ctrl_->GetSelectWBShift();
    return s != nullptr && s->width > 0;
  }
  void Shot(const char* name) { EXPECT_TRUE(Screenshot(window_->window(), name)); }

  e2e::NoImages service_;
  KVTCtrlCamera* camera_ctrl_ = nullptr;
  std::unique_ptr<WhiteBalanceShiftWindowController> window_;
  Closes closes_;
};

TEST_P(WBShiftWindow, EachCellWritesItsShiftAndTheMarkerFollows) {
  Open();
  EXPECT_EQ(window_->window()->windowTitle(), ui::Text("KVCamera_WBShift_WindowTitle"));
  EXPECT_EQ(Grid()->wbSftImgView()->imageName(), "WBmap");
  EXPECT_EQ(Labels(), std::make_pair(QString("0"), QString("0")));
  EXPECT_TRUE(Marked());
  Shot("wb_shift_centre");
  camera_->clear_journal();

  struct Case {
    int red, blue;
  };
  const Case cells[] = {{-9, -9}, {9, 9}, {0, 0}, {3, -4}};
  for (const Case& c : cells) {
    SCOPED_TRACE(testing::Message() << c.red << "/" << c.blue);
    camera_->clear_journal();
    ClickCell(c.red, c.blue);
    ASSERT_TRUE(Shows(c.red, c.blue));
    EXPECT_EQ(Written(), (std::vector<int64_t>{c.red, c.blue}));
    EXPECT_EQ(window_->currentShiftR(), c.red);
    EXPECT_EQ(window_->currentShiftB(), c.blue);
    const WBShiftSelection* s = camera_ctrl_->GetSelectWBShift();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->red, c.red);
    EXPECT_EQ(s->blue, c.blue);
    EXPECT_FLOAT_EQ(s->x, static_cast<float>(6.5 + 12 * (c.red + 9)));
    EXPECT_FLOAT_EQ(s->y, static_cast<float>(6.5 + 12 * (c.blue + 9)));
    if (c.red == -9) Shot("wb_shift_corner");
  }
  // The camera kept the last shift.
  Reread();
  long red = 0, blue = 0;
  camera_ctrl_->GetWBTune(&red, &blue);
  EXPECT_EQ(red, 3);
  EXPECT_EQ(blue, -4);
}

TEST_P(WBShiftWindow, EdgesBelongToTheNextCellAndTheBorderWritesNothing) {
  Open();
  struct Case {
    const char* name;
    double x, y;
    bool writes;
    int red, blue;  // the cell written; for a click that writes nothing, the next click's cell
  };
  // The centre column's right edge, and the top edge of the centre row, are the next cells'.
  const Case cases[] = {
      {"right edge of the centre cell", 6.5 + 12 * 10, 120.5, true, 1, 0},
      {"top edge of the centre cell", 120.5, 6.5 + 12 * 10, true, 0, 1},
      {"left edge of the grid", 6.5, 120.5, true, -9, 0},
      {"outer right edge", 6.5 + 12 * 19, 120.5, false, -8, -8},
      {"outer top edge", 120.5, 6.5 + 12 * 19, false, -7, -7},
      {"border bottom left", 3, 3, false, -6, -6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera_->clear_journal();
    ClickAt(c.x, c.y);
    // A click the grid ignores leaves the journal to the next one's write alone.
    if (!c.writes) ClickCell(c.red, c.blue);
    ASSERT_TRUE(Shows(c.red, c.blue));
    EXPECT_EQ(Written(), (std::vector<int64_t>{c.red, c.blue}));
  }
}

TEST_P(WBShiftWindow, ATuningOffTheGridShowsNoMarker) {
  // The camera reports a shift the grid has no cell for.
  ASSERT_TRUE(camera_->set_property_value(kShiftRed, int64_t{12}));
  Reread();
  long red = 0, blue = 0;
  camera_ctrl_->GetWBTune(&red, &blue);
  ASSERT_EQ(red, 12);
  Open();
  EXPECT_FALSE(Marked());
  EXPECT_EQ(Labels(), std::make_pair(QString("12"), QString("0")));
  Shot("wb_shift_no_marker");
}

TEST_P(WBShiftWindow, ARefusedWriteKeepsMarkerAndValues) {
  Open();
  ClickCell(2, 2);
  ASSERT_TRUE(Shows(2, 2));
  camera_->set_property_behaviour(
      kShiftRed, {[](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) { return sim::ptp::rc::AccessDenied; }, {}});
  camera_->clear_journal();
  ClickCell(-5, 7);
  // The refused write came back: no value reached the camera, and the window kept what it showed.
  ASSERT_TRUE(Until([&] { return camera_ctrl_->GetRefCount() == 1; }));
  Pump();
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(Labels(), std::make_pair(QString("2"), QString("2")));
  EXPECT_EQ(window_->currentShiftR(), 2);
  EXPECT_EQ(camera_ctrl_->GetSelectWBShift()->red, 2);
  EXPECT_EQ(camera_ctrl_->GetSelectWBShift()->blue, 2);
}

// The write still under way when the window goes: its main-queue step finds the window gone.
TEST_P(WBShiftWindow, AWriteFinishingAfterTheWindowWentChangesNothing) {
  Open();
  std::mutex m;
  std::condition_variable cv;
  bool entered = false, go = false;
  camera_->set_property_behaviour(kShiftRed, {[&](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) {
                                                std::unique_lock<std::mutex> lock(m);
                                                entered = true;
                                                cv.notify_all();
                                                cv.wait_for(lock, std::chrono::seconds(30), [&] { return go; });
                                                return sim::ptp::rc::OK;
                                              },
                                              {}});
  ClickCell(4, 4);
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return entered; }));
  }
  window_.reset();
  {
    std::lock_guard<std::mutex> lock(m);
    go = true;
  }
  cv.notify_all();
  ASSERT_TRUE(Until([&] { return camera_ctrl_->GetRefCount() == 1; }));
  Pump();
  // The marker stayed on the cell the window opened with.
  EXPECT_EQ(camera_ctrl_->GetSelectWBShift()->red, 0);
  EXPECT_EQ(camera_ctrl_->GetSelectWBShift()->blue, 0);
}

// Run modally as the camera panel runs it: clicks still write and show, and closing tells the
// delegate once and ends the run.
TEST_P(WBShiftWindow, ClosingTellsTheDelegateOnceAndEndsTheModalRun) {
  window_ = std::make_unique<WhiteBalanceShiftWindowController>(camera_ctrl_);
  window_->setDelegate(&closes_);
  bool shownModally = false, wrote = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  QTimer poll;
  poll.setInterval(0);
  bool clicked = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!window_->window()->isVisible()) return;
    if (!clicked) {
      shownModally = QApplication::activeModalWidget() == window_->window();
      ClickCell(-9, 9);
      clicked = true;
      return;
    }
    wrote = Labels() == std::make_pair(QString("-9"), QString("9"));
    if (wrote || std::chrono::steady_clock::now() > until) {
      poll.stop();
      window_->window()->close();
    }
  });
  poll.start();
  window_->runModal();  // returns once the window has closed
  EXPECT_TRUE(shownModally);
  EXPECT_TRUE(wrote);
  EXPECT_EQ(closes_.count, 1);
  EXPECT_FALSE(window_->window()->isVisible());
  EXPECT_EQ(Written(), (std::vector<int64_t>{-9, 9}));

  // Escape closes it the same way; a window whose delegate was reset tells no one.
  window_->window()->show();
  QTest::keyClick(window_->window(), Qt::Key_Escape);
  EXPECT_EQ(closes_.count, 2);
  EXPECT_FALSE(window_->window()->isVisible());
  window_->resetDelegate();
  window_->window()->show();
  window_->window()->close();
  EXPECT_EQ(closes_.count, 2);
}

// The camera panel's shift button: the window opens over the panel's window, modal, and the call
// returns once it has closed, the delegate told once.
TEST_P(WBShiftWindow, TheShiftButtonsRoadOpensItOverThePanelUntilItCloses) {
  QWidget panel;
  panel.setGeometry(100, 80, 600, 400);
  panel.show();
  QWidget* shown = nullptr;
  QPoint centre;
  QString label;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && std::chrono::steady_clock::now() < until) return;
    poll.stop();
    if (modal == nullptr) return;
    shown = modal;
    centre = modal->frameGeometry().center();
    label = modal->windowTitle();
    modal->close();
  });
  poll.start();
  OpenWBShiftWindow(camera_ctrl_, &closes_, &panel);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(label, ui::Text("KVCamera_WBShift_WindowTitle"));
  EXPECT_LE((centre - panel.frameGeometry().center()).manhattanLength(), 2);
  EXPECT_EQ(closes_.count, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, WBShiftWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
