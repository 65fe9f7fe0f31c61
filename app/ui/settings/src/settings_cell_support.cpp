/*
 * Helpers for settings cells that build labels, fill a pop-up from a reading and query the camera.
 * The buffer check makes its camera calls inside RunWithController and passes only the resulting
 * flag on through toMain.
 */
#include "settings/settings_cell_support.h"

#include <QLabel>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

QLabel* MakeCellLabel(QWidget* parent, const char* key) {
  auto* label = new QLabel(ui::Text(key), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

void FillOpenedMenu(port::appkit::PopUpButton* popUp, const SettingReading& reading,
                    port::appkit::MenuDelegate* delegate) {
  // With no choices to list, the current value becomes the single item, so its text still shows.
  if (reading.names.empty()) {
    popUp->RemoveAllItems();
    popUp->AddItem(QString::fromStdString(reading.text), reading.value);
    popUp->SetMenuDelegate(delegate);
    return;
  }
  UIUtility::setCameraValueInfosToPopUpButtonOfDescriptor(popUp, reading.names, reading.values, reading.text,
                                                          reading.value, delegate);
}

void RunBufferCheck(KVTBase* controller, std::function<void(std::function<void()>)> toMain,
                    std::function<void(KVTBase* controller, bool enable)> apply) {
  RunWithController<KVTBase>(controller, [toMain = std::move(toMain), apply = std::move(apply)](KVTBase* c) {
    CKVCamera* camera = CameraAtUse().get();
    // Returning here means apply is not called at all, rather than called with false.
    if (!camera || camera->IsReleaseSeamlessSupport()) return;
    long first = 0, second = 0;
    camera->GetBufferCapacity(&first, &second);
    // A first figure of 0 on an idle controller gives true; 3, or processing under way, gives
    // false.
    const bool enable = first == 0 && !c->GetIsProcessing();
    toMain([apply, c, enable] { apply(c, enable); });
  });
}

ReleaseState ReadReleaseState(CKVCamera* camera) {
  ReleaseState state;
  if (!camera || !camera->IsReleaseSeamlessSupport()) return state;
  state.seamless = true;
  // seamless stays true whatever this call returns; read keeps the result.
  state.read = camera->GetCameraReleaseStatus(&state.status);
  return state;
}

QString DarkCellStyleSheet(const QString& objectName) {
  // The name selector keeps the background off child widgets.
  return QString("#%1 { background-color: rgb(31, 31, 31); }"
                 " QLabel, QCheckBox { color: white; } QLabel:disabled, QCheckBox:disabled { color: gray; }")
      .arg(objectName);
}
