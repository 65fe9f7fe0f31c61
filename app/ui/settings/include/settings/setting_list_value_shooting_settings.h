#pragma once
// The shooting-settings group's cell: drive mode, sports finder, metering, IS mode, crop mode and
// digital teleconverter in pop-ups tagged with the camera's values, and a shutter-type row that
// stays empty. Values are read on a worker at every reload; on cameras that describe their own
// capabilities a closed pop-up holds only the current value and its menu is filled when it opens
// (the drive mode first asks to hand its hardware dial to the computer). Function locks, the
// buffer and the release state disable the pop-ups.
#include <QPointer>
#include <array>
#include <string>

#include "port/appkit/pop_up_button.h"
#include "settings/ns_table_base_cell_view.h"
#include "settings/settings_cell_support.h"

class QLabel;
class KVTCtrlShootingSettings;

extern const CategoryLockList SHOOTING_LOCKOBJ_LIST;

class SettingListValueShootingSettings : public NSTableBaseCellView, public port::appkit::MenuDelegate {
 public:
  using PopUpButton = port::appkit::PopUpButton;
  // The six value rows in reading order.
  enum Setting { kDriveMode, kSportsFinder, kMeteringMode, kIsMode, kCropMode, kDigitalTeleconverter, kSettings };

  explicit SettingListValueShootingSettings(Key key, QWidget* parent = nullptr);
  ~SettingListValueShootingSettings() override;

  void initializeProperty(void* controller) override;
  void update(long event) override;
  // Reads on a worker, fills on the main thread.
  void updateCameraSettings();
  void setCurrentItem(QObject* control);
  void setControlEnable(bool flag);
  void updateBufferCapacity();
  void MenuWillOpen(QMenu* menu) override;
  void MenuDidClose(QMenu* menu) override;
  // Asks on a worker whether the named control is a hardware dial not yet handed over; if so the
  // open menu closes and an alert asks. completion(true) once the user agreed, (false) when nothing
  // needed asking; never after a refusal. completion runs on a worker.
  void ConfirmHardSwitch(const std::string& name, QMenu* menu, std::function<void(bool)> completion);

  PopUpButton* popUp(Setting setting) const { return popUps_[setting]; }
  QLabel* label(Setting setting) const { return labels_[setting]; }
  PopUpButton* popBtnShutterType() const { return popBtnShutterType_; }
  QLabel* lblShutterType() const { return lblShutterType_; }

 protected:
  void cancelMenuTracking() override;

 private:
  struct Reload;
  // The camera facts the enable rule needs, as the last reload read them.
  struct Facts {
    bool driveModeSupport = false;
    bool sportsFinder = false;
    bool isModeApi = false;
    bool cropModeSupport = false;
    bool teleconverterSupport = false;
    bool useCameraCaps = false;
    CellLockFacts locks;
  };
  static Reload Read(KVTCtrlShootingSettings* controller);
  void Apply(const Reload& reload);
  void didChangeValue(Setting setting);
  void LoadMenu(Setting setting);
  int SettingOfMenu(const QMenu* menu) const;
  KVTCtrlShootingSettings* Controller() const;

  std::array<PopUpButton*, kSettings> popUps_{};
  std::array<QLabel*, kSettings> labels_{};
  PopUpButton* popBtnShutterType_;
  QLabel* lblShutterType_;
  Facts facts_;
};
