#include "settings/hard_switch_confirmation.h"

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/kvt_base.h"
#include "port/appkit/alert.h"
#include "settings/settings_cell_support.h"
#include "ui/texts.h"

namespace {
constexpr long kApiGetRemoteCtrlDialSetting = 0x429B;
}  // namespace

void ConfirmHardSwitchWithAlert(KVTController* controller, const std::string& name, port::appkit::PopUpButton* popUp,
                                const std::function<void(std::function<void()>)>& toMain,
                                std::function<void(bool)> completion) {
  RunWithController<KVTController>(controller, [toMain, name, popUp, completion = std::move(completion)](KVTController* c) {
    CKVCamera* camera = CameraAtUse().get();
    const bool ask = camera && camera->IsAPISupport(kApiGetRemoteCtrlDialSetting) &&
                     c->GetHardSwitch() != kHardSwitchRemote && camera->IsTargetHardSwitch(name);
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
