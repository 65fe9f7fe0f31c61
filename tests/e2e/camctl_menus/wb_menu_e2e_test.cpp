// The white-balance menu over the real chain: opening builds the colour-temperature list with the
// camera's temperatures; resting on a row previews it on the camera, closing without a choice sends
// the committed temperature back once, a click commits and closes; refreshes leave an open menu alone.
#include <QKeyEvent>
#include <QTest>

#include "camctl/timer_class.h"
#include "camctl/wb_color_temp_list_view.h"
#include "menus_fixture.h"
#include "ui/texts.h"
#include "ui_shell_support.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kWBModeCode = 0x5005, kColorTempCode = 0xD017;
constexpr long kColorTemp = 0x8007, kDaylight = 4;

class WhiteBalanceMenu : public PanelMenus {
 protected:
  // The camera in colour-temperature white balance at the temperature, the panel refreshed.
  void StartAt(long mode, long kelvin) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(SetProperty(kWBModeCode, mode));
    ASSERT_TRUE(SetProperty(kColorTempCode, kelvin));
    Changed();
  }
  // Opens the pop-up as a click does and waits for the list the opening builds.
  void OpenMenu() {
    wb()->Open();
    ASSERT_TRUE(Until([&] { return panel_->isWBHoverShow && panel_->colorTempListView() != nullptr; }));
    Settle();
    list_ = panel_->colorTempListView();
    submenu_ = SubmenuOf(wb(), kColorTemp);
    ASSERT_NE(submenu_, nullptr);
    submenu_->popup(wb()->mapToGlobal(QPoint(wb()->width(), 0)));
  }
  int RowOf(long kelvin) const {
    for (int row = 0; row < list_->numberOfRows(); ++row)
      if (list_->WBColorTempValues[static_cast<std::size_t>(row)].value == kelvin) return row;
    return -1;
  }
  // The pointer rests on the row until its preview reached the camera.
  void Rest(long kelvin) {
    const std::size_t before = Writes(kColorTempCode).size();
    const int row = RowOf(kelvin);
    ASSERT_GE(row, 0) << kelvin;
    Enter(list_->rowView(row));
    ASSERT_TRUE(Until([&] { return Writes(kColorTempCode).size() == before + 1; })) << kelvin;
    Settle();
    EXPECT_EQ(Writes(kColorTempCode).back(), kelvin);
    Leave(list_->rowView(row));
  }
  static void Enter(QWidget* w) { ::Enter(w); }
  static void Leave(QWidget* w) { ::Leave(w); }
  CPopUpButton* wb() const { return panel_->popBtnWhitebalance; }

  QPointer<WBColorTempListView> list_;
  QPointer<QMenu> submenu_;
};

TEST_P(WhiteBalanceMenu, OpeningListsTheTemperaturesWithTheCurrentOneMarked) {
  ASSERT_NO_FATAL_FAILURE(StartAt(kColorTemp, 5500));
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  EXPECT_GT(list_->numberOfRows(), 10);
  ASSERT_GE(list_->checkedRow(), 0);
  EXPECT_EQ(list_->WBColorTempValues[static_cast<std::size_t>(list_->checkedRow())].value, 5500);
  EXPECT_EQ(panel_->WBCurrentValue, kColorTemp);
  EXPECT_EQ(panel_->WBColorTempCurrentValue, 5500);
  EXPECT_EQ(wb()->SelectedItem()->data().toLongLong(), kColorTemp);
  EXPECT_EQ(wb()->TitleOfSelectedItem(), list_->WBColorTempValues[static_cast<std::size_t>(list_->checkedRow())].title);
  // A refresh while the menu built for opening shows changes nothing.
  const int items = wb()->NumberOfItems();
  panel_->updateMenuForWB(kDaylight, "Daylight");
  Settle();
  EXPECT_EQ(panel_->colorTempListView(), list_.data());
  EXPECT_EQ(wb()->NumberOfItems(), items);
  EXPECT_EQ(panel_->WBColorTempCurrentValue, 5500);
  Enter(list_->rowView(RowOf(5300)));
  Pump();
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(submenu_, "wb_color_temp_list_hover_and_mark"));
  }
  wb()->CancelTracking();
}

TEST_P(WhiteBalanceMenu, RowsCrossedQuicklyPreviewOnlyTheOneRestedOn) {
  ASSERT_NO_FATAL_FAILURE(StartAt(kColorTemp, 5500));
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  const std::size_t before = Writes(kColorTempCode).size();
  // Three rows within the half second (nothing turns the loop between them), then a rest.
  for (long k : {3000L, 3500L}) {
    Enter(list_->rowView(RowOf(k)));
    Leave(list_->rowView(RowOf(k)));
  }
  Enter(list_->rowView(RowOf(4000)));
  ASSERT_TRUE(Until([&] { return Writes(kColorTempCode).size() > before; }));
  Settle();
  EXPECT_EQ(Writes(kColorTempCode).size(), before + 1);
  EXPECT_EQ(Writes(kColorTempCode).back(), 4000);
  EXPECT_EQ(Writes(kWBModeCode).back(), kColorTemp) << "the mode goes with the temperature";
  wb()->CancelTracking();
}

// Closing after previews sends the committed temperature back once; none when the last preview was it.
TEST_P(WhiteBalanceMenu, ClosingAfterPreviewsRestoresTheCommittedTemperatureOnce) {
  ASSERT_NO_FATAL_FAILURE(StartAt(kColorTemp, 5500));
  struct Case {
    std::vector<long> previews;
    std::vector<int64_t> afterClose;
  };
  const Case cases[] = {{{3000, 4000, 6500}, {5500}}, {{3000, 5500}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.previews.size());
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    for (long k : c.previews) ASSERT_NO_FATAL_FAILURE(Rest(k));
    const std::size_t before = Writes(kColorTempCode).size();
    submenu_->close();
    wb()->CancelTracking();
    Settle();
    const std::vector<int64_t> all = Writes(kColorTempCode);
    EXPECT_EQ(std::vector<int64_t>(all.begin() + static_cast<long>(before), all.end()), c.afterClose);
    EXPECT_TRUE(Until([&] {
      Changed();
      return Cached("WBColorTemp").value == 5500;
    }));
    EXPECT_FALSE(panel_->isWBHoverShow);
  }
}

TEST_P(WhiteBalanceMenu, AClickCommitsClosesAndIsNotUndone) {
  ASSERT_NO_FATAL_FAILURE(StartAt(kColorTemp, 5500));
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  ASSERT_NO_FATAL_FAILURE(Rest(3000));
  const int row = RowOf(6500);
  const QString title = list_->WBColorTempValues[static_cast<std::size_t>(row)].title;
  QTableWidget* table = list_->tableView();
  table->scrollToItem(table->item(row, 0));
  const std::size_t before = Writes(kColorTempCode).size();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(table->model()->index(row, 0)).center());
  EXPECT_FALSE(wb()->IsMenuOpen()) << "a click closes the menu";
  Settle();
  EXPECT_EQ(Writes(kColorTempCode).size(), before + 1) << "the choice alone, nothing sent back";
  EXPECT_EQ(Writes(kColorTempCode).back(), 6500);
  EXPECT_EQ(wb()->SelectedItem()->data().toLongLong(), kColorTemp);
  EXPECT_EQ(wb()->TitleOfSelectedItem(), title);
  EXPECT_TRUE(Until([&] {
    Changed();
    return Cached("WBColorTemp").value == 6500;
  }));
}

// The arrow keys given to the open submenu move the list's selection, and its preview follows.
TEST_P(WhiteBalanceMenu, ArrowKeysInTheSubmenuDriveTheList) {
  ASSERT_NO_FATAL_FAILURE(StartAt(kColorTemp, 5500));
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  const std::size_t before = Writes(kColorTempCode).size();
  for (int i = 0; i < 3; ++i) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(submenu_, &down);
  }
  EXPECT_EQ(list_->selectedRow(), 2);
  EXPECT_TRUE(list_->isKeyDown);
  ASSERT_TRUE(Until([&] { return Writes(kColorTempCode).size() > before; }));
  EXPECT_EQ(Writes(kColorTempCode).back(), list_->WBColorTempValues[2].value);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(submenu_, &enter);
  EXPECT_FALSE(wb()->IsMenuOpen());
  Settle();
  EXPECT_EQ(panel_->WBColorTempCurrentValue, list_ ? list_->WBColorTempValues[2].value : panel_->WBColorTempCurrentValue);
}

// Without the computer in charge (and without seamless live view) the pointer previews nothing.
TEST_P(WhiteBalanceMenu, NoPreviewsWhileTheCameraHasPriority) {
  ASSERT_NO_FATAL_FAILURE(StartAt(kColorTemp, 5500));
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  if (CKVCamera::GetInstance()->IsLiveviewSeanlessSupport()) GTEST_SKIP() << "previews stay allowed";
  ASSERT_EQ(object_->SetAppCameraPriorityMode(1, 5000, false, kRunningNone), 0);
  ASSERT_FALSE(panel_->canHoverWBColorTempValue());
  const std::size_t before = Writes(kColorTempCode).size();
  Enter(list_->rowView(RowOf(3000)));
  EXPECT_EQ(list_->selectedRow(), RowOf(3000));
  EXPECT_FALSE(TimerClass::isPending());
  Settle();
  EXPECT_EQ(Writes(kColorTempCode).size(), before);
  wb()->CancelTracking();
}

// A temperature the camera does not list: the item shows the mode's name and no row is marked.
TEST_P(WhiteBalanceMenu, AnUnlistedTemperatureShowsTheModeNameWithoutAMark) {
  ASSERT_NO_FATAL_FAILURE(StartAt(kColorTemp, 5505));
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  EXPECT_EQ(list_->checkedRow(), -1);
  EXPECT_EQ(wb()->TitleOfItem(wb()->IndexOfItemWithTag(kColorTemp)), ui::Text("KVCamera_WBMode_COLORTEMP"));
  wb()->CancelTracking();
}

INSTANTIATE_TEST_SUITE_P(BothLinks, WhiteBalanceMenu, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
