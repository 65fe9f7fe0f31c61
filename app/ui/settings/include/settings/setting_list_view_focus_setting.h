#pragma once
// The focus group's cell: focus mode, AF mode, focus points, face and eye detection (one combined
// pop-up; face detection alone on the Drisk model), subject detection and the focus limiter in
// pop-ups tagged with the camera's values, the AF-frame display switch and the AF frame size slider.
// Values and the camera facts the enable rule needs are read on a worker at every reload; the main
// thread only applies them. On cameras without seamless live view the open focus-mode menu leaves
// out AF-C (the camera cannot be switched to it from here); its closed list shows it again.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "port/appkit/pop_up_button.h"
#include "settings/ns_table_base_cell_view.h"
#include "settings/settings_cell_support.h"

class QCheckBox;
class QLabel;
class CustomSlider;
class KVTCtrlFocusSetting;

extern const CategoryLockList FOCUS_LOCKOBJ_LIST;

class SettingListViewFocusSetting : public NSTableBaseCellView, public port::appkit::MenuDelegate {
 public:
  using PopUpButton = port::appkit::PopUpButton;
  using Names = std::vector<std::string>;
  using Values = std::vector<long>;
  enum PopUp {
    kFocusMode,
    kAfMode,
    kNumberFocusPoints,
    kFaceEyeDetection,
    kFaceDetection,
    kSubjectDetection,
    kFocusLimiterMode,
    kPopUps
  };

  // The camera facts the enable rule and the fillers need, read on a worker.
  struct Facts {
    bool useCameraCaps = false;
    bool seamless = false;
    bool movie = false;
    bool aiSubjectDetection = false;
    bool focusLimiter = false;
    bool drisk = false;
    bool afZoneCustomSize = false;
    long priorityMode = 0;
    bool afaeFree = true;        // the AF/AE lock test does not answer "locked"
    bool afLockFree = true;      // the same for the AF lock alone
    long focusMode = -1;
    long afMode = -1;
    CellLockFacts locks;
  };

  explicit SettingListViewFocusSetting(Key key, QWidget* parent = nullptr);
  ~SettingListViewFocusSetting() override;

  void initializeProperty(void* controller) override;
  void update(long event) override;
  void updateCameraSettings();
  void setControlEnable(bool flag);
  void updateBufferCapacity();
  void setCurrentItem(QObject* control);
  bool IsAllLock(bool flag) const { return facts_.locks.IsAllLock(flag); }
  bool IsCategoryLock(int index) const { return facts_.locks.IsCategoryLock(index); }

  // The check box's action (also run when the live view ends the AF-frame display).
  void didChangeShowFocusArea();
  void didChangeFocusSizeSlider();
  void setFocusSizeSliderValue();
  void updateLabelFocusAreaSizeHidden();
  void setPopupButtonEnable(PopUpButton* popUp);

  // The cell's own fillers.
  void setCameraValueInfosToPopUpButtonForAFMode(PopUpButton* popUp, const Names& names, const Values& values,
                                                 const std::string& current, long currentValue);
  void setCameraInfosToFaceEyeDetectionSetting(PopUpButton* popUp, const Names& faceNames, const Names& faceEyeNames,
                                               const Values& faceValues, const Values& faceEyeValues,
                                               const std::string& current, long faceValue, long faceEyeValue);
  void setCameraInfosToFaceEyeDetectionSettingForUpdate(PopUpButton* popUp, const Names& faceNames,
                                                        const Names& faceEyeNames, const Values& faceEyeValues,
                                                        long faceValue, long faceEyeValue);
  void setCameraInfosToFaceEyeDetectionSettingForMenuOpen(PopUpButton* popUp, const Names& faceNames,
                                                          const Names& faceEyeNames, const Values& faceValues,
                                                          const Values& faceEyeValues, const std::string& current,
                                                          long faceValue, long faceEyeValue);

  void MenuWillOpen(QMenu* menu) override;
  void MenuDidClose(QMenu* menu) override;
  // Asks on a worker whether the named control is a hardware switch not yet handed over; if so the
  // open menu closes and an alert asks. completion(true) once the user agreed, (false) when nothing
  // needed asking; never after a refusal. completion runs on a worker.
  void ConfirmHardSwitch(const std::string& name, QMenu* menu, std::function<void(bool)> completion);

  PopUpButton* popUp(PopUp which) const { return popUps_[which]; }
  QLabel* label(PopUp which) const { return labels_[which]; }
  QCheckBox* chkFocusArea() const { return chkFocusArea_; }
  CustomSlider* sldFocusSize() const { return sldFocusSize_; }
  QLabel* lblFocusAreaSize() const { return lblFocusAreaSize_; }
  QLabel* lblFocusAreaSizeS() const { return lblFocusAreaSize_S_; }
  QLabel* lblFocusAreaSizeL() const { return lblFocusAreaSize_L_; }
  const Facts& facts() const { return facts_; }

 protected:
  void cancelMenuTracking() override;

 private:
  struct Reload;
  struct FaceEyeReading;
  static Reload Read(KVTCtrlFocusSetting* controller);
  static Facts ReadFacts(KVTCtrlFocusSetting* controller);
  static FaceEyeReading ReadFaceEye(KVTCtrlFocusSetting* controller);
  // switchedSince: the frame was switched on or off after the reload began reading.
  void Apply(const Reload& reload, bool switchedSince);
  void ApplySlider(long ticks, long position);
  void didChangeValue(PopUp which);
  // The write of a chosen value ended: a display switch that waited for it runs now.
  void WriteEnded();
  void ShowFocusAreaNow();
  void LoadFocusModeMenu(QMenu* menu, bool confirmed);
  void LoadMenu(PopUp which);
  void LoadFaceEyeMenu();
  void RestoreFocusModeList(bool shrink);
  int PopUpOfMenu(const QMenu* menu) const;
  KVTCtrlFocusSetting* Controller() const;

  std::array<PopUpButton*, kPopUps> popUps_{};
  std::array<QLabel*, kPopUps> labels_{};
  QCheckBox* chkFocusArea_;
  CustomSlider* sldFocusSize_;
  QLabel* lblFocusAreaSize_;
  QLabel* lblFocusAreaSize_S_;
  QLabel* lblFocusAreaSize_L_;
  Facts facts_;
  // The newest reload started (main thread only).
  std::uint64_t reloadGeneration_ = 0;
  // Switches of the frame asked from the box (main thread only): a reload read before one no
  // longer tells whether the frame shows.
  std::uint64_t focusAreaSwitches_ = 0;

  // Set and cleared by workers too, which may outlive the cell: shared with them.
  struct Flags {
    std::atomic<bool> _isUpdating{false};
    std::atomic<bool> _isCmdProcess{false};
    // A property change left unread while a command ran: read once the controls come back.
    std::atomic<bool> _changeWhileCmd{false};
    std::atomic<bool> _isChangeShowFocusArea{false};
  };
  std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
  // The check box's state for the event thread, which must not read the widget.
  std::atomic<bool> focusAreaChecked_{false};
  // A display switch asked for while a value was being written; it runs once the write ends.
  bool focusAreaSwitchPending_ = false;
};
