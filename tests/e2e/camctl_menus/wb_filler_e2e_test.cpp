// The white-balance pop-up as the full settings refresh fills it: every mode in the camera's order,
// the colour-temperature item last (its temperatures are read apart), the current mode's item selected
// wherever the colour-temperature entry sits; a temperature from its submenu writes mode and kelvin;
// a busy camera keeps the menu it had.
#include "menus_fixture.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kWBModeCode = 0x5005, kColorTempCode = 0xD017;
constexpr long kColorTemp = 0x8007, kCustom1 = 0x8008, kCustom2 = 0x8009;
constexpr uint16_t kGetDevicePropDesc = 0x1014;

class WhiteBalanceFiller : public PanelMenus {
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

INSTANTIATE_TEST_SUITE_P(BothLinks, WhiteBalanceFiller, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
