/*
 * Runs the settings cell for the camera's set-up functions: card formatting, clock, resets,
 * backup, folder and file names, the frame guide window and five values chosen from pop-ups.
 * updateCameraSettings reads the values and facts on a worker, and Apply shows them on the main
 * thread and keeps the facts in facts_, which setControlEnable and the menu handlers consult.
 * Button presses confirm with the user where needed, run the camera command on a worker and report
 * failures from there. Events enter through update, which posts its work to the main thread.
 * initializeProperty must bind a controller first.
 */
#include "settings/setting_list_value_set_up.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <ctime>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "settings/set_up_dialogs.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "shell/flat_buttons.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

// The positions matter: the three lock constants below, 0 to 2, name these entries in order for
// format, date and time, and reset. A new entry belongs at the end.
const CategoryLockList SETUP_LOCKOBJ_LIST = {{"FunctionCategoryLock1", 0x4000000},
                                             {"FunctionCategoryLock1", 0x10000000},
                                             {"FunctionCategoryLock1", 0x20000000}};

// Shared by the cells of this class, and atomic because a press sets it on the main thread while a
// worker clears it.
std::atomic<bool> SettingListValueSetUp::execButtonPressed{false};

namespace {

using Ctrl = KVTCtrlSetUp;
using Cell = SettingListValueSetUp;
constexpr long kApiGetRemoteCtrlDialSetting = 0x429B;
constexpr long kCameraBusy = 4102;
constexpr long kPCPriority = 2;
constexpr int kFormatLock = 0;
constexpr int kDateTimeLock = 1;
constexpr int kResetLock = 2;
constexpr unsigned long kResetShootingMenu = 1;
constexpr unsigned long kResetSetUpMenu = 2;

// What tells one value row from another. The property name is what LoadValueMenu passes on when it
// has the list of that row refreshed.
struct ValueRow {
  const char* objectName;
  const char* labelKey;
  const char* property;
};
// Indexed by Cell::Value, so the order must match that enumeration; a swapped row would put one
// setting's label on another's pop-up.
const ValueRow kValueRows[Cell::kValues] = {
    {"popBtnDispMMode", "Setting_Detail_SetUp_DispMMode", "DispMMode"},
    {"popBtnPerformanceSetting", "Setting_Detail_SetUp_Performance", "PerformanceSettings"},
    {"popBtnLensZoomSpeed", "Setting_Detail_SetUp_LensZoomSpeed", "LensZoomSpeed"},
    {"popBtnMaskSetting", "Setting_Detail_SetUp_MaskSetting", "MaskSetting"},
    {"popBtnHardSwitch", "Setting_Detail_SetUp_HardSwitch", "HardSwitch"},
};

// Indexed by Cell::Button in the same way, so a new button needs its title at the matching
// position.
const char* const kButtonTitles[Cell::kButtons] = {
    "Setting_Detail_SetUp_Dialog_Format_Slot1",   "Setting_Detail_SetUp_Dialog_Format_Slot2",
    "Setting_Detail_SetUp_Dialog_Format_Slot3",   "Setting_Detail_SetUp_Dialog_DateTime_Button",
    "Setting_Detail_SetUp_Reset_ShootingMenu",    "Setting_Detail_SetUp_Reset_SetupMenu",
    "Setting_Detail_SetUp_HDFramingGuide_Setting", "Setting_Detail_SetUp_Backup_Save",
    "Setting_Detail_SetUp_Backup_Load",           "Setting_Detail_SetUp_SetFolderName",
    "Setting_Detail_SetUp_SetsRGBFileName",       "Setting_Detail_SetUp_SetAdobeRGBFileName",
};

// Runs on a worker and collects names, values, text and current value for one row. A value outside
// the five gives an empty reading.
SettingReading ReadValue(Ctrl* c, Cell::Value which) {
  SettingReading r;
  switch (which) {
    case Cell::kDispMMode:
      r = {c->GetDispMModeDeviceCapNames(), c->GetDispMModeDeviceCapValues(), c->GetDispMModeStr(), c->GetDispMMode()};
      break;
    case Cell::kPerformance:
      r = {c->GetPerformanceDeviceCapNames(), c->GetPerformanceDeviceCapValues(), c->GetPerformanceStr(),
           c->GetPerformance()};
      break;
    case Cell::kLensZoomSpeed:
      r = {c->GetLensZoomSpeedDeviceCapNames(), c->GetLensZoomSpeedDeviceCapValues(), c->GetLensZoomSpeedStr(),
           c->GetLensZoomSpeed()};
      break;
    case Cell::kMaskSetting:
      r = {c->GetMaskSettingDeviceCapNames(), c->GetMaskSettingDeviceCapValues(), c->GetMaskSettingStr(),
           c->GetMaskSetting()};
      break;
    case Cell::kHardSwitch:
      r = {c->GetHardSwitchDeviceCapNames(), c->GetHardSwitchDeviceCapValues(), c->GetHardSwitchStr(),
           c->GetHardSwitch()};
      break;
    default:
      break;
  }
  return r;
}

// A row of controls in one grid cell.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> controls) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  for (QWidget* c : controls) {
    c->setParent(row);
    // The column is 316 points wide whatever the titles ask for.
    if (c->minimumWidth() == c->maximumWidth()) {
      // A control of fixed width, such as the folder number field, keeps that width and gets no
      // stretch.
      layout->addWidget(c);
      continue;
    }
    // The others may shrink to nothing and ignore their size hint, so they share what is left
    // evenly and a long translation cannot widen the column.
    c->setMinimumWidth(0);
    c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(c, 1);
  }
  return row;
}

}  // namespace

// Travels from the worker to the main thread through a shared pointer, so copying the posted
// closure does not copy the lists.
struct SettingListValueSetUp::Reload {
  std::array<SettingReading, kValues> values;
  ReleaseState release;
  bool processing = false;
  Facts facts;
};

// Builds the controls, lays them out and connects them. They stay without camera data until
// initializeProperty binds a controller and a reload arrives.
SettingListValueSetUp::SettingListValueSetUp(Key key, QWidget* parent) : NSTableBaseCellView(key, parent) {
  for (int b = 0; b < kButtons; ++b) {
    buttons_[b] = new CustomBorderButton(this);
    buttons_[b]->setText(ui::Text(kButtonTitles[b]));
  }
  for (int v = 0; v < kValues; ++v) {
    valueLabels_[v] = MakeCellLabel(this, kValueRows[v].labelKey);
    auto* p = new CustomPopUpButton(this);
    p->setObjectName(kValueRows[v].objectName);
    p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The index v is captured by value, so each pop-up keeps reporting its own row after the loop
    // has moved on.
    p->onItemPicked = [this, v](QAction*) { didChangeValue(static_cast<Value>(v)); };
    popUps_[v] = p;
  }
  for (int f = 0; f < kFields; ++f) {
    fields_[f] = new CustomTextField(this);
    fields_[f]->setDelegateCustomTextField(this);
    QObject::connect(fields_[f], &QLineEdit::textChanged, this, [this, f] { onTextChanged(static_cast<Field>(f)); });
    fields_[f]->installEventFilter(this);
  }
  txtFolderNumber_ = new QLineEdit(this);
  txtFolderNumber_->setReadOnly(true);
  txtFolderNumber_->setMaximumWidth(44);
  // The fixed width is also what makes Row treat this field as one that must not be stretched.
  txtFolderNumber_->setFixedWidth(44);
  popBtnFolderSelect_ = new CustomPopUpButton(this);
  popBtnFolderSelect_->setObjectName("popBtnFolderSelect");
  popBtnFolderSelect_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // These two sit in the grid directly and not in a Row, so they need the shrinking size policy
  // set here.
  for (Button b : {kDateTime, kFinderGrid}) buttons_[b]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Lets this cell hear when the folder menu opens and closes, which is when its refresh is
  // started and stopped.
  popBtnFolderSelect_->SetMenuDelegate(this);
  popBtnFolderSelect_->onItemPicked = [this](QAction* item) { selectedFolderValue(item); };
  lblFormat_ = MakeCellLabel(this, "Setting_Detail_SetUp_Format");
  lblDateTimeDispFormat_ = MakeCellLabel(this, "Setting_Detail_SetUp_DateTime");
  lblReset_ = MakeCellLabel(this, "Setting_Detail_SetUp_Reset");
  lblFrameGuideMode_ = MakeCellLabel(this, "Setting_Detail_SetUp_FrameGuideMode");
  lblBackupSettings_ = MakeCellLabel(this, "Setting_Detail_SetUp_BackupSettings");
  lblSelectMediaFolder_ = MakeCellLabel(this, "Setting_Detail_SetUp_SelectMediaFolder");
  lblEditFileName_ = MakeCellLabel(this, "Setting_Detail_SetUp_EditFileName");
  lblsRGB_ = MakeCellLabel(this, "Setting_Detail_SetUp_sRGB");
  lblAdobeRGB_ = MakeCellLabel(this, "Setting_Detail_SetUp_AdobeRGB");
  lblAdobeRGB__ = MakeCellLabel(this, "Setting_Detail_SetUp_AdobeRGB_");

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 4, 12, 4);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  int line = 0;
  // Puts a label and its control on the current line and moves on to the next, so the order of the
  // calls below is the order on screen.
  const auto add = [&](QLabel* label, QWidget* control) {
    grid->addWidget(label, line, 0);
    grid->addWidget(control, line++, 1);
  };
  add(lblFormat_, Row(this, {buttons_[kFormat1], buttons_[kFormat2], buttons_[kFormat3]}));
  add(lblDateTimeDispFormat_, buttons_[kDateTime]);
  add(lblReset_, Row(this, {buttons_[kResetShooting], buttons_[kResetSetUp]}));
  add(valueLabels_[kDispMMode], popUps_[kDispMMode]);
  add(lblFrameGuideMode_, buttons_[kFinderGrid]);
  add(lblBackupSettings_, Row(this, {buttons_[kSaveBackup], buttons_[kLoadBackup]}));
  add(lblSelectMediaFolder_, Row(this, {txtFolderNumber_, fields_[kFolderName], buttons_[kSetFolderName]}));
  grid->addWidget(popBtnFolderSelect_, line++, 1);
  grid->addWidget(lblEditFileName_, line++, 0);
  add(lblsRGB_, Row(this, {fields_[kSRGBName], buttons_[kSetSRGB]}));
  auto* adobe = Row(this, {lblAdobeRGB__, fields_[kAdobeRGBName], buttons_[kSetAdobeRGB]});
  // Row gave this label the same stretch as its neighbours; taking it back leaves the spare width
  // to the field and the button.
  static_cast<QHBoxLayout*>(adobe->layout())->setStretch(0, 0);
  add(lblAdobeRGB_, adobe);
  // Starts at kPerformance because the display row was placed further up. This relies on
  // kDispMMode coming before it in the enumeration.
  for (int v = kPerformance; v < kValues; ++v) add(valueLabels_[v], popUps_[v]);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(line, 1);

  for (int b = 0; b < kButtons; ++b) {
    const auto which = static_cast<Button>(b);
    // One connection serves the twelve buttons, with the button captured by value. Those that
    // share a handler pass themselves along, so that it can tell the slots, the two resets, and
    // saving from loading apart.
    QObject::connect(buttons_[b], &QPushButton::clicked, this, [this, which] {
      switch (which) {
        case kFormat1:
        case kFormat2:
        case kFormat3: didPushMemoryFormatButton(which); break;
        case kDateTime: didPushDateTimeButton(); break;
        case kResetShooting:
        case kResetSetUp: didPushResetButton(which); break;
        case kFinderGrid: didPushFinderGridButton(); break;
        case kSaveBackup:
        case kLoadBackup: didPushBackUpButton(which); break;
        case kSetFolderName: didPushSetFolderNameButton(); break;
        case kSetSRGB: didPushSetsRGBFileNameButton(); break;
        case kSetAdobeRGB: didPushSetAdobeRGBFileNameButton(); break;
        default: break;
      }
    });
  }
  // Hidden until a reload says the camera saves and restores its settings.
  for (QWidget* w : {static_cast<QWidget*>(lblBackupSettings_), static_cast<QWidget*>(buttons_[kSaveBackup]),
                     static_cast<QWidget*>(buttons_[kLoadBackup])})
    w->hide();
}

SettingListValueSetUp::~SettingListValueSetUp() {
  // Comes first, while the members of the cell still exist.
  StopFolderRefresh();
  // A window still open goes with its cell and tells it nothing more.
  if (frameGuideWindow_) frameGuideWindow_->setDelegate(nullptr);
  frameGuideWindow_.reset();
}

KVTCtrlSetUp* SettingListValueSetUp::Controller() const { return dynamic_cast<KVTCtrlSetUp*>(kvtController()); }

// Binds the cell to a controller and may be called again for another one. The lists and folder
// texts of the previous camera are emptied before the new reload starts, so they are not shown for
// the new camera while it is being read.
void SettingListValueSetUp::initializeProperty(void* controller) {
  m_bBackupRestoreOnly = false;  // before the controller's callbacks can read it
  // The pointer must really point to a KVTBase, which the static_cast cannot check. A controller
  // of another kind becomes null, and the reload then returns at once.
  setKvtController(dynamic_cast<KVTCtrlSetUp*>(static_cast<KVTBase*>(controller)));
  registerKVTCallBack();
  for (PopUpButton* p : popUps_) p->RemoveAllItems();
  popBtnFolderSelect_->RemoveAllItems();
  StopFolderRefresh();
  ClearFolderTexts();
  updateCameraSettings();
}

// Can be called off the main thread, so the work is posted. In backup-and-restore-only mode
// property changes and enable notices are passed over, while a disconnection and the buffer event
// are still handled.
void SettingListValueSetUp::update(long event) {
  switch (event) {
    case 2:
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      if (!m_bBackupRestoreOnly) PostToMain([this] { updateCameraSettings(); });
      break;
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
      PostToMain([this] { closeFinderGridWindow(); });
      break;
    case 111:
      PostToMain([this] { updateBufferCapacity(); });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE:
      if (!m_bBackupRestoreOnly)
        PostToMain([this, event] { setControlEnable(event == KVT_EVENTTYPE_VIEW_CONTROL_ENABLE); });
      break;
    default:
      break;
  }
}

// Gathers on a worker what the enable rules need, so that setControlEnable does not have to ask
// the camera on the main thread. Without a camera the facts taken from it keep their defaults.
SettingListValueSetUp::Facts SettingListValueSetUp::ReadFacts(KVTCtrlSetUp* c) {
  Facts f;
  CKVCamera* camera = CameraAtUse().get();
  if (camera) {
    f.movie = camera->IsMovieMode();
    f.priorityMode = camera->GetAppCameraPriorityMode(false, true);
    f.priorityIntegration = camera->IsPriorityModeIntegrationSupport();
    f.saveRestore = camera->IsSaveRestoreSupport();
    f.useCameraCaps = camera->IsUseCameraCapInfoSupport();
    f.commonCamera = camera->IsCommonCamera() != 0;
    f.selectMediaFolder = camera->IsSelectMediaFolder();
    f.seamlessRelease = camera->IsReleaseSeamlessSupport();
    // Ordered like Cell::Value. The display row counts as supported without a question to the
    // camera.
    f.supported = {true, camera->IsPerformanceSupport(), camera->IsElectricLensZoomSpeedSupport(),
                   camera->IsMaskSettingSupport(), camera->IsAPISupport(kApiGetRemoteCtrlDialSetting)};
  }
  f.drisk = c->isDrisk();
  // The controller counts slots from 1 and the array from 0, so slot 3 is stored at index 2.
  for (long slot = 1; slot <= 3; ++slot) f.slotUsable[static_cast<std::size_t>(slot - 1)] = c->IsEnableMemorySlot(slot);
  f.locks = ReadCellLockFacts(camera, SETUP_LOCKOBJ_LIST);
  return f;
}

// Must be called on the main thread. The values and facts travel together in one reading; the
// folder name and the two file names are updated by their own calls, which do not wait for it.
void SettingListValueSetUp::updateCameraSettings() {
  KVTCtrlSetUp* controller = Controller();
  if (!controller) return;
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlSetUp>(controller, [this, toMain](KVTCtrlSetUp* c) {
    auto r = std::make_shared<Reload>();
    for (int v = 0; v < kValues; ++v) r->values[v] = ReadValue(c, static_cast<Value>(v));
    r->release = ReadReleaseState(CameraAtUse().get());
    r->processing = c->GetIsProcessing();
    r->facts = ReadFacts(c);
    toMain([this, c, r] {
      // The cell may have been given another controller during the read, and the old camera's
      // values must not appear under it.
      if (Controller() == c) Apply(*r);
    });
  });
  updateFolderName();
  updateSRGBFileName();
  updateAdobeRGBFileName();
}

// Stores the facts first, because the filling below and setControlEnable both rely on them.
void SettingListValueSetUp::Apply(const Reload& r) {
  facts_ = r.facts;
  facts_.releaseBlocks = r.release.Blocks();
  for (QWidget* w : {static_cast<QWidget*>(lblBackupSettings_), static_cast<QWidget*>(buttons_[kSaveBackup]),
                     static_cast<QWidget*>(buttons_[kLoadBackup])})
    w->setVisible(facts_.saveRestore);
  for (int v = 0; v < kValues; ++v) {
    const SettingReading& s = r.values[v];
    // An unsupported row is emptied and gets -1 as its value. Cameras that use capability lists
    // take the update variant, whose full list is loaded when the menu opens; others get the list
    // at once.
    if (!facts_.supported[v])
      UIUtility::setCameraValueInfosToPopUpButton(popUps_[v], {}, {}, std::string(), -1);
    else if (facts_.useCameraCaps)
      UIUtility::setCameraValueInfosToPopUpButtonForUpdate(popUps_[v], s.names, s.values, s.text, s.value, this);
    else
      UIUtility::setCameraValueInfosToPopUpButton(popUps_[v], s.names, s.values, s.text, s.value, this);
  }
  // Comes last, because filling a pop-up can change its enabling and the rules have to have the
  // final word.
  setControlEnable(!facts_.movie && ReloadEnableFlag(r.release, r.processing));
}

// Works out the state of every control from the requested flag and the stored facts, so it can be
// called again with a new flag without asking the camera. Movie mode turns any request into a
// disable.
void SettingListValueSetUp::setControlEnable(bool flag) {
  const Facts& f = facts_;
  bool e = flag && !f.movie;
  const auto enable = [](QObject* control, bool on) { UIUtility::setEnableWithUITarget(on, control); };
  // Formatting and backup need the camera under PC priority or with priority mode integration.
  // Otherwise they are switched off whatever the flag says.
  if (f.priorityMode == kPCPriority || f.priorityIntegration) {
    // Backup and restore follow the request before the all-functions lock is applied.
    if (f.saveRestore) {
      UIUtility::setLabelControlEnable(lblBackupSettings_, e);
      enable(buttons_[kSaveBackup], e);
      enable(buttons_[kLoadBackup], e);
    }
    e = IsAllLock(e);
    const bool format = e && !IsCategoryLock(kFormatLock);
    UIUtility::setLabelControlEnable(lblFormat_, format);
    enable(buttons_[kFormat1], format && f.slotUsable[0]);
    // A drisk camera is left with slot 1 alone. On other cameras a slot needs both the format
    // permission and a usable card: with slot 2 usable and slot 3 not, the first two buttons can
    // be enabled and the third stays grey.
    enable(buttons_[kFormat2], !f.drisk && format && f.slotUsable[1]);
    enable(buttons_[kFormat3], !f.drisk && format && f.slotUsable[2]);
  } else {
    UIUtility::setLabelControlEnable(lblFormat_, false);
    for (Button b : {kFormat1, kFormat2, kFormat3, kSaveBackup, kLoadBackup}) enable(buttons_[b], false);
    UIUtility::setLabelControlEnable(lblBackupSettings_, false);
  }
  // A row the camera does not support stays disabled even when the rest of the cell is enabled.
  for (int v = kPerformance; v < kValues; ++v) enable(popUps_[v], e && f.supported[v]);
  enable(buttons_[kDateTime], e && !IsCategoryLock(kDateTimeLock));
  // The label copies the state its button really has, so the two cannot disagree. The reset, frame
  // guide and value labels are handled alike.
  UIUtility::setLabelControlEnable(lblDateTimeDispFormat_, buttons_[kDateTime]->isEnabled());
  enable(buttons_[kResetShooting], e && !IsCategoryLock(kResetLock));
  enable(buttons_[kResetSetUp], e && !IsCategoryLock(kResetLock));
  UIUtility::setLabelControlEnable(lblReset_, buttons_[kResetShooting]->isEnabled());
  enable(popUps_[kDispMMode], e);
  enable(buttons_[kFinderGrid], e);
  UIUtility::setLabelControlEnable(lblFrameGuideMode_, buttons_[kFinderGrid]->isEnabled());
  for (int v = 0; v < kValues; ++v) UIUtility::setLabelControlEnable(valueLabels_[v], popUps_[v]->isEnabled());
  setFoldernameControlEnable(e);
  // File names can be edited unless the camera counts as a common camera; the folder name above
  // does not depend on that.
  const bool prefixes = e && !f.commonCamera;
  UIUtility::setLabelControlEnable(lblEditFileName_, prefixes);
  setSRGBFilenameControlEnable(prefixes);
  setAdobeRGBFilenameControlEnable(prefixes);
}

// Does nothing for a camera with seamless release. For others the result is used only if the
// controller that was checked is still bound.
void SettingListValueSetUp::updateBufferCapacity() {
  if (facts_.seamlessRelease) return;
  RunBufferCheck(Controller(), MainQueuePoster(), [this](KVTBase* c, bool enable) {
    if (kvtController() == c) setControlEnable(enable);
  });
}

void SettingListValueSetUp::setCurrentItem(QObject* sender) {
  if (auto* p = dynamic_cast<PopUpButton*>(sender)) p->SelectItemAtIndex(p->IndexOfSelectedItem());
}

// Sends a picked value to the camera. The tag is read here because the worker must not touch the
// pop-up.
void SettingListValueSetUp::didChangeValue(Value which) {
  PopUpButton* p = popUps_[which];
  setCurrentItem(p);
  // An empty pop-up reports a negative index and has no tag to send.
  if (p->IndexOfSelectedItem() < 0) return;
  const auto tag = static_cast<unsigned long>(p->TagOfItem(p->IndexOfSelectedItem()));
  RunWithController<KVTCtrlSetUp>(Controller(), [which, tag](KVTCtrlSetUp* c) {
    switch (which) {
      case kDispMMode: c->SetDispMMode(tag); break;
      case kPerformance: c->SetPerformance(tag); break;
      case kLensZoomSpeed: c->SetLensZoomSpeed(tag); break;
      case kMaskSetting: c->SetMaskSetting(tag); break;
      case kHardSwitch: c->SetHardSwitch(tag); break;
      default: break;
    }
  });
}

// Maps a menu back to its row. The folder menu and unknown menus give -1, which the callers treat
// as not theirs.
int SettingListValueSetUp::ValueOfMenu(const QMenu* menu) const {
  for (int v = 0; v < kValues; ++v)
    if (popUps_[v]->Menu() == menu) return v;
  return -1;
}

// The folder menu is tested first because ValueOfMenu does not know it. Value lists are fetched on
// opening only where the camera uses capability lists.
void SettingListValueSetUp::MenuWillOpen(QMenu* menu) {
  if (menu == popBtnFolderSelect_->Menu()) {
    OpenFolderMenu();
    return;
  }
  const int which = ValueOfMenu(menu);
  if (which >= 0 && facts_.useCameraCaps) LoadValueMenu(static_cast<Value>(which));
}

void SettingListValueSetUp::LoadValueMenu(Value which) {
  // Noted on the main thread before the worker starts, since the pop-up cannot be read from there.
  const bool hadItems = popUps_[which]->NumberOfItems() > 0;
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlSetUp>(Controller(), [this, toMain, which, hadItems](KVTCtrlSetUp* c) {
    // While the camera is busy, a menu that already has entries keeps them. An empty one is filled
    // from what the controller holds, so that it does not stay blank.
    if (c->UpdateCameraCapsInfoIsKVTCtrlSetUp(kValueRows[which].property) == kCameraBusy && hadItems) return;
    auto r = std::make_shared<SettingReading>(ReadValue(c, which));
    toMain([this, c, r, which] {
      PopUpButton* p = popUps_[which];
      // A list that arrives after its menu closed is dropped: the closed pop-up keeps its own.
      if (Controller() != c || !p->IsMenuOpen()) return;
      FillOpenedMenu(p, *r, this);
    });
  });
}

void SettingListValueSetUp::MenuDidClose(QMenu* menu) {
  if (menu == popBtnFolderSelect_->Menu()) {
    // The flag is set before the wake-up, so a folder refresh waiting in its pause finds it when
    // it wakes and does not wait out its time.
    m_bStopThread = true;
    pauseWake_.notify_all();
    return;
  }
  const int which = ValueOfMenu(menu);
  if (which < 0 || !facts_.useCameraCaps) return;
  // Posted, so the pop-up is changed after the closing of its menu has returned.
  PostToMain([this, which] { UIUtility::setCameraValueInfosToPopUpButtonForClose(popUps_[which], this); });
}

void SettingListValueSetUp::cancelMenuTracking() {
  for (PopUpButton* p : popUps_) p->CancelTracking();
  popBtnFolderSelect_->CancelTracking();
}

// Formats one card after a confirmation. The busy flag is taken after the dialog, so an open
// question does not block other cells, and it has to be released on each way out.
void SettingListValueSetUp::didPushMemoryFormatButton(Button sender) {
  if (!ConfirmWithAlert(this, ui::Text("Setting_Detail_SetUp_Dialog_Format"), "Setting_Detail_SetUp_Dialog_Format_OK",
                        "Setting_Detail_SetUp_Dialog_Format_Cancel"))
    return;
  // One format at a time for every set-up cell; a second confirmed one is dropped.
  if (execButtonPressed.exchange(true)) return;
  KVTCtrlSetUp* controller = Controller();
  if (!controller) {
    // No worker will run on this path, so the flag is given back here; otherwise no later format
    // could start.
    execButtonPressed = false;
    return;
  }
  MainPoster toMain = MainQueuePoster();
  // Becomes null if the cell is deleted while the card is being formatted, so the error dialog
  // does not get a dangling parent.
  QPointer<QWidget> owner(this);
  RunWithController<KVTCtrlSetUp>(controller, [this, toMain, owner, sender](KVTCtrlSetUp* c) {
    // Starts as a failure, so a button that matches no slot is reported and not taken for a
    // success.
    long result = -1;
    if (sender == kFormat1) result = c->FormatMemoryCardSlot1();
    else if (sender == kFormat2) result = c->FormatMemoryCardSlot2();
    else if (sender == kFormat3) result = c->FormatMemoryCardSlot3();
    if (result != 0)
      ShowErrorAndWait(owner, "Setting_Detail_SetUp_Format_ErrorMessage");
    else
      toMain([this] { ClearFolderTexts(); });
    // Cleared after the result has been dealt with, so a new format cannot start before a failure
    // has been reported.
    execButtonPressed = false;
  });
}

// Goes from main to worker to format the text, back to main to ask, and to a worker again to set
// the clock. Between these steps the cell may change, hence the test of the controller.
void SettingListValueSetUp::didPushDateTimeButton() {
  KVTCtrlSetUp* controller = Controller();
  if (!controller) return;
  const std::time_t shown = port::clock().wall_time();
  std::tm local{};
  localtime_r(&shown, &local);
  // The text is formatted on a worker (the controller's date order); the question follows on main.
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlSetUp>(controller, [this, toMain, local](KVTCtrlSetUp* c) {
    const std::string text = c->GetDateTimeSettingTimeStr(&local);
    toMain([this, c, text] {
      if (Controller() != c) return;
      if (!ConfirmWithAlert(this,
                            ui::Text("Setting_Detail_SetUp_Dialog_DateTime_Setting").arg(QString::fromStdString(text)),
                            "Setting_Detail_SetUp_Dialog_DateTime_OK", "Setting_Detail_SetUp_Dialog_DateTime_Cancel"))
        return;
      // The camera gets the time of the confirmation: the dialog may have stood open for minutes.
      const std::time_t confirmed = port::clock().wall_time();
      // The struct is filled here and copied into the closure, so the worker keeps its own value
      // after this function returns. It is local time, like the text the user confirmed.
      std::tm now{};
      localtime_r(&confirmed, &now);
      QPointer<QWidget> owner(this);
      RunWithController<KVTCtrlSetUp>(Controller(), [owner, now](KVTCtrlSetUp* w) {
        if (w->SetCameraDateTime(&now) != 0) ShowErrorAndWait(owner, "Setting_Detail_SetUp_DateTime_ErrorMessage");
      });
    });
  });
}

void SettingListValueSetUp::didPushResetButton(Button sender) {
  if (!ConfirmWithAlert(this, ui::Text("Setting_Detail_SetUp_Dialog_Reset"), "Setting_Detail_SetUp_Dialog_Reset_OK",
                        "Setting_Detail_SetUp_Dialog_Reset_Cancel"))
    return;
  // Checked before kind is chosen, since the line below would take any other button for the set-up
  // menu.
  if (sender != kResetShooting && sender != kResetSetUp) return;
  const unsigned long kind = sender == kResetShooting ? kResetShootingMenu : kResetSetUpMenu;
  MainPoster toMain = MainQueuePoster();
  QPointer<QWidget> owner(this);
  RunWithController<KVTCtrlSetUp>(Controller(), [this, toMain, owner, kind](KVTCtrlSetUp* c) {
    const long result = c->SetResetSetting(kind);
    // A failure is reported. After a success the folder texts are cleared only for the set-up
    // menu; resetting the shooting menu leaves them as they are.
    if (result != 0)
      ShowErrorAndWait(owner, "Setting_Detail_SetUp_Reset_ErrorMessage");
    else if (kind == kResetSetUpMenu)
      toMain([this] { ClearFolderTexts(); });
  });
}

// Asks the camera to start its frame guide and opens the window if it answers 0. With any other
// answer nothing opens and no message is shown.
void SettingListValueSetUp::didPushFinderGridButton() {
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlSetUp>(Controller(), [this, toMain](KVTCtrlSetUp* c) {
    if (c->StartFinderGridDialog() != 0) return;
    toMain([this] {
      // A second press brings the open window to the front and creates no other.
      if (frameGuideWindow_) {
        QWidget* window = frameGuideWindow_->window();
        window->activateWindow();
        window->raise();
        return;
      }
      // The mode is marked before the window opens and is taken back in closeFinderGridWindow.
      if (CKVCamera* camera = CameraAtUse().get()) camera->m_bFinderGridMode = 1;
      frameGuideWindow_ = OpenFinderGridWindow(this, this);
    });
  });
}

// Called on the main thread when the camera disconnects. The controller is told to finish and the
// mode is cleared even when no window was open.
void SettingListValueSetUp::closeFinderGridWindow() {
  if (frameGuideWindow_) {
    // Moving the pointer out first leaves the member empty, so a call that comes back during the
    // closing finds no window. The local pointer keeps the object alive until then.
    std::shared_ptr<FinderGridWindowController> controller(std::move(frameGuideWindow_));
    controller->setDelegate(nullptr);
    FinderGridWindow* window = controller->window();
    if (window->isVisible()) window->closeFromCode();
    // Gone on the next turn: this may run inside the window's own handlers.
    port::dispatch::MainQueue()->Async([controller]() mutable { controller.reset(); });
  }
  RunWithController<KVTCtrlSetUp>(Controller(), [](KVTCtrlSetUp* c) {
    c->FinishFinderGriddialog();
    if (CKVCamera* camera = CameraAtUse().get()) camera->m_bFinderGridMode = 0;
  });
  // The folder state is reset in a later turn of the main thread. An open menu is cancelled and
  // the refresh told to stop before the fields are emptied.
  PostToMain([this] {
    popUps_[kDispMMode]->CancelTracking();
    m_bStopThread = true;
    pauseWake_.notify_all();
    popBtnFolderSelect_->CancelTracking();
    txtFolderNumber_->clear();
    for (CustomTextField* f : fields_) f->clear();
    // The remembered numbers and names go together with the visible texts, so that nothing from
    // the disconnected camera is left to compare with.
    m_OldFolderNumber.clear();
    m_OldFolderName.clear();
    m_SetFolderNumber.clear();
    m_SetFolderName.clear();
  });
}

void SettingListValueSetUp::resetDelegate() {
  // The cell owns its frame-guide window, so the window never outlives the delegate it reports to;
  // at shut-down it goes with the cell.
}
