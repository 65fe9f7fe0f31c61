// The battery and media panels over the real chain against the simulated tethering camera, offscreen
// on both links: the camera's battery states and levels and its card slots as the panels show them,
// and what a disconnect leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <array>

#include "camctl/battery_state_disp_view.h"
#include "camctl/media_state_disp_view.h"
#include "camctl/panel_layout.h"
#include "panel_chain.h"
#include "screenshot.h"

namespace {

// The real battery controller over the connected camera, its cached readings set by hand: level and
// ratio of the body, grip, grip 2 and second body batteries, and the model's display type.
class HandSetBattery : public KVTCtrlBattery {
 public:
  void Set(const std::array<long, 4>& levels, const std::array<long, 4>& ratios) {
    const char* levelKeys[] = {"Battery", "BatteryGrip", "BatteryGrip2", "Battery2"};
    const char* ratioKeys[] = {"BodyBatteryRatio", "GripBatteryRatio", "GripBattery2Ratio", "BodyBattery2Ratio"};
    KorvaneLRLockGuard guard(m_csValues);
    for (int i = 0; i < 4; ++i) {
      Put(levelKeys[i], levels[i]);
      Put(ratioKeys[i], ratios[i]);
    }
  }
  void SetDisplayType(long type) {
    KorvaneLRLockGuard guard(m_csCaps);
    m_mapCaps.clear();
    auto caps = std::make_unique<DeviceCapInfo>();
    caps->m_vecValue = {type};
    m_mapCaps["BatteryDisplayType"] = caps.release();
  }

 private:
  void Put(const char* key, long value) {
    DevicePropValue& entry = m_mapBatteryProps[key];
    entry.setLogValue(value);
    entry.m_lStatus = 0;
  }
};

// The real media controller over the connected camera, its cached slot readings set by hand.
class HandSetMedia : public KVTCtrlMediaInfo {
 public:
  void Set(const std::array<long, 3>& status, const std::array<long, 3>& count) {
    _MEDIA_STATUS s{};
    _MEDIA_CAPACITY c{};
    for (int i = 0; i < 3; ++i) {
      s.slot[i] = status[i];
      c.slot[i][0] = count[i];
    }
    KorvaneLRLockGuard guard(m_csValues);
    m_mapMediaProps["MediaStatus"].SetMediaStatus(&s);
    m_mapMediaProps["MediaStatus"].m_lStatus = 0;
    m_mapMediaProps["MediaCapacity"].SetMediaCapacity(&c);
    m_mapMediaProps["MediaCapacity"].m_lStatus = 0;
  }
};

class StatusPanels : public camctl_e2e::PanelChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    PanelChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), service_));
  }
  void TearDown() override {
    delete battery_;
    delete media_;
    Pump();
    object_.reset();
    // The bundle stays loaded: it installed its own main-queue hooks on this process's Qt application.
    BundleHostTest::TearDown();
  }
  // The camera goes; the column passes the disconnect on to its panels' controllers.
  void Disconnect(KVTBase* controller) {
    Unplug();
    ASSERT_TRUE(Until([&] { return !object_->IsCameraConnect(); }));
    controller->Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  }
  // What a panel shows once the camera's notice reached it and the main queue ran.
  static void Notice(NSBaseView* panel) {
    panel->update(camctl::kCameraNotice);
    Pump();
  }

  e2e::NoImages service_;
  HandSetBattery* controller_ = nullptr;
  BatteryStateDispView* battery_ = nullptr;
  MediaStateDispView* media_ = nullptr;
  HandSetMedia* mediaController_ = nullptr;
};

struct Group {
  QWidget* view;
  QLabel* title;
  QLabel* value;
  QLabel* image;
};

struct Shown {
  bool visible;
  const char* title;
  const char* value;
  const char* image;
};

TEST_P(StatusPanels, BatteryGroupsFollowTheCamera) {
  battery_ = MakeView<BatteryStateDispView>();
  controller_ = new HandSetBattery;
  battery_->initializeController(controller_);
  battery_->show();
  // The first full read has shown what the camera gave before any reading is set.
  ASSERT_TRUE(Until([&] { return !battery_->lblBatteryTitle()->text().isEmpty(); }));
  const Group body{battery_->batteryView(), battery_->lblBatteryTitle(), battery_->lblBattery(), battery_->imgBattery()};
  const Group grip1{battery_->batteryGrip1View(), battery_->lblBatteryGrip1Title(), battery_->lblBatteryGrip1(),
                    battery_->imgBatteryGrip1()};
  const Group grip2{battery_->batteryGrip2View(), battery_->lblBatteryGrip2Title(), battery_->lblBatteryGrip2(),
                    battery_->imgBatteryGrip2()};
  struct Case {
    const char* name;
    long displayType;
    std::array<long, 4> levels;  // body, grip, grip 2, second body
    std::array<long, 4> ratios;
    Shown body, grip1, grip2;
    long hiddenOffset;
  };
  const Shown none{false, nullptr, "", ""};
  const Case cases[] = {
      {"levels_1", 1, {1, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT4"}, none, none, 196},
      {"levels_2", 1, {2, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT3"}, none, none, 196},
      {"levels_3", 1, {3, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT2"}, none, none, 196},
      {"levels_4", 1, {4, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT1"}, none, none, 196},
      {"levels_5", 1, {5, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT1"}, none, none, 196},
      {"levels_unknown", 1, {6, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", ""}, none, none, 196},
      {"levels_charging", 1, {13, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT_CHG"}, none, none, 196},
      {"percent_charging", 2, {13, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT_CHG"}, none, none, 196},
      {"percent_80", 2, {1, 0, 0, 0}, {80, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "80%", ""}, none, none, 196},
      {"percent_0", 2, {1, 0, 0, 0}, {0, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", ""}, none, none, 196},
      {"percent_200", 2, {1, 0, 0, 0}, {200, 0, 0, 0}, {true, "SCREEN_CONTROL_TITLE_BATT", "", ""}, none, none, 196},
      {"two_bodies",
       3,
       {1, 0, 0, 2}, {70, 0, 0, 40},
       {true, "SCREEN_CONTROL_TITLE_BATT1", "70%", ""},
       {true, "SCREEN_CONTROL_TITLE_BATT2", "40%", ""},
       {false, "", "", ""},
       98},
      {"both_grips",
       2,
       {1, 2, 2, 0}, {90, 60, 30, 0},
       {true, "SCREEN_CONTROL_TITLE_BATT", "90%", ""},
       {true, "SCREEN_CONTROL_TITLE_RBATT", "60%", ""},
       {true, "SCREEN_CONTROL_TITLE_LBATT", "30%", ""},
       0},
      {"grip2_alone",
       2,
       {1, 0, 2, 0}, {90, 0, 30, 0},
       {true, "SCREEN_CONTROL_TITLE_BATT", "90%", ""},
       {true, "SCREEN_CONTROL_TITLE_LBATT", "30%", ""},
       none,
       98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller_->SetDisplayType(c.displayType);
    controller_->Set(c.levels, c.ratios);
    Notice(battery_);
    const std::pair<const Group*, const Shown*> rows[] = {{&body, &c.body}, {&grip1, &c.grip1}, {&grip2, &c.grip2}};
    for (const auto& [group, shown] : rows) {
      EXPECT_EQ(group->view->isVisibleTo(battery_), shown->visible);
      if (shown->title != nullptr) {
        EXPECT_EQ(group->title->text(), *shown->title ? ui::Text(shown->title) : QString());
      }
      EXPECT_EQ(group->value->text(), shown->value);
      EXPECT_EQ(BatteryStateDispView::ImageNameOf(group->image), shown->image);
    }
    EXPECT_EQ(battery_->getBatteryHiddenOffset(), c.hiddenOffset);
    if (GetParam() == Link::Usb) {
    EXPECT_TRUE(SaveScreenshot(battery_, QString("battery_") + c.name));
  }
  }

  // The panel's size and the groups' places, grip 2 leftmost.
  battery_->setBatteryControlPane(2);
  EXPECT_EQ(battery_->size(), QSize(298, 26));
  EXPECT_EQ(battery_->batteryBaseView()->height(), 26);
  EXPECT_EQ(grip2.view->pos(), QPoint(0, 1));
  EXPECT_EQ(grip1.view->pos(), QPoint(grip2.view->width() + 2, 1));
  EXPECT_EQ(body.view->pos(), QPoint(grip2.view->width() + 2 + grip1.view->width() + 2, 1));

  Disconnect(controller_);
  ASSERT_TRUE(Until([&] { return body.view->isHidden(); }));
  EXPECT_TRUE(grip1.view->isHidden());
  EXPECT_TRUE(grip2.view->isHidden());
  EXPECT_EQ(body.title->text(), ui::Text("SCREEN_CONTROL_TITLE_BATT"));
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(SaveScreenshot(battery_, "battery_disconnected"));
  }
}

TEST_P(StatusPanels, MediaSlotsFollowTheCamera) {
  media_ = MakeView<MediaStateDispView>();
  mediaController_ = new HandSetMedia;
  media_->initializeController(mediaController_);
  media_->show();
  ASSERT_TRUE(Until([&] { return media_->SD1View()->isHidden(); }));  // the first full read shown
  // The tethering model speaks the common protocol: no slot is shown.
  mediaController_->Set({1, 1, 0}, {250, 1800, 0});
  Notice(media_);
  EXPECT_FALSE(media_->SD1View()->isVisibleTo(media_));
  EXPECT_FALSE(media_->SD2View()->isVisibleTo(media_));
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(SaveScreenshot(media_, "media_common_protocol"));
  }

  Disconnect(mediaController_);
  ASSERT_TRUE(Until([&] { return media_->SD1View()->isVisibleTo(media_); }));
  EXPECT_EQ(media_->lblSD1()->text(), "");
  EXPECT_EQ(media_->lblSD2()->text(), "");
  EXPECT_TRUE(media_->SD1View()->isVisibleTo(media_));
  EXPECT_TRUE(media_->SD2View()->isVisibleTo(media_));
  EXPECT_EQ(media_->lblTitleSD1()->text(), ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD1"));
  EXPECT_EQ(media_->lblTitleSD2()->text(), ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD2"));
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(SaveScreenshot(media_, "media_disconnected"));
  }
}

// The column places each panel by its layout item: the frame in window coordinates (y up), the
// margins, and a cell per size class, both anchored right.
TEST(StatusPanelLayout, ItemsCarryMarginsAndCells) {
  QWidget window;
  window.resize(400, 300);
  BatteryStateDispView* battery = MakeView<BatteryStateDispView>(&window);
  MediaStateDispView* media = MakeView<MediaStateDispView>(&window);
  battery->move(10, 20);
  media->move(10, 60);
  KVTWinScreenControlItem batteryItem, mediaItem;
  battery->initPanelBattery(&batteryItem);
  media->initPanelSDCard(&mediaItem);

  long x = 0, y = 0;
  batteryItem.GetPos(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 300 - 20 - 26);
  struct Expect {
    const KVTWinScreenControlItem* item;
    long margins[4];
    KVTWinCell cells[3];
  };
  const Expect expects[] = {
      {&batteryItem, {1, 1, 21, 1}, {{kAnchorRight, 0, 0}, {kAnchorRight, 1, 0}, {kAnchorRight, 2, 0}}},
      {&mediaItem, {1, 1, 1, 1}, {{kAnchorRight, 0, 1}, {kAnchorRight, 0, 0}, {kAnchorRight, 1, 0}}},
  };
  for (const Expect& e : expects) {
    EXPECT_EQ(e.item->marginLeft(), e.margins[0]);
    EXPECT_EQ(e.item->marginTop(), e.margins[1]);
    EXPECT_EQ(e.item->marginRight(), e.margins[2]);
    EXPECT_EQ(e.item->marginBottom(), e.margins[3]);
    for (int sizeClass = 0; sizeClass < 3; ++sizeClass) {
      SCOPED_TRACE(sizeClass);
      EXPECT_EQ(e.item->Cell(sizeClass).anchor, e.cells[sizeClass].anchor);
      EXPECT_EQ(e.item->Cell(sizeClass).row, e.cells[sizeClass].row);
      EXPECT_EQ(e.item->Cell(sizeClass).column, e.cells[sizeClass].column);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, StatusPanels, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
