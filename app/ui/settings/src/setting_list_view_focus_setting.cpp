/*
 * Shows the camera's focus settings in one cell and sends the photographer's choices back. Camera
 * events enter through update, which posts a reload; the reload reads the controller away from the
 * main thread into one struct, and Apply puts that on the widgets in a single step on main. A pick
 * takes the opposite way: its tag is read on main and written by a worker, with shared flags
 * marking a write, a camera command or a switch of the focus frame under way. For cameras that
 * supply their own capability lists, the full choices are loaded as a menu opens and cut back as
 * it closes. Results for a controller the cell no longer has are discarded.
 */
#include "settings/setting_list_view_focus_setting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <memory>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "settings/custom_slider.h"
#include "settings/hard_switch_confirmation.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

// The lock constants 0 to 3 below follow the order of these entries, so both must change together.
// Three entries share one property and differ in the bit they test.
const CategoryLockList FOCUS_LOCKOBJ_LIST = {{"FunctionCategoryLock1", 0x1},
                                             {"FunctionCategoryLock1", 0x400000},
                                             {"FunctionCategoryLock1", 0x800000},
                                             {"FunctionCategoryLock3", 0x100}};

namespace {

using Ctrl = KVTCtrlFocusSetting;
using Cell = SettingListViewFocusSetting;
// The answer to a capability update that makes the menu loaders keep the list already shown,
// provided it has items.
constexpr long kCameraBusy = 0x1006;
constexpr long kPCPriority = 2;
constexpr long kFocusAFC = 0x8002;
constexpr long kFaceOff = 2;
constexpr int kFocusModeLock = 0;
constexpr int kAfModeLock = 1;
constexpr int kFaceLock = 2;
constexpr int kSubjectLock = 3;

// The face/eye value of the fifth fixed item: face detection off.
constexpr int kFaceOffItem = 4;

// The property is null for the two face rows: the face/eye menu has its own loader, and the plain
// face menu is not loaded on opening.
struct Row {
  const char* objectName;
  const char* labelKey;
  const char* property;  // the capability key refreshed when the menu opens
};

// Indexed by the PopUp value, both for building the rows and for naming the property to refresh,
// so the order here has to match that enum.
const Row kRows[Cell::kPopUps] = {
    {"popBtnFocusMode", "Setting_Detail_AFMFSetting_FocusMode", "FocusMode"},
    {"popBtnAfMode", "Setting_Detail_AFMFSetting_AFMode", "AFMode"},
    {"popBtnNumberFocusPoints", "Setting_Detail_AFMFSetting_NumberFocusPoints", "NumberFocusPoint"},
    {"popBtnFaceEyeDetectionSetting", "Setting_Detail_AFMFSetting_FaceEyeDetectionSetting", nullptr},
    {"popBtnFaceDetectionSetting", "Setting_Detail_AFMFSetting_FaceDetectionSetting", nullptr},
    {"popBtnSubjectDetectionSetting", "Setting_Detail_AFMFSetting_SubjectDetectionSetting", "SubjectDetectionSetting"},
    {"popBtnFocusLimiterMode", "Setting_Detail_AFMFSetting_FocusLimiterMode", "FocusLimiterMode"},
};

// Collects the choices and the current value of one pop-up, so that main can fill it without
// asking the controller. The two face pop-ups fall to the default case and give an empty reading;
// ReadFaceEye reads them together.
SettingReading ReadSetting(Ctrl* c, Cell::PopUp which) {
  SettingReading r;
  switch (which) {
    case Cell::kFocusMode:
      r.names = c->GetFocusModeDeviceCapNames();
      r.values = c->GetFocusModeDeviceCapValues();
      r.text = c->GetFocusModeStr();
      r.value = c->GetFocusMode();
      break;
    case Cell::kAfMode:
      r.names = c->GetAfModeDeviceCapNames();
      r.values = c->GetAfModeDeviceCapValues();
      r.text = c->GetAfModeStr();
      r.value = c->GetAFMode();
      break;
    case Cell::kNumberFocusPoints:
      r.names = c->GetNumberFocusPointDeviceCapNames();
      r.values = c->GetNumberFocusPointDeviceCapValues();
      r.text = c->GetNumberFocusPointStr();
      r.value = c->GetNumberFocusPoint();
      break;
    case Cell::kSubjectDetection:
      r.names = c->GetSubjectDetectionSettingDeviceCapNames();
      r.values = c->GetSubjectDetectionSettingDeviceCapValues();
      r.text = c->GetSubjectDetectionSettingStr();
      r.value = c->GetSubjectDetectionSetting();
      break;
    case Cell::kFocusLimiterMode:
      r.names = c->GetFocusLimiterModeDeviceCapNames();
      r.values = c->GetFocusLimiterModeDeviceCapValues();
      r.text = c->GetFocusLimiterModeStr();
      r.value = c->GetFocusLimiterMode();
      break;
    default:
      break;
  }
  return r;
}

// Items whose tags are the values in order, one of them carrying tag: the keep test of the fillers.
bool TagsMatch(const port::appkit::PopUpButton* p, const std::vector<long>& values, std::size_t count, long tag) {
  // The count is that of the names, including empty ones that the fillers leave out. Three names
  // with one empty give two items, 2 is not 3, and the list is filled anew.
  if (p->NumberOfItems() < 0 || static_cast<std::size_t>(p->NumberOfItems()) != count) return false;
  // Tags 1, 2, 3 with values 1, 2, 3 and a current tag of 2 pass the test; a current tag of 5
  // fails here, because the list could not show it.
  if (p->IndexOfItemWithTag(tag) < 0) return false;
  for (int i = 0; i < p->NumberOfItems(); ++i)
    if (static_cast<std::size_t>(i) >= values.size() || p->TagOfItem(i) != values[static_cast<std::size_t>(i)])
      return false;
  return true;
}

void SelectEveryTagged(port::appkit::PopUpButton* p, long tag) {
  // One selection per pop-up: the last item tagged so wins, as repeated selection would leave it.
  for (int i = 0; i < p->NumberOfItems(); ++i)
    if (p->TagOfItem(i) == tag) p->SelectItemAtIndex(i);
}

}  // namespace

struct SettingListViewFocusSetting::FaceEyeReading {
  Names faceNames, faceEyeNames;
  Values faceValues, faceEyeValues;
  std::string faceText, faceEyeText;
  long faceValue = -1, faceEyeValue = -1;
};

// All that one reload reads, carried from the worker to main as a unit, so the widgets are not
// filled from readings of different reloads. The slots of the two face pop-ups in settings stay
// empty, as faceEye holds their data.
struct SettingListViewFocusSetting::Reload {
  std::array<SettingReading, kPopUps> settings;
  FaceEyeReading faceEye;
  ReleaseState release;
  bool processing = false;
  bool focusAreaShown = false;
  long sliderTicks = 0;
  long sliderPosition = 0;
  Facts facts;
};

// Builds the widgets without any camera data. The pop-ups stay empty and the slider has a single
// position until initializeProperty brings a controller and its first reload arrives.
SettingListViewFocusSetting::SettingListViewFocusSetting(Key key, QWidget* parent) : NSTableBaseCellView(key, parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 4, 12, 4);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(1);
  chkFocusArea_ = new QCheckBox(ui::Text("Setting_Detail_AFMFSetting_FocusArea"), this);
  chkFocusArea_->setObjectName("chkFocusArea");
  // The clicked signal comes from the user's clicks and not from setChecked, so the code can set
  // the box without starting a switch. Where a switch is wanted as well, as on AFAREA_HIDE, the
  // handler is called directly.
  QObject::connect(chkFocusArea_, &QCheckBox::clicked, this, [this] { didChangeShowFocusArea(); });
  int line = 0;
  grid->addWidget(chkFocusArea_, line++, 0, 1, 2);
  for (int p = 0; p < kPopUps; ++p) {
    labels_[p] = MakeCellLabel(this, kRows[p].labelKey);
    popUps_[p] = new PopUpButton(this);
    popUps_[p]->setObjectName(kRows[p].objectName);
    // The column is 316 points wide whatever the longest choice asks for.
    popUps_[p]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    popUps_[p]->onItemPicked = [this, p](QAction*) { didChangeValue(static_cast<PopUp>(p)); };
    // Face detection alone shares the face/eye row; one of the two shows.
    const int at = p == kFaceDetection ? line - 1 : line++;
    grid->addWidget(labels_[p], at, 0);
    grid->addWidget(popUps_[p], at, 1);
  }
  popUps_[kFaceDetection]->hide();
  labels_[kFaceDetection]->hide();

  lblFocusAreaSize_ = MakeCellLabel(this, "Setting_Detail_AFMFSetting_FocusAreaSize");
  lblFocusAreaSize_S_ = MakeCellLabel(this, "Setting_Detail_AFMFSetting_FocusAreaSize_S");
  lblFocusAreaSize_L_ = MakeCellLabel(this, "Setting_Detail_AFMFSetting_FocusAreaSize_L");
  sldFocusSize_ = new CustomSlider(this);
  sldFocusSize_->setObjectName("sldFocusSize");
  sldFocusSize_->setTickPosition(QSlider::TicksBelow);
  sldFocusSize_->setRange(1, 1);
  sldFocusSize_->setAction([this](CustomSlider*) { didChangeFocusSizeSlider(); });
  auto* sizeRow = new QHBoxLayout();
  sizeRow->setSpacing(4);
  sizeRow->addWidget(lblFocusAreaSize_S_);
  sizeRow->addWidget(sldFocusSize_, 1);
  sizeRow->addWidget(lblFocusAreaSize_L_);
  grid->addWidget(lblFocusAreaSize_, line, 0);
  grid->addLayout(sizeRow, line++, 1);
  grid->setColumnStretch(1, 1);
}

SettingListViewFocusSetting::~SettingListViewFocusSetting() = default;

// Null when no controller is set or it is of another type. Closures coming back to main ask again
// and compare, which is how late results for a replaced controller are recognised.
KVTCtrlFocusSetting* SettingListViewFocusSetting::Controller() const {
  return dynamic_cast<KVTCtrlFocusSetting*>(kvtController());
}

// The void pointer must hold a KVTBase*, since it is cast back to that type before the dynamic
// cast; a pointer to the derived type passed directly would be misread if the two addresses
// differ.
void SettingListViewFocusSetting::initializeProperty(void* controller) {
  auto* focus = dynamic_cast<KVTCtrlFocusSetting*>(static_cast<KVTBase*>(controller));
  setKvtController(focus);
  registerKVTCallBack();
  const bool shown = focus && focus->IsFocusAreaEditing();
  chkFocusArea_->setChecked(shown);
  focusAreaChecked_ = shown;
  // Emptied so that items of the previous controller cannot pass the keep tests of the fillers and
  // remain.
  for (PopUpButton* p : popUps_) p->RemoveAllItems();
  updateCameraSettings();
  // Cleared so that a write or command begun under the previous controller does not hold back the
  // reloads of this one. The reload just started applies its result on main later, after these
  // lines.
  flags_->_isUpdating = false;
  flags_->_isCmdProcess = false;
  flags_->_isChangeShowFocusArea = false;
  focusAreaSwitchPending_ = false;
}

// Events may arrive on other threads, so widgets are touched only in closures posted to main, and
// decisions made here use focusAreaChecked_, a copy of the box's state, in place of the box
// itself.
void SettingListViewFocusSetting::update(long event) {
  switch (event) {
    case 2:
    case KVT_EVENTTYPE_PROPERTY_CHANGED: {
      CKVCamera* camera = CameraAtUse().get();
      if (camera && camera->IsAFSettingProcessing()) break;
      const bool busy = flags_->_isCmdProcess || flags_->_isUpdating;
      // An idle cell reloads at once, and so does a busy one while the focus frame is shown or the
      // camera is in movie mode. Otherwise a change during a command is noted, and
      // VIEW_CONTROL_ENABLE runs one reload for it.
      if (!busy || focusAreaChecked_ || (camera && camera->IsMovieMode())) {
        PostToMain([this] { updateCameraSettings(); });
      } else if (flags_->_isCmdProcess) {
        flags_->_changeWhileCmd = true;
      }
      break;
    }
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
      PostToMain([this] {
        // A display switch waiting for a write ends here: the camera is gone.
        focusAreaSwitchPending_ = false;
        removeFromSuperview();
      });
      break;
    case 111:
      if (CKVCamera* camera = CameraAtUse().get(); camera && camera->IsPriorityModeIntegrationSupport())
        PostToMain([this] { updateBufferCapacity(); });
      break;
    case KVT_EVENTTYPE_AFAREA_SHOW:
    case KVT_EVENTTYPE_AFAREA_SET_END:
      // Both events give the box and slider back. Only the end of a frame change rereads the size,
      // as the slider may then stand at the old position.
      PostToMain([this, event] {
        chkFocusArea_->setEnabled(true);
        UIUtility::setEnableWithUITarget(true, sldFocusSize_);
        if (event == KVT_EVENTTYPE_AFAREA_SET_END) setFocusSizeSliderValue();
      });
      break;
    case KVT_EVENTTYPE_AFAREA_HIDE:
      PostToMain([this] {
        // Unticking in code emits no click, so the switch has to be started by the call that
        // follows.
        chkFocusArea_->setChecked(false);
        didChangeShowFocusArea();
      });
      break;
    case KVT_EVENTTYPE_AFAREA_SET_START:
      PostToMain([this] {
        chkFocusArea_->setEnabled(false);
        UIUtility::setEnableWithUITarget(false, sldFocusSize_);
      });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
      // Set on the calling thread rather than in the closure, so that a property change arriving
      // before main gets its turn already counts as coming during a command.
      flags_->_isCmdProcess = true;
      PostToMain([this] {
        setControlEnable(false);
        chkFocusArea_->setEnabled(false);
        UIUtility::setEnableWithUITarget(false, sldFocusSize_);
      });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE:
      PostToMain([this] {
        setControlEnable(true);
        // The flag goes down before the note is taken. Several changes during the command leave
        // one note and so one reload, and a change arriving afterwards finds the cell free and
        // reloads by itself.
        flags_->_isCmdProcess = false;
        if (flags_->_changeWhileCmd.exchange(false)) updateCameraSettings();
      });
      break;
    default:
      break;
  }
}

// Gathers what the enabling rules need into a plain struct, so setControlEnable can run on main
// without camera calls. Without a camera its fields keep their defaults, while the controller's
// values are read in both cases.
SettingListViewFocusSetting::Facts SettingListViewFocusSetting::ReadFacts(KVTCtrlFocusSetting* c) {
  Facts f;
  CKVCamera* camera = CameraAtUse().get();
  if (camera) {
    f.useCameraCaps = camera->IsUseCameraCapInfoSupport();
    f.seamless = camera->IsLiveviewSeanlessSupport();
    f.movie = camera->IsMovieMode();
    f.aiSubjectDetection = camera->IsAiAfDetectSubjectSupport();
    f.afZoneCustomSize = camera->IsGetAFZoneCustomSizeSupport();
    f.priorityMode = camera->GetAppCameraPriorityMode(false, true);
    // Two locks are asked for separately: the free state from the call with false governs the AF
    // mode and focus points, that with true the focus-area box.
    f.afaeFree = !camera->IsAFAELock(false);
    f.afLockFree = !camera->IsAFAELock(true);
  }
  f.focusLimiter = c->IsFocusLimiter();
  f.drisk = c->IsDrisk();
  f.focusMode = c->GetFocusMode();
  f.afMode = c->GetAFMode();
  f.locks = ReadCellLockFacts(camera, FOCUS_LOCKOBJ_LIST);
  return f;
}

SettingListViewFocusSetting::FaceEyeReading SettingListViewFocusSetting::ReadFaceEye(KVTCtrlFocusSetting* c) {
  FaceEyeReading r;
  r.faceNames = c->GetFaceDetectionSettingDeviceCapNames();
  r.faceEyeNames = c->GetFaceEyeDetectionSettingDeviceCapNames();
  r.faceValues = c->GetFaceDetectionSettingDeviceCapValues();
  r.faceEyeValues = c->GetFaceEyeDetectionSettingDeviceCapValues();
  r.faceText = c->GetFaceDetectionSettingStr();
  r.faceEyeText = c->GetFaceEyeDetectionSettingStr();
  r.faceValue = c->GetFaceDetectionSetting();
  r.faceEyeValue = c->GetFaceEyeDetectionSetting();
  return r;
}

namespace {

// The slider's tick count and position for the current AF mode and size: the single-point sizes
// at their first entry when the mode has no sizes of its own.
std::pair<long, long> SliderOf(Ctrl* c) {
  const long mode = c->GetAFMode();
  const long size = c->GetFocusAreaSize();
  // The fallback leaves the slider with a position to draw. In wide tracking setControlEnable
  // keeps it disabled, so that borrowed position is for show.
  if (size == -1 || mode == -1 || mode == Ctrl::kAFWideTracking)
    return {c->GetFocusAreaSizeNum(Ctrl::kAFSingle),
            c->GetFocusAreaSizeIndex(Ctrl::kAFSingle, c->GetFocusAreaSize(Ctrl::kAFSingle, 1))};
  return {c->GetFocusAreaSizeNum(mode), c->GetFocusAreaSizeIndex(mode, size)};
}

}  // namespace

SettingListViewFocusSetting::Reload SettingListViewFocusSetting::Read(KVTCtrlFocusSetting* c) {
  Reload r;
  r.settings[kFocusMode] = ReadSetting(c, kFocusMode);
  r.settings[kAfMode] = ReadSetting(c, kAfMode);
  r.settings[kNumberFocusPoints] = ReadSetting(c, kNumberFocusPoints);
  r.faceEye = ReadFaceEye(c);
  r.settings[kSubjectDetection] = ReadSetting(c, kSubjectDetection);
  r.settings[kFocusLimiterMode] = ReadSetting(c, kFocusLimiterMode);
  CKVCamera* camera = CameraAtUse().get();
  r.release = ReadReleaseState(camera);
  r.processing = c->GetIsProcessing();
  r.focusAreaShown = c->IsFocusAreaEditing();
  std::tie(r.sliderTicks, r.sliderPosition) = SliderOf(c);
  r.facts = ReadFacts(c);
  return r;
}

// Starts a reload and returns before it is done. If reloads 7 and 8 overlap and 7 ends last, its
// number differs from the current 8 and its result is dropped, as is one for a controller the cell
// no longer has.
void SettingListViewFocusSetting::updateCameraSettings() {
  KVTCtrlFocusSetting* controller = Controller();
  if (!controller) return;
  MainPoster toMain = MainQueuePoster();
  // Reads of overlapping reloads may end in any order: only the newest one is shown (the first
  // reload, read before the group's lists came, shown last left the lists empty).
  const std::uint64_t generation = ++reloadGeneration_;
  // Remembered so Apply can tell whether the frame was switched while the reading ran. It tests
  // for a difference, so switching on and off again counts as well.
  const std::uint64_t switches = focusAreaSwitches_;
  RunWithController<KVTCtrlFocusSetting>(controller, [this, toMain, generation, switches](KVTCtrlFocusSetting* c) {
    // With no camera connected nothing is applied and the cell keeps what it shows.
    if (!c->IsCameraConnect()) return;
    auto reload = std::make_shared<Reload>(Read(c));
    toMain([this, c, reload, generation, switches] {
      if (Controller() == c && generation == reloadGeneration_) Apply(*reload, switches != focusAreaSwitches_);
    });
  });
}

void SettingListViewFocusSetting::Apply(const Reload& r, bool switchedSince) {
  // Stored before anything else, because the fillers, the slider labels and setControlEnable read
  // the facts from the member and would otherwise work with those of the previous reload.
  facts_ = r.facts;
  const bool u = facts_.useCameraCaps;
  // With the camera's own capability lists the closed pop-up is brought up to date for its current
  // value, and the full list is left to the opening of the menu. Other cameras get the full list
  // here, since MenuWillOpen loads nothing for them except the focus modes.
  const auto fill = [&](PopUp which, bool delegate) {
    const SettingReading& s = r.settings[which];
    PopUpButton* p = popUps_[which];
    if (u)
      UIUtility::setCameraValueInfosToPopUpButtonForUpdate(p, s.names, s.values, s.text, s.value, this);
    else if (delegate)
      UIUtility::setCameraValueInfosToPopUpButton(p, s.names, s.values, s.text, s.value, this);
    else
      UIUtility::setCameraValueInfosToPopUpButton(p, s.names, s.values, s.text, s.value);
  };
  fill(kFocusMode, false);
  popUps_[kFocusMode]->SetMenuDelegate(this);
  if (u) {
    fill(kAfMode, true);
  } else {
    // This filler has rules of its own: it keeps matching items and leaves the pop-up disabled in
    // manual focus.
    const SettingReading& s = r.settings[kAfMode];
    setCameraValueInfosToPopUpButtonForAFMode(popUps_[kAfMode], s.names, s.values, s.text, s.value);
    popUps_[kAfMode]->SetMenuDelegate(this);
  }
  if (!facts_.drisk) fill(kNumberFocusPoints, true);
  const FaceEyeReading& fe = r.faceEye;
  // The Drisk model uses a pop-up of its own with plain face values as tags; the combined face/eye
  // tags are for the other models.
  if (!facts_.drisk) {
    if (u) {
      setCameraInfosToFaceEyeDetectionSettingForUpdate(popUps_[kFaceEyeDetection], fe.faceNames, fe.faceEyeNames,
                                                       fe.faceEyeValues, fe.faceValue, fe.faceEyeValue);
      popUps_[kFaceEyeDetection]->SetMenuDelegate(this);
    } else {
      setCameraInfosToFaceEyeDetectionSetting(popUps_[kFaceEyeDetection], fe.faceNames, fe.faceEyeNames,
                                              fe.faceValues, fe.faceEyeValues, fe.faceEyeText, fe.faceValue,
                                              fe.faceEyeValue);
    }
  } else {
    UIUtility::setCameraValueInfosToPopUpButton(popUps_[kFaceDetection], fe.faceNames, fe.faceValues, fe.faceText,
                                                fe.faceValue);
  }
  fill(kSubjectDetection, true);
  fill(kFocusLimiterMode, true);

  // The Drisk model has no focus-point choice and sets face detection alone.
  if (facts_.drisk) setPopupButtonEnable(popUps_[kNumberFocusPoints]);
  popUps_[kFaceEyeDetection]->setVisible(!facts_.drisk);
  labels_[kFaceEyeDetection]->setVisible(!facts_.drisk);
  popUps_[kFaceDetection]->setVisible(facts_.drisk);
  labels_[kFaceDetection]->setVisible(facts_.drisk);

  // A reading of the frame shown, taken before the photographer switched it off, must not tick the
  // box again with the frame gone.
  if (r.focusAreaShown && !switchedSince) {
    chkFocusArea_->setChecked(true);
    focusAreaChecked_ = true;
    for (PopUpButton* p : popUps_) UIUtility::setEnableWithUITarget(false, p);
  }
  // The slider's range is set while the facts are fresh, as it also decides whether the S and L
  // labels show.
  ApplySlider(r.sliderTicks, r.sliderPosition);
  // Comes last because the fillers enable pop-ups by their content alone; the rules on locks,
  // movie mode and the focus frame must have the final word.
  setControlEnable(ReloadEnableFlag(r.release, r.processing));
}

void SettingListViewFocusSetting::setCurrentItem(QObject* control) {
  if (auto* p = dynamic_cast<PopUpButton*>(control)) p->SelectItemAtIndex(p->IndexOfSelectedItem());
}

// Despite its name it empties the pop-up and turns it off.
void SettingListViewFocusSetting::setPopupButtonEnable(PopUpButton* popUp) {
  popUp->RemoveAllItems();
  popUp->SetEnabled(false);
}

// Works out one common permission, e, and then adds the conditions of each control. The flag
// passed in says whether the caller would allow changes at all; locks, movie mode and the focus
// frame can still refuse. For instance, with e true and a camera that is not seamless, the focus
// mode is enabled in priority mode 2 but not in mode 1.
void SettingListViewFocusSetting::setControlEnable(bool flag) {
  const Facts& f = facts_;
  const bool checked = chkFocusArea_->isChecked();
  bool e = f.locks.IsAllLock(flag) && !f.movie;
  // While the frame is shown the settings are off. The exception is a seamless camera during the
  // switch itself, where they stay as the other rules have them.
  if (checked && !(f.seamless && flags_->_isChangeShowFocusArea)) e = false;
  const auto set = [&](PopUp which, bool enabled) {
    UIUtility::setEnableWithUITarget(enabled, popUps_[which]);
    // The label follows the pop-up's real state after the call above, not the value asked for, so
    // the two cannot disagree.
    UIUtility::setLabelControlEnable(labels_[which], popUps_[which]->isEnabled());
  };
  set(kFocusMode, (f.priorityMode == kPCPriority || f.seamless) && e && !IsCategoryLock(kFocusModeLock));
  set(kFaceEyeDetection, e && !IsCategoryLock(kFaceLock));
  set(kFaceDetection, e && !IsCategoryLock(kFaceLock));
  set(kSubjectDetection, f.aiSubjectDetection && e && !IsCategoryLock(kSubjectLock));
  set(kFocusLimiterMode, e && f.focusLimiter);
  const bool k0 = e && f.afaeFree;
  const bool k1 = e && f.afLockFree;
  // During a switch the box belongs to ShowFocusAreaNow, which disabled it; enabling it here would
  // let a second switch start before the first is through.
  if (!flags_->_isChangeShowFocusArea) chkFocusArea_->setEnabled(k1);
  set(kAfMode, f.focusMode != Ctrl::kFocusManual && k0 && !IsCategoryLock(kAfModeLock));
  set(kNumberFocusPoints, k0);
  if (!flags_->_isChangeShowFocusArea) {
    const bool sizing = checked && !f.movie;
    // A ticked box has made e and so k1 false, and the line above has just disabled it. It is
    // enabled again here, or the photographer could not switch the frame off.
    if (sizing) chkFocusArea_->setEnabled(true);
    UIUtility::setLabelControlEnable(lblFocusAreaSize_, sizing);
    UIUtility::setEnableWithUITarget(sizing, sldFocusSize_);
  }
  // Wide tracking has no size to choose, so this overrides what was set above. A ticked box stays
  // usable so that the frame can be put away, while an unticked one is disabled.
  if (f.afMode == Ctrl::kAFWideTracking) {
    UIUtility::setEnableWithUITarget(false, sldFocusSize_);
    if (!checked) chkFocusArea_->setEnabled(false);
  }
}

// Reruns the enabling rules with the outcome of the buffer check, without a full reload. Cameras
// with seamless release are left out, and the outcome is ignored if the cell has another
// controller by then.
void SettingListViewFocusSetting::updateBufferCapacity() {
  CKVCamera* camera = CameraAtUse().get();
  if (camera && camera->IsReleaseSeamlessSupport()) return;
  RunBufferCheck(Controller(), MainQueuePoster(), [this](KVTBase* c, bool enable) {
    if (kvtController() == c) setControlEnable(enable);
  });
}

// The chosen tag is read here on main, and the worker receives the number rather than the widget.
// The updating flag goes up before the worker starts, so a property change caused by the write
// does not reload the cell halfway through, apart from the exceptions in update.
void SettingListViewFocusSetting::didChangeValue(PopUp which) {
  PopUpButton* p = popUps_[which];
  setCurrentItem(p);
  if (p->IndexOfSelectedItem() < 0) return;
  KVTCtrlFocusSetting* controller = Controller();
  if (!controller) return;
  flags_->_isUpdating = true;
  const long tag = static_cast<long>(p->TagOfItem(p->IndexOfSelectedItem()));
  // With live view running, a change of AF mode is treated as a camera command: the controls go
  // off and property changes are noted for later until the write has returned.
  if (which == kAfMode) {
    KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
    if (live && live->isLiveviewRunning()) {
      setControlEnable(false);
      flags_->_isCmdProcess = true;
    }
  }
  MainPoster toMain = MainQueuePoster();
  // The flags are captured as a copy of the pointer, so the worker can lower them without going
  // through the cell.
  RunWithController<KVTCtrlFocusSetting>(controller, [this, toMain, which, tag, flags = flags_](KVTCtrlFocusSetting* c) {
    const auto value = static_cast<unsigned long>(tag);
    switch (which) {
      case kFocusMode: {
        CKVCamera* camera = CameraAtUse().get();
        // Read before the write, since setting the focus mode may alter the lock. If it was held,
        // the camera's condition is read anew and VIEW_CONTROL_ENABLE is sent, which brings update
        // to enable the controls and catch up on noted changes.
        const bool locked = camera && camera->IsAFAELock(false);
        c->SetFocusMode(value);
        if (locked && camera) {
          KVCAMERA_CONDITION record;
          camera->GetCameraCondition(&record, 0, 0, kRunningNone);
          camera->SendCallbackMessage(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
        }
        break;
      }
      case kAfMode:
        c->SetAFMode(value);
        flags->_isCmdProcess = false;
        break;
      case kNumberFocusPoints:
        // The flag goes before the write here: its refresh may come back while the write runs.
        flags->_isUpdating = false;
        c->SetNumberFocusPoint(value);
        break;
      case kFaceEyeDetection:
        // The tag carries two values, face x 16 + eye. Tag 19 splits into 19 >> 4 = 1 for the face
        // setting and 19 & 15 = 3 for the eye setting. This holds while both parts are below 16.
        c->SetFaceDetectionSettingSetting((value >> 4) & 0xF);
        c->SetFaceEyeDetectionSetting(value & 0xF);
        break;
      case kFaceDetection:
        c->SetFaceDetectionSettingSetting(value);
        break;
      case kSubjectDetection:
        c->SetSubjectDetectionSetting(value);
        break;
      case kFocusLimiterMode:
        c->SetFocusLimiterMode(value);
        break;
      default:
        break;
    }
    flags->_isUpdating = false;
    // Posted after the flag is down, so that a frame switch put off during the write finds the way
    // free.
    toMain([this] { WriteEnded(); });
  });
}

// Runs the frame switch that waited for a write. If another pick has started a write meanwhile,
// the switch stays pending and the end of that write comes here again.
void SettingListViewFocusSetting::WriteEnded() {
  if (!focusAreaSwitchPending_ || flags_->_isUpdating) return;
  focusAreaSwitchPending_ = false;
  ShowFocusAreaNow();
}

void SettingListViewFocusSetting::didChangeShowFocusArea() {
  // Copied at once, even if the switch has to wait, because update consults this value from other
  // threads.
  focusAreaChecked_ = chkFocusArea_->isChecked();
  // A value being written goes first; its end runs the switch (the setters give up after their
  // time-out, and a disconnection drops the switch), so nothing waits here.
  if (flags_->_isUpdating) {
    focusAreaSwitchPending_ = true;
    return;
  }
  ShowFocusAreaNow();
}

// Switches the focus frame to the state the box has now, so after several clicks during a write
// the last one counts. The work runs in a worker; the box stays disabled until the outcome is back
// on main.
void SettingListViewFocusSetting::ShowFocusAreaNow() {
  KVTCtrlFocusSetting* controller = Controller();
  if (!controller) return;
  flags_->_isChangeShowFocusArea = true;
  // Marks reloads already reading as older than this switch, which keeps Apply from ticking the
  // box on their word.
  ++focusAreaSwitches_;
  chkFocusArea_->setEnabled(false);
  const bool on = chkFocusArea_->isChecked();
  focusAreaChecked_ = on;
  MainPoster toMain = MainQueuePoster();
  if (on) {
    RunWithController<KVTCtrlFocusSetting>(controller, [this, toMain, flags = flags_](KVTCtrlFocusSetting* c) {
      const bool ok = c->CheckFocusAreaCapInfo();
      CKVCamera* camera = CameraAtUse().get();
      // The check decides only for cameras that supply their own capability lists. If it fails
      // there, the tick is taken back and the box freed, with no frame shown; for other cameras
      // the result is ignored.
      if (camera && camera->IsUseCameraCapInfoSupport() && !ok) {
        flags->_isChangeShowFocusArea = false;
        toMain([this] {
          chkFocusArea_->setChecked(false);
          focusAreaChecked_ = false;
          chkFocusArea_->setEnabled(true);
        });
        return;
      }
      // Posted before the frame is asked for, so the pop-ups do not stay open to changes until the
      // reload at the end.
      toMain([this] {
        for (PopUpButton* p : popUps_) UIUtility::setEnableWithUITarget(false, p);
      });
      c->ShowOnFocusArea();
      // Lowered before the reload is posted: setControlEnable leaves the box and slider alone
      // while this flag is up, and the box would stay disabled.
      flags->_isChangeShowFocusArea = false;
      toMain([this] { updateCameraSettings(); });
    });
    return;
  }
  RunWithController<KVTCtrlFocusSetting>(controller, [this, toMain, flags = flags_](KVTCtrlFocusSetting* c) {
    c->ShowOffFocusArea();
    flags->_isChangeShowFocusArea = false;
    // Read after the frame is gone, so the rules below see the camera's locks and modes as they
    // are then.
    auto after = std::make_shared<Facts>(ReadFacts(c));
    toMain([this, c, after] {
      if (Controller() != c) return;
      facts_ = *after;
      const Facts& f = facts_;
      // The pop-ups come back at once on the strength of the locks and modes alone. The release
      // state is not known here, so true is passed; the reload that follows applies the full rules
      // and may disable some again.
      const bool g = f.locks.IsAllLock(true);
      const auto set = [&](PopUp which, bool enabled) { popUps_[which]->SetEnabled(enabled); };
      set(kFocusMode, f.priorityMode == kPCPriority && g && !IsCategoryLock(kFocusModeLock));
      set(kAfMode, f.focusMode != Ctrl::kFocusManual && g && !IsCategoryLock(kAfModeLock) &&
                       !IsCategoryLock(kSubjectLock));
      set(kNumberFocusPoints, g);
      set(kFaceEyeDetection, g && !IsCategoryLock(kFaceLock));
      set(kFaceDetection, g && !IsCategoryLock(kFaceLock));
      set(kSubjectDetection, g && !IsCategoryLock(kSubjectLock));
      set(kFocusLimiterMode, g);
      updateCameraSettings();
    });
  });
}

// Sets range and position together from values that may be out of bounds. Ticks of 0 or -1 give
// the range 1 to 1; ticks of 5 with position 9 give 5. As n is at least 1, the second clamp has
// valid bounds too.
void SettingListViewFocusSetting::ApplySlider(long ticks, long position) {
  // Without sizes for the mode the slider keeps one position and sends nothing.
  const int n = static_cast<int>(std::clamp<long>(ticks, 1, 1000));
  // Blocked so that setting the slider in code is not taken for a move by the photographer and
  // written back to the camera.
  sldFocusSize_->blockSignals(true);
  sldFocusSize_->setRange(1, n);
  sldFocusSize_->setTickInterval(1);
  sldFocusSize_->setValue(static_cast<int>(std::clamp<long>(position, 1, n)));
  sldFocusSize_->blockSignals(false);
  updateLabelFocusAreaSizeHidden();
}

// A small reload for the size alone, used after the frame has been changed. It refreshes just the
// two facts that decide whether the S and L labels show, and leaves the pop-ups as they are.
void SettingListViewFocusSetting::setFocusSizeSliderValue() {
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlFocusSetting>(Controller(), [this, toMain](KVTCtrlFocusSetting* c) {
    const auto [ticks, position] = SliderOf(c);
    const long mode = c->GetAFMode();
    const bool custom = CameraAtUse().get() && CameraAtUse()->IsGetAFZoneCustomSizeSupport();
    toMain([this, c, ticks, position, mode, custom] {
      if (Controller() != c) return;
      facts_.afMode = mode;
      facts_.afZoneCustomSize = custom;
      ApplySlider(ticks, position);
    });
  });
}

void SettingListViewFocusSetting::didChangeFocusSizeSlider() {
  // The position is taken on main; the worker turns it into a size by the mode the camera has at
  // that moment.
  const long position = sldFocusSize_->value();
  RunWithController<KVTCtrlFocusSetting>(Controller(), [position](KVTCtrlFocusSetting* c) {
    const long mode = c->GetAFMode();
    // Without a known AF mode there is no table in which to look the position up. In single and
    // zone modes a position past the end is dropped too: 3 sizes and position 4 send nothing.
    if (mode == -1) return;
    // A mode without sizes has no position to look up.
    if ((mode == Ctrl::kAFSingle || mode == Ctrl::kAFZone) && c->GetFocusAreaSizeNum(mode) < position) return;
    c->SetFocusAreaSize(c->GetFocusAreaSize(mode, position));
  });
}

// Where the zone size is a custom one, the small and large marks at the ends of the slider are
// hidden; in other modes they show.
void SettingListViewFocusSetting::updateLabelFocusAreaSizeHidden() {
  const bool hidden = facts_.afZoneCustomSize && facts_.afMode == Ctrl::kAFZone;
  lblFocusAreaSize_S_->setHidden(hidden);
  lblFocusAreaSize_L_->setHidden(hidden);
}

void SettingListViewFocusSetting::setCameraValueInfosToPopUpButtonForAFMode(PopUpButton* p, const Names& names,
                                                                            const Values& values,
                                                                            const std::string& current,
                                                                            long currentValue) {
  const QString text = QString::fromStdString(current);
  // When the items already match, only the selection moves, so a menu that is open is neither
  // closed nor rebuilt. An empty text leaves the selection alone.
  if (TagsMatch(p, values, names.size(), currentValue)) {
    if (!text.isEmpty()) p->SelectItemWithTitle(text);
  } else {
    // Tracking ends before the items go, so that an open menu is not left showing entries that no
    // longer exist.
    p->CancelTracking();
    p->RemoveAllItems();
    // Without a list the current text becomes the single item, so the value can be read but not
    // changed. With no text either, the pop-up stays empty.
    if (names.empty() || text.isEmpty()) {
      if (!text.isEmpty()) {
        p->AddItem(text, currentValue);
        p->SelectItemAtIndex(0);
      }
      p->SetEnabled(false);
      return;
    }
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
      if (!names[i].empty()) p->AddItem(QString::fromStdString(names[i]), values[i]);
    // Cleared first, so that a value missing from the list shows as no choice instead of as some
    // other item.
    p->SelectItemAtIndex(-1);
    p->SelectItemWithTag(currentValue);
  }
  p->SetEnabled(facts_.focusMode != Ctrl::kFocusManual && p->NumberOfItems() > 0);
}

void SettingListViewFocusSetting::setCameraInfosToFaceEyeDetectionSetting(
    PopUpButton* p, const Names& faceNames, const Names& faceEyeNames, const Values& faceValues,
    const Values& faceEyeValues, const std::string& current, long faceValue, long faceEyeValue) {
  const bool u = facts_.useCameraCaps;
  // Face and eye settings share one tag: face 1 and eye 3 give 1 x 16 + 3 = 19, which
  // didChangeValue splits again when an item is picked.
  const long combined = faceValue * 16 + faceEyeValue;
  if (!u) {
    p->CancelTracking();
    p->RemoveAllItems();
  }
  if (faceNames.empty() || faceEyeNames.empty() || current.empty()) {
    if (u) {
      p->RemoveAllItems();
      p->AddItem(QString::fromStdString(current), combined);
      p->SelectItemAtIndex(0);
    } else {
      p->SetEnabled(false);
    }
    return;
  }
  int selection = -1;
  if (facts_.drisk) {
    p->RemoveAllItems();
    for (std::size_t i = 0; i < faceNames.size() && i < faceValues.size(); ++i)
      p->AddItem(QString::fromStdString(faceNames[i]), faceValues[i] * 16);
    selection = 0;
  } else if (u) {
    if (TagsMatch(p, faceEyeValues, faceEyeNames.size(), combined)) {
      SelectEveryTagged(p, combined);
      p->SetEnabled(true);
      return;
    }
    p->CancelTracking();
    p->RemoveAllItems();
    for (std::size_t i = 0; i < faceEyeNames.size() && i < faceEyeValues.size(); ++i) {
      if (faceEyeNames[i].empty()) continue;
      if (selection < 0 && faceEyeValues[i] == combined) selection = p->NumberOfItems();
      p->AddItem(QString::fromStdString(faceEyeNames[i]), faceEyeValues[i]);
    }
  } else {
    // Without the camera's own lists the fifth item stands for face detection off.
    p->RemoveAllItems();
    for (std::size_t i = 0; i < faceEyeNames.size() && i < faceEyeValues.size(); ++i) {
      // These lists hold plain eye values, so the face part is added here: 16 means face 1, and 32
      // on the fifth item means face 2, which is off. An eye value of 3 in the third item becomes
      // 19, and an eye value of 1 in the fifth becomes 33.
      const long tag = faceEyeValues[i] + (static_cast<int>(i) == kFaceOffItem ? 32 : 16);
      if (selection < 0 && faceEyeValues[i] == faceEyeValue) selection = static_cast<int>(i);
      p->AddItem(QString::fromStdString(faceEyeNames[i]), tag);
    }
    // Face detection being off outweighs a matching eye value, so the fifth item is chosen
    // whatever the loop found.
    if (faceValue == kFaceOff) selection = kFaceOffItem;
  }
  // A chosen index past the end turns into no selection: with four items and face detection off, 4
  // is not below 4 and -1 is used.
  p->SelectItemAtIndex(selection < p->NumberOfItems() ? selection : -1);
  p->SetEnabled(true);
}

void SettingListViewFocusSetting::setCameraInfosToFaceEyeDetectionSettingForUpdate(
    PopUpButton* p, const Names& faceNames, const Names& faceEyeNames, const Values& faceEyeValues, long faceValue,
    long faceEyeValue) {
  const long combined = faceValue * 16 + faceEyeValue;
  // One item with the current tag is enough to keep the list, whatever else it holds, because the
  // full list is read when the menu opens.
  if (p->IndexOfItemWithTag(combined) >= 0) {
    SelectEveryTagged(p, combined);
    p->SetEnabled(true);
    return;
  }
  p->CancelTracking();
  p->RemoveAllItems();
  if (!faceNames.empty() && !faceEyeNames.empty()) {
    // Just the item for the current value is put in. If the lists hold no named entry for it, the
    // pop-up ends up empty and disabled.
    for (std::size_t i = 0; i < faceEyeNames.size() && i < faceEyeValues.size(); ++i) {
      if (faceEyeValues[i] != combined || faceEyeNames[i].empty()) continue;
      p->AddItem(QString::fromStdString(faceEyeNames[i]), combined);
      p->SelectItemAtIndex(0);
      p->SetEnabled(true);
      return;
    }
  }
  p->SetEnabled(false);
}

void SettingListViewFocusSetting::setCameraInfosToFaceEyeDetectionSettingForMenuOpen(
    PopUpButton* p, const Names& faceNames, const Names& faceEyeNames, const Values&, const Values& faceEyeValues,
    const std::string& current, long faceValue, long faceEyeValue) {
  // The camera's own values already contain the face part, so they are compared and used as tags
  // directly, unlike the plain eye values to which the list for other cameras adds 16 or 32.
  const long combined = faceValue * 16 + faceEyeValue;
  if (!faceNames.empty() && !faceEyeNames.empty() && !current.empty()) {
    if (TagsMatch(p, faceEyeValues, faceEyeNames.size(), combined)) {
      SelectEveryTagged(p, combined);
      p->SetEnabled(true);
      return;
    }
    // The open menu itself is refilled: it stays on screen.
    p->RemoveAllItems();
    for (std::size_t i = 0; i < faceEyeNames.size() && i < faceEyeValues.size(); ++i)
      if (!faceEyeNames[i].empty()) p->AddItem(QString::fromStdString(faceEyeNames[i]), faceEyeValues[i]);
    p->SelectItemAtIndex(p->IndexOfItemWithTag(combined));
    p->SetEnabled(true);
    return;
  }
  // With a list missing, a camera of this kind still shows its current value as the single item.
  // For the others the first item stays selected and the pop-up is disabled.
  if (facts_.useCameraCaps) {
    p->RemoveAllItems();
    p->AddItem(QString::fromStdString(current), combined);
    p->SelectItemAtIndex(0);
  } else {
    p->SelectItemAtIndex(p->NumberOfItems() > 0 ? 0 : -1);
    p->SetEnabled(false);
  }
}

// Gives -1 for a menu of none of these pop-ups; the menu handlers then do nothing, and
// ConfirmHardSwitch falls back on the focus-mode pop-up.
int SettingListViewFocusSetting::PopUpOfMenu(const QMenu* menu) const {
  for (int p = 0; p < kPopUps; ++p)
    if (popUps_[p]->Menu() == menu) return p;
  return -1;
}

// Decides what a menu must load as it opens. The focus mode first goes through the check of the
// hard switch, for all cameras; the rest load only where the camera supplies its own lists, since
// Apply has otherwise filled them in full.
void SettingListViewFocusSetting::MenuWillOpen(QMenu* menu) {
  const int which = PopUpOfMenu(menu);
  if (which < 0) return;
  if (which == kFocusMode) {
    MainPoster toMain = MainQueuePoster();
    ConfirmHardSwitch("FOCUS_MODE", menu, [this, toMain, menu](bool confirmed) {
      if (!confirmed) {
        toMain([this, menu] { LoadFocusModeMenu(menu, false); });
        return;
      }
      // Once the switch is the computer's, the menu opens again and loads.
      TakeHardSwitchAndReopen(Controller(), popUps_[kFocusMode], toMain, [this] { return Controller(); });
    });
    return;
  }
  if (!facts_.useCameraCaps) return;
  if (which == kFaceEyeDetection) {
    LoadFaceEyeMenu();
    return;
  }
  if (which != kFaceDetection) LoadMenu(static_cast<PopUp>(which));
}

// The items are counted here on main, because the worker must not touch the menu. If the camera is
// busy and the menu has items, they are kept; if it has none, what the controller has at hand is
// read instead.
void SettingListViewFocusSetting::LoadFocusModeMenu(QMenu* menu, bool) {
  const int items = menu->actions().size();
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlFocusSetting>(Controller(), [this, toMain, items](KVTCtrlFocusSetting* c) {
    CKVCamera* camera = CameraAtUse().get();
    const bool u = camera && camera->IsUseCameraCapInfoSupport();
    if (u && c->UpdateCameraCapsInfoIslFocusSetting("FocusMode") == kCameraBusy && items > 0) return;
    auto r = std::make_shared<SettingReading>(ReadSetting(c, kFocusMode));
    const bool seamless = camera && camera->IsLiveviewSeanlessSupport();
    toMain([this, c, r, seamless] {
      PopUpButton* p = popUps_[kFocusMode];
      // A list that arrives after its menu closed is dropped: the closed pop-up keeps its own.
      if (Controller() != c || !p->IsMenuOpen()) return;
      // A seamless camera's own value is taken as the choice. Otherwise the item selected in the
      // pop-up is kept, and the camera's value serves only when nothing is selected.
      const long chosen = seamless ? r->value
                                   : (p->IndexOfSelectedItem() >= 0 ? static_cast<long>(p->TagOfItem(p->IndexOfSelectedItem()))
                                                                    : r->value);
      p->RemoveAllItems();
      if (!r->names.empty()) {
        for (std::size_t i = 0; i < r->names.size() && i < r->values.size(); ++i)
          if (seamless || r->values[i] != kFocusAFC) p->AddItem(QString::fromStdString(r->names[i]), r->values[i]);
        // The AF-C entry, 0x8002, was left out of this list, so nothing is selected when it is the
        // current value. RestoreFocusModeList relies on this and reads an empty selection as
        // 0x8002.
        if (chosen == kFocusAFC && !seamless)
          p->SelectItemAtIndex(-1);
        else
          p->SelectItemAtIndex(p->IndexOfItemWithTag(chosen));
      } else if (chosen != kFocusAFC && !seamless) {
        p->AddItem(QString::fromStdString(r->text), r->value);
        p->SelectItemAtIndex(0);
      }
      p->SetMenuDelegate(this);
    });
  });
}

// Refreshes the capability named in kRows and fills the opened menu from it. Whether the pop-up
// had items is read on main beforehand: a busy camera leaves an existing list alone, while an
// empty one is still filled from the controller's present reading.
void SettingListViewFocusSetting::LoadMenu(PopUp which) {
  const bool hadItems = popUps_[which]->NumberOfItems() > 0;
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlFocusSetting>(Controller(), [this, toMain, which, hadItems](KVTCtrlFocusSetting* c) {
    if (c->UpdateCameraCapsInfoIslFocusSetting(kRows[which].property) == kCameraBusy && hadItems) return;
    auto r = std::make_shared<SettingReading>(ReadSetting(c, which));
    toMain([this, c, r, which] {
      if (Controller() != c) return;
      PopUpButton* p = popUps_[which];
      FillOpenedMenu(p, *r, this);
    });
  });
}

// Follows the same steps as LoadMenu, but with a refresh and a reading that cover the face and eye
// settings together, as their tags are built from both.
void SettingListViewFocusSetting::LoadFaceEyeMenu() {
  const bool hadItems = popUps_[kFaceEyeDetection]->NumberOfItems() > 0;
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlFocusSetting>(Controller(), [this, toMain, hadItems](KVTCtrlFocusSetting* c) {
    if (c->UpdateCameraCapsInfoIslFaceEyeDetection() == kCameraBusy && hadItems) return;
    auto r = std::make_shared<FaceEyeReading>(ReadFaceEye(c));
    toMain([this, c, r] {
      if (Controller() != c) return;
      setCameraInfosToFaceEyeDetectionSettingForMenuOpen(popUps_[kFaceEyeDetection], r->faceNames, r->faceEyeNames,
                                                         r->faceValues, r->faceEyeValues, r->faceEyeText,
                                                         r->faceValue, r->faceEyeValue);
    });
  });
}

// The reverse of opening: for cameras with their own lists the pop-up goes back to its current
// choice. The plain face pop-up was not loaded on opening, so it needs nothing here.
void SettingListViewFocusSetting::MenuDidClose(QMenu* menu) {
  const int which = PopUpOfMenu(menu);
  if (which < 0 || which == kFaceDetection) return;
  const bool shrink = facts_.useCameraCaps;
  // The focus-mode list comes back whole first, then shrinks to its chosen item, in that order.
  if (which == kFocusMode && !facts_.seamless) {
    RestoreFocusModeList(shrink);
    return;
  }
  if (shrink) PostToMain([this, which] { UIUtility::setCameraValueInfosToPopUpButtonForClose(popUps_[which], this); });
}

// Puts back the entries that the opened focus-mode menu left out. It reads the lists the
// controller already has, without asking the camera to refresh them.
void SettingListViewFocusSetting::RestoreFocusModeList(bool shrink) {
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlFocusSetting>(Controller(), [this, toMain, shrink](KVTCtrlFocusSetting* c) {
    auto names = std::make_shared<Names>(c->GetFocusModeDeviceCapNames());
    auto values = std::make_shared<Values>(c->GetFocusModeDeviceCapValues());
    toMain([this, c, names, values, shrink] {
      if (Controller() != c) return;
      PopUpButton* p = popUps_[kFocusMode];
      // Opened again meanwhile: the opening's own list is the one to show.
      if (p->IsMenuOpen()) return;
      // Without the camera's list the pop-up keeps what it shows: emptied, it could not open again
      // (a camera that gives its own lists has none cached until a menu opening has read it).
      if (!names->empty()) {
        // Nothing chosen in the open menu: the camera's AF-C, left out there, is the value.
        const long chosen = p->IndexOfSelectedItem() >= 0
                                ? static_cast<long>(p->TagOfItem(p->IndexOfSelectedItem()))
                                : kFocusAFC;
        // The choice was read before this line because removing the items also loses the
        // selection.
        p->RemoveAllItems();
        for (std::size_t i = 0; i < names->size() && i < values->size(); ++i)
          p->AddItem(QString::fromStdString((*names)[i]), (*values)[i]);
        p->SelectItemWithTag(chosen);
      }
      p->SetMenuDelegate(this);
      // Done in the same closure as the refill, so the shrinking cannot overtake it and find the
      // shorter list of the open menu.
      if (shrink) UIUtility::setCameraValueInfosToPopUpButtonForClose(p, this);
    });
  });
}

void SettingListViewFocusSetting::ConfirmHardSwitch(const std::string& name, QMenu* menu,
                                                    std::function<void(bool)> completion) {
  const int which = PopUpOfMenu(menu);
  // The alert needs a pop-up to belong to; for a menu that is not one of the cell's, the
  // focus-mode pop-up stands in.
  ConfirmHardSwitchWithAlert(Controller(), name, popUps_[which < 0 ? kFocusMode : which], MainQueuePoster(),
                             std::move(completion));
}

void SettingListViewFocusSetting::cancelMenuTracking() {
  for (PopUpButton* p : popUps_) p->CancelTracking();
}
