/*
 * Drives a settings cell with one pop-up per camera shooting setting, plus a shutter type pop-up
 * that stays disabled. A table of controller member pointers lets the same loops read, show and
 * write the settings. Readings are taken inside RunWithController, carried in a shared Reload and
 * applied through the main poster, where facts_ is replaced and the enabled states are worked out
 * from it. When the camera reports use of capability info, opening a menu refreshes that one
 * setting, and drive mode asks for confirmation first.
 */
#include "settings/setting_list_value_shooting_settings.h"

#include <QGridLayout>
#include <QLabel>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/settings/kvt_ctrl_shooting_settings.h"
#include "settings/hard_switch_confirmation.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

// setControlEnable asks for a lock by its row in this list, so a change of order here must be
// matched in kDriveModeLockRow.
const CategoryLockList SHOOTING_LOCKOBJ_LIST = {{"FunctionCategoryLock1", 0x20}};

namespace {

using Ctrl = KVTCtrlShootingSettings;
constexpr long kApiGetISMode = 0x2228;
// The refresh result that lets LoadMenu keep the items a menu already has.
constexpr long kCameraBusy = 4102;
constexpr long kNoDriveMode = 0xFFFF;
constexpr int kDriveModeLockRow = 0;

// One setting's wiring. The member pointers are called on whichever controller is bound, and
// property is the name handed over when a single menu is refreshed.
struct SettingRow {
  const char* objectName;
  const char* labelKey;
  const char* property;
  std::vector<std::string> (Ctrl::*names)();
  std::vector<long> (Ctrl::*values)();
  std::string (Ctrl::*text)();
  long (Ctrl::*value)();
  void (Ctrl::*set)(unsigned long);
};

// Indexed by Setting, so the rows must follow that enum: popUps_, labels_, Reload::settings and
// the enabled array in setControlEnable share the index. A missing row would still compile and
// leave null member pointers for ReadSetting to call.
const SettingRow kRows[SettingListValueShootingSettings::kSettings] = {
    {"popBtnDriveMode", "Setting_Detail_ShootingSetting_DriveMode", "DriveMode", &Ctrl::GetDriveModeDeviceCapNames,
     &Ctrl::GetDriveModeDeviceCapValues, &Ctrl::GetDriveModeStr, &Ctrl::GetDriveMode, &Ctrl::SetDriveMode},
    {"popBtnSportsFinder", "Setting_Detail_ShootingSetting_SportsFinder", "SportsFinderMode",
     &Ctrl::GetSportsFinderModeDeviceCapNames, &Ctrl::GetSportsFinderModeDeviceCapValues,
     &Ctrl::GetSportsFinderModeStr, &Ctrl::GetSportsFinderMode, &Ctrl::SetSportsFinderMode},
    {"popBtnMeteringMode", "Setting_Detail_ShootingSetting_MeteringMode", "MeteringMode",
     &Ctrl::GetMeteringModeDeviceCapNames, &Ctrl::GetMeteringModeDeviceCapValues, &Ctrl::GetMeteringModeStr,
     &Ctrl::GetMeteringMode, &Ctrl::SetMeteringModeSetting},
    {"popBtnIsMode", "Setting_Detail_ShootingSetting_IsMode", "ISMode", &Ctrl::GetISModeDeviceCapNames,
     &Ctrl::GetISModeDeviceCapValues, &Ctrl::GetISModeStr, &Ctrl::GetISMode, &Ctrl::SetISMode},
    {"popBtnCropMode", "Setting_Detail_ShootingSetting_CropMode", "CropMode", &Ctrl::GetCropModeDeviceCapNames,
     &Ctrl::GetCropModeDeviceCapValues, &Ctrl::GetCropModeStr, &Ctrl::GetCropMode, &Ctrl::SetCropMode},
    {"popBtnDigitalTeleconverter", "Setting_Detail_ShootingSetting_DigitalTeleconverter", "DigitalTeleconverter",
     &Ctrl::GetDigitalTeleconverterDeviceCapNames, &Ctrl::GetDigitalTeleconverterDeviceCapValues,
     &Ctrl::GetDigitalTeleconverterStr, &Ctrl::GetDigitalTeleconverter, &Ctrl::SetDigitalTeleconverter},
};

// Used by the full reload and by a single opened menu, so both are filled from the same four
// reads.
SettingReading ReadSetting(Ctrl* controller, const SettingRow& row) {
  SettingReading r;
  r.names = (controller->*row.names)();
  r.values = (controller->*row.values)();
  r.text = (controller->*row.text)();
  r.value = (controller->*row.value)();
  return r;
}

}  // namespace

// Holds all that one refresh needs, gathered before a widget is touched, so Apply itself queries
// neither camera nor controller.
struct SettingListValueShootingSettings::Reload {
  std::array<SettingReading, kSettings> settings;
  ReleaseState release;
  bool processing = false;
  Facts facts;
};

SettingListValueShootingSettings::SettingListValueShootingSettings(Key key, QWidget* parent)
    : NSTableBaseCellView(key, parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 6, 12, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(1);
  const char* shutterKey = "Setting_Detail_ShootingSetting_ShutterType";
  // The rows as the cell shows them: the shutter type sits between metering and IS mode.
  int line = 0;
  for (int s = 0; s < kSettings; ++s) {
    // The shutter row goes in just before IS mode and uses up a line of its own, so from here the
    // grid row runs one ahead of s: metering is s 2 on row 2, shutter type takes row 3, IS mode is
    // s 3 on row 4.
    if (s == kIsMode) {
      lblShutterType_ = MakeCellLabel(this, shutterKey);
      popBtnShutterType_ = new PopUpButton(this);
      popBtnShutterType_->setObjectName("popBtnShutterType");
      grid->addWidget(lblShutterType_, line, 0);
      grid->addWidget(popBtnShutterType_, line++, 1);
    }
    labels_[s] = MakeCellLabel(this, kRows[s].labelKey);
    popUps_[s] = new PopUpButton(this);
    popUps_[s]->setObjectName(kRows[s].objectName);
    // s is captured by value, so the handler keeps the index of its own pop-up after the loop has
    // moved on.
    popUps_[s]->onItemPicked = [this, s](QAction*) { didChangeValue(static_cast<Setting>(s)); };
    grid->addWidget(labels_[s], line, 0);
    grid->addWidget(popUps_[s], line++, 1);
  }
  grid->setColumnStretch(1, 1);
  // This pop-up is not in popUps_, so setControlEnable never turns it back on.
  popBtnShutterType_->SetEnabled(false);
  UIUtility::setLabelControlEnable(lblShutterType_, false);
}

SettingListValueShootingSettings::~SettingListValueShootingSettings() = default;

// Gives null both when nothing is bound and when the bound object is of another type.
KVTCtrlShootingSettings* SettingListValueShootingSettings::Controller() const {
  return dynamic_cast<KVTCtrlShootingSettings*>(kvtController());
}

void SettingListValueShootingSettings::initializeProperty(void* controller) {
  // The pointer must have been a KVTBase* before it became void*, or the static_cast yields a
  // wrong address. The dynamic_cast then turns a controller of another type into null, which
  // updateCameraSettings shows as an empty cell.
  setKvtController(dynamic_cast<KVTCtrlShootingSettings*>(static_cast<KVTBase*>(controller)));
  registerKVTCallBack();
  for (PopUpButton* p : popUps_) p->RemoveAllItems();
  updateCameraSettings();
}

void SettingListValueShootingSettings::update(long event) {
  switch (event) {
    case 2:
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      PostToMain([this] { updateCameraSettings(); });
      break;
    case 111:
      // The camera is tested before posting, so event 111 does nothing without a camera or without
      // priority mode integration.
      if (CKVCamera* camera = CameraAtUse().get(); camera && camera->IsPriorityModeIntegrationSupport())
        PostToMain([this] { updateBufferCapacity(); });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
      PostToMain([this] { setControlEnable(false); });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE:
      PostToMain([this] { setControlEnable(true); });
      break;
    default:
      break;
  }
}

// Runs inside RunWithController and touches no widget. Without a camera the support facts keep
// their initial values, while the release state and the locks are still asked for with a null
// camera.
SettingListValueShootingSettings::Reload SettingListValueShootingSettings::Read(KVTCtrlShootingSettings* controller) {
  Reload r;
  for (int s = 0; s < kSettings; ++s) r.settings[s] = ReadSetting(controller, kRows[s]);
  CKVCamera* camera = CameraAtUse().get();
  r.release = ReadReleaseState(camera);
  r.processing = controller->GetIsProcessing();
  if (camera) {
    r.facts.driveModeSupport = camera->IsDriveModeSupport();
    r.facts.sportsFinder = camera->IsSportsFinder();
    r.facts.isModeApi = camera->IsAPISupport(kApiGetISMode);
    r.facts.cropModeSupport = camera->IsCropModeSupport();
    r.facts.teleconverterSupport = camera->IsDigitalTeleconverterSupport();
    r.facts.useCameraCaps = camera->IsUseCameraCapInfoSupport();
  }
  r.facts.locks = ReadCellLockFacts(camera, SHOOTING_LOCKOBJ_LIST);
  return r;
}

void SettingListValueShootingSettings::updateCameraSettings() {
  KVTCtrlShootingSettings* controller = Controller();
  if (!controller) {
    // Nothing bound: empty and disabled.
    for (PopUpButton* p : popUps_) p->RemoveAllItems();
    // Reset before setControlEnable, which works from facts_; otherwise the previous camera's
    // support flags would decide the states.
    facts_ = Facts{};
    setControlEnable(false);
    return;
  }
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlShootingSettings>(controller, [this, toMain](KVTCtrlShootingSettings* c) {
    // Shared, so copying the posted callback copies a pointer and not all the readings.
    auto reload = std::make_shared<Reload>(Read(c));
    // The cell may be bound to another controller by the time the reading arrives.
    toMain([this, c, reload] {
      if (Controller() == c) Apply(*reload);
    });
  });
}

void SettingListValueShootingSettings::Apply(const Reload& reload) {
  // Must come first, because the loop below and setControlEnable both read facts_.
  facts_ = reload.facts;
  for (int s = 0; s < kSettings; ++s) {
    const SettingReading& r = reload.settings[s];
    // Without the IS mode call, the menu is emptied and given the value -1, whatever was read for
    // it.
    if (s == kIsMode && !facts_.isModeApi) {
      UIUtility::setCameraValueInfosToPopUpButton(popUps_[s], {}, {}, std::string(), -1);
      continue;
    }
    if (facts_.useCameraCaps)
      UIUtility::setCameraValueInfosToPopUpButtonForUpdate(popUps_[s], r.names, r.values, r.text, r.value, this);
    else
      UIUtility::setCameraValueInfosToPopUpButton(popUps_[s], r.names, r.values, r.text, r.value, this);
  }
  popBtnShutterType_->RemoveAllItems();
  popBtnShutterType_->SetEnabled(false);
  // Release state and processing give one flag for the cell; setControlEnable then narrows it for
  // each setting.
  setControlEnable(ReloadEnableFlag(reload.release, reload.processing));
}

void SettingListValueShootingSettings::setCurrentItem(QObject* control) {
  if (auto* p = dynamic_cast<PopUpButton*>(control)) p->SelectItemAtIndex(p->IndexOfSelectedItem());
}

void SettingListValueShootingSettings::setControlEnable(bool flag) {
  // Despite its name, the result is used as permission: true lets settings be enabled. Metering
  // depends on it alone, the others also need camera support, and drive mode must be free of its
  // category lock too. So with a true and that lock set, drive mode is off while metering stays
  // on.
  const bool a = facts_.locks.IsAllLock(flag);
  const std::array<bool, kSettings> enabled = {
      facts_.driveModeSupport && a && !facts_.locks.IsCategoryLock(kDriveModeLockRow),
      facts_.sportsFinder && a,
      a,
      facts_.isModeApi && a,
      facts_.cropModeSupport && a,
      facts_.teleconverterSupport && a,
  };
  for (int s = 0; s < kSettings; ++s) {
    UIUtility::setEnableWithUITarget(enabled[s], popUps_[s]);
    // Follows the pop-up's real state rather than enabled[s], so label and pop-up agree even when
    // a disabled parent holds the pop-up down.
    UIUtility::setLabelControlEnable(labels_[s], popUps_[s]->isEnabled());
  }
}

void SettingListValueShootingSettings::updateBufferCapacity() {
  RunBufferCheck(Controller(), MainQueuePoster(), [this](KVTBase* c, bool enable) {
    // The answer is dropped if another controller was bound while the check ran.
    if (kvtController() == c) setControlEnable(enable);
  });
}

void SettingListValueShootingSettings::didChangeValue(Setting setting) {
  PopUpButton* p = popUps_[setting];
  setCurrentItem(p);
  if (p->IndexOfSelectedItem() < 0) return;
  // Tag and setter are taken out now, so the callback carries plain values and does not reach into
  // the widget later.
  const auto tag = static_cast<unsigned long>(p->TagOfItem(p->IndexOfSelectedItem()));
  const auto set = kRows[setting].set;
  RunWithController<KVTCtrlShootingSettings>(Controller(), [set, tag](KVTCtrlShootingSettings* c) { (c->*set)(tag); });
}

// Returns -1 for a menu of none of these pop-ups, the shutter type's included; callers must test
// it before indexing.
int SettingListValueShootingSettings::SettingOfMenu(const QMenu* menu) const {
  for (int s = 0; s < kSettings; ++s)
    if (popUps_[s]->Menu() == menu) return s;
  return -1;
}

void SettingListValueShootingSettings::MenuWillOpen(QMenu* menu) {
  // Without capability info the menu opens with the items from the last Apply.
  if (!facts_.useCameraCaps) return;
  const int s = SettingOfMenu(menu);
  if (s < 0) return;
  if (s != kDriveMode) {
    LoadMenu(static_cast<Setting>(s));
    return;
  }
  MainPoster toMain = MainQueuePoster();
  ConfirmHardSwitch("DRIVE_MODE", menu, [this, toMain](bool agreed) {
    toMain([this, toMain, agreed] {
      // A refusal still fills the menu, but the hard switch is not taken over.
      if (!agreed) {
        LoadMenu(kDriveMode);
        return;
      }
      // Once the dial is the computer's, the menu opens again and loads.
      TakeHardSwitchAndReopen(Controller(), popUps_[kDriveMode], toMain, [this] { return Controller(); });
    });
  });
}

void SettingListValueShootingSettings::LoadMenu(Setting setting) {
  // Counted before the run, so the callback needs no widget access.
  const bool hadItems = popUps_[setting]->NumberOfItems() > 0;
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlShootingSettings>(Controller(), [this, toMain, setting, hadItems](KVTCtrlShootingSettings* c) {
    const SettingRow& row = kRows[setting];
    // A busy camera leaves a filled menu as it is. An empty one goes on to be filled from what the
    // controller returns.
    if (c->UpdateCameraCapsInfoIsShootingSettings(row.property) == kCameraBusy && hadItems) return;
    auto r = std::make_shared<SettingReading>(ReadSetting(c, row));
    toMain([this, c, r, setting] {
      if (Controller() != c) return;
      PopUpButton* p = popUps_[setting];
      FillOpenedMenu(p, *r, this);
      if (setting != kDriveMode) return;
      // 0xFFFF stands for no drive mode: never offered, and never shown as chosen.
      for (long v : r->values) {
        if (v != kNoDriveMode) continue;
        // The selection is cleared before the item goes. With values 1 and 0xFFFF and 0xFFFF
        // current, the menu ends with 1 alone and nothing selected.
        if (r->value == kNoDriveMode) p->SelectItemAtIndex(-1);
        if (QAction* item = p->ItemAtIndex(p->IndexOfItemWithTag(kNoDriveMode))) {
          // removeAction just takes the item out of the menu, so it is deleted separately.
          p->Menu()->removeAction(item);
          delete item;
        }
      }
    });
  });
}

void SettingListValueShootingSettings::MenuDidClose(QMenu* menu) {
  if (!facts_.useCameraCaps) return;
  const int s = SettingOfMenu(menu);
  if (s < 0) return;
  // The index is captured rather than the menu pointer, so the posted call does not depend on that
  // menu.
  PostToMain([this, s] { UIUtility::setCameraValueInfosToPopUpButtonForClose(popUps_[s], this); });
}

void SettingListValueShootingSettings::ConfirmHardSwitch(const std::string& name, QMenu* menu,
                                                         std::function<void(bool)> completion) {
  const int s = SettingOfMenu(menu);
  // An unknown menu falls back to the drive mode pop-up, which keeps the index from being -1.
  ConfirmHardSwitchWithAlert(Controller(), name, popUps_[s < 0 ? kDriveMode : s], MainQueuePoster(),
                             std::move(completion));
}

void SettingListValueShootingSettings::cancelMenuTracking() {
  for (PopUpButton* p : popUps_) p->CancelTracking();
}
