// The exposure-mode menu over the real chain on a camera with a shooting-mode dial: one value names
// the dial position and the exposure mode, a custom position carries its exposure modes in a
// submenu, the computer in charge offers every position and all four exposure modes, the camera in
// charge only what it is set to; on a camera that reports its own lists the menu shrinks to the
// selection once closed.
#include "controllers/kvt_ctrl_camera.h"
#include "menus_fixture.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kModeCode = 0xD037, kAEModeCode = 0x500E;
constexpr long kManual = 1, kAperture = 3, kShutter = 4, kProgram = 6;

long Combine(long mode, long aeMode) { return KVTCtrlCamera::CombineModeAndAEModeValue(mode, aeMode); }

class ExposureModeMenu : public PanelMenus {
 protected:
  // A dial camera set to the position and exposure mode, the panel refreshed.
  void StartAt(const std::string& model, long mode, long aeMode) {
    ASSERT_NO_FATAL_FAILURE(Start(model));
    ASSERT_TRUE(CKVCamera::GetInstance()->IsModeDialSupport()) << model;
    ASSERT_TRUE(SetProperty(kModeCode, mode));
    ASSERT_TRUE(SetProperty(kAEModeCode, aeMode));
    Changed();
    Rebuild();
  }
  void Rebuild() {
    panel_->updateAEModeMenu(false);
    Settle();
  }
  CPopUpImageButton* ae() const { return panel_->popBtnAEMode; }
  std::int64_t SelectedTag() const { return ae()->SelectedItem() ? ae()->SelectedItem()->data().toLongLong() : -1; }
  std::vector<std::int64_t> TopTags() const { return Tags(ae()->Menu()); }
};

TEST_P(ExposureModeMenu, CustomPositionWithAperturePriority) {
  ASSERT_NO_FATAL_FAILURE(StartAt("Morav", 4, kAperture));
  EXPECT_EQ(panel_->aeModePictureName(), "M_MODE_C3 over M_MODE_A3");
  EXPECT_EQ(SelectedTag(), 0x40000);
  QMenu* submenu = SubmenuOf(ae(), 0x40000);
  ASSERT_NE(submenu, nullptr);
  std::vector<std::int64_t> marked;
  for (QAction* a : submenu->actions()) {
    EXPECT_EQ(KVTCtrlCamera::SeparateModeValue(static_cast<long>(a->data().toLongLong())), 4);
    if (a->isChecked()) marked.push_back(a->data().toLongLong());
  }
  EXPECT_EQ(marked, std::vector<std::int64_t>{0x40003});
  // Only the current position carries a submenu; the others are chosen themselves.
  for (QAction* a : ae()->Menu()->actions()) {
    if (a->data().toLongLong() != 0x40000) {
      EXPECT_EQ(a->menu(), nullptr) << a->text().toStdString();
    }
  }
  if (GetParam() == Link::Usb) {
    ae()->Open();
    submenu->popup(ae()->mapToGlobal(QPoint(ae()->width(), 0)));
    Pump();
    EXPECT_TRUE(Screenshot(ae()->Menu(), "exposure_mode_menu_full"));
    EXPECT_TRUE(Screenshot(submenu, "exposure_mode_menu_dial_submenu"));
    EXPECT_TRUE(Screenshot(panel_, "exposure_mode_picture_c3_over_a"));
    ae()->CancelTracking();
  }
}

TEST_P(ExposureModeMenu, ModeOneWithManualExposureSelectsItsValue) {
  ASSERT_NO_FATAL_FAILURE(StartAt("Morav", 1, kManual));
  EXPECT_EQ(SelectedTag(), 0x10001);
  EXPECT_EQ(panel_->aeModePictureName(), "M_MODE_M2");
}

// With the computer in charge every position is offered, and in mode 1 the four exposure modes in
// their order; with the camera in charge only the current position (and exposure mode).
TEST_P(ExposureModeMenu, PriorityDecidesWhatTheMenuOffers) {
  ASSERT_NO_FATAL_FAILURE(StartAt("Morav", 1, kAperture));
  const std::vector<std::int64_t> all = TopTags();
  const std::vector<std::int64_t> exposure(all.begin(), all.begin() + std::min<std::size_t>(4, all.size()));
  EXPECT_EQ(exposure, (std::vector<std::int64_t>{Combine(1, kProgram), Combine(1, kShutter), Combine(1, kAperture),
                                                 Combine(1, kManual)}));
  EXPECT_GT(all.size(), 4u) << "the dial's other positions follow";
  ASSERT_EQ(object_->SetAppCameraPriorityMode(1, 5000, false, kRunningNone), 0);
  Rebuild();
  EXPECT_EQ(TopTags(), std::vector<std::int64_t>{Combine(1, kAperture)});
  ASSERT_TRUE(SetProperty(kModeCode, 4));
  Changed();
  Rebuild();
  EXPECT_EQ(TopTags(), std::vector<std::int64_t>{0x40000});
  if (GetParam() == Link::Usb) {
    ae()->Open();
    Pump();
    EXPECT_TRUE(Screenshot(ae()->Menu(), "exposure_mode_menu_camera_priority"));
    ae()->CancelTracking();
  }
}

// One value names the position and the exposure mode: a choice within the current position's
// submenu writes the exposure mode alone, a choice of another position writes both.
TEST_P(ExposureModeMenu, OneChoiceWritesThePositionAndTheExposureMode) {
  ASSERT_NO_FATAL_FAILURE(StartAt("Morav", 4, kAperture));
  struct Case {
    long tag, mode, aeMode;
    bool modeWritten;
    std::int64_t selected;
  };
  const Case cases[] = {{Combine(4, kManual), 4, kManual, false, 0x40000},
                        {Combine(1, kShutter), 1, kShutter, true, Combine(1, kShutter)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::size_t modeWrites = Writes(kModeCode).size();
    QAction* item = ae()->ItemWithTagInMenus(c.tag);
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(SelectedTag(), c.selected) << "a submenu's choice keeps its position's item selected";
    EXPECT_TRUE(Until([&] {
      Changed();
      return Cached("AEMode").value == c.aeMode && Cached("Mode").value == c.mode;
    }));
    EXPECT_EQ(Writes(kModeCode).size(), modeWrites + (c.modeWritten ? 1 : 0));
    EXPECT_EQ(Writes(kAEModeCode).back(), c.aeMode);
    Rebuild();
  }
}

// A camera that reports its own lists: the opened menu is full, the closed one holds the selection.
TEST_P(ExposureModeMenu, ClosingShrinksTheMenuToTheSelection) {
  ASSERT_NO_FATAL_FAILURE(Start("Elvar"));
  ASSERT_TRUE(CKVCamera::GetInstance()->IsUseCameraCapInfoSupport());
  ASSERT_TRUE(SetProperty(kAEModeCode, kAperture));
  Changed();
  ae()->Open();
  ASSERT_TRUE(Until([&] { return ae()->NumberOfItems() > 1; }));
  Settle();
  const std::int64_t selected = SelectedTag();
  const QString title = ae()->TitleOfSelectedItem();
  ae()->CancelTracking();
  Settle();
  EXPECT_EQ(ae()->NumberOfItems(), 1);
  EXPECT_EQ(SelectedTag(), selected);
  EXPECT_EQ(ae()->TitleOfSelectedItem(), title);
  EXPECT_EQ(ae()->ItemAtIndex(0)->menu(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ExposureModeMenu, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
