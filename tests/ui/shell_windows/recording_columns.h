#pragma once
// Columns that record what the main window asks of them.
#include <QWidget>
#include <mutex>
#include <string>
#include <vector>

#include "shell/main_window_columns.h"

class CallLog {
 public:
  void Add(std::string call) {
    std::lock_guard<std::mutex> g(lock_);
    calls_.push_back(std::move(call));
  }
  // Returns a copy made under the lock, so a caller can walk it while other threads go on adding.
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> g(lock_);
    return calls_;
  }
  std::vector<std::string> Starting(const std::string& prefix) {
    std::vector<std::string> out;
    // Calls() takes lock_ itself and std::mutex is not recursive, so this method must not hold the
    // lock here.
    for (const std::string& c : Calls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  void Clear() {
    std::lock_guard<std::mutex> g(lock_);
    calls_.clear();
  }

 private:
  std::mutex lock_;
  std::vector<std::string> calls_;
};

template <typename Base>
class RecordingColumn : public Base {
 public:
  RecordingColumn(CallLog* log, std::string name) : log_(log), name_(std::move(name)) {}
  QWidget* view() override {
    // Made on first request, so constructing a column needs no QApplication yet; later calls
    // return the same widget.
    if (!view_) view_ = new QWidget();
    return view_;
  }
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override {
    // The key depends on the exact name, so a map passed through a "settings" column and another
    // one shows a key from each.
    keys->insert(name_ == "settings" ? "AEMode" : "ShutterSpeed", false);
    Log("keys");
  }
  void restorePropertys() override { Log("restore"); }
  void savePropertys() override { Log("save"); }
  void stopProcessing(bool run) override { Log(run ? "run" : "stop"); }
  void stopProcessingForShutdown() override { Log("shutdown"); }
  void exitProc() override { Log("exit"); }
  void notifyEvent(long event, void*) override { Log("event " + std::to_string(event)); }

 protected:
  void Log(const std::string& what) { log_->Add(name_ + " " + what); }
  CallLog* log_;
  std::string name_;
  QWidget* view_ = nullptr;
};

class RecordingSettings : public RecordingColumn<SettingListColumn> {
 public:
  using RecordingColumn::RecordingColumn;
  void setSettingListVCdelegate(SettingListViewControllerDelegate*) override { Log("delegate"); }
  void setDelegateForSequentialShooting(CameraOperationColumn*) override { Log("sequential"); }
  void reloadData() override { Log("reload"); }
  std::string getBackupSaveFileName() override { return "backup.dat"; }
  void execBackup(const std::string& file) override { Log("backup " + file); }
  // With the name "settings" and "a.dat" this logs "settings restore a.dat", which
  // Starting("settings restore") returns along with the plain entry from restorePropertys.
  void execRestore(const std::string& file) override { Log("restore " + file); }
};

class RecordingOperation : public RecordingColumn<CameraOperationColumn> {
 public:
  using RecordingColumn::RecordingColumn;
  std::vector<long> zooms;
  bool areaMove = false;
  void hideLiveView(bool hide) override { Log(hide ? "hideLiveView" : "showLiveView"); }
  void backupRoatation() override { Log("backupRotation"); }
  void restoreRotation() override { Log("restoreRotation"); }
  // The cast drops the fraction, so a width of 320.7 logs "screenControl 320"; the height is not
  // recorded.
  void setScreenControlPane(double w, double) override { Log("screenControl " + std::to_string(static_cast<long>(w))); }
  void setShootControlPane(double w, double) override { Log("shootControl " + std::to_string(static_cast<long>(w))); }
  void setScreenDisplayPane(double w, double) override { Log("screenDisplay " + std::to_string(static_cast<long>(w))); }
  void clearZoomAndHandTool() override { Log("clearTools"); }
  std::vector<long> GetSupprotZoomValues() override { return zooms; }
  bool IsAreaMoveAvailable() override { return areaMove; }
  QPointF delegateGetWindowOrigin() override { return {}; }
};
