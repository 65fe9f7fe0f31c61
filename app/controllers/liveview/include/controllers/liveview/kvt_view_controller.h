#pragma once
// A live-view sub-controller whose view hears every event and is told when the controller is
// enabled (0x8000006A) or disabled (0x80000069).
#include "controllers/kvt_base.h"

class KVTViewController : public KVTController {
 public:
  using KVTController::KVTController;

  void Update(long event, void* data) override { CallViewCallback(event, 0, data); }
  void EnableCtrl() override {
    KVTController::EnableCtrl();
    CallView(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
  }
  void DisableCtrl() override {
    KVTController::DisableCtrl();
    CallView(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE);
  }
};
