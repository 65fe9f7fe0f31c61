#pragma once
// The preferences window over the scripted camera seam: a stored record the test shapes, the
// window opened in either starting mode, answers in place of the user, the virtual clock for the
// warning timer, and a data folder of the test's own for linked applications.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/utilities.h"
#include "port/clock.h"
#include "scoped_temp_dir.h"
#include "screenshot.h"
#include "scripted_shell_camera.h"
#include "shell/preference_fields.h"
#include "shell/setup_window_controller.h"
#include "shell_test_support.h"
#include "tether/shortcut_manager.h"

constexpr int kLightroom = 0, kStandalone = 1;

struct RecordingSetupDelegate : SetupWindowControllerDelegate {
  std::vector<bool> closes;
  void closeSetupWindowController(bool saved) override { closes.push_back(saved); }
};

class SetupWindowTest : public ::testing::Test {
 protected:
  using Slot = SetupWindowController::Slot;

  void SetUp() override {
    ui::InstallTexts();
    UseQtMainQueue();
    ASSERT_TRUE(dir.made());
    dataHome = dir.path() / "data";
    std::filesystem::create_directories(dataHome / "applications");
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    Store([](PreferenceFields& f) {
      f.TransferJPEG = true;
      f.TransferRAW = true;
      f.ConnectType = 1;
    });
  }
  void TearDown() override {
    controller.reset();
    Pump();
    // The timer thread waits on the virtual clock: it stops before the clock goes.
    FinishGlobalWork();
    unsetenv("XDG_DATA_HOME");
    *StartingModeRetention::GetInstance() = kStandalone;
    CShortcutManager::FillDefaultTable(CShortcutManager::GetInstance()->Table());
  }

  // The stored record: the defaults' keys in force, then the test's fields.
  void Store(const std::function<void(PreferenceFields&)>& shape) {
    std::vector<std::uint8_t> record = settings_record::Blank();
    ShortcutInfo table[kShortcutFunctionCount];
    CShortcutManager::FillDefaultTable(table);
    for (ShortcutInfo& e : table) std::memcpy(e.key, e.defaultKey, sizeof e.key);
    std::memcpy(record.data() + kShortcutTableRecordOffset, table, kShortcutTableBytes);
    PreferenceFields f = settings_record::ReadPreferenceFields(record);
    shape(f);
    ASSERT_TRUE(settings_record::WritePreferenceFields(f, record));
    camera.record = record;
  }
  // A stored connection, JPEG transfer on.
  void StoreConnection(std::int64_t type, std::int32_t method, const std::string& address) {
    Store([&](PreferenceFields& f) {
      f.TransferJPEG = true;
      f.ConnectType = type;
      f.WiFiDetectionMethod = method;
      f.CameraIPAddress = address;
    });
  }
  PreferenceFields Stored() {
    std::vector<std::uint8_t> record;
    camera.ReadSettingsRecord(record);
    return settings_record::ReadPreferenceFields(record);
  }
  std::string StoredKey(int entry) {
    std::vector<std::uint8_t> record;
    camera.ReadSettingsRecord(record);
    ShortcutInfo e;
    std::memcpy(&e, record.data() + kShortcutTableRecordOffset + entry * sizeof e, sizeof e);
    return std::string(e.key, strnlen(e.key, sizeof e.key));
  }
  static std::string RegistryKey(int entry) {
    const ShortcutInfo& e = CShortcutManager::GetInstance()->Table()[entry];
    return std::string(e.key, strnlen(e.key, sizeof e.key));
  }

  void Open(int mode) {
    *StartingModeRetention::GetInstance() = mode;
    controller = std::make_unique<SetupWindowController>(SetupWindowController::Options{&camera, nullptr});
    controller->setDelegate(&delegate);
    controller->showWindow();
    Pump();
  }
  SetupWindowController& w() { return *controller; }
  void Tab(int index) {
    w().tabFileType()->setCurrentIndex(index);
    Pump();
  }
  // OK pressed, and the write it asked for answered.
  void PressOK(QPushButton* ok) {
    const int before = camera.recordWrites;
    const std::size_t closes = delegate.closes.size();
    ok->click();
    // Answered: the window closed, or it is editable again after a refused write.
    ASSERT_TRUE(PumpUntil([&] {
      return camera.recordWrites > before && (delegate.closes.size() > closes || !w().isFinishAction());
    })) << "the write never came back";
    Pump();
  }
  void Shot(const QString& name) {
    Pump();
    SaveScreenshot(w().window(), name);
  }

  // Linked-application fixtures.
  std::string Entry(const std::string& file, const std::string& body) {
    const auto path = dataHome / "applications" / file;
    std::ofstream(path) << body;
    return path.string();
  }
  std::string Executable(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\nexit 0\n";
    chmod(path.c_str(), 0755);
    return path.string();
  }
  // X.app/Contents/MacOS/x with an Info.plist carrying the identifier and version.
  std::string Bundle(const std::string& name, const std::string& identifier, const std::string& version) {
    const auto contents = dir.path() / "apps" / (name + ".app") / "Contents";
    const std::string exe = Executable(contents / "MacOS" / name);
    std::ofstream(contents / "Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        << "<key>CFBundleIdentifier</key><string>" << identifier << "</string>"
        << "<key>CFBundleShortVersionString</key><string>" << version << "</string>"
        << "<key>CFBundleExecutable</key><string>" << name << "</string></dict></plist>\n";
    return exe;
  }
  void Choose(Slot slot, const std::string& path) {
    const int panels = user.Panels();
    {
      std::lock_guard<std::mutex> g(user.lock);
      user.paths.push_back(QString::fromStdString(path));
    }
    w().linkSoftwareBrowse(slot)->click();
    ASSERT_TRUE(PumpUntil([&] { return user.Panels() == panels + 1; }));
    Pump();
  }
  // Moves the virtual clock on and lets every timer due by then run on the main queue.
  void Advance(std::int64_t ms) {
    virtualClock.advance(std::chrono::milliseconds(ms));
    bool reached = false;
    port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(0), [&reached] { reached = true; });
    ASSERT_TRUE(PumpUntil([&] { return reached; }));
  }

  port::VirtualClock virtualClock{port::Clock::duration::zero()};
  port::ScopedClock scopedClock{virtualClock};
  ScriptedShellCamera camera;
  ScriptedUser user;
  ScopedTempDir dir{"setup-window"};
  std::filesystem::path dataHome;
  RecordingSetupDelegate delegate;
  std::unique_ptr<SetupWindowController> controller;
};
