#pragma once
// The navigator's process-wide state that other controllers touch: whether the live image (rather
// than the captured preview) is selected for display. The title pane clears it before it stops live
// view for camera priority and sets it again when that stop fails.
#include <atomic>

class KVTCtrlLiveviewNav {
 public:
  static std::atomic<bool>& LiveSelected() {
    static std::atomic<bool> selected{true};
    return selected;
  }
};
