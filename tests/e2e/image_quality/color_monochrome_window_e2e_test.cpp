// The colour and monochrome window opened from the image-quality cell, over the real chain to the
// simulated camera on both links: the opening write, the modal run and what ends it, the grid's
// clicks reaching the camera, a refused opening write told in an alert, choices off the grid.
#include <QMessageBox>

#include "image_quality_fixture.h"
#include "imagequality/color_monochrome_placement.h"
#include "imagequality/color_monochrome_window_controller.h"
#include "port/appkit/alert.h"
#include "sim/model.h"
#include "ui/texts.h"

namespace {

using namespace image_quality_e2e;

constexpr long kOpeningWarmCool = -150, kOpeningMagentaGreen = 70;

class ColorMonochromeWindowTest : public ImageQualityCell {
 protected:
  // The pair starts at (-150, 70) on the camera's 37-step axes; off the grid, the axes run -9 to 9.
  void Adjust(sim::CameraConfig& config) override {
    for (uint16_t code : {kWarmCool, kMagentaGreen}) {
      const int64_t start = offGrid_ ? 0 : code == kWarmCool ? kOpeningWarmCool : kOpeningMagentaGreen;
      const int64_t end = offGrid_ ? 9 : 180, step = offGrid_ ? 1 : 10;
      sim::ReplaceProperty(config.properties, sim::PropertyModel::Integer(code, sim::ptp::DataType::Int16, true, start)
                                                  .Range(int64_t{-end}, int64_t{end}, int64_t{step}));
    }
  }

  // Opens the window as a person does, through the colour/monochrome pop-up, and runs `step` on it
  // while it is up; returns once the modal run has ended.
  void RunWindow(const std::function<bool(ColorMonochromeWindowController*)>& step) {
    bool sawWindow = false;
    ModalScript script([&](QWidget*) {
      ColorMonochromeWindowController* window = cell_->cmWindowController();
      if (window == nullptr || !window->window()->isVisible()) return false;
      sawWindow = true;
      return step(window);
    });
    QTest::mouseClick(Pop(Cell::popBtnColorMonochrome), Qt::LeftButton);
    // The run happens inside this wait, once the camera took the opening write.
    ASSERT_TRUE(Until([&] { return sawWindow && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_FALSE(script.timedOut());
  }
  // A click on the cell of the pair, as a person aims at its centre.
  void ClickPair(ColorMonochromeWindowController* window, long warmCool, long magentaGreen) {
    const auto cell =
        controller_->GetColorMonochromeCell(controller_->CheckSelectAreaAtPosition(magentaGreen, warmCool));
    ASSERT_TRUE(cell.has_value());
    ColorMonochromeView* view = window->viewColorMonochrome();
    QTest::mouseClick(view, Qt::LeftButton, {},
                      QPoint(static_cast<int>(cell->centerX), view->height() - static_cast<int>(cell->centerY)));
  }
  static std::pair<QString, QString> Shown(const ColorMonochromeWindowController* window) {
    return {window->lblWCValue()->text(), window->lblRGValue()->text()};
  }
  std::vector<std::pair<int64_t, int64_t>> PairsWritten() const {
    const std::vector<int64_t> wc = Writes(kWarmCool), mg = Writes(kMagentaGreen);
    std::vector<std::pair<int64_t, int64_t>> pairs;
    for (std::size_t i = 0; i < std::min(wc.size(), mg.size()); ++i) pairs.emplace_back(wc[i], mg[i]);
    return pairs;
  }
  QString ButtonText() const { return Pop(Cell::popBtnColorMonochrome)->TitleOfSelectedItem(); }

  bool offGrid_ = false;
};

TEST_P(ColorMonochromeWindowTest, ClicksSendTheirCellsPairAndTheWindowShowsWhatTheCameraTook) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  EXPECT_EQ(ButtonText(), "WC:-15 MG:7");
  EXPECT_TRUE(Pop(Cell::popBtnColorMonochrome)->isEnabled());
  EXPECT_FALSE(Pop(Cell::popBtnBlackImageTone)->isEnabled()) << "the tone is set through the window here";
  EXPECT_TRUE(Screenshot(cell_, "image_quality_cell"));

  struct Aim {
    long warmCool, magentaGreen;
    QString shownWC, shownMG;
  };
  // Bottom left, top right, the centre; a click in the margin sends nothing before the next one.
  const Aim aims[] = {{-180, -180, "-18", "-18"}, {180, 180, "18", "18"}, {0, 0, "0", "0"}};
  std::size_t next = 0;
  int windows = 0;
  bool clickedMargin = false;
  std::pair<QString, QString> opened;
  QString title;
  ASSERT_NO_FATAL_FAILURE(RunWindow([&](ColorMonochromeWindowController* window) {
    if (next == 0 && opened.first.isEmpty()) {
      opened = Shown(window);
      title = window->window()->windowTitle();
      EXPECT_TRUE(Screenshot(window->window(), "color_monochrome_window_opened"));
      // Asked again while it runs: the same window comes to the front.
      cell_->openColorMonochromeWindow({});
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "ColorMonochromeWindow" && w->isVisible()) ++windows;
      ClickPair(window, aims[0].warmCool, aims[0].magentaGreen);
      return false;
    }
    if (next < std::size(aims) && Shown(window) == std::make_pair(aims[next].shownWC, aims[next].shownMG)) {
      if (next == 0) {
        EXPECT_TRUE(Screenshot(window->window(), "color_monochrome_window_clicked"));
      }
      if (++next == 1) {
        QTest::mouseClick(window->viewColorMonochrome(), Qt::LeftButton, {}, QPoint(5, 5));
        clickedMargin = true;
      }
      if (next < std::size(aims)) ClickPair(window, aims[next].warmCool, aims[next].magentaGreen);
      return false;
    }
    if (next == std::size(aims)) {
      window->window()->close();  // as the user closes it
      return true;
    }
    return false;
  }));
  EXPECT_EQ(opened, std::make_pair(QString("-15"), QString("7")));
  EXPECT_EQ(title, ui::Text("KVCamera_ColorMonochrome_WindowTitle"));
  EXPECT_EQ(windows, 1);
  EXPECT_TRUE(clickedMargin);
  EXPECT_EQ(cell_->cmWindowController(), nullptr);
  // The opening write sends the pair the pop-up shows; then each click's cell, in order.
  EXPECT_EQ(PairsWritten(), (std::vector<std::pair<int64_t, int64_t>>{
                                {kOpeningWarmCool, kOpeningMagentaGreen}, {-180, -180}, {180, 180}, {0, 0}}));
  // Closed, the pop-up shows the controller's pair again, the camera's once it was read.
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  EXPECT_TRUE(Until([&] { return ButtonText() == "WC:0 MG:0"; }));
}

TEST_P(ColorMonochromeWindowTest, CameraEventsTheSettingsListAndTheCellEndTheRun) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  struct Case {
    const char* how;
    std::function<void(ColorMonochromeWindowController*)> end;
  };
  const Case cases[] = {
      {"camera gone", [&](ColorMonochromeWindowController*) { cell_->update(KVT_EVENTTYPE_CAMERA_DISCONNECTED); }},
      {"the cell's close", [&](ColorMonochromeWindowController*) { cell_->closeColorMonochromeWindow(); }},
      // Detached as the settings list does when it shuts down: the user's close still ends the run.
      {"user after detaching",
       [&](ColorMonochromeWindowController* window) {
         cell_->resetDelegate();
         EXPECT_EQ(window->delegate(), nullptr);
         EXPECT_EQ(window->viewColorMonochrome()->delegate(), nullptr);
         window->window()->close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    bool ended = false;
    ASSERT_NO_FATAL_FAILURE(RunWindow([&](ColorMonochromeWindowController* window) {
      if (!ended) c.end(window);
      ended = true;
      return true;
    }));
    EXPECT_EQ(cell_->cmWindowController(), nullptr);
    EXPECT_TRUE(Until([&] { return ButtonText() == "WC:-15 MG:7"; }));
  }
}

TEST_P(ColorMonochromeWindowTest, TheCameraGoingClosesAnOpenMenu) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  PopUpButton* quality = Pop(Cell::popBtnImageQuality);
  QTest::mouseClick(quality, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return quality->IsMenuOpen(); }));
  cell_->update(KVT_EVENTTYPE_CAMERA_DISCONNECTED);
  EXPECT_TRUE(Until([&] { return !quality->IsMenuOpen(); }));
}

TEST_P(ColorMonochromeWindowTest, ARefusedOpeningWriteIsToldAndOpensNoWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  sim::PropertyBehaviour refuse;
  refuse.on_set = [](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) { return sim::ptp::rc::InvalidDevicePropValue; };
  camera_->set_property_behaviour(kWarmCool, refuse);
  // Shown for real once, for the screenshot.
  QString shot;
  ModalScript script([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      modal->close();  // not the alert: a window that must not open
      return false;
    }
    shot = box->text();
    EXPECT_TRUE(Screenshot(box, "color_monochrome_refused_alert"));
    box->done(0);
    return true;
  });
  QTest::mouseClick(Pop(Cell::popBtnColorMonochrome), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return script.done(); }));
  EXPECT_EQ(shot, ui::Text("Setting_Detail_ImageQuality_ColorMonochromeRefused"));
  EXPECT_EQ(cell_->cmWindowController(), nullptr);
  EXPECT_TRUE(Writes(kWarmCool).empty());
  EXPECT_FALSE(Pop(Cell::popBtnColorMonochrome)->IsMenuOpen()) << "the row never shows its menu";
}

class OffGridColorMonochrome : public ColorMonochromeWindowTest {
 protected:
  void SetUp() override {
    offGrid_ = true;
    ColorMonochromeWindowTest::SetUp();
  }
};

TEST_P(OffGridColorMonochrome, ChoicesOffTheGridOpenNoWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  std::vector<std::string> alerts;
  port::appkit::Alert::SetResponder([&](const port::appkit::Alert& a) {
    alerts.push_back(a.MessageText().toStdString());
    return port::appkit::kAlertFirstButtonReturn;
  });
  bool shown = false;
  ModalScript script([&](QWidget* modal) {
    shown = true;
    modal->close();
    return true;
  });
  // Each opening writes, then checks the camera's choices, on the cell's one write queue: once the
  // second write has landed the first opening's check is over and anything it posted is queued.
  PopUpButton* pop = Pop(Cell::popBtnColorMonochrome);
  QTest::mouseClick(pop, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return Writes(kWarmCool).size() == 1; }));
  QTest::mouseClick(pop, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return Writes(kWarmCool).size() == 2; }));
  Pump();
  EXPECT_FALSE(shown);
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(cell_->cmWindowController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ColorMonochromeWindowTest, ::testing::Values(Link::Network, Link::Usb), LinkOf);
INSTANTIATE_TEST_SUITE_P(BothLinks, OffGridColorMonochrome, ::testing::Values(Link::Network, Link::Usb), LinkOf);

// The window keeps its layout's offset from its screen's origin, moved onto the screen that shows
// the column: two screens side by side and one above, in the platform's bottom-left frames.
TEST(ColorMonochromePlacement, KeepsItsOffsetOnTheColumnsScreen) {
  struct Case {
    QRectF window, windowScreen, columnScreen;
    QPointF origin;
  };
  const QRectF left(0, 0, 1600, 1000), right(1600, 200, 1280, 800), above(0, 1000, 1920, 1080);
  const Case cases[] = {
      {{160, 500, 380, 420}, left, left, {160, 500}},
      {{160, 500, 380, 420}, left, right, {1760, 700}},
      {{1800, 300, 380, 420}, right, left, {200, 100}},
      {{160, 500, 380, 420}, left, above, {160, 1500}},
      {{160, 500, 380, 420}, QRectF(), right, {1760, 700}},  // no screen: the zero rectangle
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorMonochromeOriginInScreen(c.window, c.windowScreen, c.columnScreen), c.origin) << c.origin.x();
}

}  // namespace
