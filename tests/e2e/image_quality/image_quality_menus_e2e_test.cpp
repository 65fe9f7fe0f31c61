// The image-quality cell's menus and picks over the real chain to the simulated camera on both
// links: on a camera that describes its own choices a menu opens with its value, fills while open
// and shrinks on closing; a pick reaches the camera with its item's value, a refused one comes back;
// the grain halves keep each other; the release status and the enabling events; a camera the
// application describes from its own tables.
#include <QPointer>

#include "image_quality_fixture.h"

namespace {

using namespace image_quality_e2e;

constexpr uint16_t kFilmSimulation = 0xD001;
constexpr uint16_t kHighlightTone = 0xD320;
constexpr uint16_t kColorSpace = 0xD00A;
constexpr uint16_t kGrainEffect = 0xD023;
constexpr uint16_t kReleaseStatus = 0xD224;
constexpr long kFilmOlmera = 3, kFilmTolmare = 11;

class ImageQualityMenus : public ImageQualityCell {
 protected:
  // Opens the pop-up's menu as a person clicks it; true once its list came while it is open.
  bool OpenFilled(PopUpButton* pop, int count, const QString& shot = {}) {
    QTest::mouseClick(pop, Qt::LeftButton);
    if (!Until([&] { return pop->IsMenuOpen(); })) return false;
    if (!shot.isEmpty() && pop->NumberOfItems() == 1) {
      EXPECT_TRUE(Screenshot(pop->Menu(), shot + "_before_fill"));
    }
    if (!Until([&] { return pop->IsMenuOpen() && pop->NumberOfItems() == count; })) return false;
    if (!shot.isEmpty()) {
      EXPECT_TRUE(Screenshot(pop->Menu(), shot + "_filled"));
    }
    return true;
  }
  // A click on the open menu's item with the value.
  static void Pick(PopUpButton* pop, long value) {
    QMenu* menu = pop->Menu();
    QAction* item = pop->ItemAtIndex(pop->IndexOfItemWithTag(value));
    ASSERT_NE(item, nullptr) << value;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }
  bool LastWritten(uint16_t code, int64_t value) {
    return Until([&] {
      const std::vector<int64_t> w = Writes(code);
      return !w.empty() && w.back() == value;
    });
  }
};

TEST_P(ImageQualityMenus, AMenuFillsWhileOpenItsPickReachesTheCameraAndItShrinksOnClosing) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  PopUpButton* film = Pop(Cell::popBtnFilmSimulation);
  ASSERT_EQ(film->NumberOfItems(), 1) << "closed, only the current value";
  EXPECT_EQ(film->TagOfItem(0), kFilmOlmera);
  ASSERT_TRUE(OpenFilled(film, 8, "image_quality_film_menu"));
  Pick(film, kFilmTolmare);
  EXPECT_TRUE(LastWritten(kFilmSimulation, kFilmTolmare));
  EXPECT_TRUE(Until([&] { return !film->IsMenuOpen() && film->NumberOfItems() == 1; }));
  EXPECT_EQ(film->TagOfItem(film->IndexOfSelectedItem()), kFilmTolmare);

  // A negative value, then the item already selected: both are sent.
  PopUpButton* highlight = Pop(Cell::popBtnHighlightTone);
  ASSERT_TRUE(OpenFilled(highlight, 13));
  Pick(highlight, -10);
  EXPECT_TRUE(LastWritten(kHighlightTone, -10));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return highlight->TagOfItem(highlight->IndexOfSelectedItem()) == -10; }));
  ASSERT_TRUE(OpenFilled(highlight, 13));
  Pick(highlight, -10);
  EXPECT_TRUE(Until([&] { return Writes(kHighlightTone) == std::vector<int64_t>{-10, -10}; }));
}

// A busy answer to the capability re-read of an opening menu leaves the menu as it was: the same
// current item, not one rebuilt from the list the failed read left empty; the next opening fills.
TEST_P(ImageQualityMenus, ABusyCapabilityReReadKeepsTheMenu) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  PopUpButton* film = Pop(Cell::popBtnFilmSimulation);
  ASSERT_EQ(film->NumberOfItems(), 1);
  const long resting = controller_->GetRefCount();
  const QPointer<QAction> item = film->ItemAtIndex(0);
  camera_->add_fault({.kind = sim::OperationFaultKind::Busy, .operation = sim::ptp::op::GetDevicePropDesc,
                      .times = 1, .parameter = kFilmSimulation});
  QTest::mouseClick(film, Qt::LeftButton);
  // The re-read met the busy answer and its worker let the controller go: whatever it posted is queued.
  ASSERT_TRUE(Until([&] { return camera_->pending_faults().empty() && controller_->GetRefCount() == resting; }));
  Pump();
  EXPECT_TRUE(film->IsMenuOpen());
  EXPECT_EQ(film->NumberOfItems(), 1);
  EXPECT_EQ(film->ItemAtIndex(0), item.data()) << "the menu was rebuilt";
  EXPECT_EQ(film->TagOfItem(0), kFilmOlmera);
  EXPECT_TRUE(Screenshot(film->Menu(), "image_quality_film_menu_busy"));
  film->CancelTracking();
  // The closing's own reduction to the selected item runs before the next opening.
  Pump();
  ASSERT_TRUE(Until([&] { return !film->IsMenuOpen(); }));
  EXPECT_TRUE(OpenFilled(film, 8));
  film->CancelTracking();
}

TEST_P(ImageQualityMenus, TwoQuickPicksLandInTheirOrder) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  PopUpButton* space = Pop(Cell::popBtnColorSpace);
  ASSERT_TRUE(OpenFilled(space, 2));
  // Both chosen before either write ran: the second lands last.
  space->ItemAtIndex(space->IndexOfItemWithTag(2))->trigger();
  space->ItemAtIndex(space->IndexOfItemWithTag(1))->trigger();
  EXPECT_TRUE(Until([&] { return Writes(kColorSpace) == std::vector<int64_t>{2, 1}; }));
}

TEST_P(ImageQualityMenus, GrainHalvesKeepEachOther) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  ASSERT_TRUE(object_->IsGrainEffectSizeSupport());
  PopUpButton* strength = Pop(Cell::popBtnGrainEffect);
  PopUpButton* size = Pop(Cell::popBtnGrainEffectSize);
  // The camera holds off (1): strength off, size small.
  ASSERT_TRUE(OpenFilled(strength, 3));
  Pick(strength, 2);  // weak, keeping the small size: camera value 2
  EXPECT_TRUE(LastWritten(kGrainEffect, 2));
  ASSERT_TRUE(OpenFilled(size, 2));
  Pick(size, 2);  // large, keeping the weak strength: camera value 4
  EXPECT_TRUE(LastWritten(kGrainEffect, 4));
  EXPECT_EQ(Writes(kGrainEffect), (std::vector<int64_t>{2, 4}));
}

TEST_P(ImageQualityMenus, ARefusedValueComesBack) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  sim::PropertyBehaviour refuse;
  refuse.on_set = [](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) { return sim::ptp::rc::InvalidDevicePropValue; };
  camera_->set_property_behaviour(kFilmSimulation, refuse);
  PopUpButton* film = Pop(Cell::popBtnFilmSimulation);
  ASSERT_TRUE(OpenFilled(film, 8));
  Pick(film, kFilmTolmare);
  // The refusal makes the controller read the camera again; the pop-up shows what it holds.
  EXPECT_TRUE(Until([&] {
    return !film->IsMenuOpen() && film->NumberOfItems() == 1 && film->TagOfItem(film->IndexOfSelectedItem()) == kFilmOlmera;
  }));
  EXPECT_TRUE(Writes(kFilmSimulation).empty());
}

TEST_P(ImageQualityMenus, TheReleaseStatusAndTheEnablingEvents) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  ASSERT_TRUE(object_->IsReleaseSeamlessSupport());
  PopUpButton* quality = Pop(Cell::popBtnImageQuality);
  PopUpButton* imageSize = Pop(Cell::popBtnImageSize);
  auto anyEnabled = [&] {
    for (int p = 0; p < Cell::kPopUps; ++p)
      if (Pop(static_cast<Cell::PopUp>(p))->isEnabled()) return true;
    return false;
  };
  // Bit 0x100 of the release status disables the whole cell at the end of a refresh.
  ASSERT_TRUE(camera_->set_property_value(kReleaseStatus, sim::PropValue{int64_t{0x100}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  EXPECT_TRUE(Until([&] { return !anyEnabled(); }));
  EXPECT_TRUE(Screenshot(cell_, "image_quality_release_blocked"));
  ASSERT_TRUE(camera_->set_property_value(kReleaseStatus, sim::PropValue{int64_t{0}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return quality->isEnabled() && imageSize->isEnabled(); }));

  // The controls' events; the buffer check leaves a release-seamless camera's cell as it is.
  ASSERT_NO_FATAL_FAILURE(Notify(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE));
  EXPECT_TRUE(Until([&] { return !quality->isEnabled(); }));
  ASSERT_NO_FATAL_FAILURE(Notify(111));
  Pump();
  EXPECT_FALSE(quality->isEnabled());
  ASSERT_NO_FATAL_FAILURE(Notify(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE));
  EXPECT_TRUE(Until([&] { return quality->isEnabled(); }));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ImageQualityMenus, ::testing::Values(Link::Network, Link::Usb), LinkOf);

// A camera the application describes from its own tables: lists come with each refresh, only the
// dynamic-range menus act, and the hidden 800 is taken out of the pop-up shown once per opening.
class ClassicImageQuality : public ImageQualityMenus {
 protected:
  std::string Model() const override { return "Morav"; }
};

TEST_P(ClassicImageQuality, OnlyTheDynamicRangeMenusActAndTake800OutOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  ASSERT_FALSE(object_->IsUseCameraCapInfoSupport());
  PopUpButton* range = Pop(Cell::popBtnDynamicRange);
  ASSERT_TRUE(range->isVisible());
  const int full = range->NumberOfItems();
  ASSERT_GE(range->IndexOfItemWithTag(800), 0);
  EXPECT_TRUE(Screenshot(cell_, "image_quality_classic"));

  // Another menu opens on the list it already holds.
  PopUpButton* film = Pop(Cell::popBtnFilmSimulation);
  const int films = film->NumberOfItems();
  ASSERT_GT(films, 1);
  QTest::mouseClick(film, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return film->IsMenuOpen(); }));
  Pump();
  EXPECT_EQ(film->NumberOfItems(), films);
  film->CancelTracking();

  QTest::mouseClick(range, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return range->IsMenuOpen() && range->NumberOfItems() == full - 1; }));
  EXPECT_LT(range->IndexOfItemWithTag(800), 0);
  range->CancelTracking();
  ASSERT_TRUE(Until([&] { return !range->IsMenuOpen(); }));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  EXPECT_TRUE(Until([&] { return range->NumberOfItems() == full; })) << "a refresh brings it back";

  // With 800 set, closing any menu puts it back and selects it.
  ASSERT_TRUE(camera_->set_property_value(0xD007, sim::PropValue{int64_t{800}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return range->TagOfItem(range->IndexOfSelectedItem()) == 800; }));
  QTest::mouseClick(range, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return range->IsMenuOpen() && range->IndexOfItemWithTag(800) < 0; }));
  range->CancelTracking();
  EXPECT_TRUE(Until([&] {
    return !range->IsMenuOpen() && range->NumberOfItems() == full && range->TagOfItem(range->IndexOfSelectedItem()) == 800;
  }));
}

// Not release-seamless, priority modes integrated: event 111 checks the camera's buffer and enables
// the cell once it is empty and nothing is processing.
TEST_P(ClassicImageQuality, TheBufferCheckEnablesTheCellOfAnIdleCamera) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  ASSERT_FALSE(object_->IsReleaseSeamlessSupport());
  ASSERT_TRUE(object_->IsPriorityModeIntegrationSupport());
  PopUpButton* quality = Pop(Cell::popBtnImageQuality);
  ASSERT_NO_FATAL_FAILURE(Notify(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE));
  ASSERT_TRUE(Until([&] { return !quality->isEnabled(); }));
  ASSERT_NO_FATAL_FAILURE(Notify(111));
  EXPECT_TRUE(Until([&] { return quality->isEnabled(); }));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ClassicImageQuality, ::testing::Values(Link::Network, Link::Usb), LinkOf);

}  // namespace
