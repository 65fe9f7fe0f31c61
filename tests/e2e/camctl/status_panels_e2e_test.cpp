// The battery and media panels over the real chain against the simulated tethering camera, offscreen
// on both links: the camera's battery states and levels and its card slots as the panels show them,
// and what a disconnect leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <array>
#include <string>
#include <thread>

#include "camctl/battery_state_disp_view.h"
#include "camctl/media_state_disp_view.h"
#include "camctl/panel_layout.h"
#include "view_chain.h"

namespace {

// The one-slot model: level pictures, body and grip only.
constexpr const char* kOneSlotModel = "Arven";
constexpr uint16_t kBatteryStates = 0xD36A;  // one byte a battery: body, grip, grip 2, second body
constexpr uint16_t kBatteryRatios = 0xD36B;  // "body,grip,grip 2,second body"
constexpr uint16_t kCardStatus = 0xD211;     // one byte a slot: 1 and 2
constexpr uint16_t kThirdSlotStatus = 0xD23F;
constexpr uint16_t kCardCapacity = 0xD20D;  // four fields a slot, the remaining shots first

int64_t States(const std::array<long, 4>& levels) {
  int64_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<int64_t>(levels[i] & 0xFF) << (8 * i);
  return v;
}

std::string Ratios(const std::array<long, 4>& ratios) {
  return std::to_string(ratios[0]) + "," + std::to_string(ratios[1]) + "," + std::to_string(ratios[2]) + "," +
         std::to_string(ratios[3]);
}

class StatusPanels : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  // The named model on this test's link, its panel's keys in the camera's schedule as the main
  // window puts them there. The one-slot model reads through its own module.
  void Open(const std::string& model, KVTBase* controller) {
    if (model == kOneSlotModel) extra_modules_ = {"KV0001API.bundle"};
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), model));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    controller->setShowCtrl(1);
    DeviceKeyMap keys;
    controller->GetReferenceCameraPropKeys(&keys);
    object_->SetCmaerakeyMap(keys);
    Poll();
  }
  void Poll() {
    KVCAMERA_CONDITION record;
    object_->GetCameraCondition(&record, 0, 0, kRunningNone);
  }
  // The camera's values changed: the condition thread's pass, then its notice to the panel's
  // controller, delivered off the main thread; then what the panel posted to the main queue.
  void Changed(KVTBase* controller) {
    Poll();
    std::thread([controller] { controller->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr); }).join();
    Pump();
  }
  void Put(uint16_t code, sim::PropValue value) { ASSERT_TRUE(camera_->set_property_value(code, std::move(value))); }
  // The camera goes; the column passes the disconnect on to its panels' controllers.
  void Disconnect(KVTBase* controller) {
    Unplug();
    ASSERT_TRUE(Until([&] { return !object_->IsCameraConnect(); }));
    controller->Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  }
  void Shot(QWidget* panel, const std::string& name) { EXPECT_TRUE(Screenshot(panel, QString::fromStdString(name))); }

  void OpenBattery(const std::string& model);
  struct BatteryCase;
  void ShowsBatteries(const BatteryCase& c);

  e2e::NoImages service_;
  KVTCtrlBattery* controller_ = nullptr;
  BatteryStateDispView* battery_ = nullptr;
  MediaStateDispView* media_ = nullptr;
  KVTCtrlMediaInfo* mediaController_ = nullptr;
};

struct Shown {
  bool visible;
  const char* title;
  const char* value;
  const char* image;
};
const Shown kNone{false, nullptr, "", ""};

struct StatusPanels::BatteryCase {
  const char* name;
  std::array<long, 4> levels;  // body, grip, grip 2, second body
  std::array<long, 4> ratios;
  Shown body, grip1, grip2;
  long hiddenOffset;
};

void StatusPanels::OpenBattery(const std::string& model) {
  controller_ = new KVTCtrlBattery;
  ASSERT_NO_FATAL_FAILURE(Open(model, controller_));
  battery_ = Keep(MakeView<BatteryStateDispView>());
  battery_->initializeController(controller_);
  battery_->show();
  // The first full read has shown what the camera gave.
  ASSERT_TRUE(Until([&] { return !battery_->lblBatteryTitle()->text().isEmpty(); }));
}

void StatusPanels::ShowsBatteries(const BatteryCase& c) {
  SCOPED_TRACE(c.name);
  Put(kBatteryStates, States(c.levels));
  Put(kBatteryRatios, Ratios(c.ratios));
  Changed(controller_);
  struct Group {
    QWidget* view;
    QLabel* title;
    QLabel* value;
    QLabel* image;
    const Shown& shown;
  };
  const Group groups[] = {
      {battery_->batteryView(), battery_->lblBatteryTitle(), battery_->lblBattery(), battery_->imgBattery(), c.body},
      {battery_->batteryGrip1View(), battery_->lblBatteryGrip1Title(), battery_->lblBatteryGrip1(),
       battery_->imgBatteryGrip1(), c.grip1},
      {battery_->batteryGrip2View(), battery_->lblBatteryGrip2Title(), battery_->lblBatteryGrip2(),
       battery_->imgBatteryGrip2(), c.grip2},
  };
  for (const Group& g : groups) {
    EXPECT_EQ(g.view->isVisibleTo(battery_), g.shown.visible);
    if (g.shown.title != nullptr) {
      EXPECT_EQ(g.title->text(), *g.shown.title ? ui::Text(g.shown.title) : QString());
    }
    EXPECT_EQ(g.value->text(), g.shown.value);
    EXPECT_EQ(BatteryStateDispView::ImageNameOf(g.image), g.shown.image);
  }
  EXPECT_EQ(battery_->getBatteryHiddenOffset(), c.hiddenOffset);
  Shot(battery_, std::string("battery_") + c.name);
}

// The model that shows its batteries as level pictures (display type 1) reads the body and grip.
TEST_P(StatusPanels, BatteryLevelPictures) {
  ASSERT_NO_FATAL_FAILURE(OpenBattery(kOneSlotModel));
  ASSERT_EQ(controller_->GetBatteryDisplayType(), 1);
  const Shown grip{true, "SCREEN_CONTROL_TITLE_RBATT", "", "BATT1"};
  const BatteryCase cases[] = {
      {"levels_1", {1, 0, 0, 0}, {}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT4"}, kNone, kNone, 196},
      {"levels_2", {2, 0, 0, 0}, {}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT3"}, kNone, kNone, 196},
      {"levels_3", {3, 0, 0, 0}, {}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT2"}, kNone, kNone, 196},
      {"levels_4", {4, 0, 0, 0}, {}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT1"}, kNone, kNone, 196},
      {"levels_5", {5, 0, 0, 0}, {}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT1"}, kNone, kNone, 196},
      {"levels_unknown", {6, 0, 0, 0}, {}, {true, "SCREEN_CONTROL_TITLE_BATT", "", ""}, kNone, kNone, 196},
      {"levels_charging", {13, 0, 0, 0}, {}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT_CHG"}, kNone, kNone, 196},
      {"levels_with_grip", {2, 4, 0, 0}, {}, {true, "SCREEN_CONTROL_TITLE_BATT", "", "BATT3"}, grip, kNone, 98},
  };
  for (const BatteryCase& c : cases) ShowsBatteries(c);
}

// The percentage model (display type 2) with its grips: a 0 % or invalid ratio shows nothing but
// keeps the group; grip 2 alone takes grip 1's place.
TEST_P(StatusPanels, BatteryPercentagesAndGrips) {
  ASSERT_NO_FATAL_FAILURE(OpenBattery("Yarro"));
  ASSERT_EQ(controller_->GetBatteryDisplayType(), 2);
  const char* body = "SCREEN_CONTROL_TITLE_BATT";
  const BatteryCase cases[] = {
      {"percent_80", {1, 0, 0, 0}, {80, 0, 0, 0}, {true, body, "80%", ""}, kNone, kNone, 196},
      {"percent_charging", {13, 0, 0, 0}, {80, 0, 0, 0}, {true, body, "", "BATT_CHG"}, kNone, kNone, 196},
      {"percent_0", {1, 0, 0, 0}, {0, 0, 0, 0}, {true, body, "", ""}, kNone, kNone, 196},
      {"percent_200", {1, 0, 0, 0}, {200, 0, 0, 0}, {true, body, "", ""}, kNone, kNone, 196},
      {"both_grips",
       {1, 2, 2, 0},
       {90, 60, 30, 0},
       {true, body, "90%", ""},
       {true, "SCREEN_CONTROL_TITLE_RBATT", "60%", ""},
       {true, "SCREEN_CONTROL_TITLE_LBATT", "30%", ""},
       0},
      {"grip2_alone",
       {1, 0, 2, 0},
       {90, 0, 30, 0},
       {true, body, "90%", ""},
       {true, "SCREEN_CONTROL_TITLE_LBATT", "30%", ""},
       kNone,
       98},
  };
  for (const BatteryCase& c : cases) ShowsBatteries(c);

  // The panel's size and the groups' places, grip 2 leftmost.
  battery_->setBatteryControlPane(2);
  EXPECT_EQ(battery_->size(), QSize(298, 26));
  EXPECT_EQ(battery_->batteryBaseView()->height(), 26);
  QWidget* grip2 = battery_->batteryGrip2View();
  QWidget* grip1 = battery_->batteryGrip1View();
  EXPECT_EQ(grip2->pos(), QPoint(0, 1));
  EXPECT_EQ(grip1->pos(), QPoint(grip2->width() + 2, 1));
  EXPECT_EQ(battery_->batteryView()->pos(), QPoint(grip2->width() + 2 + grip1->width() + 2, 1));

  Disconnect(controller_);
  ASSERT_TRUE(Until([&] { return battery_->batteryView()->isHidden(); }));
  EXPECT_TRUE(grip1->isHidden());
  EXPECT_TRUE(grip2->isHidden());
  EXPECT_EQ(battery_->lblBatteryTitle()->text(), ui::Text(body));
  Shot(battery_, "battery_disconnected");
}

// The default simulated camera (the common model on its family's module) shows its body battery.
TEST_P(StatusPanels, CommonModelShowsTheBodyBattery) {
  ASSERT_NO_FATAL_FAILURE(OpenBattery(ModelNameFor("KV0022")));
  Put(kBatteryStates, States({1, 0, 0, 0}));
  Put(kBatteryRatios, Ratios({80, 0, 0, 0}));
  Changed(controller_);
  EXPECT_TRUE(Until([&] { return battery_->batteryView()->isVisibleTo(battery_); })) << "the battery read was refused";
  EXPECT_EQ(battery_->lblBatteryTitle()->text(), ui::Text("SCREEN_CONTROL_TITLE_BATT"));
  EXPECT_TRUE(!battery_->lblBattery()->text().isEmpty() || !BatteryStateDispView::ImageNameOf(battery_->imgBattery()).isEmpty());
  Shot(battery_, "battery_common_model");
}

// Every status group draws light text on a box of its own, lighter than the column's ground, and a
// slot's count stands clear of the next slot's title.
TEST_P(StatusPanels, StatusGroupsAreReadableOnTheColumn) {
  ASSERT_NO_FATAL_FAILURE(OpenBattery("Yarro"));
  auto media = Keep(MakeView<MediaStateDispView>());
  media->initializeController();
  media->show();
  const QColor ground(24, 24, 24);
  for (QLabel* label : {battery_->lblBatteryTitle(), battery_->lblBattery(), media->lblTitleSD1(), media->lblSD1(),
                        media->lblTitleSD2(), media->lblSD2()}) {
    SCOPED_TRACE(label->parentWidget()->objectName().toStdString());
    const QColor text = label->palette().color(QPalette::WindowText);
    const QColor box = label->parentWidget()->palette().color(QPalette::Window);
    EXPECT_TRUE(label->parentWidget()->autoFillBackground());
    EXPECT_GT(qGray(text.rgb()) - qGray(box.rgb()), 120) << "light text on its box";
    EXPECT_GT(qGray(box.rgb()), qGray(ground.rgb())) << "the box stands out from the column";
  }
  const int countEnd = media->lblSD1()->mapTo(media, QPoint(media->lblSD1()->width(), 0)).x();
  const int titleStart = media->lblTitleSD2()->mapTo(media, QPoint(0, 0)).x();
  EXPECT_GE(titleStart - countEnd, 8) << "slot 1's count reads apart from slot 2's title";
}

// The model with two body batteries (display type 3): the second in grip 1's place, no grip 2.
TEST_P(StatusPanels, TwoBodyBatteries) {
  ASSERT_NO_FATAL_FAILURE(OpenBattery("Tarvi"));
  ASSERT_EQ(controller_->GetBatteryDisplayType(), 3);
  ShowsBatteries({"two_bodies",
                  {1, 2, 0, 2},
                  {70, 0, 0, 40},
                  {true, "SCREEN_CONTROL_TITLE_BATT1", "70%", ""},
                  {true, "SCREEN_CONTROL_TITLE_BATT2", "40%", ""},
                  {false, "", "", ""},
                  98});
}

struct Slots {
  bool slot1, slot2;
  const char *title1, *value1, *title2, *value2;
};

void ExpectSlots(MediaStateDispView* media, const Slots& s) {
  EXPECT_EQ(media->SD1View()->isVisibleTo(media), s.slot1);
  EXPECT_EQ(media->SD2View()->isVisibleTo(media), s.slot2);
  EXPECT_EQ(media->lblTitleSD1()->text(), *s.title1 ? ui::Text(s.title1) : QString());
  EXPECT_EQ(media->lblSD1()->text(), s.value1);
  EXPECT_EQ(media->lblTitleSD2()->text(), *s.title2 ? ui::Text(s.title2) : QString());
  EXPECT_EQ(media->lblSD2()->text(), s.value2);
}

class MediaPanel : public StatusPanels {
 protected:
  void OpenMedia(const std::string& model) {
    mediaController_ = new KVTCtrlMediaInfo;
    ASSERT_NO_FATAL_FAILURE(Open(model, mediaController_));
    media_ = Keep(MakeView<MediaStateDispView>());
    media_->initializeController(mediaController_);
    media_->show();
    ASSERT_TRUE(Until([&] { return !media_->lblTitleSD2()->text().isEmpty() || media_->SD2View()->isHidden(); }));
  }
  // Slot statuses 1 and 2 and the third slot's (the USB medium), and the remaining shots of each.
  void Cards(long status1, long status2, long status3, long count1, long count2, long count3) {
    Put(kCardStatus, int64_t{status1 | (status2 << 8)});
    Put(kThirdSlotStatus, int64_t{status3});
    Put(kCardCapacity, std::to_string(count1) + ",65536,120000,9," + std::to_string(count2) + ",32768,60000,10," +
                           std::to_string(count3) + ",1000,500,9");
    Changed(mediaController_);
  }
};

// Two card slots, the second slot's place for a USB medium, and a disconnect.
TEST_P(MediaPanel, TwoSlotsAndAUsbMedium) {
  ASSERT_NO_FATAL_FAILURE(OpenMedia("Yarro"));
  const char* sd1 = "SCREEN_CONTROL_TITLE_DUAL_SD1";
  const char* sd2 = "SCREEN_CONTROL_TITLE_DUAL_SD2";
  struct Case {
    const char* name;
    long status[3], count[3];
    Slots shown;
  };
  const Case cases[] = {
      {"media_two_slots", {1, 1, 0}, {250, 1800, 0}, {true, true, sd1, "250", sd2, "1800"}},
      {"media_slot2_full", {1, 7, 0}, {250, 0, 0}, {true, true, sd1, "250", sd2, "0"}},
      {"media_slot1_empty", {0, 1, 0}, {0, 1800, 0}, {true, true, sd1, "", sd2, "1800"}},
      {"media_usb", {1, 1, 1}, {250, 1800, 420}, {false, true, "", "", "SCREEN_CONTROL_TITLE_SINGLE_SSD", "420"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cards(c.status[0], c.status[1], c.status[2], c.count[0], c.count[1], c.count[2]);
    ExpectSlots(media_, c.shown);
    Shot(media_, c.name);
  }

  Disconnect(mediaController_);
  ASSERT_TRUE(Until([&] { return media_->SD1View()->isVisibleTo(media_); }));
  ExpectSlots(media_, {true, true, sd1, "", sd2, ""});
  Shot(media_, "media_disconnected");
}

// The one-slot model shows its card in the second slot's place.
TEST_P(MediaPanel, OneSlotModel) {
  ASSERT_NO_FATAL_FAILURE(OpenMedia(kOneSlotModel));
  // Its one card's status is the whole value.
  Put(kCardStatus, int64_t{1});
  Put(kCardCapacity, std::string("310,65536,120000,9"));
  Changed(mediaController_);
  ExpectSlots(media_, {false, true, "", "", "SCREEN_CONTROL_TITLE_SINGLE_SD", "310"});
  Shot(media_, "media_one_slot");
}

// The tethering model speaks the common protocol: no slot is shown.
TEST_P(MediaPanel, CommonProtocolModelShowsNoSlot) {
  ASSERT_NO_FATAL_FAILURE(OpenMedia(ModelNameFor("KV0022")));
  Cards(1, 1, 0, 250, 1800, 0);
  EXPECT_FALSE(media_->SD1View()->isVisibleTo(media_));
  EXPECT_FALSE(media_->SD2View()->isVisibleTo(media_));
  Shot(media_, "media_common_protocol");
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
INSTANTIATE_TEST_SUITE_P(BothLinks, MediaPanel, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
