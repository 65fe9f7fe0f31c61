#pragma once
// Shared by the window tests: pumping the main loop until something holds, answers in place of the
// user for panels and alerts, and a settings folder of the test's own.
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "controllers/property_register.h"
#include "port/appkit/alert.h"
#include "port/appkit/file_panels.h"
#include "port/dispatch.h"
#include "ui/texts.h"
#include "ui_shell_support.h"

template <typename Predicate>
bool PumpUntil(Predicate done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Waits while the main loop stands still (other threads make progress meanwhile).
template <typename Predicate>
bool WaitWithoutPump(Predicate done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline void Pump(int rounds = 20) {
  for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Lets every block queued on the global pool so far run to its end, with the main loop turning
// meanwhile (a block may wait for it). A fixture calls it before what those blocks reach goes.
inline void FinishGlobalWork() {
  std::atomic<bool> done{false};
  std::thread joiner([&done] {
    port::dispatch::StopGlobalQueues();
    done = true;
  });
  PumpUntil([&done] { return done.load(); }, 120000);
  joiner.join();
  Pump();
}

// Scripted answers: each panel takes the next path (none: cancel); alerts answer 1000 unless told.
struct ScriptedUser {
  std::mutex lock;
  std::vector<std::optional<QString>> paths;
  std::vector<QString> panelDirectories;
  std::vector<QString> panelMessages;
  std::vector<QStringList> panelTypes;
  std::vector<QString> alerts;
  std::vector<QString> accessories;
  long alertAnswer = port::appkit::kAlertFirstButtonReturn;

  ScriptedUser() {
    port::appkit::FilePanel::SetResponder([this](const port::appkit::FilePanel& panel) -> std::optional<QString> {
      std::lock_guard<std::mutex> g(lock);
      panelDirectories.push_back(panel.Directory());
      panelMessages.push_back(panel.Message());
      panelTypes.push_back(panel.AllowedFileTypes());
      if (paths.empty()) return std::nullopt;
      const std::optional<QString> next = paths.front();
      paths.erase(paths.begin());
      if (!next) return std::nullopt;
      return *next;
    });
    port::appkit::Alert::SetResponder([this](const port::appkit::Alert& alert) {
      std::lock_guard<std::mutex> g(lock);
      alerts.push_back(alert.MessageText());
      if (QWidget* a = alert.AccessoryView()) accessories.push_back(a->objectName());
      return alertAnswer;
    });
  }
  ~ScriptedUser() {
    port::appkit::FilePanel::SetResponder(nullptr);
    port::appkit::Alert::SetResponder(nullptr);
  }
  int Panels() {
    std::lock_guard<std::mutex> g(lock);
    return static_cast<int>(panelDirectories.size());
  }
  int Alerts() {
    std::lock_guard<std::mutex> g(lock);
    return static_cast<int>(alerts.size());
  }
};

// "AppSettings.plist" in a folder of the test's own.
struct SettingsFolder {
  QTemporaryDir dir;
  SettingsFolder() {
    const std::string path = dir.path().toStdString();
    PropertyRegister::SetFolderSource([path](std::string& folder, std::string& older) {
      folder = path;
      older.clear();
      return true;
    });
  }
  ~SettingsFolder() { PropertyRegister::SetFolderSource(nullptr); }
};
