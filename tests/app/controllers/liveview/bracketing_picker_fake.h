#pragma once
// A sequential-shooting controller as the live view reaches it: its end-point pickers, and the
// recording of an end point, which enables the controls again as the real one does.
#include <vector>

#include "camera/kv_camera.h"
#include "controllers/kvt_base.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"

namespace liveview_test {

class Picker final : public KVTBase, public KVTLiveviewFocusBracketingLink {
 public:
  explicit Picker(CKVCamera* camera = nullptr) : camera_(camera) {}
  bool isSpoitMode() const override { return bracketing && (picker1 || picker2); }
  void SetFocusBKTBtnEndPoint1On(bool on) override { picker1 = on; }
  void SetFocusBKTBtnEndPoint2On(bool on) override { picker2 = on; }
  bool GetFocusBKTBtnEndPoint1On() const override { return picker1; }
  bool GetFocusBKTBtnEndPoint2On() const override { return picker2; }
  void RecordFocusEndPoint(int endPoint) override {
    recorded.push_back(endPoint);
    if (camera_ != nullptr) camera_->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
  }
  bool IsLiveViewStartFromFocusBKT() const override { return liveViewByPicker; }
  void SetLiveViewStartFromFocusBKT(bool on) override { liveViewByPicker = on; }
  bool IsPCPriorityFromFocusBKT() const override { return priorityByPicker; }
  void SetPCPriorityFromFocusBKT(bool on) override { priorityByPicker = on; }

  bool bracketing = true, picker1 = false, picker2 = false, liveViewByPicker = false, priorityByPicker = false;
  std::vector<int> recorded;

 private:
  CKVCamera* camera_;
};

}  // namespace liveview_test
