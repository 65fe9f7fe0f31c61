// The white-balance pop-up as the full settings refresh fills it: every mode in the camera's order,
// the colour-temperature item last (its temperatures are read apart), the current mode's item selected
// wherever the colour-temperature entry sits; a temperature from its submenu writes mode and kelvin;
// a busy camera keeps the menu it had.
#include <QScreen>
#include <QTest>
#include <functional>

#include "menus_fixture.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kWBModeCode = 0x5005, kColorTempCode = 0xD017;
constexpr long kColorTemp = 0x8007, kCustom1 = 0x8008, kCustom2 = 0x8009;
constexpr uint16_t kGetDevicePropDesc = 0x1014;

class WhiteBalanceFiller : public PanelMenus {
 public:
  using PanelChain::Screenshot;
  using PanelChain::Settle;

 protected:
  void FillAt(long mode) {
    ASSERT_TRUE(SetProperty(kWBModeCode, mode));
    Changed();
    panel_->updateCameraSettings(true);
    CPopUpButton* wb = panel_->popBtnWhitebalance;
    ASSERT_TRUE(Until([&] { return wb->IndexOfItemWithTag(kColorTemp) >= 0; }));
    Settle();
  }
};

// The camera lists colour temperature before its custom slots: the slot's own item is selected, not
// the one at its place in the camera's list.
TEST_P(WhiteBalanceFiller, SelectsTheCurrentModesItemAndPutsTemperaturesLast) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CPopUpButton* wb = panel_->popBtnWhitebalance;
  for (long mode : {kCustom1, kCustom2}) {
    SCOPED_TRACE(mode);
    ASSERT_NO_FATAL_FAILURE(FillAt(mode));
    ASSERT_NE(wb->SelectedItem(), nullptr);
    EXPECT_EQ(wb->SelectedItem()->data().toLongLong(), mode);
    EXPECT_EQ(wb->IndexOfItemWithTag(kColorTemp), wb->NumberOfItems() - 1);
  }
  QMenu* temperatures = SubmenuOf(wb, kColorTemp);
  ASSERT_NE(temperatures, nullptr);
  EXPECT_GT(temperatures->actions().size(), 10);
  for (QAction* a : temperatures->actions()) EXPECT_FALSE(a->isChecked()) << "not in colour-temperature mode";
}

TEST_P(WhiteBalanceFiller, ATemperatureFromTheSubmenuWritesModeAndKelvin) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(FillAt(kCustom1));
  CPopUpButton* wb = panel_->popBtnWhitebalance;
  QAction* kelvin = wb->ItemWithTagInMenus(6500);
  ASSERT_NE(kelvin, nullptr);
  kelvin->trigger();
  EXPECT_EQ(wb->SelectedItem()->data().toLongLong(), kColorTemp);
  EXPECT_EQ(wb->TitleOfSelectedItem(), kelvin->text());
  EXPECT_TRUE(Until([&] {
    Changed();
    return Cached("WBMode").value == kColorTemp && Cached("WBColorTemp").value == 6500;
  }));
  EXPECT_EQ(Writes(kColorTempCode).back(), 6500);
}

// A camera that reports its own lists and answers busy while the menu opens keeps the menu it had.
TEST_P(WhiteBalanceFiller, ABusyCameraKeepsTheMenuItHad) {
  ASSERT_NO_FATAL_FAILURE(Start("Elvar"));
  ASSERT_TRUE(CKVCamera::GetInstance()->IsUseCameraCapInfoSupport());
  CPopUpButton* wb = panel_->popBtnWhitebalance;
  const int items = wb->NumberOfItems();
  ASSERT_GT(items, 0);
  camera_->add_fault({sim::OperationFaultKind::Busy, kGetDevicePropDesc, 0, 0});
  wb->Open();
  Settle();
  camera_->clear_faults();
  EXPECT_FALSE(panel_->isWBHoverShow) << "the menu was not built for opening";
  EXPECT_EQ(panel_->colorTempListView(), nullptr);
  EXPECT_EQ(wb->NumberOfItems(), items);
  wb->CancelTracking();
  Settle();
  wb->Open();
  EXPECT_TRUE(Until([&] { return panel_->isWBHoverShow && panel_->colorTempListView() != nullptr; }));
  wb->CancelTracking();
}

// Notes what a menu holds and where it stands as it shows.
class ShowWatcher : public QObject {
 public:
  explicit ShowWatcher(std::function<void(QWidget*)> shown) : shown_(std::move(shown)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_(static_cast<QWidget*>(watched));
    return false;
  }

 private:
  std::function<void(QWidget*)> shown_;
};

// A click opens the menu already filled: it shows every mode from its first frame, whole on the
// screen, the first time and after it closed (to its selected item, on a model with its own lists).
void ExpectWholeMenuOnClick(WhiteBalanceFiller& t, CameraControlsView* panel, const char* screenshot) {
  CPopUpButton* wb = panel->popBtnWhitebalance;
  int shownWith = -1;
  QRect shownAt;
  ShowWatcher watcher([&](QWidget* menu) {
    shownWith = wb->NumberOfItems();
    shownAt = menu->geometry();
  });
  wb->Menu()->installEventFilter(&watcher);
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    shownWith = -1;
    QTest::mouseClick(wb, Qt::LeftButton);
    ASSERT_TRUE(t.Until([&] { return wb->IsMenuOpen() && panel->isWBHoverShow; }));
    t.Settle();
    EXPECT_EQ(shownWith, wb->NumberOfItems()) << "no item came after the menu showed";
    EXPECT_GT(shownWith, 5);
    const QRect screen = wb->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(shownAt)) << "shown at " << shownAt.y() << " + " << shownAt.height();
    EXPECT_TRUE(screen.contains(wb->Menu()->geometry()));
    wb->CancelTracking();
    t.Settle();
    if (t.GetParam() == Link::Usb && opening == 2) {
      EXPECT_TRUE(t.Screenshot(panel, screenshot));
    }
  }
  wb->Menu()->removeEventFilter(&watcher);
}

TEST_P(WhiteBalanceFiller, AClickShowsTheWholeMenuOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ExpectWholeMenuOnClick(*this, panel_, "wb_menu_opened");
}

TEST_P(WhiteBalanceFiller, AClickShowsTheWholeMenuOfTheCamerasOwnList) {
  ASSERT_NO_FATAL_FAILURE(Start("Elvar"));
  ExpectWholeMenuOnClick(*this, panel_, "wb_menu_opened_elvar");
}

INSTANTIATE_TEST_SUITE_P(BothLinks, WhiteBalanceFiller, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
