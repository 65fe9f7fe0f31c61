// The main window over recording columns and scripted screens: its frame on the displays, the
// panes' widths, the end question, the shortcut dispatch, event routing and backup and restore.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <thread>

#include "platform/utilities.h"
#include "recording_columns.h"
#include "screenshot.h"
#include "scripted_shell_camera.h"
#include "shell/app_base_window_controller.h"
#include "shell/c_button.h"
#include "shell/main_window_stand_ins.h"
#include "tether/shortcut_manager.h"
#include "shell_test_support.h"

namespace {

using port::appkit::Screen;
constexpr std::uint64_t kCommand = 0x100000, kControl = 0x40000;

// The visible frame equals the whole frame, so clamping works against the full display size. A
// different vendor gives a display that matches another in frame and number but is still not the
// same one.
Screen MakeScreen(double x, double y, double w, double h, int number, int vendor = 7) {
  Screen s;
  s.frame = s.visibleFrame = QRectF(x, y, w, h);
  s.number = number;
  s.vendorNumber = vendor;
  return s;
}

struct CloseRecorder : AppBaseWindowControllerDelegate {
  int closed = 0;
  void closeLightroomProUI(bool) override { ++closed; }
};

// Fixture for one controller over two recording columns. A test sets the camera, the screens or a
// saved record first and then calls Open, because the controller takes them up while it is built.
struct MainWindow : ::testing::Test {
  ScriptedShellCamera camera;
  ScriptedUser user;
  SettingsFolder settingsFolder;
  CallLog log;
  // Plain pointers into columns the controller owns. They are null before Open and must not be
  // used after controller.reset(); a second Open points them at the new columns.
  RecordingSettings* settings = nullptr;
  RecordingOperation* operation = nullptr;
  // The ScreenSpace callbacks read this list through the fixture each time they are called, so the
  // controller and Frame() work from the same displays.
  std::vector<Screen> screens{MakeScreen(0, 0, 1920, 1080, 1)};
  CloseRecorder closer;
  std::unique_ptr<AppBaseWindowController> controller;

  // The starting mode and the shortcut manager are singletons that outlive a test, so each one is
  // put back to a known state here. Mode 0 is the one that closes without asking; the standalone
  // test sets 1 before it opens.
  void SetUp() override {
    ui::InstallTexts();
    UseQtMainQueue();
    *StartingModeRetention::GetInstance() = 0;
    ShortcutInfo* table = CShortcutManager::GetInstance()->Table();
    CShortcutManager::FillDefaultTable(table);
    // key is the text in force and default_key's counterpart in the table is only its initial
    // value, so the defaults are copied over before a test edits single entries.
    for (int i = 0; i < kShortcutFunctionCount; ++i) std::strcpy(table[i].key, table[i].defaultKey);
    CShortcutManager::GetInstance()->ClearCallbacks();
    CShortcutManager::GetInstance()->ClearBusy();
    camera.recordReadable = false;  // the registry's table stays as set here
  }
  // The order matters: the controller goes first so that it queues nothing more, then the worker
  // jobs finish while the camera still exists, and the last Pump runs what they left on the main
  // queue.
  void TearDown() override {
    controller.reset();
    // The title pane's queued checks read the camera, which goes with the fixture.
    FinishGlobalWork();
    // A test's Heard is a local of the test body and is gone by now, so its callback is dropped
    // before Pump can run anything that might call it.
    CShortcutManager::GetInstance()->ClearCallbacks();
    Pump();
  }
  // Builds the controller with animation off and runs what its construction queued. It may be
  // called again in one test after controller.reset(), which is how reopening is tried.
  void Open() {
    AppBaseWindowController::Options options;
    options.camera = &camera;
    options.animate = false;
    options.screens = ScreenSpace([this] { return screens; });
    options.columns = [this](ShellCamera*, const ScreenSpace&) {
      MainWindowColumns c;
      auto s = std::make_unique<RecordingSettings>(&log, "settings");
      auto o = std::make_unique<RecordingOperation>(&log, "operation");
      // The raw pointers are taken before the moves below, since a moved-from unique_ptr is null.
      settings = s.get();
      operation = o.get();
      c.settings = std::move(s);
      c.operation = std::move(o);
      return c;
    };
    controller = std::make_unique<AppBaseWindowController>(options);
    controller->setCloseDelegate(&closer);
    Pump();
  }
  // A saved window record under the layout key.
  void Save(long x, long y, long w, long h, const Screen& on, bool fullScreen = false) {
    // The display's frame, number and vendor are stored beside the window's own frame, because the
    // restore compares them with the present displays before it uses the position. This has to run
    // before Open.
    KVTWinScreenControlPane* saved = new KVTWinScreenControlPane();
    saved->SetPos(x, y);
    saved->SetSize(w, h);
    saved->SetMaximize(fullScreen ? 1 : 0);
    saved->m_Display_X = static_cast<long>(on.frame.x());
    saved->m_Display_Y = static_cast<long>(on.frame.y());
    saved->m_Display_Width = static_cast<long>(on.frame.width());
    saved->m_Display_Height = static_cast<long>(on.frame.height());
    saved->m_DisplayID = on.number;
    saved->m_DisplayVenderNumber = on.vendorNumber;
    saved->PropertyRegisterSave(AppBaseWindowController::kLayoutKey);
    saved->Release();
  }
  // Gives the window's frame in the same coordinates that Save writes, so saved and expected
  // rectangles can be compared directly.
  QRectF Frame() { return ScreenSpace([this] { return screens; }).Frame(controller->window()); }
  // Counts exact matches, while log.Starting goes by prefix. A call logged with an argument, such
  // as "operation event 3", therefore needs Starting or its full text here.
  int Calls(const std::string& call) {
    int n = 0;
    for (const std::string& c : log.Calls()) n += c == call;
    return n;
  }
};

TEST_F(MainWindow, BuildsInOrderAndPollsBothColumnsKeys) {
  Open();
  const std::vector<std::string> calls = log.Calls();
  // Only the first eight calls are pinned. Layout calls from the same opening may follow them in
  // the log.
  const std::vector<std::string> start(calls.begin(), calls.begin() + 8);
  EXPECT_EQ(start, (std::vector<std::string>{"settings delegate", "settings keys", "operation keys", "settings restore",
                                            "operation restore", "settings run", "operation run", "operation showLiveView"}));
  // Both columns are asked for their keys, but the camera receives the result in a single call.
  EXPECT_EQ(camera.keyMapsSet, 1);
  EXPECT_EQ(controller->window()->windowTitle(), ui::Text("MAIN_WINDOW_TITLE"));
  EXPECT_EQ(camera.DelegateCount(), 1);
}

TEST_F(MainWindow, SavedFrameIsRestoredOnlyOnItsDisplayAndClampedToIt) {
  const Screen main = MakeScreen(0, 0, 1920, 1080, 1);
  // The frame a new window has when no record is applied; a record from a display that does not
  // match must leave exactly this.
  const QRectF asBuilt(80, 80, AppBaseWindowController::kInitialWidth, AppBaseWindowController::kInitialHeight);
  struct Row {
    const char* name;
    Screen savedOn;
    QRectF saved;
    QRectF expected;
  } rows[] = {
      {"same display", main, QRectF(200, 100, 1000, 700), QRectF(200, 100, 1000, 700)},
      {"other resolution", MakeScreen(0, 0, 2560, 1440, 1), QRectF(200, 100, 1000, 700), asBuilt},
      {"other vendor", MakeScreen(0, 0, 1920, 1080, 1, 8), QRectF(200, 100, 1000, 700), asBuilt},
      {"too wide", main, QRectF(300, 100, 2400, 700), QRectF(0, 100, 1920, 700)},
      {"100 past the right edge", main, QRectF(1020, 100, 1000, 700), QRectF(920, 100, 1000, 700)},
  };
  // The last two rows are clamped. A width of 2400 is cut to 1920, which leaves only x = 0. A
  // window at 1020 that is 1000 wide ends at 2020, 100 past the edge, so x becomes 920 and the
  // size stays.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Save(static_cast<long>(r.saved.x()), static_cast<long>(r.saved.y()), static_cast<long>(r.saved.width()),
         static_cast<long>(r.saved.height()), r.savedOn);
    Open();
    EXPECT_EQ(Frame(), r.expected);
    // The window is closed before the next row saves its record, so each row starts from a fresh
    // controller that reads only that record.
    controller.reset();
  }
}

TEST_F(MainWindow, ARestoredFrameOfTheBuiltSizeStillGetsOneLayoutPass) {
  // With the saved size equal to the built size, restoring moves the window without resizing it,
  // so a layout that relied on a size change alone would not run.
  Save(300, 200, static_cast<long>(AppBaseWindowController::kInitialWidth),
       static_cast<long>(AppBaseWindowController::kInitialHeight), screens.front());
  Open();
  // restoreRotation is called once in a layout pass, so seeing it means a pass has run; the count
  // after it then shows that there was no second one.
  ASSERT_TRUE(PumpUntil([&] { return Calls("operation restoreRotation") >= 1; }));
  EXPECT_EQ(log.Starting("operation screenControl").size(), 1u);
}

TEST_F(MainWindow, SavedFullScreenReopensFullScreenAndTheFrameIsSavedBack) {
  Save(100, 100, 1000, 700, screens.front(), true);
  Open();
  Pump();
  EXPECT_TRUE(controller->window()->isFullScreen());
  // Leaving full screen before saveWindowPosition makes the new record differ from the one saved
  // above, so the second Open shows whether the flag was really overwritten.
  controller->window()->showNormal();
  Pump();
  controller->saveWindowPosition();
  controller.reset();
  Open();
  EXPECT_FALSE(controller->window()->isFullScreen());
}

TEST_F(MainWindow, PanesGetTheWidthLessTheColumnOrTheMargin) {
  Open();
  controller->window()->show();
  Pump();
  // Opening and showing the window already caused layout calls; clearing them lets the counts
  // below belong to one resizeProcess.
  log.Clear();
  controller->resizeProcess();
  const long width = static_cast<long>(controller->frameWidth());
  // The pane gets the frame width less 397 while the settings column shows and less 20 once it is
  // hidden: a frame 1000 wide gives 603 and then 980.
  EXPECT_EQ(log.Starting("operation screenControl"), std::vector<std::string>{"operation screenControl " + std::to_string(width - 397)});
  EXPECT_EQ(log.Starting("operation shootControl").size(), 3u);
  EXPECT_EQ(log.Starting("operation screenDisplay").size(), 3u);
  EXPECT_EQ(Calls("operation restoreRotation"), 1);

  controller->didPushHiddenButton();
  EXPECT_FALSE(controller->btnSeparator()->isEnabled());  // a second press does nothing meanwhile
  // The hidden state changes later, through the event loop, even with animation off, so it has to
  // be waited for and cannot be read straight after the press.
  ASSERT_TRUE(PumpUntil([&] { return controller->isSettingColumnHidden(); }));
  EXPECT_TRUE(controller->btnSeparator()->isEnabled());
  log.Clear();
  controller->resizeProcess();
  EXPECT_EQ(log.Starting("operation screenControl"), std::vector<std::string>{"operation screenControl " + std::to_string(width - 20)});
  EXPECT_TRUE(SaveScreenshot(controller->window(), "main_window_column_hidden"));
}

// The settings column slides out and back: the backup and restore buttons go sideways with it and
// come back to their place under the column, not onto the camera name at the top.
TEST_F(MainWindow, TheBackupButtonsKeepTheirPlaceAcrossASlideOutAndBack) {
  Open();
  controller->window()->show();
  Pump();
  const QRect backup = controller->btnBackup()->geometry(), restore = controller->btnRestore()->geometry();
  // A baseline of 0 would let the later comparisons pass with the buttons at the very top, which
  // is the place they must not end up in.
  ASSERT_GT(backup.y(), 0);
  controller->didPushHiddenButton();
  // Both conditions are needed before the next press: while the separator button is disabled a
  // press does nothing, and the column would never come back.
  ASSERT_TRUE(PumpUntil([&] { return controller->isSettingColumnHidden() && controller->btnSeparator()->isEnabled(); }));
  // Only y is compared here, because x changes while the column is out. The full geometry is
  // checked after it has returned.
  EXPECT_EQ(controller->btnBackup()->geometry().y(), backup.y());
  controller->didPushHiddenButton();
  ASSERT_TRUE(PumpUntil([&] { return !controller->isSettingColumnHidden() && controller->btnSeparator()->isEnabled(); }));
  EXPECT_EQ(controller->btnBackup()->geometry(), backup);
  EXPECT_EQ(controller->btnRestore()->geometry(), restore);
  EXPECT_TRUE(SaveScreenshot(controller->window(), "main_window_column_back"));
}

TEST_F(MainWindow, StandaloneAsksBeforeEndingAndCancelKeepsEverything) {
  *StartingModeRetention::GetInstance() = 1;
  Open();
  // The second button is the cancel answer. The close is refused, and neither the columns, the
  // close delegate nor the camera's delegate list may be touched.
  user.alertAnswer = port::appkit::kAlertSecondButtonReturn;
  EXPECT_FALSE(controller->windowShouldClose());
  ASSERT_EQ(user.Alerts(), 1);
  EXPECT_EQ(user.accessories.front(), "CAPDECK_END");
  EXPECT_EQ(Calls("settings stop"), 0);
  EXPECT_EQ(closer.closed, 0);
  EXPECT_EQ(camera.DelegateCount(), 1);

  user.alertAnswer = port::appkit::kAlertFirstButtonReturn;
  log.Clear();
  EXPECT_TRUE(controller->windowShouldClose());
  // Each stage finishes for both columns before the next begins, settings first: save, then stop,
  // then exit. Saving has to come while the columns are still running, and the tools are cleared
  // before that.
  EXPECT_EQ(log.Calls(), (std::vector<std::string>{"operation clearTools", "settings save", "operation save",
                                                   "settings stop", "operation stop", "settings exit", "operation exit"}));
  EXPECT_EQ(closer.closed, 1);
  // The controller has taken itself off the camera, so later camera events no longer reach columns
  // that have exited.
  EXPECT_EQ(camera.DelegateCount(), 0);
}

TEST_F(MainWindow, EndQuestionAsShown) {
  Open();
  controller->window()->show();
  port::appkit::Alert::SetResponder(nullptr);  // shown for real, then dismissed here
  port::appkit::Alert alert;
  QLabel accessory;
  AppBaseWindowController::FillEndQuestion(alert, accessory);
  // Starts at 0 so that any other value proves the response callback ran; the box is closed with
  // done(0), yet the callback must report something other than 0.
  long answer = 0;
  alert.BeginSheetModal(controller->window(), [&](long response) { answer = response; });
  ASSERT_NE(alert.Box(), nullptr);
  Pump();
  // The question reads on one line.
  EXPECT_LE(accessory.height(), 2 * accessory.fontMetrics().height()) << accessory.width() << " px wide";
  // Together with the height limit this rules out both a wrapped and a cut-off question: the label
  // is less than about two lines high and at least as wide as its text.
  EXPECT_GE(accessory.width(), accessory.fontMetrics().horizontalAdvance(accessory.text()));
  EXPECT_TRUE(SaveScreenshot(alert.Box(), "main_window_end_question"));
  alert.Box()->done(0);
  ASSERT_TRUE(PumpUntil([&] { return answer != 0; }));
}

TEST_F(MainWindow, LightroomModeClosesWithoutAsking) {
  // SetUp left the starting mode at 0, so the close goes through at once and the delegate is still
  // told.
  Open();
  EXPECT_TRUE(controller->windowShouldClose());
  EXPECT_EQ(user.Alerts(), 0);
  EXPECT_EQ(closer.closed, 1);
}

TEST_F(MainWindow, ShortcutsAllowedByZoomsIntegrationAndPriority) {
  Open();
  camera.connected = true;
  // The verdict depends on the function number together with the camera's state. With priority 1,
  // function 1 is refused and 7 passes under integration, while 8 passes only without it. Zoom
  // decides for others: 13 passes at 100 and fails at 160.
  struct Row {
    int function;
    std::vector<long> zooms;
    bool integration;
    long priority;
    bool allowed;
  } rows[] = {
      {1, {}, false, 2, true},       {1, {}, false, 1, false},     {7, {}, true, 1, true},
      {8, {}, false, 1, true},       {8, {}, true, 1, false},      {13, {100}, false, 1, true},
      {13, {160}, false, 1, false},  {18, {830}, false, 1, true},  {18, {800}, false, 1, true},
      {18, {1000}, false, 1, false}, {21, {1600}, false, 1, true}, {21, {1700}, false, 1, true},
      {22, {2400}, false, 1, true},  {28, {}, false, 1, true},     {30, {}, false, 1, true},
      {0, {100}, false, 2, false},   {4, {}, false, 2, false},     {9, {}, false, 2, false},
      {12, {}, false, 2, false},     {27, {}, false, 2, false},    {31, {}, false, 2, false},
  };
  for (const Row& r : rows) {
    operation->zooms = r.zooms;
    camera.integration = r.integration;
    camera.priority = r.priority;
    EXPECT_EQ(controller->IsShortcutAllowed(r.function), r.allowed) << r.function;
  }
  // The step the screen controls ask with crop mode on, or on the model with its own steps.
  struct CropRow {
    int function;
    long zoom;
    // The two flags are judged together: function 18 at 680 passes with both set and fails with
    // wenda alone, while at 660 crop mode is enough.
    bool cropMode, wenda, allowed;
  } cropRows[] = {
      {15, 200, true, false, true},   {15, 200, false, false, false}, {14, 130, true, false, true},
      {20, 1200, true, false, true},  {18, 660, true, false, true},   {18, 680, true, true, true},
      {18, 680, false, true, false},  {21, 1400, true, true, true},   {21, 1310, true, false, true},
      {21, 1310, false, false, false}, {22, 1970, true, false, true},
  };
  // One priority for all crop rows, with integration still off from the last row above, leaves
  // function, zoom and the two flags to decide.
  camera.priority = 2;
  for (const CropRow& r : cropRows) {
    operation->zooms = {r.zoom};
    camera.cropMode = r.cropMode;
    camera.wenda = r.wenda;
    EXPECT_EQ(controller->IsShortcutAllowed(r.function), r.allowed) << r.function << " at " << r.zoom;
  }
  // The mode flags are cleared so that the area move answers below depend on areaMove and not on
  // what the last crop row left.
  camera.cropMode = camera.wenda = false;
  operation->areaMove = true;
  EXPECT_TRUE(controller->IsShortcutAllowed(23));
  operation->areaMove = false;
  EXPECT_FALSE(controller->IsShortcutAllowed(26));
  // Function 1 with priority 2 was allowed in the first row, so the refusal here comes from the
  // missing connection.
  camera.connected = false;
  camera.priority = 2;
  EXPECT_FALSE(controller->IsShortcutAllowed(1));
}

// Records each function the manager dispatches. The object is passed as the callback's data
// pointer, so it must live until the callbacks are cleared.
struct Heard {
  std::vector<int> functions;
  bool take = true;
  static long Callback(ShortcutFunction function, void* data) {
    auto* self = static_cast<Heard*>(data);
    self->functions.push_back(function);
    // Returning 0 before ClearBusy leaves the flag to the dispatching side, which is what the
    // check for an untaken key looks at. When the key is taken, this callback clears it itself so
    // that the next press can run.
    if (!self->take) return 0;
    CShortcutManager::GetInstance()->ClearBusy();
    return 1;
  }
};

TEST_F(MainWindow, APressAndItsReleaseRunTheFunctionOnce) {
  Open();
  camera.connected = true;
  Heard heard;
  CShortcutManager::GetInstance()->RegisterCallback(&Heard::Callback, &heard);
  controller->keyDown(0x25, 0);  // L: live view or preview
  controller->keyUp(0x25, 0);
  // One entry after both calls: the release matches the stored press and does not run the function
  // again.
  EXPECT_EQ(heard.functions, std::vector<int>{30});
  EXPECT_EQ(controller->execKeyDownString(), "L");
  // A key nobody takes leaves the flag clear.
  heard.take = false;
  controller->keyDown(0x25, 0);
  EXPECT_FALSE(CShortcutManager::GetInstance()->IsBusy());
  // Not from the window: the release (F12) and the display switch (⌃⌘S).
  heard.functions.clear();
  controller->keyDown(0x6F, 0);
  controller->keyDown(0x01, kControl | kCommand);
  EXPECT_TRUE(heard.functions.empty());
  // An edit not yet stored is in force: the registry's copy is what is matched.
  std::strcpy(CShortcutManager::GetInstance()->Table()[30].key, "⌘L");
  // The default for this function was plain L, so only a lookup in the edited table can match ⌘L.
  controller->keyDown(0x25, kCommand);
  EXPECT_EQ(heard.functions, std::vector<int>{30});
  // No camera, or a restricted opening: nothing.
  heard.functions.clear();
  // Mode 6 is tried while the camera is connected, and mode 1 is set back before the connection is
  // dropped, so each press is blocked by a single cause.
  camera.openMode = 6;
  controller->keyDown(0x25, kCommand);
  camera.openMode = 1;
  camera.connected = false;
  controller->keyDown(0x25, kCommand);
  EXPECT_TRUE(heard.functions.empty());
}

TEST_F(MainWindow, CommandFTogglesFullScreenAndIsNotAShortcutOnThePress) {
  Open();
  camera.connected = true;
  Heard heard;
  CShortcutManager::GetInstance()->RegisterCallback(&Heard::Callback, &heard);
  // Function 30 is given ⌘F on purpose: without a matching shortcut, an empty list after the press
  // would prove nothing about full screen coming first.
  std::strcpy(CShortcutManager::GetInstance()->Table()[30].key, "⌘F");
  controller->window()->show();
  controller->keyDown(0x03, kCommand);
  Pump();
  EXPECT_TRUE(controller->window()->isFullScreen());
  EXPECT_TRUE(heard.functions.empty());
  // Its release is judged like any other: the stored press was another key.
  controller->keyUp(0x03, kCommand);
  EXPECT_EQ(heard.functions, std::vector<int>{30});
  // Control with the same key toggles as well, here back out of full screen.
  controller->keyDown(0x03, kControl);
  Pump();
  EXPECT_FALSE(controller->window()->isFullScreen());
}

TEST_F(MainWindow, SharedEventsReachBothColumnsInTheirOrder) {
  Open();
  // Event values must arrive whole. 0x80000069 is 105 with bit 31 set, and it is expected as
  // 2147483753, not reduced to 105.
  const std::vector<long> sent = {105, 8206, 114, 106, 0x80000069, 121, 122, 0x8000006A, 108, 8208};
  // Events are raised off the main thread. join only shows that they were all sent; they reach the
  // columns through the main queue, so Pump has to run before they can be checked. A single
  // sending thread keeps the order defined.
  std::thread([&] {
    for (long e : sent) camera.Raise(e);
  }).join();
  ASSERT_TRUE(PumpUntil([&] { return log.Starting("operation event").size() == sent.size(); }));
  std::vector<std::string> expected;
  for (long e : sent) expected.push_back("operation event " + std::to_string(e));
  EXPECT_EQ(log.Starting("operation event"), expected);
  EXPECT_EQ(log.Starting("settings event").size(), sent.size());
  // 119 goes to the settings column alone; 3 to the operation column alone.
  log.Clear();
  std::thread([&] {
    camera.Raise(119);
    camera.Raise(3);
  }).join();
  // Waiting for exactly two calls in the whole log, then finding one in each column, shows that
  // neither event was also passed to the other column.
  ASSERT_TRUE(PumpUntil([&] { return log.Calls().size() == 2; }));
  EXPECT_EQ(log.Starting("settings event"), std::vector<std::string>{"settings event 119"});
  EXPECT_EQ(log.Starting("operation event"), std::vector<std::string>{"operation event 3"});
}

TEST_F(MainWindow, BackupAndRestoreFollowTheCamerasState) {
  Open();
  // Camera priority (1) disables the buttons unless integration is on or the open mode is 6; a
  // missing connection, movie mode or release bit 0x100 disables them even with priority 2.
  struct Row {
    const char* name;
    bool connected, movie;
    long release, priority;
    bool integration;
    long openMode;
    long lastEvent;  // 0: none
    bool enabled;
  } rows[] = {
      {"computer priority", true, false, 0, 2, false, 1, 0, true},
      {"no camera", false, false, 0, 2, false, 1, 0, false},
      {"movie mode", true, true, 0, 2, false, 1, 0, false},
      {"release busy bit", true, false, 0x100, 2, false, 1, 0, false},
      {"camera priority", true, false, 0, 1, false, 1, 0, false},
      {"camera priority, integration", true, false, 0, 1, true, 1, 0, true},
      {"camera priority, open mode 6", true, false, 0, 1, false, 6, 0, true},
      {"shooting (105)", true, false, 0, 2, false, 1, 105, false},
      {"shooting over (106)", true, false, 0, 2, false, 1, 106, true},
  };
  // The rows share one controller, so their order counts: the 105 row leaves the buttons disabled,
  // and the 106 row after it shows that this event enables them again.
  for (const Row& r : rows) {
    camera.connected = r.connected;
    camera.movie = r.movie;
    camera.releaseStatus = r.release;
    camera.priority = r.priority;
    camera.integration = r.integration;
    camera.openMode = r.openMode;
    // A row with an event goes the way a camera notification does, from another thread; the others
    // ask for the update directly. In both cases the buttons are read only after Pump.
    if (r.lastEvent) std::thread([&] { camera.Raise(r.lastEvent); }).join();
    else controller->setBackupRestoreEnabled();
    Pump();
    EXPECT_EQ(controller->btnBackup()->isEnabled(), r.enabled) << r.name;
    EXPECT_EQ(controller->btnRestore()->isEnabled(), r.enabled) << r.name;
  }
}

TEST_F(MainWindow, CancelledBackupReenablesAndAChosenFileStoresItsFolder) {
  Open();
  camera.connected = true;
  camera.recordReadable = true;
  // Written straight into the record, so it does not count in recordWrites, which must still be 0
  // after the cancelled panel.
  settings_record::SetBackupRestorePath(camera.record, "/previous");
  controller->setBackupRestoreEnabled();
  Pump();
  // nullopt answers the file panel as a cancel. The buttons are disabled as soon as backup is
  // pressed and come back only when the queued work runs.
  user.paths.push_back(std::nullopt);
  controller->onBtnBackup();
  EXPECT_FALSE(controller->btnBackup()->isEnabled());
  Pump();
  EXPECT_TRUE(controller->btnBackup()->isEnabled());
  EXPECT_EQ(user.panelDirectories.back(), "/previous");
  EXPECT_EQ(user.panelTypes.back(), QStringList{"dat"});
  EXPECT_EQ(camera.recordWrites, 0);

  QTemporaryDir dir;
  const QString file = dir.path() + "/camera.dat";
  user.paths.push_back(file);
  controller->onBtnRestore();
  // The record is written on a worker (it reaches the camera), then the restore starts.
  ASSERT_TRUE(PumpUntil([&] { return !log.Starting("settings restore /").empty(); }));
  // The folder is stored without the file name: for /tmp/a/camera.dat the record holds /tmp/a.
  EXPECT_EQ(camera.StoredBackupPath(), dir.path().toStdString());
  // The slash in the prefix separates a restore from a file from the plain "settings restore"
  // logged when the window is built.
  EXPECT_EQ(log.Starting("settings restore /"), std::vector<std::string>{"settings restore " + file.toStdString()});
  user.paths.push_back(file);
  controller->onBtnBackup();
  ASSERT_TRUE(PumpUntil([&] { return !log.Starting("settings backup").empty(); }));
  EXPECT_EQ(log.Starting("settings backup"), std::vector<std::string>{"settings backup " + file.toStdString()});
  // One write for each chosen file, even though the second has the same folder, and none for the
  // cancel. Both must happen off the main thread.
  EXPECT_EQ(camera.recordWrites, 2);
  EXPECT_EQ(camera.mainThreadRecordWrites, 0);
}

}  // namespace
