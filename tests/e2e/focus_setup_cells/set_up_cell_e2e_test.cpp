// The set-up cell over the real chain against the simulated tethering camera, offscreen on both
// links: the enable matrix, card format, clock and reset, the frame-guide window, the backup-only
// cell, backup and restore through the panels into a temporary folder, and the folder and prefix
// fields with the folder menu that follows the camera.
#include <QMenu>
#include <QTest>
#include <fstream>
#include <iterator>

#include "camera/backup_data_check.h"
#include "camera/kv_camera.h"
#include "cell_chain.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "controllers/settings/settings_liveview.h"
#include "port/appkit/geometry.h"
#include "port/clock.h"
#include "scoped_temp_dir.h"
#include "controllers/kvt_container.h"
#include "settings/setting_list_value_set_up.h"
#include "settings/setting_list_view_controller.h"
#include "shell/kv_camera_shell_camera.h"
#include "shell/flat_buttons.h"
#include "sim/settings/settings_model.h"

namespace {

using Cell = SettingListValueSetUp;
constexpr uint16_t kSetUpCommand = 0xD17F;  // card format and menu reset
constexpr uint16_t kDateTime = 0x5011;
constexpr uint16_t kFolderSuffix = 0xD180, kFolderList = 0xD181;
constexpr uint16_t kFilmSimulation = 0xD001;
constexpr uint16_t kFunctionLock = 0xD136;
constexpr uint16_t kFunctionCategoryLock1 = 0xD36F;
constexpr uint16_t kReleaseStatus = 0xD224;
constexpr uint16_t kCardStatus = 0xD211;  // slot 1 in the low byte, slot 2 in the high byte
constexpr uint16_t kThirdSlotStatus = 0xD23F;
constexpr uint16_t kFrameGuideGrid1 = 0xD375, kFrameGuideGrid2 = 0xD376;
constexpr long kBackupEnable = 210;
// Models: one that integrates the priority modes and saves its settings; the Drisk model, which
// does neither; one whose functions the camera can lock.
constexpr const char* kSavingModel = "Zelko";
constexpr const char* kDriskModel = "Arven";
constexpr const char* kLockingModel = "Elvar";
// A body that lets the computer choose its media folder.
constexpr const char* kFoldersModel = "Gellin";

class SetUpCell : public e2e::CellChainTest {
 protected:
  void OpenSetUp(const std::string& model, const std::function<void(sim::CameraConfig&)>& adjust = {}) {
    ASSERT_NO_FATAL_FAILURE(Open(model, adjust));
    cell_ = MakeCell<Cell>(controller_, 316, 448);
    ASSERT_NO_FATAL_FAILURE(PollAndReport(controller_));
    ASSERT_TRUE(Until([&] { return cell_->button(Cell::kDateTime)->isEnabled(); }));
  }
  void Report() { ASSERT_NO_FATAL_FAILURE(PollAndReport(controller_)); }
  // A report, and what the cell read for it shown: its reads hold the controller, and each result
  // shown on main may start the next read.
  void ReportAndSettle() {
    ASSERT_NO_FATAL_FAILURE(Report());
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Until([&] { return controller_->GetRefCount() <= idleRefs_; })) << controller_->GetRefCount();
      Pump();
    }
  }
  std::pair<QString, QString> ShownFolder() const {
    return {cell_->txtFolderNumber()->text(), cell_->field(Cell::kFolderName)->text()};
  }
  // Alerts answered in place of the user: the first button, or the second for keys in `refuse`;
  // every message text is kept.
  void AnswerAlerts(std::function<long(const QString&)> answer = {}) {
    alertResponder_ = [this, answer](const port::appkit::Alert& alert) {
      {
        std::lock_guard<std::mutex> g(alertsLock_);
        alerts_.push_back(alert.MessageText());
        buttons_.push_back(alert.ButtonTitles());
      }
      return answer ? answer(alert.MessageText()) : port::appkit::kAlertFirstButtonReturn;
    };
    port::appkit::Alert::SetResponder(alertResponder_);
  }
  // Pictures of the alerts asked so far, named by the test.
  void ScreenshotAlerts(const std::vector<QString>& names) {
    std::vector<QString> messages;
    std::vector<std::vector<QString>> buttons;
    {
      std::lock_guard<std::mutex> g(alertsLock_);
      messages = alerts_;
      buttons = buttons_;
    }
    for (std::size_t i = 0; i < names.size() && i < messages.size(); ++i) ScreenshotAlert(messages[i], buttons[i], names[i]);
  }
  std::vector<QString> Alerts() {
    std::lock_guard<std::mutex> g(alertsLock_);
    return alerts_;
  }
  bool Enabled(Cell::Button b) const { return cell_->button(b)->isEnabled(); }
  bool Written(uint16_t code) const {
    for (const e2e::Entry& e : camera_->journal())
      if (e.kind == e2e::Kind::Write && e.code == code) return true;
    return false;
  }

  KVTCtrlSetUp* controller_ = nullptr;
  Cell* cell_ = nullptr;
  long idleRefs_ = 2;  // the test's and the cell's, with no read under way
  std::mutex alertsLock_;
  std::vector<QString> alerts_;
  std::vector<std::vector<QString>> buttons_;
};

TEST_P(SetUpCell, EnableMatrixFollowsModeLocksAndPriority) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kLockingModel));
  ASSERT_TRUE(object_->IsSaveRestoreSupport());
  ASSERT_TRUE(object_->IsPriorityModeIntegrationSupport());
  ASSERT_TRUE(object_->IsReleaseSeamlessSupport());
  struct Row {
    const char* name;
    std::function<void()> arrange;
    bool formatLabel, dateTime, reset, finderGrid, backup;
  };
  const std::vector<Row> rows = {
      {"computer priority", [] {}, true, true, true, true, true},
      {"a release under way (status bit 0x100)",
       [&] {
         ASSERT_TRUE(camera_->set_property_value(kReleaseStatus, int64_t{0x100}));
         Report();
       },
       false, false, false, false, false},
      {"the release over",
       [&] {
         ASSERT_TRUE(camera_->set_property_value(kReleaseStatus, int64_t{0}));
         Report();
       },
       true, true, true, true, true},
      {"the clock's lock row",
       [&] {
         ASSERT_TRUE(camera_->set_property_value(kFunctionLock, int64_t{3}));
         ASSERT_TRUE(camera_->set_property_value(kFunctionCategoryLock1, int64_t{0x10000000}));
         Report();
       },
       true, false, true, true, true},
      {"every function locked: only backup and restore stay",
       [&] {
         ASSERT_TRUE(camera_->set_property_value(kFunctionLock, int64_t{2}));
         Report();
       },
       false, false, false, false, true},
      {"movie mode",
       [&] {
         ASSERT_TRUE(camera_->set_property_value(kFunctionLock, int64_t{0}));
         service_.m_bMovieMode = 1;
         Report();
       },
       false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.arrange();
    ASSERT_TRUE(Until([&] { return Enabled(Cell::kDateTime) == row.dateTime && Enabled(Cell::kSaveBackup) == row.backup &&
                                   Enabled(Cell::kResetShooting) == row.reset &&
                                   e2e::LabelEnabled(cell_->lblFormat()) == row.formatLabel &&
                                   Enabled(Cell::kFormat1) == row.formatLabel; }, 10));
    EXPECT_EQ(e2e::LabelEnabled(cell_->lblFormat()), row.formatLabel);
    EXPECT_EQ(e2e::LabelEnabled(cell_->lblDateTimeDispFormat()), row.dateTime);
    EXPECT_EQ(Enabled(Cell::kResetShooting), row.reset);
    EXPECT_EQ(Enabled(Cell::kResetSetUp), row.reset);
    EXPECT_EQ(Enabled(Cell::kFinderGrid), row.finderGrid);
    EXPECT_EQ(Enabled(Cell::kLoadBackup), row.backup);
    EXPECT_EQ(e2e::LabelEnabled(cell_->lblBackupSettings()), row.backup);
    // The camera reports cards in slots 1 and 2 and none in slot 3: those two follow the label.
    EXPECT_EQ(Enabled(Cell::kFormat1), row.formatLabel);
    EXPECT_EQ(Enabled(Cell::kFormat2), row.formatLabel);
    EXPECT_FALSE(Enabled(Cell::kFormat3));
  }
  service_.m_bMovieMode = 0;
  // Without a remote dial switch on the camera the hard-switch pop-up is empty and off, its label grey.
  if (!object_->IsAPISupport(0x429B)) {
    EXPECT_EQ(cell_->popUp(Cell::kHardSwitch)->NumberOfItems(), 0);
    EXPECT_FALSE(cell_->popUp(Cell::kHardSwitch)->isEnabled());
    EXPECT_FALSE(e2e::LabelEnabled(cell_->valueLabel(Cell::kHardSwitch)));
  }
  EXPECT_FALSE(cell_->IsCategoryLock(3));
  EXPECT_TRUE(Screenshot(cell_, "set_up_cell"));
}

TEST_P(SetUpCell, CameraPriorityWithoutIntegrationLeavesFormatAndBackupOff) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kDriskModel));
  ASSERT_FALSE(object_->IsPriorityModeIntegrationSupport());
  // Without settings backup the label and buttons are not there at all.
  EXPECT_FALSE(cell_->lblBackupSettings()->isVisibleTo(cell_));
  EXPECT_FALSE(cell_->button(Cell::kSaveBackup)->isVisibleTo(cell_));
  EXPECT_TRUE(e2e::LabelEnabled(cell_->lblFormat()));
  EXPECT_FALSE(Enabled(Cell::kFormat2));
  EXPECT_FALSE(Enabled(Cell::kFormat3));
  ASSERT_EQ(object_->SetAppCameraPriorityMode(e2e::kCameraPriority, 500, false, kRunningNone), 0);
  Report();
  ASSERT_TRUE(Until([&] { return !e2e::LabelEnabled(cell_->lblFormat()); }, 10));
  EXPECT_TRUE(Enabled(Cell::kDateTime));
  EXPECT_TRUE(Enabled(Cell::kResetShooting));
  EXPECT_TRUE(Enabled(Cell::kFinderGrid));
  EXPECT_FALSE(Enabled(Cell::kSaveBackup));
  EXPECT_TRUE(Screenshot(cell_, "set_up_cell_camera_priority"));
}

// The model's own settings of the set-up cell, on the camera as camsim serves it with the model's
// module: display mode, performance, power-zoom speed, mask and dial control each list the camera's
// values and can be picked, and a pick reaches the camera.
TEST_P(SetUpCell, TheModelsOwnSettingsListTheCamerasValues) {
  extra_modules_ = {"KV0023API.bundle"};
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kLockingModel));
  struct Row {
    Cell::Value value;
    uint16_t code;
    const char* name;
  };
  for (const Row& row : {Row{Cell::kDispMMode, 0xD359, "display mode"}, Row{Cell::kPerformance, 0xD304, "performance"},
                         Row{Cell::kLensZoomSpeed, 0xD1BF, "zoom speed"},
                         Row{Cell::kMaskSetting, 0xD1C9, "mask"}, Row{Cell::kHardSwitch, 0xD1D0, "dial control"}}) {
    SCOPED_TRACE(row.name);
    port::appkit::PopUpButton* p = cell_->popUp(row.value);
    ASSERT_TRUE(Until([&] { return p->isEnabled() && p->NumberOfItems() > 0; }, 10))
        << "enabled " << p->isEnabled() << ", items " << p->NumberOfItems();
    EXPECT_TRUE(e2e::LabelEnabled(cell_->valueLabel(row.value)));
    // The camera's list comes as the menu opens.
    QTest::mouseClick(p, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return p->Menu()->isVisible() && p->NumberOfItems() > 1; }, 10))
        << "items " << p->NumberOfItems();
    QMenu* menu = p->Menu();
    QAction* other = nullptr;
    for (int i = 0; i < p->NumberOfItems() && !other; ++i)
      if (p->ItemAtIndex(i) != p->SelectedItem() && !p->ItemAtIndex(i)->text().isEmpty()) other = p->ItemAtIndex(i);
    ASSERT_NE(other, nullptr);
    const int64_t value = other->data().toLongLong();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(other).center());
    EXPECT_TRUE(Until([&] { return camera_->property_value(row.code) == sim::PropValue{value}; }))
        << other->text().toStdString() << " (" << value << ") never reached the camera";
    ASSERT_TRUE(Until([&] { return controller_->GetRefCount() <= idleRefs_; }));
  }
  EXPECT_TRUE(Screenshot(cell_, "set_up_cell_model_settings"));
}

// The one-slot model (the Drisk model) reports its card in: slot 1 formats, the slots it lacks never
// do; with the card out (status 0) slot 1 is off too, and it comes back with the card.
TEST_P(SetUpCell, TheOneSlotModelFormatsTheCardItHolds) {
  extra_modules_ = {"KV0001API.bundle"};  // the family's own module: its card status has no slot argument
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kDriskModel));
  ASSERT_TRUE(Until([&] { return Enabled(Cell::kFormat1); }, 10)) << "the card is in";
  EXPECT_FALSE(Enabled(Cell::kFormat2));
  EXPECT_FALSE(Enabled(Cell::kFormat3));
  EXPECT_TRUE(Screenshot(cell_, "set_up_cell_one_slot"));
  for (int64_t status : {int64_t{0}, int64_t{1}}) {
    SCOPED_TRACE(status);
    ASSERT_TRUE(camera_->set_property_value(kCardStatus, status));
    Report();
    ASSERT_TRUE(Until([&] { return Enabled(Cell::kFormat1) == (status == 1); }, 10));
    EXPECT_TRUE(e2e::LabelEnabled(cell_->lblFormat()));
    EXPECT_FALSE(Enabled(Cell::kFormat2));
    EXPECT_FALSE(Enabled(Cell::kFormat3));
  }
}

// A slot without a usable card (none, or a status the camera gives a card it cannot record on)
// turns its format button off while the format label stays on; each slot follows its own card,
// the third (USB media) its own status property.
TEST_P(SetUpCell, EachFormatButtonFollowsTheCardInItsSlot) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  ASSERT_TRUE(object_->IsDataRecordingOnUSBMediaSupport());
  struct Row {
    int64_t slots12;  // slot 1 in the low byte, slot 2 in the high byte
    int64_t slot3;    // in the low byte
    bool slot1, slot2, slot3On;
  };
  for (const Row& row : {Row{0x0000, 0x00, false, false, false}, Row{0x0001, 0x00, true, false, false},
                         Row{0x0200, 0x09, false, true, false}, Row{0x0309, 0x03, false, false, false},
                         Row{0x0907, 0x01, true, false, true}, Row{0x0101, 0x01, true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.slots12 << " " << row.slot3);
    ASSERT_TRUE(camera_->set_property_value(kCardStatus, row.slots12));
    ASSERT_TRUE(camera_->set_property_value(kThirdSlotStatus, row.slot3));
    Report();
    ASSERT_TRUE(Until([&] {
      return Enabled(Cell::kFormat1) == row.slot1 && Enabled(Cell::kFormat2) == row.slot2 &&
             Enabled(Cell::kFormat3) == row.slot3On;
    }, 10));
    EXPECT_TRUE(e2e::LabelEnabled(cell_->lblFormat()));
  }
}

// The folder the camera reports is shown; one chosen in the menu shows at once, a stale report of
// the folder before leaves it on screen, and the camera's own report of it is taken over. A number
// past 999 is shown as none and takes nothing over; a new folder shows its number once the camera
// numbered it.
TEST_P(SetUpCell, TheCamerasFolderIsShownAndAChosenOneOutlastsAStaleReport) {
  extra_modules_ = {"KV0004API.bundle"};
  using sim::settings::FolderListBlock;
  using sim::settings::FolderSuffixBlock;
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kFoldersModel, [](sim::CameraConfig& config) {
    sim::ReplaceProperty(config.properties,
                         sim::PropertyModel::Raw(kFolderSuffix, true, FolderSuffixBlock("ABCDE", 1000)));
    sim::ReplaceProperty(config.properties,
                         sim::PropertyModel::Raw(kFolderList, false,
                                                 FolderListBlock(0, {{"ABCDE", 100, 12, 1}, {"FGHIJ", 101, 3, 1}})));
  }));
  ASSERT_TRUE(object_->IsSelectMediaFolder());
  ASSERT_NO_FATAL_FAILURE(ReportAndSettle());
  EXPECT_EQ(ShownFolder(), std::make_pair(QString(), QString())) << "1000 is no folder number";
  ASSERT_TRUE(camera_->set_property_value(kFolderSuffix, FolderSuffixBlock("ABCDE", 100)));
  Report();
  ASSERT_TRUE(Until([&] { return ShownFolder() == std::make_pair(QString("100"), QString("ABCDE")); }));

  // Chosen in the menu: the camera makes it current and the cell shows it at once.
  auto* menu = cell_->popBtnFolderSelect();
  ASSERT_TRUE(Until([&] { return menu->isEnabled(); }));
  menu->Open();
  ASSERT_TRUE(Until([&] { return menu->NumberOfItems() == 2 && cell_->folderRefreshRunning(); }));
  EXPECT_EQ(menu->TitleOfItem(1), "101FGHIJ\t[   3]");
  EXPECT_EQ(menu->IndexOfSelectedItem(), 0);
  menu->ItemAtIndex(1)->trigger();
  menu->CancelTracking();
  ASSERT_TRUE(Until([&] { return ShownFolder() == std::make_pair(QString("101"), QString("FGHIJ")); }));
  ASSERT_TRUE(Until([&] { return !cell_->folderRefreshRunning(); }));
  EXPECT_EQ(camera_->property_value(kFolderSuffix), sim::PropValue(FolderSuffixBlock("FGHIJ", 101)));

  // The camera still reports the folder before for a moment: the choice stays on screen.
  ASSERT_TRUE(camera_->set_property_value(kFolderSuffix, FolderSuffixBlock("ABCDE", 100)));
  ASSERT_NO_FATAL_FAILURE(ReportAndSettle());
  EXPECT_EQ(ShownFolder(), std::make_pair(QString("101"), QString("FGHIJ")));
  // Its report of the chosen folder is taken over: from then on a report of 100 is news again.
  ASSERT_TRUE(camera_->set_property_value(kFolderSuffix, FolderSuffixBlock("FGHIJ", 101)));
  ASSERT_NO_FATAL_FAILURE(ReportAndSettle());
  ASSERT_TRUE(camera_->set_property_value(kFolderSuffix, FolderSuffixBlock("ABCDE", 100)));
  Report();
  ASSERT_TRUE(Until([&] { return ShownFolder() == std::make_pair(QString("100"), QString("ABCDE")); }));

  // A new folder: no number until the camera reports the one it gave the name.
  CustomTextField* name = cell_->field(Cell::kFolderName);
  QTest::mouseClick(name, Qt::LeftButton);
  ASSERT_TRUE(name->hasFocus());
  name->selectAll();
  QTest::keyClicks(name, "new01");
  ASSERT_TRUE(Until([&] { return Enabled(Cell::kSetFolderName); }));
  EXPECT_TRUE(cell_->txtFolderNumber()->text().isEmpty());
  QTest::mouseClick(cell_->button(Cell::kSetFolderName), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return camera_->property_value(kFolderSuffix) == sim::PropValue(FolderSuffixBlock("NEW01", 102)); }));
  ASSERT_NO_FATAL_FAILURE(ReportAndSettle());
  EXPECT_EQ(ShownFolder(), std::make_pair(QString("102"), QString("NEW01")));
  EXPECT_TRUE(Screenshot(cell_, "set_up_cell_folder"));
}

TEST_P(SetUpCell, FormatResetAndClockReachTheCamera) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  AnswerAlerts();
  // A format confirmed while another runs is dropped.
  Cell::execButtonPressed = true;
  camera_->clear_journal();
  cell_->didPushMemoryFormatButton(Cell::kFormat1);
  Pump();
  Cell::execButtonPressed = false;
  EXPECT_TRUE(WritesOf(kSetUpCommand).empty());
  cell_->didPushMemoryFormatButton(Cell::kFormat1);
  ASSERT_TRUE(Until([&] { return !WritesOf(kSetUpCommand).empty() && !Cell::execButtonPressed; }));
  EXPECT_EQ(Alerts(), (std::vector<QString>{ui::Text("Setting_Detail_SetUp_Dialog_Format"),
                                            ui::Text("Setting_Detail_SetUp_Dialog_Format")}));

  // Both menu resets ask first, then reach the camera.
  for (Cell::Button reset : {Cell::kResetShooting, Cell::kResetSetUp}) {
    camera_->clear_journal();
    cell_->didPushResetButton(reset);
    ASSERT_TRUE(Until([&] { return Written(kSetUpCommand); }));
  }
  EXPECT_EQ(Alerts().size(), 4u);
  EXPECT_EQ(Alerts().back(), ui::Text("Setting_Detail_SetUp_Dialog_Reset"));
  ScreenshotAlerts({"set_up_format_dialog", "set_up_format_dialog", "set_up_reset_dialog"});

  // The clock question stands open for a minute: the camera gets the time of the click.
  port::VirtualClock clock(std::chrono::milliseconds(1), std::time(nullptr));
  std::time_t clicked = 0;
  AnswerAlerts([&](const QString&) {
    clock.advance(std::chrono::seconds(60));
    clicked = clock.wall_time();
    return port::appkit::kAlertFirstButtonReturn;
  });
  {
    port::ScopedClock scoped(clock);
    camera_->clear_journal();
    cell_->didPushDateTimeButton();
    ASSERT_TRUE(Until([&] { return Written(kDateTime); }));
  }
  std::tm local{};
  localtime_r(&clicked, &local);
  char expected[32];
  std::strftime(expected, sizeof expected, "%Y%m%dT%H%M%S", &local);
  const std::optional<sim::PropValue> set = camera_->property_value(kDateTime);
  ASSERT_TRUE(set && std::holds_alternative<std::string>(*set));
  EXPECT_EQ(std::get<std::string>(*set), std::string(expected));
  {
    std::lock_guard<std::mutex> g(alertsLock_);
    alerts_.erase(alerts_.begin(), alerts_.end() - 1);
    buttons_.erase(buttons_.begin(), buttons_.end() - 1);
  }
  ScreenshotAlerts({"set_up_clock_dialog"});
}

// The button opens the real window over the cell; each way out of it reaches the cell, which lets
// the window go, gives the live view back and empties its folder and prefix fields.
TEST_P(SetUpCell, TheFrameGuideButtonOpensTheWindowAndEachWayOutClosesItThroughTheCell) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  using Window = FinderGridWindowController;
  struct Way {
    const char* name;
    std::function<void(Window*)> out;
    std::size_t gridsWritten;
  };
  const std::vector<Way> ways = {
      {"Cancel", [](Window* w) { QTest::mouseClick(w->btnCancel(), Qt::LeftButton); }, 0},
      {"Set", [](Window* w) { QTest::mouseClick(w->btnSetting(), Qt::LeftButton); }, 2},
      {"the title bar's close", [](Window* w) { w->window()->close(); }, 0},
      {"disconnection", [&](Window*) { ASSERT_NO_FATAL_FAILURE(Raise(controller_, KVT_EVENTTYPE_CAMERA_DISCONNECTED)); },
       0},
  };
  bool pictured = false;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    cell_->field(Cell::kSRGBName)->setText("ABCD");
    camera_->clear_journal();
    QTest::mouseClick(cell_->button(Cell::kFinderGrid), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return cell_->frameGuideWindow() != nullptr; }));
    Window* opened = cell_->frameGuideWindow();
    QPointer<QWidget> window = opened->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->property("windowLevel").toInt(), port::appkit::kStatusWindowLevel);
    EXPECT_EQ(opened->delegate(), static_cast<FinderGridWindowDelegate*>(cell_));
    EXPECT_EQ(object_->m_bFinderGridMode.load(), 1);
    if (!pictured) pictured = Screenshot(window, "set_up_frame_guide_window");
    way.out(opened);
    ASSERT_TRUE(Until([&] {
      return window.isNull() && cell_->frameGuideWindow() == nullptr && object_->m_bFinderGridMode.load() == 0 &&
             cell_->field(Cell::kSRGBName)->text().isEmpty();
    }));
    EXPECT_TRUE(cell_->field(Cell::kFolderName)->text().isEmpty());
    EXPECT_TRUE(cell_->txtFolderNumber()->text().isEmpty());
    std::size_t grids = 0;
    for (const e2e::Entry& e : camera_->journal())
      if (e.kind == e2e::Kind::Write && (e.code == kFrameGuideGrid1 || e.code == kFrameGuideGrid2)) ++grids;
    EXPECT_EQ(grids, way.gridsWritten);
  }
  EXPECT_TRUE(pictured);
}

TEST_P(SetUpCell, ABackupOnlyCellIgnoresRefreshes) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  ASSERT_TRUE(Until([&] { return cell_->field(Cell::kSRGBName)->text() == "ABCD"; }));
  cell_->setBackupRestoreOnly();
  cell_->field(Cell::kSRGBName)->setText("XY");
  ASSERT_NO_FATAL_FAILURE(Report());
  Pump();
  EXPECT_EQ(cell_->field(Cell::kSRGBName)->text(), "XY");
}

TEST_P(SetUpCell, FieldsKeepTheCamerasCharacterSetAndLength) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  struct Case {
    Cell::Field field;
    const char* typed;
    const char* shown;
    Cell::Button button;
    bool sendable;
  };
  for (const Case& c : {Case{Cell::kFolderName, "ab-c_12", "ABC_1", Cell::kSetFolderName, true},
                        Case{Cell::kSRGBName, "ab-c", "ABC", Cell::kSetSRGB, false},
                        Case{Cell::kAdobeRGBName, "xyz12", "XYZ", Cell::kSetAdobeRGB, true},
                        Case{Cell::kAdobeRGBName, "x_y", "XY", Cell::kSetAdobeRGB, false}}) {
    SCOPED_TRACE(c.typed);
    CustomTextField* field = cell_->field(c.field);
    if (!field->isEnabled()) continue;
    field->clear();
    field->insert(QString::fromUtf8(c.typed));  // a paste
    EXPECT_EQ(field->text(), c.shown);
    EXPECT_EQ(Enabled(c.button), c.sendable);
  }
  const std::vector<std::pair<QString, QString>> rules = {
      {"ab-c_12", "ABC_1"}, {"é9z", "9Z"}, {"", ""}};
  for (const auto& [typed, shown] : rules) EXPECT_EQ(FilterSetUpField(typed, kFolderNameRule), shown);
}

// A person clicks into a field, types, presses Set (or New) and holds it a moment, then lets go:
// the typed text is what the camera holds afterwards.
TEST_P(SetUpCell, ATypedPrefixOrFolderNameIsSentWhenItsButtonIsClickedAndHeldAsAPersonClicks) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  ASSERT_TRUE(Until([&] { return cell_->field(Cell::kSRGBName)->text() == "ABCD"; }));
  cell_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(cell_));
  Pump();
  // The references the controller has with no read or write under way.
  const long idle = controller_->GetRefCount();
  struct Case {
    Cell::Field field;
    Cell::Button button;
    const char* typed;
    uint16_t code;
    sim::PropValue held;
  };
  const Case cases[] = {
      {Cell::kSRGBName, Cell::kSetSRGB, "WXYZ", 0xD365, sim::PropValue{std::string("WXYZ")}},
      {Cell::kAdobeRGBName, Cell::kSetAdobeRGB, "QRS", 0xD366, sim::PropValue{std::string("QRS")}},
      // A new folder: the camera numbers it after its highest, 101.
      {Cell::kFolderName, Cell::kSetFolderName, "TEMPO", 0xD180,
       sim::PropValue{sim::settings::FolderSuffixBlock("TEMPO", 102)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CustomTextField* field = cell_->field(c.field);
    // The last send's reads may still be on their way to the controls: they come back enabled.
    ASSERT_TRUE(Until([&] { return field->isEnabled(); }));
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, c.typed);
    QWidget* button = cell_->button(c.button);
    ASSERT_TRUE(Until([&] { return field->text() == c.typed && button->isEnabled(); }));
    QTest::mousePress(button, Qt::LeftButton);
    // Held until every read the cell started has come back and shown what it read.
    ASSERT_TRUE(Until([&] { return controller_->GetRefCount() <= idle; }));
    Pump();
    QTest::mouseRelease(button, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return controller_->GetRefCount() <= idle && !controller_->GetIsProcessing(); }));
    // `idle` may have counted a read still under way when it was taken: the write can end after.
    EXPECT_TRUE(Until([&] { return camera_->property_value(c.code) == c.held; }))
        << ::testing::PrintToString(camera_->property_value(c.code));
  }
}

TEST_P(SetUpCell, FolderMenuItemsFollowTheCameraWhileOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  using sim::settings::FolderListBlock;
  ASSERT_TRUE(camera_->set_property_value(
      kFolderList, FolderListBlock(0, {{"ABCDE", 100, 10000, 1}, {"FGHIJ", 101, 9999, 1}, {"KLMNO", 102, 5, 0}})));
  // Its opening told as the menu tells it.
  auto* menu = cell_->popBtnFolderSelect();
  cell_->MenuWillOpen(menu->Menu());
  ASSERT_TRUE(Until([&] { return menu->NumberOfItems() == 3; }));
  EXPECT_EQ(menu->TitleOfItem(0), "100ABCDE\t[----]");
  EXPECT_EQ(menu->TitleOfItem(1), "101FGHIJ\t[9999]");
  EXPECT_EQ(menu->TitleOfItem(2), "102KLMNO\t[   5]");
  EXPECT_FALSE(menu->ItemAtIndex(0)->isEnabled());
  EXPECT_TRUE(menu->ItemAtIndex(1)->isEnabled());
  EXPECT_FALSE(menu->ItemAtIndex(2)->isEnabled());  // status 0

  EXPECT_TRUE(cell_->folderRefreshRunning());
  // The camera's list changes while the menu stays open: the next pass shows it.
  ASSERT_TRUE(camera_->set_property_value(kFolderList, FolderListBlock(0, {{"PQRST", 103, 1, 1}})));
  ASSERT_TRUE(Until([&] { return menu->NumberOfItems() == 1 && menu->TitleOfItem(0).startsWith("103PQRST"); }));
  // Shown and hidden as a person opens and closes it (the hiding ends the refresh).
  ASSERT_TRUE(camera_->set_property_value(
      kFolderList, FolderListBlock(0, {{"ABCDE", 100, 10000, 1}, {"FGHIJ", 101, 9999, 1}, {"PQRST", 103, 1, 1}})));
  ASSERT_TRUE(Until([&] { return menu->NumberOfItems() == 3; }));
  menu->Menu()->popup(cell_->mapToGlobal(menu->geometry().bottomLeft()));
  Pump();
  EXPECT_TRUE(Screenshot(menu->Menu(), "set_up_folder_menu"));
  menu->Menu()->hide();
  ASSERT_TRUE(Until([&] { return !cell_->folderRefreshRunning(); }));

  // Choosing a folder shows it at once; the camera's stale report does not undo it.
  camera_->clear_journal();
  menu->ItemAtIndex(2)->trigger();
  ASSERT_TRUE(Until([&] { return cell_->txtFolderNumber()->text() == "103"; }));
  EXPECT_EQ(cell_->field(Cell::kFolderName)->text(), "PQRST");
  ASSERT_TRUE(Until([&] { return !cell_->folderRefreshRunning(); }));
}

TEST_P(SetUpCell, AFolderMenuWithoutFoldersClosesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  ASSERT_EQ(settings_liveview::StartLiveView(5000), 0);
  ASSERT_TRUE(camera_->set_property_value(kFolderList, sim::settings::FolderListBlock(0, {})));
  auto* menu = cell_->popBtnFolderSelect();
  cell_->MenuWillOpen(menu->Menu());
  ASSERT_TRUE(Until([&] { return !menu->IsMenuOpen() && !cell_->folderRefreshRunning(); }));
  // No folder is offered: at most the closed menu's empty place-holder.
  EXPECT_LE(menu->NumberOfItems(), 1);
  for (int i = 0; i < menu->NumberOfItems(); ++i) EXPECT_TRUE(menu->TitleOfItem(i).isEmpty());
  EXPECT_TRUE(settings_liveview::IsRunning()) << "live view runs again";
  settings_liveview::StopLiveView(1, 1, 0, 0, kRunningNone);
}

// Live view stops while the folder menu is open and runs again once it closes.
TEST_P(SetUpCell, TheFolderMenuHoldsLiveViewWhileOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  ASSERT_EQ(settings_liveview::StartLiveView(5000), 0);
  ASSERT_TRUE(settings_liveview::IsRunning());
  auto* menu = cell_->popBtnFolderSelect();
  cell_->MenuWillOpen(menu->Menu());
  ASSERT_TRUE(Until([&] { return menu->NumberOfItems() == 2 && cell_->folderRefreshRunning(); }));
  EXPECT_FALSE(settings_liveview::IsRunning());
  cell_->MenuDidClose(menu->Menu());
  ASSERT_TRUE(Until([&] { return !cell_->folderRefreshRunning() && settings_liveview::IsRunning(); }));
  settings_liveview::StopLiveView(1, 1, 0, 0, kRunningNone);
}

// The refresh loop holds the cell's lock while the main thread fills the menu: the cell goes while
// it runs, and its end neither waits for the lock on main nor leaves the loop running.
TEST_P(SetUpCell, TheCellGoesWhileItsFolderMenuRefreshes) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  auto* menu = cell_->popBtnFolderSelect();
  cell_->MenuWillOpen(menu->Menu());
  ASSERT_TRUE(Until([&] { return menu->NumberOfItems() == 2 && cell_->folderRefreshRunning(); }));
  delete cell_;
  cell_ = nullptr;
  Pump();
}

// Reports keep the cell's folder reads running on workers: the cell goes while they do, and what
// they bring reaches no freed cell.
TEST_P(SetUpCell, TheCellGoesWhileItsFolderReadsAreUnderWay) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(Raise(controller_, KVT_EVENTTYPE_PROPERTY_CHANGED));
  cell_->updateFolderName();
  cell_->updateCameraSettings();
  delete cell_;
  cell_ = nullptr;
  EXPECT_TRUE(Until([&] { return controller_->GetRefCount() == 1; }));
  Pump();
}

class SetUpBackup : public SetUpCell {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    ASSERT_TRUE(folder_.made());
  }
  // The panels answer with a path, or cancel; what they were set up with is kept.
  void AnswerPanels(std::optional<QString> path) {
    port::appkit::FilePanel::SetResponder([this, path](const port::appkit::FilePanel& panel) {
      directories_.push_back(panel.Directory());
      if (auto* save = dynamic_cast<const port::appkit::SavePanel*>(&panel)) names_.push_back(save->NameFieldStringValue());
      return path;
    });
  }
  std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  ScopedTempDir folder_{"capdeck-setup-backup"};
  std::vector<QString> directories_;
  std::vector<QString> names_;
};

TEST_P(SetUpBackup, SaveThenRestoreThroughThePanels) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  AnswerAlerts();
  ASSERT_TRUE(Until([&] { return Enabled(Cell::kSaveBackup); }));
  // Cancelled: one 210, nothing read from the camera.
  AnswerPanels(std::nullopt);
  heard_.Clear();
  QTest::mouseClick(cell_->button(Cell::kSaveBackup), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return heard_.Count(kBackupEnable) == 1; }));
  EXPECT_EQ(tether_->settingsBlock->blocks_taken(), 0u);
  ASSERT_EQ(names_.size(), 1u);
  EXPECT_EQ(names_[0].toStdString(), controller_->GetBackupSaveFileName());

  const std::filesystem::path file = folder_.path() / "settings.dat";
  AnswerPanels(QString::fromStdString(file.string()));
  QTest::mouseClick(cell_->button(Cell::kSaveBackup), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return std::filesystem::exists(file) && ReadFile(file) == tether_->settingsBlock->block(); }));
  // What the file holds: the settings as the camera had them when it gave the block.
  const auto before = tether_->settingsBlock->settings();

  // The camera's settings change; the file puts them back. The next panel opened in the folder of
  // the last one, also for a cell made afterwards.
  const int64_t film = std::get<int64_t>(before.at(kFilmSimulation)) == 5 ? 6 : 5;
  ASSERT_TRUE(camera_->set_property_value(kFilmSimulation, film));
  ASSERT_NE(tether_->settingsBlock->settings(), before);
  QTest::mouseClick(cell_->button(Cell::kLoadBackup), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return tether_->settingsBlock->settings() == before; }));
  ASSERT_EQ(directories_.size(), 3u);
  EXPECT_EQ(directories_[2].toStdString(), folder_.path().string());
  KVTCtrlSetUp* second = nullptr;
  Cell* later = MakeCell<Cell>(second, 316, 448);
  AnswerPanels(std::nullopt);
  later->loadCameraSettings();
  ASSERT_TRUE(Until([&] { return directories_.size() == 4; }));
  EXPECT_EQ(directories_[3].toStdString(), folder_.path().string());
  EXPECT_TRUE(Alerts().empty()) << Alerts().front().toStdString();
}

TEST_P(SetUpBackup, RefusedAndUnreadableFilesSendNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenSetUp(kSavingModel));
  AnswerAlerts();
  // A block of the checked format for a listed model: the camera object's check refuses it.
  const std::filesystem::path foreign = folder_.path() / "foreign.dat";
  {
    std::string block(reinterpret_cast<const char*>(camera::kBackupMarker), camera::kBackupMarkerSize);
    block.resize(camera::kBackupVersionOffset, '\0');
    block += camera::kBackupCheckedVersion;
    block += kDriskModel;
    block.resize(64, '\0');
    std::ofstream out(foreign, std::ios::binary);
    out << block;
  }
  struct Case {
    std::filesystem::path file;
    const char* key;
  };
  for (const Case& c : {Case{foreign, "Setting_Detail_SetUp_Backup_File_ErrorMessage"},
                        Case{folder_.path() / "gone.dat", "Setting_Detail_SetUp_Backup_Load_ErrorMessage"}}) {
    SCOPED_TRACE(c.key);
    camera_->clear_journal();
    heard_.Clear();
    {
      std::lock_guard<std::mutex> g(alertsLock_);
      alerts_.clear();
    }
    cell_->execRestore(c.file.string());
    ASSERT_TRUE(Until([&] { return !Alerts().empty() && heard_.Count(kBackupEnable) == 1; }));
    EXPECT_EQ(Alerts(), (std::vector<QString>{ui::Text(c.key)}));
    EXPECT_EQ(heard_.Count(KVT_EVENTTYPE_CONTROL_DISABLE), 0);
    ScreenshotAlerts({QString("set_up_restore_error_") + (c.file == foreign ? "refused" : "unreadable")});
  }

  // A save whose block the camera does not deliver leaves the existing file as it was.
  const std::filesystem::path kept = folder_.path() / "kept.dat";
  {
    std::ofstream out(kept, std::ios::binary);
    out << "earlier";
  }
  {
    std::lock_guard<std::mutex> g(alertsLock_);
    alerts_.clear();
  }
  camera_->add_fault({sim::OperationFaultKind::Busy, sim::ptp::op::GetObject, 0, 0});
  cell_->execBackup(kept.string());
  ASSERT_TRUE(Until([&] { return !Alerts().empty(); }));
  camera_->clear_faults();
  EXPECT_EQ(Alerts(), (std::vector<QString>{ui::Text("Setting_Detail_SetUp_Backup_Save_ErrorMessage")}));
  EXPECT_EQ(ReadFile(kept), (std::vector<unsigned char>{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
}

// The main window's Backup and Restore go through the column: without a shown set-up cell it makes
// one for backup and restore alone.
TEST_P(SetUpBackup, TheColumnsEntryWritesAndReadsTheFile) {
  ASSERT_NO_FATAL_FAILURE(Open(kSavingModel));
  AnswerAlerts();
  KVCameraShellCamera seam(object_.get());
  auto list = std::make_unique<SettingListViewController>(&seam, ScreenSpace());
  list->view();
  list->stopProcessing(true);
  std::thread connected([&] { list->notifyEvent(KVT_EVENTTYPE_CAMERA_CONNECTED, nullptr); });
  connected.join();
  ASSERT_TRUE(Until([&] { return list->settingContainer()->find(KVTKind_SetUp) != nullptr; }));
  auto* controller = static_cast<KVTCtrlSetUp*>(list->settingContainer()->find(KVTKind_SetUp));
  EXPECT_EQ(list->getBackupSaveFileName(), controller->GetBackupSaveFileName());
  const std::filesystem::path file = folder_.path() / "window.dat";
  list->execBackup(file.string());
  ASSERT_TRUE(Until([&] { return std::filesystem::exists(file) && ReadFile(file) == tether_->settingsBlock->block(); }));
  const auto before = tether_->settingsBlock->settings();
  const int64_t film = std::get<int64_t>(before.at(kFilmSimulation)) == 5 ? 6 : 5;
  ASSERT_TRUE(camera_->set_property_value(kFilmSimulation, film));
  list->execRestore(file.string());
  ASSERT_TRUE(Until([&] { return tether_->settingsBlock->settings() == before; }));
  EXPECT_TRUE(Alerts().empty());
  // The cell made for the purpose ignores the column's refreshes and goes with the column.
  SettingListValueSetUp* cell = list->getSettingListValueSetUp();
  ASSERT_NE(cell, nullptr);
  QPointer<QWidget> made(cell);
  EXPECT_EQ(cell->kvtController(), controller);
  ASSERT_TRUE(Until([&] { return controller->GetRefCount() <= 3; }));
  EndColumn(list, controller);
  EXPECT_TRUE(made.isNull());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SetUpCell, ::testing::Values(Link::Network, Link::Usb), e2e::LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, SetUpBackup, ::testing::Values(Link::Network, Link::Usb), e2e::LinkName);

}  // namespace
