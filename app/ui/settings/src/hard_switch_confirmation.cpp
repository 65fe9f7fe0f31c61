#include "settings/hard_switch_confirmation.h"

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/kvt_base.h"
#include "port/appkit/alert.h"
#include "settings/settings_cell_support.h"
#include "ui/texts.h"

namespace {
constexpr long kApiGetRemoteCtrlDialSetting = 0x429B;

// Whether the camera still holds the switch. The controller's cached value can be older than a
// hand-over just made (a condition read under way when the switch was written brings the old
// value back): the camera is asked before the question is put again.
bool CameraHoldsSwitch(KVTController* c, CKVCamera* camera) {
  if (c->GetHardSwitch() == kHardSwitchRemote) return false;
  DevicePropValue fresh;
  camera->GetDeviceProp("HardSwitch", &fresh, 1);
  if (fresh.m_lStatus != 0 || fresh.LongValue() != kHardSwitchRemote) return true;
  c->updateDevicePropWithLongValue("HardSwitch", kHardSwitchRemote, 0);
  return false;
}
}  // namespace

void ConfirmHardSwitchWithAlert(KVTController* controller, const std::string& name, port::appkit::PopUpButton* popUp,
                                const std::function<void(std::function<void()>)>& toMain,
                                std::function<void(bool)> completion) {
  RunWithController<KVTController>(controller, [toMain, name, popUp, completion = std::move(completion)](KVTController* c) {
    CKVCamera* camera = CameraAtUse().get();
    const bool ask = camera && camera->IsAPISupport(kApiGetRemoteCtrlDialSetting) && camera->IsTargetHardSwitch(name) &&
                     CameraHoldsSwitch(c, camera);
    if (!ask) {
      completion(false);
      return;
    }
    toMain([popUp, completion] {
      // The menu closes before the alert runs, so no menu sits over it.
      popUp->CancelTracking();
      port::appkit::Alert alert;
      alert.SetMessageText(ui::Text("Dialog_HardSwitch_Setting"));
      alert.AddButton(ui::Text("Dialog_HardSwitch_OK"));
      alert.AddButton(ui::Text("Dialog_HardSwitch_Cancel"));
      alert.SetParentWindow(popUp->window());
      if (alert.RunModal() != port::appkit::kAlertFirstButtonReturn) return;
      port::dispatch::GlobalQueue()->Async([completion] { completion(true); });
    });
  });
}

void AlertHardSwitchRefused(port::appkit::PopUpButton* popUp) {
  port::appkit::Alert alert;
  alert.SetMessageText(ui::Text("Dialog_HardSwitch_Refused"));
  alert.AddButton(ui::Text("BUTTON_OK"));
  alert.SetParentWindow(popUp->window());
  alert.RunModal();
}

void TakeHardSwitchAndReopen(KVTController* controller, port::appkit::PopUpButton* popUp,
                             const std::function<void(std::function<void()>)>& toMain,
                             std::function<KVTController*()> current) {
  RunWithController<KVTController>(controller, [popUp, toMain, current = std::move(current)](KVTController* c) {
    const bool taken = c->SetHardSwitch(kHardSwitchRemote) == 0;
    toMain([popUp, current, c, taken] {
      if (current() != c) return;
      if (taken)
        popUp->Open();
      else
        AlertHardSwitchRefused(popUp);
    });
  });
}
