// The focus cell over the real chain against the simulated tethering camera, offscreen on both
// links: the enable rule, the face/eye fillers and their writes, the focus-mode menu of a camera
// without seamless live view, the hardware-switch question, the AF-frame check box and a busy camera
// while a menu opens.
#include <QCheckBox>
#include <QTest>

#include "camera/kv_camera.h"
#include "cell_chain.h"
#include "controllers/kvt_container.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "settings/custom_slider.h"
#include "settings/setting_list_view_controller.h"
#include "settings/setting_list_view_focus_setting.h"
#include "shell/kv_camera_shell_camera.h"
#include "sim/tether/family_roads.h"
#include "ui/texts.h"

namespace {

using Cell = SettingListViewFocusSetting;
constexpr uint16_t kFocusMode = 0x500A;
// The camera's AF modes, face and eye detection, as the simulated camera offers them.
using sim::tether::kAFMode;
using sim::tether::kEyeDetection;
using sim::tether::kFaceDetection;
constexpr uint16_t kFunctionLock = 0xD136;
constexpr uint16_t kFunctionCategoryLock1 = 0xD36F;
constexpr uint16_t kRemoteDial = 0xD1D0;  // the camera's dial setting behind "HardSwitch"
// A model of the maker's own protocol that describes its own choices; one without that (the Drisk
// model); one whose focus-mode switch is a dial of its own.
constexpr const char* kOwnListsModel = "Zelko";
constexpr const char* kDriskModel = "Arven";
constexpr const char* kDialModel = "Elvar";
constexpr const char* kFixedListsModel = "Wenda";

std::vector<long> Tags(const port::appkit::PopUpButton* p) {
  std::vector<long> tags;
  for (int i = 0; i < p->NumberOfItems(); ++i) tags.push_back(static_cast<long>(p->TagOfItem(i)));
  return tags;
}

class FocusCell : public e2e::CellChainTest {
 protected:
  void OpenFocus(const std::string& model) {
    ASSERT_NO_FATAL_FAILURE(Open(model));
    cell_ = MakeCell<Cell>(controller_, 316, 222);
    ASSERT_NO_FATAL_FAILURE(PollAndReport(controller_));
    ASSERT_TRUE(Until([&] { return cell_->popUp(Cell::kFocusMode)->NumberOfItems() > 0; }))
        << "the focus-mode list is filled";
  }
  // The camera's values changed, then polled and reported until the cell shows the focus mode.
  void Set(std::initializer_list<std::pair<uint16_t, int64_t>> values) {
    for (auto [code, value] : values) ASSERT_TRUE(camera_->set_property_value(code, value)) << std::hex << code;
    ASSERT_NO_FATAL_FAILURE(PollAndReport(controller_));
    Pump();
  }

  KVTCtrlFocusSetting* controller_ = nullptr;
  Cell* cell_ = nullptr;
};

TEST_P(FocusCell, EnableRuleFollowsTheCamerasModesAndLocks) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kFixedListsModel));
  ASSERT_FALSE(object_->IsLiveviewSeanlessSupport());
  struct Row {
    const char* name;
    std::function<void()> arrange;
    bool focusMode, afMode, faceEye, slider, check;
  };
  const std::vector<Row> rows = {
      {"AF-S, single point", [&] { Set({{kFocusMode, 0x8001}, {kAFMode, 0x8001}}); }, true, true, true, false, true},
      {"manual disables the AF mode", [&] { Set({{kFocusMode, 1}}); }, true, false, true, false, true},
      {"wide/tracking disables the check box and the slider", [&] { Set({{kFocusMode, 0x8001}, {kAFMode, 0x8003}}); },
       true, true, true, false, false},
      {"camera priority without seamless live view",
       [&] {
         ASSERT_EQ(object_->SetAppCameraPriorityMode(e2e::kCameraPriority, 500, false, kRunningNone), 0);
         Set({{kAFMode, 0x8001}});
       },
       false, true, true, false, true},
      {"movie mode", [&] {
         ASSERT_EQ(object_->SetAppCameraPriorityMode(e2e::kComputerPriority, 500, false, kRunningNone), 0);
         service_.m_bMovieMode = 1;
         Set({});
       },
       false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.arrange();
    ASSERT_TRUE(Until([&] { return cell_->popUp(Cell::kFocusMode)->isEnabled() == row.focusMode &&
                                   cell_->popUp(Cell::kAfMode)->isEnabled() == row.afMode; }, 10))
        << cell_->popUp(Cell::kFocusMode)->isEnabled() << cell_->popUp(Cell::kAfMode)->isEnabled();
    EXPECT_EQ(cell_->popUp(Cell::kFaceEyeDetection)->isEnabled(), row.faceEye);
    EXPECT_EQ(cell_->sldFocusSize()->isEnabled(), row.slider);
    EXPECT_EQ(cell_->chkFocusArea()->isEnabled(), row.check);
    EXPECT_EQ(e2e::LabelEnabled(cell_->label(Cell::kAfMode)), row.afMode);
  }
  service_.m_bMovieMode = 0;
  EXPECT_FALSE(cell_->IsCategoryLock(4));
  EXPECT_FALSE(cell_->IsCategoryLock(-1));
  EXPECT_TRUE(Screenshot(cell_, "focus_cell_movie_mode"));
}

TEST_P(FocusCell, CategoryAndAllLocks) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kDialModel));
  ASSERT_TRUE(Until([&] { return cell_->popUp(Cell::kFaceEyeDetection)->isEnabled(); }, 10));
  // The face/eye lock row, then every function.
  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, int64_t{3}));
  Set({{kFunctionCategoryLock1, 0x800000}});
  ASSERT_TRUE(Until([&] { return !cell_->popUp(Cell::kFaceEyeDetection)->isEnabled(); }, 10));
  EXPECT_TRUE(cell_->IsCategoryLock(2));
  EXPECT_TRUE(cell_->popUp(Cell::kFocusMode)->isEnabled());
  Set({{kFunctionLock, 2}});
  ASSERT_TRUE(Until([&] { return !cell_->popUp(Cell::kFocusMode)->isEnabled(); }, 10));
  EXPECT_FALSE(cell_->popUp(Cell::kNumberFocusPoints)->isEnabled());
  EXPECT_TRUE(Screenshot(cell_, "focus_cell_locked"));
}

TEST_P(FocusCell, FaceEyeItemsCarryTheCombinedValuesAndAChoiceWritesFaceThenEye) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kOwnListsModel));
  ASSERT_TRUE(object_->IsUseCameraCapInfoSupport());
  auto* faceEye = cell_->popUp(Cell::kFaceEyeDetection);
  // Closed, the pop-up holds the current value only (face on, eye auto); open, the camera's list.
  ASSERT_TRUE(Until([&] { return faceEye->NumberOfItems() == 1; }));
  EXPECT_EQ(Tags(faceEye), (std::vector<long>{0x12}));
  faceEye->Open();
  ASSERT_TRUE(Until([&] { return faceEye->NumberOfItems() > 1; }));
  EXPECT_EQ(Tags(faceEye), (std::vector<long>{0x12, 0x13, 0x14, 0x11, 0x21}));
  EXPECT_EQ(faceEye->TagOfItem(faceEye->IndexOfSelectedItem()), 0x12);
  EXPECT_TRUE(Screenshot(faceEye->Menu(), "focus_cell_face_eye_menu"));

  camera_->clear_journal();
  faceEye->ItemAtIndex(faceEye->IndexOfItemWithTag(0x21))->trigger();
  faceEye->CancelTracking();
  ASSERT_TRUE(Until([&] { return !WritesOf(kEyeDetection).empty(); }));
  std::vector<std::pair<uint16_t, int64_t>> writes;
  for (const e2e::Entry& e : camera_->journal())
    if (e.kind == e2e::Kind::Write && (e.code == kFaceDetection || e.code == kEyeDetection))
      writes.emplace_back(e.code, std::get<int64_t>(e.value));
  EXPECT_EQ(writes, (std::vector<std::pair<uint16_t, int64_t>>{{kFaceDetection, 2}, {kEyeDetection, 1}}));
}

TEST_P(FocusCell, WithoutTheCamerasListsTheFixedFaceEyeTagsAndOnDriskFaceDetectionAlone) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kDriskModel));
  ASSERT_TRUE(controller_->IsDrisk());
  EXPECT_FALSE(cell_->popUp(Cell::kFaceEyeDetection)->isVisibleTo(cell_));
  EXPECT_TRUE(cell_->popUp(Cell::kFaceDetection)->isVisibleTo(cell_));
  EXPECT_EQ(cell_->popUp(Cell::kNumberFocusPoints)->NumberOfItems(), 0);
  EXPECT_FALSE(cell_->popUp(Cell::kNumberFocusPoints)->isEnabled());
  auto* face = cell_->popUp(Cell::kFaceDetection);
  ASSERT_TRUE(Until([&] { return face->NumberOfItems() > 0; }));
  EXPECT_EQ(Tags(face), (std::vector<long>{1, 2}));
  EXPECT_TRUE(Screenshot(cell_, "focus_cell_drisk"));

}

TEST_P(FocusCell, WithoutTheCamerasListsTheFifthFaceEyeItemIsFaceDetectionOff) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kFixedListsModel));
  ASSERT_FALSE(object_->IsUseCameraCapInfoSupport());
  ASSERT_FALSE(controller_->IsDrisk());
  auto* faceEye = cell_->popUp(Cell::kFaceEyeDetection);
  ASSERT_TRUE(Until([&] { return faceEye->NumberOfItems() > 0; }));
  EXPECT_EQ(Tags(faceEye), (std::vector<long>{0x12, 0x13, 0x14, 0x11, 0x21}));
  EXPECT_EQ(faceEye->TagOfItem(faceEye->IndexOfSelectedItem()), 0x12);
  Set({{kFaceDetection, 2}});
  ASSERT_TRUE(Until([&] { return faceEye->IndexOfSelectedItem() == 4; }));
}

TEST_P(FocusCell, WithoutSeamlessLiveViewTheOpenFocusMenuLeavesOutAFC) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kOwnListsModel));
  Set({{kFocusMode, 0x8002}});
  auto* focus = cell_->popUp(Cell::kFocusMode);
  ASSERT_TRUE(Until([&] { return focus->IndexOfSelectedItem() >= 0 && focus->TagOfItem(focus->IndexOfSelectedItem()) == 0x8002; }));
  focus->Open();
  ASSERT_TRUE(Until([&] { return focus->IndexOfItemWithTag(0x8002) < 0 && focus->NumberOfItems() > 0; }));
  EXPECT_EQ(Tags(focus), (std::vector<long>{0x8001, 1}));
  EXPECT_EQ(focus->IndexOfSelectedItem(), -1);
  EXPECT_TRUE(Screenshot(focus->Menu(), "focus_cell_focus_mode_menu"));
  EXPECT_TRUE(Screenshot(cell_, "focus_cell"));
  focus->CancelTracking();
  ASSERT_TRUE(Until([&] { return focus->IndexOfItemWithTag(0x8002) >= 0 && focus->IndexOfSelectedItem() >= 0; }));
  EXPECT_EQ(focus->TagOfItem(focus->IndexOfSelectedItem()), 0x8002);
}

// A change the camera reports while a command holds the controls is read once they come back: the
// cell shows the camera's value, not the one it had before the command.
TEST_P(FocusCell, AChangeReportedWhileACommandRanIsShownWhenTheControlsComeBack) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kOwnListsModel));
  auto* focus = cell_->popUp(Cell::kFocusMode);
  auto selected = [&] { return focus->IndexOfSelectedItem() >= 0 ? focus->TagOfItem(focus->IndexOfSelectedItem()) : -1; };
  ASSERT_TRUE(Until([&] { return selected() == 0x8001; }));
  ASSERT_NO_FATAL_FAILURE(Raise(controller_, KVT_EVENTTYPE_VIEW_CONTROL_DISABLE));
  Pump();
  Set({{kFocusMode, 0x8002}});
  EXPECT_EQ(selected(), 0x8001) << "nothing is read while the command runs";
  ASSERT_NO_FATAL_FAILURE(Raise(controller_, KVT_EVENTTYPE_VIEW_CONTROL_ENABLE));
  EXPECT_TRUE(Until([&] { return selected() == 0x8002; })) << "the change is read once the controls are back";
}

TEST_P(FocusCell, ABusyCameraLeavesAnOpeningMenuItsItems) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kOwnListsModel));
  auto* focus = cell_->popUp(Cell::kFocusMode);
  ASSERT_TRUE(Until([&] { return focus->NumberOfItems() == 1; }));
  // The capability re-read finds the camera busy: the closed item stays the menu.
  std::atomic<bool> busy{true};
  std::atomic<int> asked{0};
  sim::OperationSpec descriptions = *camera_->operation(sim::ptp::op::GetDevicePropDesc);
  sim::OperationSpec answering = descriptions;
  answering.handler = [&, inner = descriptions.handler](sim::OperationContext& ctx) {
    ++asked;
    return busy ? sim::Response::Code(sim::ptp::rc::DeviceBusy) : inner(ctx);
  };
  camera_->set_operation(sim::ptp::op::GetDevicePropDesc, answering);
  focus->Open();
  ASSERT_TRUE(Until([&] { return asked.load() > 0; }));
  Pump();
  EXPECT_EQ(Tags(focus), (std::vector<long>{0x8001}));
  focus->CancelTracking();
  busy = false;
  ASSERT_TRUE(Until([&] { return !focus->IsMenuOpen() && focus->NumberOfItems() == 1; }));
  // Not busy, the open menu gets the camera's list.
  focus->Open();
  ASSERT_TRUE(Until([&] { return focus->NumberOfItems() == 2; }));
  focus->CancelTracking();
  ASSERT_TRUE(Until([&] { return focus->NumberOfItems() == 1; }));
  EXPECT_EQ(Tags(focus), (std::vector<long>{0x8001}));
  camera_->set_operation(sim::ptp::op::GetDevicePropDesc, descriptions);
}

// "Elvar"'s focus mode has a dial of its own, held by the camera ("HardSwitch" 1): opening the
// focus-mode menu asks first. A refusal closes the menu, writes nothing and leaves the pop-up its
// current item (this camera gives its lists only to an opening menu); the agreement writes 2
// once and the menu opens with the camera's list; later openings ask no more.
TEST_P(FocusCell, AHeldFocusDialIsAskedForAndTheAgreementWritesTwoOnce) {
  extra_modules_ = {"KV0023API.bundle"};  // the model's own module, with its dial setting
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kDialModel));
  ASSERT_EQ(camera_->property_value(kRemoteDial), sim::PropValue{int64_t{1}});
  std::atomic<int> asked{0};
  std::atomic<long> answer{port::appkit::kAlertSecondButtonReturn};
  port::appkit::Alert::SetResponder([&](const port::appkit::Alert& alert) {
    EXPECT_EQ(alert.MessageText(), ui::Text("Dialog_HardSwitch_Setting"));
    ++asked;
    return answer.load();
  });
  auto* focus = cell_->popUp(Cell::kFocusMode);
  camera_->clear_journal();
  focus->Open();
  ASSERT_TRUE(Until([&] { return asked == 1 && !focus->IsMenuOpen(); }));
  Pump();
  EXPECT_FALSE(focus->IsMenuOpen());
  EXPECT_TRUE(WritesOf(kRemoteDial).empty());
  // The closed pop-up keeps its current item, so it can be opened again.
  EXPECT_GT(focus->NumberOfItems(), 0);

  answer = port::appkit::kAlertFirstButtonReturn;
  focus->Open();
  ASSERT_TRUE(Until([&] { return !WritesOf(kRemoteDial).empty() && focus->IsMenuOpen() && focus->NumberOfItems() > 1; }));
  EXPECT_EQ(WritesOf(kRemoteDial), (std::vector<int64_t>{2}));
  focus->CancelTracking();
  ASSERT_NO_FATAL_FAILURE(PollAndReport(controller_));

  focus->Open();
  ASSERT_TRUE(Until([&] { return focus->IsMenuOpen() && focus->NumberOfItems() > 1; }));
  focus->CancelTracking();
  Pump();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(WritesOf(kRemoteDial), (std::vector<int64_t>{2}));
}

// The AF-frame check box: on, the live view shows the frame for editing (the camera object tells
// its listeners to hold shooting) and every pop-up stays off, an enable event too; the frame's end
// on the live view turns the box off, hides the frame and gives the pop-ups back.
TEST_P(FocusCell, TheAFFrameCheckBoxShowsTheFrameAndItsEndGivesThePopUpsBack) {
  ASSERT_NO_FATAL_FAILURE(OpenFocus(kFixedListsModel));
  Set({{kFocusMode, 0x8001}, {kAFMode, 0x8001}});
  QCheckBox* box = cell_->chkFocusArea();
  auto* focus = cell_->popUp(Cell::kFocusMode);
  ASSERT_TRUE(Until([&] { return box->isEnabled() && focus->isEnabled(); }));
  const auto anyPopUpEnabled = [&] {
    for (int p = 0; p < Cell::kPopUps; ++p)
      if (cell_->popUp(static_cast<Cell::PopUp>(p))->isEnabled()) return true;
    return false;
  };
  const int held = heard_.Count(KVT_EVENTTYPE_CONTROL_DISABLE);
  box->click();
  ASSERT_TRUE(Until([&] {
    return controller_->IsFocusAreaEditing() && heard_.Count(KVT_EVENTTYPE_CONTROL_DISABLE) > held &&
           !anyPopUpEnabled();
  }));
  EXPECT_TRUE(box->isChecked());
  ASSERT_NO_FATAL_FAILURE(PollAndReport(controller_));
  ASSERT_NO_FATAL_FAILURE(Raise(controller_, KVT_EVENTTYPE_VIEW_CONTROL_ENABLE));
  Pump();
  EXPECT_FALSE(anyPopUpEnabled()) << "the frame is being edited";
  ASSERT_NO_FATAL_FAILURE(Raise(controller_, KVT_EVENTTYPE_AFAREA_SHOW));
  ASSERT_TRUE(Until([&] { return box->isEnabled() && cell_->sldFocusSize()->isEnabled(); }));
  EXPECT_TRUE(Screenshot(cell_, "focus_cell_af_frame_shown"));

  const int released = heard_.Count(KVT_EVENTTYPE_CONTROL_ENABLE);
  ASSERT_NO_FATAL_FAILURE(Raise(controller_, KVT_EVENTTYPE_AFAREA_HIDE));
  ASSERT_TRUE(Until([&] {
    return !controller_->IsFocusAreaEditing() && heard_.Count(KVT_EVENTTYPE_CONTROL_ENABLE) > released &&
           focus->isEnabled() && cell_->popUp(Cell::kAfMode)->isEnabled() && box->isEnabled();
  }));
  EXPECT_FALSE(box->isChecked());
}

// The column makes the focus cell for its group and binds it to its own controller.
TEST_P(FocusCell, TheSettingsColumnShowsTheFocusCell) {
  ASSERT_NO_FATAL_FAILURE(Open(kOwnListsModel));
  KVCameraShellCamera seam(object_.get());
  auto list = std::make_unique<SettingListViewController>(&seam, ScreenSpace());
  QWidget* view = list->view();
  view->resize(316, 900);
  view->show();
  list->stopProcessing(true);
  std::thread connected([&] { list->notifyEvent(KVT_EVENTTYPE_CAMERA_CONNECTED, nullptr); });
  connected.join();
  SettingListOutlineView* outline = list->settingLisDetailtView();
  ASSERT_TRUE(Until([&] { return outline->rowForItem(kSettingListHeaderFlag | KVTKind_FocusSetting) >= 0; }));
  outline->expandItem(kSettingListHeaderFlag | KVTKind_FocusSetting);
  Pump();
  const int row = outline->rowForItem(kSettingListValueFlag | KVTKind_FocusSetting);
  ASSERT_GE(row, 0);
  auto* cell = dynamic_cast<Cell*>(outline->rowViewAtRow(row, false)->CellView());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->kvtController(), list->settingContainer()->find(KVTKind_FocusSetting));
  EndColumn(list, list->settingContainer()->find(KVTKind_FocusSetting));
}

// The main job's cameras give their own lists, to an opening menu only, and have no seamless live
// view: the AF-mode and focus-point pop-ups show the camera's value before any list came, so they
// can be opened, and the AF-frame check box shows the frame (the camera's focus-area bounds agree
// with the model's frame sizes).
class MainJobFocusCell : public FocusCell {
 protected:
  void ExpectTheListsOpenAndTheFrameShows(const char* model) {
    ASSERT_NO_FATAL_FAILURE(OpenFocus(model));
    ASSERT_TRUE(object_->IsUseCameraCapInfoSupport());
    ASSERT_FALSE(object_->IsLiveviewSeanlessSupport());
    for (Cell::PopUp which : {Cell::kAfMode, Cell::kNumberFocusPoints}) {
      SCOPED_TRACE(kRowNames[which]);
      auto* p = cell_->popUp(which);
      ASSERT_TRUE(Until([&] { return p->NumberOfItems() == 1 && p->isEnabled(); }, 10))
          << p->NumberOfItems() << " items, enabled " << p->isEnabled();
      p->Open();
      ASSERT_TRUE(Until([&] { return p->IsMenuOpen() && p->NumberOfItems() > 1; }));
      p->CancelTracking();
      ASSERT_TRUE(Until([&] { return !p->IsMenuOpen() && p->NumberOfItems() == 1; }));
    }
    EXPECT_EQ(cell_->popUp(Cell::kAfMode)->TitleOfSelectedItem(), ui::Text("KVCamera_AFMode_SINGLE"));
    EXPECT_TRUE(Screenshot(cell_, QString("focus_cell_lists_") + model));

    QCheckBox* box = cell_->chkFocusArea();
    ASSERT_TRUE(Until([&] { return box->isEnabled(); }));
    box->click();
    ASSERT_TRUE(Until([&] { return controller_->IsFocusAreaEditing(); })) << "the frame is shown for editing";
    EXPECT_TRUE(box->isChecked());
    // The live view tells when it shows the frame (none runs here); the box then turns it off.
    ASSERT_NO_FATAL_FAILURE(Raise(controller_, KVT_EVENTTYPE_AFAREA_SHOW));
    ASSERT_TRUE(Until([&] { return box->isEnabled(); }));
    box->click();
    ASSERT_TRUE(Until([&] { return !controller_->IsFocusAreaEditing() && box->isEnabled(); }));
    EXPECT_FALSE(box->isChecked());
  }
  static constexpr const char* kRowNames[] = {"focus mode", "AF mode", "focus points"};
};

TEST_P(MainJobFocusCell, Zelko) { ExpectTheListsOpenAndTheFrameShows(kOwnListsModel); }

TEST_P(MainJobFocusCell, Elvar) {
  extra_modules_ = {"KV0023API.bundle"};  // the model's own module, as the application loads it
  ExpectTheListsOpenAndTheFrameShows(kDialModel);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, MainJobFocusCell, ::testing::Values(Link::Network, Link::Usb), e2e::LinkName);

INSTANTIATE_TEST_SUITE_P(BothLinks, FocusCell, ::testing::Values(Link::Network, Link::Usb), e2e::LinkName);

}  // namespace
