// The settings column over the real chain against the simulated tethering camera, offscreen on both
// links: the active groups in order with their heights, expansion by header clicks kept over save,
// restore and reload, events stopped, and the shooting-settings and image-information cells reading,
// offering and writing the camera's values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <atomic>
#include <thread>

#include "controllers/kvt_container.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/kvt_ctrl_image_info.h"
#include "controllers/property_register.h"
#include "controllers/settings/kvt_ctrl_shooting_settings.h"
#include "settings/image_quality_layout.h"
#include "settings/setting_list_value_image_infomation.h"
#include "settings/setting_list_value_shooting_settings.h"
#include "settings/setting_list_view_controller.h"
#include "shell/flat_buttons.h"
#include "shell/kv_camera_shell_camera.h"
#include "shell/settings_folder_source.h"
#include "sim/tether/family_roads.h"
#include "port/appkit/alert.h"
#include "ui/texts.h"
#include "list_polling.h"
#include "view_chain.h"

namespace {

using port::appkit::OutlineItem;
using Shooting = SettingListValueShootingSettings;
using Info = SettingListValueImageInfomation;

constexpr uint16_t kCropMode = 0xD16F;
constexpr long kComputerPriority = 2;
// A model of the maker's own protocol (a common-protocol camera shows no settings groups).
constexpr const char* kModel = "Zelko";
constexpr uint16_t kFunctionLock = 0xD136;
constexpr uint16_t kFunctionCategoryLock1 = 0xD36F;
constexpr uint16_t kRemoteDial = 0xD1D0;
constexpr uint16_t kUserComment = 0xD100;
constexpr uint16_t kCopyright1 = 0xD215, kCopyright2 = 0xD216;
constexpr uint16_t kReleaseStatus = 0xD224;

const std::vector<KVTKind> kColumnOrder = {KVTKind_Histogram,    KVTKind_LiveviewNav,   KVTKind_ContainerAssistTool,
                                           KVTKind_SequentialShooting, KVTKind_ImageQualitySettings,
                                           KVTKind_FocusSetting, KVTKind_ShootingSettings, KVTKind_SetUp,
                                           KVTKind_ImageInfomation};

// A label shows its control's state by its text colour.
bool LabelEnabled(const QLabel* label) {
  return label->palette().color(QPalette::WindowText) ==
         QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

class SettingsColumn : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(kModel));
  }
  void Open(const std::string& model, const std::function<void(sim::CameraConfig&)>& adjust = {}) {
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), model, adjust));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(kComputerPriority, 500, false, kRunningNone), 0);
    seam_ = std::make_unique<KVCameraShellCamera>(object_.get());
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    list_.reset();
    Pump();
    seam_.reset();
    ViewChainTest::TearDown();
  }

  // A column as the main window makes it: built, its saved state restored, events let through, then
  // the camera's connection told.
  void MakeList() {
    list_ = std::make_unique<SettingListViewController>(seam_.get(), ScreenSpace());
    list_->setSettingListVCdelegate(&window_);
    QWidget* view = list_->view();
    view->resize(316, 900);
    view->show();
    list_->restorePropertys();
    list_->stopProcessing(true);
    Notify(KVT_EVENTTYPE_CAMERA_CONNECTED);
    ASSERT_TRUE(Until([&] { return Outline()->numberOfRows() >= 18; })) << ::testing::PrintToString(Items());
    // The column's first priority read and reload run on a worker: a test that compares rows or
    // priority changes starts once it has ended.
    ASSERT_TRUE(Until([&] { return list_->workersIdle(); }));
    Pump();
  }
  SettingListOutlineView* Outline() const { return list_->settingLisDetailtView(); }

  // The window's events come from other threads; event 7 waits for the main queue meanwhile.
  void Notify(long event) {
    std::atomic<bool> done{false};
    std::thread raiser([&] {
      list_->notifyEvent(event, nullptr);
      done = true;
    });
    const bool ended = Until([&] { return done.load(); });
    raiser.join();
    ASSERT_TRUE(ended);
  }
  // The polling the main window starts for the shown groups, one condition pass, then the change report.
  void PollAndReport() {
    ASSERT_NO_FATAL_FAILURE(e2e::PollListKeys(*list_, *object_));
    Notify(KVT_EVENTTYPE_PROPERTY_CHANGED);
  }

  bool Written(uint16_t code) const {
    for (const e2e::Entry& e : camera_->journal())
      if (e.kind == e2e::Kind::Write && e.code == code) return true;
    return false;
  }
  std::vector<std::uint32_t> Items() const {
    std::vector<std::uint32_t> items;
    for (int i = 0; i < Outline()->numberOfRows(); ++i) items.push_back(*Outline()->itemAtRow(i));
    return items;
  }
  int RowOf(std::uint32_t item) const { return Outline()->rowForItem(item); }
  static std::vector<long> Tags(const port::appkit::PopUpButton* p) {
    std::vector<long> tags;
    for (int i = 0; i < p->NumberOfItems(); ++i) tags.push_back(static_cast<long>(p->TagOfItem(i)));
    return tags;
  }
  QWidget* CellAt(std::uint32_t item) const {
    auto* row = Outline()->rowViewAtRow(RowOf(item), false);
    return row ? row->CellView() : nullptr;
  }
  void ClickHeader(KVTKind kind) {
    auto* header = CellAt(kSettingListHeaderFlag | kind);
    ASSERT_NE(header, nullptr) << kind;
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(40, 10));
  }
  bool Expanded(KVTKind kind) const { return RowOf(kSettingListValueFlag | kind) >= 0; }
  template <class Cell>
  Cell* OpenCell(KVTKind kind) {
    if (!Expanded(kind)) ClickHeader(kind);
    auto* cell = dynamic_cast<Cell*>(CellAt(kSettingListValueFlag | kind));
    EXPECT_NE(cell, nullptr) << kind;
    return cell;
  }
  // A new list with the cell of that kind open and the camera's values polled into it.
  template <class Cell>
  void OpenPolledCell(KVTKind kind, Cell*& cell) {
    ASSERT_NO_FATAL_FAILURE(MakeList());
    cell = OpenCell<Cell>(kind);
    ASSERT_NE(cell, nullptr);
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
  }
  // The whole column, tall enough to show every row.
  void ShowWhole(const QString& name) {
    QWidget* view = list_->view();
    int height = list_->titleControsView()->height();
    for (int i = 0; i < Outline()->numberOfRows(); ++i) height += static_cast<int>(std::ceil(Outline()->heightOfRow(i)));
    // A shown top-level window keeps the size the window system gave it: fix the size for the picture.
    view->setFixedSize(316, height);
    Pump();
    EXPECT_TRUE(Screenshot(view, name));
    view->setMinimumSize(0, 0);
    view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }

  // The main window's side: it rebuilds the polling set when a group opens or closes.
  struct Window : SettingListViewControllerDelegate {
    void expandSetting() override { ++told; }
    void contractSetting() override {}
    std::atomic<int> told{0};
  } window_;
  e2e::NoImages service_;
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<SettingListViewController> list_;
};

TEST_P(SettingsColumn, NineActiveGroupsShowInOrderWithTheirHeightsAndCells) {
  ASSERT_NO_FATAL_FAILURE(MakeList());
  std::vector<std::uint32_t> expected;
  for (KVTKind kind : kColumnOrder) {
    expected.push_back(kSettingListHeaderFlag | kind);
    expected.push_back(kSettingListSeparatorFlag | kind);
  }
  ASSERT_EQ(Items(), expected);
  // Below the last row the column stays dark, as the rows are.
  Pump();
  const QImage column = list_->view()->grab().toImage();
  EXPECT_EQ(column.pixelColor(150, column.height() - 10), QColor(38, 38, 38));
  ShowWhole("settings_column_collapsed");

  for (KVTKind kind : kColumnOrder) ClickHeader(kind);
  ASSERT_EQ(Outline()->numberOfRows(), 27);
  const ImageQualityLayoutFlags flags = ReadImageQualityLayoutFlags(object_.get());
  const double quality = (flags.toneAndRange ? 730 : 674) + (flags.aiAssist ? 56 : 0);
  const std::map<KVTKind, double> heights = {
      {KVTKind_Histogram, 92},          {KVTKind_LiveviewNav, 256},         {KVTKind_ContainerAssistTool, 331},
      {KVTKind_SequentialShooting, 300}, {KVTKind_ImageQualitySettings, quality}, {KVTKind_FocusSetting, 222},
      {KVTKind_ShootingSettings, 170},  {KVTKind_SetUp, 448},               {KVTKind_ImageInfomation, 143}};
  for (KVTKind kind : kColumnOrder) {
    SCOPED_TRACE(kind);
    const int header = RowOf(kSettingListHeaderFlag | kind);
    ASSERT_GE(header, 0);
    EXPECT_EQ(Outline()->heightOfRow(header), 30);
    EXPECT_EQ(Outline()->itemAtRow(header + 1), OutlineItem(kSettingListValueFlag | kind));
    EXPECT_EQ(Outline()->heightOfRow(header + 1), heights.at(kind));
    EXPECT_EQ(Outline()->heightOfRow(header + 2), static_cast<double>(0.1f));
    QWidget* cell = CellAt(kSettingListValueFlag | kind);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isVisibleTo(list_->view()));
    EXPECT_EQ(static_cast<NSTableBaseCellView*>(cell)->kvtController(), list_->settingContainer()->find(kind));
  }
  ShowWhole("settings_column_expanded");
}

TEST_P(SettingsColumn, ExpansionFollowsHeaderClicksAndSurvivesSaveRestoreAndReload) {
  // The application's own settings folder: the camera object's, under the test's home.
  shell::InstallSettingsFolderSource();
  struct Unset {
    ~Unset() { PropertyRegister::SetFolderSource(nullptr); }
  } unset;
  ASSERT_NO_FATAL_FAILURE(MakeList());
  ClickHeader(KVTKind_ShootingSettings);
  EXPECT_TRUE(Expanded(KVTKind_ShootingSettings));
  ClickHeader(KVTKind_ShootingSettings);
  EXPECT_FALSE(Expanded(KVTKind_ShootingSettings));
  EXPECT_EQ(window_.told, 2);  // told on opening and on closing
  ClickHeader(KVTKind_ShootingSettings);
  ClickHeader(KVTKind_ImageInfomation);
  list_->savePropertys();
  list_->exitProc();
  list_.reset();
  Pump();

  ASSERT_NO_FATAL_FAILURE(MakeList());
  ASSERT_TRUE(Until([&] { return Expanded(KVTKind_ShootingSettings) && Expanded(KVTKind_ImageInfomation); }));
  EXPECT_FALSE(Expanded(KVTKind_SetUp));

  // A property change that leaves the priority mode as it was reloads nothing: the rows are the same.
  const std::vector<std::uint32_t> before = Items();
  auto* firstRow = Outline()->rowViewAtRow(0, false);
  std::atomic<bool> checked{false};
  std::thread check([&] {
    list_->doDevicePropChange();
    checked = true;
  });
  ASSERT_TRUE(Until([&] { return checked.load(); }));
  check.join();
  Pump();
  EXPECT_EQ(Outline()->rowViewAtRow(0, false), firstRow);

  // Stopped, the column ignores every event, a disconnection's reload among them.
  list_->stopProcessing(false);
  Notify(KVT_EVENTTYPE_CAMERA_DISCONNECTED);
  Notify(KVT_EVENTTYPE_CAMERA_CONNECTED);
  Pump();
  EXPECT_EQ(Items(), before);
  EXPECT_EQ(Outline()->rowViewAtRow(0, false), firstRow);
  list_->stopProcessing(true);
  Notify(KVT_EVENTTYPE_CAMERA_DISCONNECTED);
  EXPECT_NE(Outline()->rowViewAtRow(0, false), firstRow);
}

TEST_P(SettingsColumn, AnOpenedShootingMenuOffersTheCamerasValuesAndTheChoiceIsWrittenFromAWorker) {
  Shooting* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ShootingSettings, cell));
  auto* crop = cell->popUp(Shooting::kCropMode);
  ASSERT_TRUE(Until([&] { return crop->NumberOfItems() > 0; }));
  EXPECT_EQ(cell->popBtnShutterType()->NumberOfItems(), 0);
  EXPECT_FALSE(cell->popBtnShutterType()->isEnabled());
  EXPECT_FALSE(LabelEnabled(cell->lblShutterType()));

  // The closed pop-up holds the current value (the camera describes its own choices); opening it
  // loads the camera's list.
  EXPECT_EQ(crop->NumberOfItems(), 1);
  crop->Open();
  ASSERT_TRUE(Until([&] { return crop->NumberOfItems() > 1; }));
  auto* controller = static_cast<KVTCtrlShootingSettings*>(cell->kvtController());
  std::vector<long> tags;
  for (int i = 0; i < crop->NumberOfItems(); ++i) tags.push_back(static_cast<long>(crop->TagOfItem(i)));
  // One item per value the camera names.
  const std::vector<std::string> names = controller->GetCropModeDeviceCapNames();
  const std::vector<long> values = controller->GetCropModeDeviceCapValues();
  std::vector<long> named;
  for (std::size_t i = 0; i < values.size() && i < names.size(); ++i)
    if (!names[i].empty()) named.push_back(values[i]);
  EXPECT_EQ(tags, named);
  EXPECT_TRUE(Screenshot(list_->view(), "settings_column_crop_menu"));

  const long current = controller->GetCropMode();
  const int pick = tags[0] == current ? 1 : 0;
  camera_->clear_journal();
  crop->ItemAtIndex(pick)->trigger();
  crop->CancelTracking();
  ASSERT_TRUE(Until([&] { return Written(kCropMode); }));
  EXPECT_EQ(camera_->property_value(kCropMode), sim::PropValue{int64_t{tags[pick]}});
  // Closed again, the pop-up keeps only the chosen item.
  ASSERT_TRUE(Until([&] { return crop->NumberOfItems() == 1; }));
  EXPECT_EQ(crop->TagOfItem(0), tags[pick]);
}

// A busy answer to the capability re-read of an opening menu leaves the menu as it was: the same
// item, not one rebuilt from the list the failed read left empty. Not busy, the camera's list comes.
TEST_P(SettingsColumn, ABusyCapabilityReReadLeavesTheOpeningMenuAsItWas) {
  Shooting* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ShootingSettings, cell));
  auto* crop = cell->popUp(Shooting::kCropMode);
  ASSERT_TRUE(Until([&] { return crop->NumberOfItems() == 1; }));
  KVTBase* controller = cell->kvtController();
  const long resting = controller->GetRefCount();
  const QPointer<QAction> item = crop->ItemAtIndex(0);
  const QString title = item->text();

  camera_->add_fault({.kind = sim::OperationFaultKind::Busy, .operation = sim::ptp::op::GetDevicePropDesc,
                      .times = 1, .parameter = kCropMode});
  crop->Open();
  // The re-read met the busy answer and its worker let the controller go: whatever it posted is queued.
  ASSERT_TRUE(Until([&] { return camera_->pending_faults().empty() && controller->GetRefCount() == resting; }));
  Pump();
  EXPECT_EQ(crop->NumberOfItems(), 1);
  EXPECT_EQ(crop->ItemAtIndex(0), item.data()) << "the menu was rebuilt";
  EXPECT_EQ(crop->ItemAtIndex(0) ? crop->ItemAtIndex(0)->text() : QString(), title);
  EXPECT_TRUE(Screenshot(crop->Menu(), "settings_column_crop_menu_busy"));
  crop->CancelTracking();
  // The closing's own reduction to the selected item runs before the next opening.
  Pump();
  ASSERT_TRUE(Until([&] { return !crop->IsMenuOpen() && crop->NumberOfItems() == 1; }));

  crop->Open();
  ASSERT_TRUE(Until([&] { return crop->NumberOfItems() > 1; }));
  crop->CancelTracking();
}

TEST_P(SettingsColumn, TheImageInformationCellKeepsPrintableTextWithinTheCamerasLimits) {
  Info* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ImageInfomation, cell));
  ASSERT_TRUE(Until([&] { return cell->button(Info::kComment)->isEnabled(); }));

  const QString longText(300, QChar('x'));
  for (auto [text, limit] : {std::pair{Info::kCopyright1, 254}, {Info::kCopyright2, 254}, {Info::kComment, 248}}) {
    CustomTextField* field = cell->field(text);
    field->clear();
    field->insert(QString::fromUtf8("a\tb\u00e9c\nd"));
    EXPECT_EQ(field->text(), "abcd");
    field->clear();
    field->insert(longText);  // a paste
    EXPECT_EQ(field->text().size(), limit);
  }

  // The comment is sent; the copyright being edited meanwhile keeps what is typed.
  CustomTextField* editing = cell->field(Info::kCopyright1);
  cell->becomeFocusTextField(editing);
  editing->setText("typing");
  cell->field(Info::kComment)->setText("Tethered with Capdeck");
  QTest::mouseClick(cell->button(Info::kComment), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return Written(kUserComment); }));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  Pump();
  EXPECT_EQ(editing->text(), "typing");
  auto* controller = static_cast<KVTCtrlImageInfomation*>(cell->kvtController());
  EXPECT_EQ(cell->field(Info::kComment)->text(), QString::fromStdString(controller->GetUserComment()));
  EXPECT_TRUE(Screenshot(cell, "image_information_cell"));

  // In movie mode (as the tether service's condition check finds it) nothing can be edited or sent.
  service_.m_bMovieMode = 1;
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return !cell->button(Info::kComment)->isEnabled(); }));
  for (Info::Text t : {Info::kCopyright1, Info::kCopyright2, Info::kComment}) {
    EXPECT_FALSE(cell->field(t)->isEnabled()) << t;
    EXPECT_FALSE(cell->button(t)->isEnabled()) << t;
  }
  service_.m_bMovieMode = 0;
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return cell->button(Info::kComment)->isEnabled(); }));
  EXPECT_TRUE(cell->field(Info::kComment)->isEnabled());
}

// A person clicks into a field, types, presses the send button and holds it a moment, the camera
// reporting meanwhile, then lets go: the typed text is what the camera holds afterwards.
TEST_P(SettingsColumn, ATypedTextIsSentWhenItsButtonIsClickedAndHeldAsAPersonClicks) {
  Info* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ImageInfomation, cell));
  ASSERT_TRUE(Until([&] { return cell->button(Info::kComment)->isEnabled(); }));
  QWidget* window = cell->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* controller = static_cast<KVTCtrlImageInfomation*>(cell->kvtController());
  Pump();
  // The references the controller has with no read or write under way.
  const long idle = controller->GetRefCount();
  struct Case {
    Info::Text text;
    const char* typed;
    uint16_t code;  // the camera's property
  };
  const Case cases[] = {{Info::kCopyright1, "Photo: A. Person", kCopyright1},
                        {Info::kCopyright2, "All rights kept", kCopyright2},
                        {Info::kComment, "Studio 2", kUserComment}};
  for (const auto& [text, typed, code] : cases) {
    SCOPED_TRACE(typed);
    CustomTextField* field = cell->field(text);
    QWidget* button = cell->button(text);
    // The last send disabled the cell while it ran; its reads come back and enable it again.
    ASSERT_TRUE(Until([&] { return field->isEnabled() && button->isEnabled(); }));
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, typed);
    ASSERT_TRUE(Until([&] { return field->text() == typed && button->isEnabled(); }));
    QTest::mousePress(button, Qt::LeftButton);
    // Held: the camera's report arrives and every read the cell started has come back.
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
    ASSERT_TRUE(Until([&] { return controller->GetRefCount() <= idle; }));
    Pump();
    QTest::mouseRelease(button, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return controller->GetRefCount() <= idle && !controller->GetIsProcessing(); }));
    EXPECT_EQ(camera_->property_value(code), sim::PropValue{std::string(typed)});
  }
}

TEST_P(SettingsColumn, EventsFromThreeThreadsDuringReloadsReachTheCells) {
  ASSERT_NO_FATAL_FAILURE(MakeList());
  ASSERT_NE(OpenCell<Shooting>(KVTKind_ShootingSettings), nullptr);
  ASSERT_NE(OpenCell<Info>(KVTKind_ImageInfomation), nullptr);
  std::atomic<int> running{3};
  std::vector<std::thread> raisers;
  const std::vector<std::vector<long>> events = {
      {KVT_EVENTTYPE_PROPERTY_CHANGED, KVT_EVENTTYPE_LIVEVIEW_IMAGE},
      {KVT_EVENTTYPE_VIEW_CONTROL_DISABLE, KVT_EVENTTYPE_VIEW_CONTROL_ENABLE},
      {KVT_EVENTTYPE_CONTROL_DISABLE, KVT_EVENTTYPE_CONTROL_ENABLE, 111}};
  for (const auto& list : events)
    raisers.emplace_back([&, list] {
      for (int round = 0; round < 20; ++round)
        for (long e : list) list_->notifyEvent(e, nullptr);
      --running;
    });
  int reloads = 0;
  const bool ended = Until([&] {
    if (reloads < 20) {
      list_->reloadAndExpandItems();
      ++reloads;
    }
    return running.load() == 0;
  });
  for (auto& t : raisers) t.join();
  ASSERT_TRUE(ended);
  Pump();
  EXPECT_TRUE(Expanded(KVTKind_ShootingSettings));
  EXPECT_TRUE(Expanded(KVTKind_ImageInfomation));
}

// A model whose functions the camera can lock and whose drive mode has a dial of its own.
class LockingCamera : public SettingsColumn {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    extra_modules_ = {"KV0023API.bundle"};  // the model's own module, with its dial setting
    ASSERT_NO_FATAL_FAILURE(Open("Elvar"));
  }
};

TEST_P(LockingCamera, CategoryLockDisablesTheDriveModeAndTheAllLockEveryPopUp) {
  Shooting* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ShootingSettings, cell));
  auto* drive = cell->popUp(Shooting::kDriveMode);
  auto* metering = cell->popUp(Shooting::kMeteringMode);
  ASSERT_TRUE(Until([&] { return drive->isEnabled() && metering->isEnabled(); }));

  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, sim::PropValue{int64_t{3}}));
  ASSERT_TRUE(camera_->set_property_value(kFunctionCategoryLock1, sim::PropValue{int64_t{0x20}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return !drive->isEnabled(); }));
  EXPECT_FALSE(LabelEnabled(cell->label(Shooting::kDriveMode)));
  EXPECT_TRUE(metering->isEnabled());
  EXPECT_TRUE(LabelEnabled(cell->label(Shooting::kMeteringMode)));
  EXPECT_TRUE(Screenshot(cell, "shooting_cell_drive_mode_locked"));

  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, sim::PropValue{int64_t{2}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return !metering->isEnabled(); }));
  for (int s = 0; s < Shooting::kSettings; ++s) {
    EXPECT_FALSE(cell->popUp(static_cast<Shooting::Setting>(s))->isEnabled()) << s;
    EXPECT_FALSE(LabelEnabled(cell->label(static_cast<Shooting::Setting>(s)))) << s;
  }
  ShowWhole("settings_column_locked");
}

TEST_P(LockingCamera, TheDriveModeDialGoesToTheComputerAfterTheAlertAndTheMenuOpensAgain) {
  Shooting* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ShootingSettings, cell));
  auto* drive = cell->popUp(Shooting::kDriveMode);
  // Enabled is not enough: the enabling can come before the camera's list, and a pop-up with no
  // items does not open.
  ASSERT_TRUE(Until([&] { return drive->isEnabled() && drive->NumberOfItems() > 0; }));
  ASSERT_EQ(camera_->property_value(kRemoteDial), sim::PropValue{int64_t{1}});  // the camera's dial holds it

  std::atomic<int> asked{0};
  std::atomic<long> answer{port::appkit::kAlertSecondButtonReturn};
  std::atomic<bool> menuShownOverAlert{false};
  port::appkit::Alert::SetResponder([&](const port::appkit::Alert& alert) {
    ++asked;
    EXPECT_EQ(alert.MessageText(), ui::Text("Dialog_HardSwitch_Setting"));
    if (drive->Menu()->isVisible()) menuShownOverAlert = true;
    return answer.load();
  });
  camera_->clear_journal();

  // Cancelled: the menu stays closed and the camera keeps its dial.
  drive->Open();
  ASSERT_TRUE(Until([&] { return asked == 1 && !drive->Menu()->isVisible(); }))
      << "asked " << asked << ", items " << drive->NumberOfItems() << ", menu shown " << drive->Menu()->isVisible();
  Pump();
  EXPECT_FALSE(drive->Menu()->isVisible());
  EXPECT_FALSE(Written(kRemoteDial));

  answer = port::appkit::kAlertFirstButtonReturn;
  drive->Open();
  ASSERT_TRUE(Until([&] { return Written(kRemoteDial); }));
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(menuShownOverAlert);
  EXPECT_EQ(camera_->property_value(kRemoteDial), sim::PropValue{int64_t{2}});
  // The menu opens again, now that the computer holds the dial.
  ASSERT_TRUE(Until([&] { return drive->Menu()->isVisible(); }));
  drive->CancelTracking();
  EXPECT_EQ(asked, 2);

  // Held by the computer already: no alert, the menu simply loads.
  drive->Open();
  ASSERT_TRUE(Until([&] { return drive->Menu()->isVisible(); }));
  drive->CancelTracking();
  Pump();
  EXPECT_EQ(asked, 2);
}

TEST_P(LockingCamera, AReleaseUnderWayDisablesEveryPopUp) {
  Shooting* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ShootingSettings, cell));
  auto* metering = cell->popUp(Shooting::kMeteringMode);
  ASSERT_TRUE(Until([&] { return metering->isEnabled(); }));

  // Bit 0x100 of the release status: the camera is releasing, nothing may be changed meanwhile.
  ASSERT_TRUE(camera_->set_property_value(kReleaseStatus, sim::PropValue{int64_t{0x100}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return !metering->isEnabled(); }));
  for (int s = 0; s < Shooting::kSettings; ++s)
    EXPECT_FALSE(cell->popUp(static_cast<Shooting::Setting>(s))->isEnabled()) << s;

  ASSERT_TRUE(camera_->set_property_value(kReleaseStatus, sim::PropValue{int64_t{0}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return metering->isEnabled(); }));
}

// The camera lists 0xFFFF (no drive mode) among its drive modes: an opened menu never offers it,
// and while it is the camera's mode no item is chosen.
TEST_P(LockingCamera, TheDriveModeMenuNeverOffersNoDriveMode) {
  ASSERT_TRUE(camera_->set_property_value(kRemoteDial, sim::PropValue{int64_t{2}}));  // the computer holds the dial
  Shooting* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ShootingSettings, cell));
  auto* drive = cell->popUp(Shooting::kDriveMode);
  ASSERT_TRUE(Until([&] { return drive->isEnabled() && drive->NumberOfItems() > 0; }));
  const std::vector<long> offered = {4, 2, 3, 10};
  for (int64_t mode : {int64_t{3}, int64_t{sim::tether::kFamilyDriveModes[4]}}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(camera_->set_property_value(sim::tether::kDriveMode, sim::PropValue{mode}));
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
    ASSERT_TRUE(Until([&] { return drive->NumberOfItems() == 1 && drive->TagOfItem(0) == mode; }));
    drive->Open();
    ASSERT_TRUE(Until([&] { return drive->NumberOfItems() >= static_cast<int>(offered.size()); }));
    EXPECT_EQ(Tags(drive), offered);
    if (mode == 0xFFFF) {
      EXPECT_EQ(drive->IndexOfSelectedItem(), -1);
      EXPECT_TRUE(Screenshot(drive->Menu(), "settings_column_drive_menu_no_mode"));
    } else {
      EXPECT_EQ(drive->TagOfItem(drive->IndexOfSelectedItem()), mode);
    }
    drive->CancelTracking();
    Pump();
    ASSERT_TRUE(Until([&] { return !drive->IsMenuOpen(); }));
  }
}

// A camera that describes its own lists but is not release-seamless: event 111 has the cell check
// the camera's buffer, and an empty buffer with nothing processing enables what a disabling left off.
class NonSeamlessCamera : public SettingsColumn {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(kModel, sim::tether::WithoutExtendedRelease));
  }
};

TEST_P(NonSeamlessCamera, Event111ChecksTheBufferAndEnablesTheCellOfAnIdleCamera) {
  ASSERT_FALSE(object_->IsReleaseSeamlessSupport());
  ASSERT_TRUE(object_->IsPriorityModeIntegrationSupport());
  Shooting* cell = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPolledCell(KVTKind_ShootingSettings, cell));
  auto* metering = cell->popUp(Shooting::kMeteringMode);
  ASSERT_TRUE(Until([&] { return metering->isEnabled(); }));
  ASSERT_NO_FATAL_FAILURE(Notify(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE));
  ASSERT_TRUE(Until([&] { return !metering->isEnabled(); }));
  ASSERT_NO_FATAL_FAILURE(Notify(111));
  EXPECT_TRUE(Until([&] { return metering->isEnabled(); }));
  EXPECT_TRUE(LabelEnabled(cell->label(Shooting::kMeteringMode)));
}

std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}
INSTANTIATE_TEST_SUITE_P(BothLinks, SettingsColumn, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, LockingCamera, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, NonSeamlessCamera, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
