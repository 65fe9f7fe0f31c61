// The preferences' linked applications (standalone mode): one application for each of the JPEG,
// HEIF and RAW slots; the outside RAW converter, recognised by its identifier, carries an option
// text and holds only one of the JPEG and RAW slots.
#include <filesystem>

#include "platform/debuglog.h"
#include "port/appkit/file_panels.h"
#include "port/appkit/geometry.h"
#include "shell/linked_application_choice.h"
#include "shell/linked_application_rule.h"
#include "shell/setup_window_controller.h"
#include "ui/texts.h"

namespace {

struct SlotTexts {
  const char* label;
  const char* unlink;
  const char* browse;
};
// Row i labels slots_[i], so the order here must follow Index(Slot), and another slot needs
// another row or setLinkApps reads past the end.
constexpr SlotTexts kSlotTexts[] = {
    {"SETUP_LINKAPPS_JPEG_LinkSoftware", "SETUP_LINKAPPS_JPEG_NotToLink", "SETUP_LINKAPPS_JPEG_LinkSoftwareBrowse"},
    {"SETUP_LINKAPPS_HEIF_LinkSoftware", "SETUP_LINKAPPS_HEIF_NotToLink", "SETUP_LINKAPPS_HEIF_LinkSoftwareBrowse"},
    {"SETUP_LINKAPPS_RAW_LinkSoftware", "SETUP_LINKAPPS_RAW_NotToLink", "SETUP_LINKAPPS_RAW_LinkSoftwareBrowse"},
};
// Neither value may be 0: showVersionWarning_ uses 0 for no warning, and HideWarnings takes 0 as
// whichever slot's warning is up.
constexpr int kVersionWarningJPEG = 1, kVersionWarningRAW = 2;

}  // namespace

void SetupWindowController::setLinkApps(bool hide) {
  boxLinkSoftware_->setTitle(ui::Text("SETUP_LINKAPPS"));
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    LinkSlot& s = slots_[i];
    s.label->setText(ui::Text(kSlotTexts[i].label));
    s.unlink->setText(ui::Text(kSlotTexts[i].unlink));
    s.browse->setText(ui::Text(kSlotTexts[i].browse));
    for (QWidget* w : {static_cast<QWidget*>(s.label), static_cast<QWidget*>(s.field), static_cast<QWidget*>(s.unlink),
                       static_cast<QWidget*>(s.browse)})
      w->setVisible(!hide);
  }
  boxLinkSoftware_->setVisible(!hide);
}

// Keeps the stored path and the shown name in step: FieldsFromControls saves s.path, while the
// field shows the name and has the path as its tooltip. Two empty strings unlink the slot. The
// cursor goes to the start so that a long name shows its beginning.
void SetupWindowController::SetSlot(Slot slot, const std::string& path, const std::string& name) {
  LinkSlot& s = slots_[Index(slot)];
  s.path = path;
  s.field->setText(QString::fromStdString(name));
  s.field->setToolTip(QString::fromStdString(path));
  s.field->setCursorPosition(0);
}

void SetupWindowController::initLinkApps() {
  setLinkApps(IsLightroomMode());
  SetSlot(Slot::kJPEG, opened_.JPEGAppPath, LinkedApplicationDisplayName(opened_.JPEGAppPath));
  SetSlot(Slot::kHEIF, opened_.HEIFAppPath, LinkedApplicationDisplayName(opened_.HEIFAppPath));
  SetSlot(Slot::kRAW, opened_.RAWAppPath, LinkedApplicationDisplayName(opened_.RAWAppPath));
  // The option counts as on just when the stored text matches exactly; with another text the flag
  // is off, and OK then stores an empty option.
  isAddQMZJPEGOption_ = opened_.JPEGAppOption == kQMZJPEGOption;
  isAddQMZRAWOption_ = opened_.RAWAppOption == kQMZRAWOption;
  showVersionWarning_ = 0;
  lblVersionWarning_->hide();
  lblSetWarning_->hide();
}

// Hides the version warning if it belongs to the given slot, or to either slot for 0; the set
// warning goes in each case. With the RAW warning up (2), a call with 1 leaves it showing and a
// call with 2 hides it.
void SetupWindowController::HideWarnings(int versionWarningOf) {
  if (showVersionWarning_ != 0 && (versionWarningOf == 0 || showVersionWarning_ == versionWarningOf)) {
    lblVersionWarning_->hide();
    showVersionWarning_ = 0;
  }
  lblSetWarning_->hide();
  warningHiddenTimer_ = 0;  // a pending timer finds itself forgotten
}

void SetupWindowController::onLinkSoftwareBrowse(Slot slot) {
  auto panel = std::make_shared<port::appkit::OpenPanel>();
  panel->SetCanChooseFiles(true);
  panel->SetCanChooseDirectories(false);
  panel->SetCanCreateDirectories(false);
  const auto folders = ApplicationFolders();
  // Starts the panel in the first application folder that exists. The error code overload keeps an
  // unreadable folder from throwing; if none exists, the panel's directory is left unset.
  for (const auto& folder : folders) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
      panel->SetDirectory(QString::fromStdString(folder.string()));
      break;
    }
  }
  std::weak_ptr<bool> alive = alive_;
  panel->BeginSheetModal(window_.get(), [this, alive, panel, slot](long response) {
    if (!alive.lock()) return;
    if (response == port::appkit::kModalResponseOK) LinkChosenApplication(slot, panel->Path().toStdString());
  });
}

void SetupWindowController::LinkChosenApplication(Slot slot, const std::string& chosenPath) {
  // Warnings about an earlier choice go first, even if the new file is then refused.
  HideWarnings(0);
  // Nothing chosen runs here: the file is only read.
  const auto app = ReadChosenApplication(chosenPath);
  if (!app) {
    debugmsg("Link application refused [%s]", chosenPath.c_str());
    return;  // the slot keeps what it had
  }
  // The HEIF slot has no option text and takes no part in the converter's version and one-slot
  // rules.
  if (slot == Slot::kHEIF) {
    SetSlot(slot, app->linkedPath, app->displayName);
    return;
  }
  bool& option = slot == Slot::kJPEG ? isAddQMZJPEGOption_ : isAddQMZRAWOption_;
  if (!IsQMZConverter(app->identifier)) {
    // The flag must go with the old converter, or its option text would be saved beside a
    // different application.
    option = false;
    SetSlot(slot, app->linkedPath, app->displayName);
    return;
  }
  if (!IsQMZVersionAccepted(app->version)) {
    const std::string fileName = std::filesystem::path(app->linkedPath).filename().string();
    lblVersionWarning_->setText(
        ui::Text("SETUP_LINKAPPS_QMZ_VersionWarningMessage").arg(QString::fromStdString(fileName)));
    lblVersionWarning_->show();
    showVersionWarning_ = slot == Slot::kJPEG ? kVersionWarningJPEG : kVersionWarningRAW;
    // A refused version empties the slot, unlike an unreadable choice above, which leaves the
    // earlier link in place.
    option = false;
    SetSlot(slot, {}, {});
    return;
  }
  option = true;
  // The converter moves rather than being linked twice. If RAW holds it and JPEG now picks it, RAW
  // loses its path and option, the set warning appears for kWarningShownMs, and JPEG gets the
  // link.
  const Slot other = slot == Slot::kJPEG ? Slot::kRAW : Slot::kJPEG;
  bool& otherOption = other == Slot::kJPEG ? isAddQMZJPEGOption_ : isAddQMZRAWOption_;
  if (otherOption) {
    lblSetWarning_->setText(ui::Text("SETUP_LINKAPPS_QMZ_SetWarningMessage"));
    lblSetWarning_->show();
    SetSlot(other, {}, {});
    otherOption = false;
    StartWarningTimer();
  }
  SetSlot(slot, app->linkedPath, app->displayName);
}

void SetupWindowController::StartWarningTimer() {
  // Each start takes a new number, and the callback acts just if its number is still current. If
  // timer 3 is pending when timer 4 starts, 3 fires without effect and the newer warning keeps its
  // full time.
  const std::uint64_t timer = warningHiddenTimer_ = ++lastTimer_;
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(kWarningShownMs), [this, alive, timer] {
    if (alive.lock() && warningHiddenTimer_ == timer) onWarningHiddenTimer();
  });
}

void SetupWindowController::onWarningHiddenTimer() {
  lblSetWarning_->hide();
  warningHiddenTimer_ = 0;
}

// Unlinking JPEG or RAW clears that slot's option and leaves the other slot's version warning up;
// unlinking HEIF leaves the warnings alone.
void SetupWindowController::onNotToLink(Slot slot) {
  if (slot != Slot::kHEIF) {
    HideWarnings(slot == Slot::kJPEG ? kVersionWarningJPEG : kVersionWarningRAW);
    (slot == Slot::kJPEG ? isAddQMZJPEGOption_ : isAddQMZRAWOption_) = false;
  }
  SetSlot(slot, {}, {});
}
