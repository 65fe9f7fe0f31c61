#pragma once
// The camera-operation column's side of the live view, until that column's controller is built:
// it owns the Liveview in a pane, calls initializeProperty once, lays it out on every size change
// (initPanelLiveview, setScreenDisplayPane, getImageViewSize, setImagePos), forwards the hide,
// rotation and settings calls, and delivers the camera's events to the live-view controller: frames
// (event 3) on its own live-view serial queue, every other event on the calling thread. After
// events 7, 100 and 101 with the camera opened in the restricted mode 6 it sends the live view
// 0x204, 0x1002 and 0x802 itself.
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>

#include "controllers/win_layout.h"
#include "port/dispatch.h"

class Liveview;
class KVTCtrlAFArea;
class KVTCtrlLiveview;

class LiveviewPane;

// The live view's pane in the column's layout.
class LiveviewPaneProperty : public KVTWinProperty {
 public:
  void Update(int) override {}
};

class LiveviewColumnHost {
 public:
  // startOnConnect: live view is switched on once the camera is there (the running application's
  // stand-in for the camera panel's live-view switch).
  explicit LiveviewColumnHost(bool startOnConnect = false);
  ~LiveviewColumnHost();
  LiveviewColumnHost(const LiveviewColumnHost&) = delete;
  LiveviewColumnHost& operator=(const LiveviewColumnHost&) = delete;

  // The pane holding the live view; Qt owns it once placed.
  QWidget* view();
  // None once Qt has destroyed the pane.
  Liveview* liveView() const { return liveGuard_ ? liveView_ : nullptr; }

  // Any thread but main.
  void notifyEvent(long event, void* param);
  void hideLiveView(bool hide);
  void backupRotation();
  void restoreRotation();
  void savePropertys();
  void restorePropertys();
  // The column's exit: no more events reach the controller, the queue is drained and joined.
  void exitProc();

  // The column's layout, on the main thread (the pane calls it on every resize).
  void Layout(bool windowModeChanged);

 private:
  friend class LiveviewPane;

// The live view's pane in the column's layout.
class LiveviewPaneProperty : public KVTWinProperty {
 public:
  void Update(int) override {}
};
  void Deliver(long event, void* param);

  QPointer<QWidget> pane_;
  Liveview* liveView_ = nullptr;
  QPointer<QWidget> liveGuard_;  // the same widget, to know when it is gone
  LiveviewPaneProperty paneProperty_;
  // One reference on the AF-area overlay's controller, given back when the host goes.
  struct ReleaseControl {
    void operator()(KVTCtrlAFArea* control) const;
  };
  std::unique_ptr<KVTCtrlAFArea, ReleaseControl> afAreaControl_;
  std::shared_ptr<port::dispatch::Queue> liveQueue_;
  std::shared_ptr<std::atomic<bool>> running_ = std::make_shared<std::atomic<bool>>(true);
  bool startOnConnect_;
  bool laidOut_ = false;
};
