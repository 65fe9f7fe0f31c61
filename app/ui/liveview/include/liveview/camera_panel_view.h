#pragma once
// What the lens-zoom and focus-limiter panels share: the process-wide camera controller as their
// bound controller (never given back by them: the view's own reference balances the one its end
// returns), and work for the view run on the main thread, dropped once the view is gone.
#include <functional>
#include <memory>

#include "shell/ns_base_view.h"

class KVTCtrlCamera;

class CameraPanelView : public NSBaseView {
 public:
  explicit CameraPanelView(Key key, QWidget* parent = nullptr) : NSBaseView(key, parent) {}
  ~CameraPanelView() override { alive_.reset(); }

 protected:
  void BindCameraController();
  KVTCtrlCamera* Camera() const;
  // Now when on the main thread, else through the main queue.
  void OnMain(std::function<void()> work);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
