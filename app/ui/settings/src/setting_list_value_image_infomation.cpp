#include "settings/setting_list_value_image_infomation.h"

#include <QGridLayout>
#include <QLabel>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/kvt_ctrl_image_info.h"
#include "settings/settings_cell_support.h"
#include "shell/flat_buttons.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

namespace {

struct TextRow {
  const char* fieldName;
  const char* labelKey;
  const char* buttonKey;
  // Counted in characters, which equals bytes because Filtered leaves nothing but ASCII.
  int limit;
};
const TextRow kRows[SettingListValueImageInfomation::kTexts] = {
    {"txtCopyright1", "Setting_Detail_ImageInfomation_Copyright1", "Setting_Detail_ImageInfomation_Copyright1Button",
     254},
    {"txtCopyright2", "Setting_Detail_ImageInfomation_Copyright2", "Setting_Detail_ImageInfomation_Copyright2Button",
     254},
    {"txtComment", "Setting_Detail_ImageInfomation_Comment", "Setting_Detail_ImageInfomation_CommentButton", 248},
};
constexpr int kOtherLimit = 255;
// One bit for each text: 1 + 2 + 4 = 7.
constexpr unsigned kAllTexts = 0x7;

// Gathers what one reload reads, so the worker can pass it to the main queue as a whole.
struct Reading {
  std::array<std::string, SettingListValueImageInfomation::kTexts> texts;
  ReleaseState release;
  bool processing = false;
  bool movieMode = false;
};

}  // namespace

SettingListValueImageInfomation::SettingListValueImageInfomation(Key key, QWidget* parent)
    : NSTableBaseCellView(key, parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 6, 12, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  for (int t = 0; t < kTexts; ++t) {
    labels_[t] = new QLabel(ui::Text(kRows[t].labelKey), this);
    labels_[t]->setTextFormat(Qt::PlainText);
    fields_[t] = new CustomTextField(this);
    fields_[t]->setObjectName(kRows[t].fieldName);
    buttons_[t] = new CustomBorderButton(this);
    // A text takes two grid rows, its label above and its field and button below. The comment,
    // index 2, uses rows 4 and 5.
    grid->addWidget(labels_[t], t * 2, 0, 1, 2);
    grid->addWidget(fields_[t], t * 2 + 1, 0);
    grid->addWidget(buttons_[t], t * 2 + 1, 1);
    CustomTextField* f = fields_[t];
    // Unlike textEdited, textChanged also fires on setText, so texts coming from the controller
    // pass through the filter too.
    connect(f, &QLineEdit::textChanged, this, [this, f] { checkInputTextField(f); });
    connect(f, &QLineEdit::editingFinished, this, [this, f] { controlTextDidEndEditing(f); });
    connect(buttons_[t], &QPushButton::clicked, this, [this, t] { send(static_cast<Text>(t)); });
  }
  grid->setColumnStretch(0, 1);
}

KVTCtrlImageInfomation* SettingListValueImageInfomation::Controller() const {
  return dynamic_cast<KVTCtrlImageInfomation*>(kvtController());
}

// A field that is not one of the three has tag -1 and gets the general limit of 255.
int SettingListValueImageInfomation::LimitOf(int tag) {
  return tag >= 0 && tag < kTexts ? kRows[tag].limit : kOtherLimit;
}

// Drops characters outside 0x20 to 0x7E first and shortens afterwards, so dropped ones do not use
// up the limit: "Café 1" becomes "Caf 1".
QString SettingListValueImageInfomation::Filtered(const QString& text, int limit) {
  QString kept;
  kept.reserve(text.size());
  for (QChar c : text)
    if (c.unicode() >= 0x20 && c.unicode() <= 0x7E) kept.append(c);
  // Every character left is one byte.
  if (kept.size() > limit) kept.truncate(limit);
  return kept;
}

int SettingListValueImageInfomation::TagOf(const CustomTextField* field) const {
  for (int t = 0; t < kTexts; ++t)
    if (fields_[t] == field) return t;
  return -1;
}

void SettingListValueImageInfomation::initializeProperty(void* controller) {
  for (int t = 0; t < kTexts; ++t) {
    buttons_[t]->setText(ui::Text(kRows[t].buttonKey));
    fields_[t]->setDelegateCustomTextField(this);
  }
  setKvtController(dynamic_cast<KVTCtrlImageInfomation*>(static_cast<KVTBase*>(controller)));
  registerKVTCallBack();
  updateCameraSettings();
  setControlEnable(Controller() && !Controller()->GetIsProcessing());
  // Texts sent under an earlier binding must not hide what this controller holds.
  pending_ = {};
}

void SettingListValueImageInfomation::update(long event) {
  switch (event) {
    case KVT_EVENTTYPE_CAMERA_CONNECTED:
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      // Called directly even off the main thread, because ReloadTexts picks its own way by thread.
      // The cases below touch widgets and are posted.
      updateCameraSettings();
      break;
    case 111:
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

void SettingListValueImageInfomation::updateCameraSettings() { ReloadTexts(kAllTexts, true); }

// Reads the texts whose bits are set in mask and shows them on the main thread. With enable false
// the controls keep their enabled state.
void SettingListValueImageInfomation::ReloadTexts(unsigned mask, bool enable) {
  KVTCtrlImageInfomation* controller = Controller();
  if (!controller) return;
  MainPoster toMain = MainQueuePoster();
  // Held by shared pointer and copied into the work, so the mutex lasts as long as a read that
  // uses it.
  std::shared_ptr<std::mutex> lock = reloadLock_;
  auto read = [this, toMain, lock, mask, enable](KVTCtrlImageInfomation* c) {
    auto r = std::make_shared<Reading>();
    {
      // Held across the whole reading, so two reloads do not interleave their calls to the
      // controller.
      std::lock_guard<std::mutex> hold(*lock);
      if (mask & (1u << kCopyright1)) r->texts[kCopyright1] = c->GetCopyright1();
      if (mask & (1u << kCopyright2)) r->texts[kCopyright2] = c->GetCopyright2();
      if (mask & (1u << kComment)) r->texts[kComment] = c->GetUserComment();
      CKVCamera* camera = CameraAtUse().get();
      r->release = ReadReleaseState(camera);
      r->processing = c->GetIsProcessing();
      r->movieMode = camera && camera->IsMovieMode();
    }
    toMain([this, c, r, mask, enable] {
      if (Controller() != c) return;
      movieMode_ = r->movieMode;
      for (int t = 0; t < kTexts; ++t) {
        // A field that has the focus is left alone, or a reload would wipe out what the user is
        // typing.
        if (!(mask & (1u << t)) || fields_[t]->bFocus()) continue;
        fields_[t]->setText(pending_[t] ? *pending_[t] : QString::fromStdString(r->texts[t]));
      }
      if (enable) setControlEnable(ReloadEnableFlag(r->release, r->processing));
    });
  };
  if (port::dispatch::MainQueue()->IsCurrent()) {
    RunWithController<KVTCtrlImageInfomation>(controller, read);
  } else {
    // An event's thread: the delivery keeps the cell and its controller bound meanwhile.
    read(controller);
  }
}

// setText calls this method again through textChanged. The second pass finds the text already
// filtered and returns, which ends the loop.
void SettingListValueImageInfomation::checkInputTextField(CustomTextField* field) {
  if (!field) return;
  const QString filtered = Filtered(field->text(), LimitOf(TagOf(field)));
  if (filtered == field->text()) return;
  const int cursor = field->cursorPosition();
  field->setText(filtered);
  // setText puts the cursor at the end, so the old place is restored, but no further than the
  // shorter text. After typing "é" behind "Caf" the cursor goes from 4 to 3.
  field->setCursorPosition(std::min(cursor, static_cast<int>(filtered.size())));
}

void SettingListValueImageInfomation::controlTextDidEndEditing(CustomTextField* field) {
  if (TagOf(field) >= 0) {
    // The focus mark must go before the reload, which skips focused fields. Text that was not sent
    // is then replaced by the controller's.
    field->setBFocus(false);
    updateCameraSettings();
  }
  checkInputTextField(field);
}

void SettingListValueImageInfomation::becomeFocusTextField(CustomTextField* field) {
  const int tag = TagOf(field);
  if (tag < 0) return;
  // Marks this field and unmarks the others, so at most one of them is skipped by a reload.
  for (int t = 0; t < kTexts; ++t) fields_[t]->setBFocus(t == tag);
}

void SettingListValueImageInfomation::disabledTextField(CustomTextField* field) {
  const int tag = TagOf(field);
  if (tag < 0) return;
  field->setBFocus(false);
  // Reloads this one text: the comment, index 2, gives the mask 4. The controls are being
  // disabled, so the reload must not decide their state.
  ReloadTexts(1u << tag, false);
}

// Movie mode wins over the flag. movieMode_ comes from the latest reload shown, so this method
// does not ask the camera itself.
void SettingListValueImageInfomation::setControlEnable(bool flag) {
  const bool enabled = flag && !movieMode_;
  for (int t = 0; t < kTexts; ++t) {
    UIUtility::setLabelControlEnable(labels_[t], enabled);
    if (fields_[t]->isEnabled() != enabled) fields_[t]->SetEnabled(enabled);
    buttons_[t]->SetEnabled(enabled);
  }
}

void SettingListValueImageInfomation::updateBufferCapacity() {
  RunBufferCheck(Controller(), MainQueuePoster(), [this](KVTBase* c, bool enable) {
    // The check answers later, and its result counts only if the same controller is still bound.
    if (kvtController() == c) setControlEnable(enable);
  });
}

void SettingListValueImageInfomation::send(Text text) {
  KVTCtrlImageInfomation* controller = Controller();
  if (!controller) return;
  checkInputTextField(fields_[text]);
  // Recorded before the write starts, so a reload that reads the old text shows this one instead.
  pending_[text] = fields_[text]->text();
  // The worker gets a copy; it never reads the field.
  const std::string copy = fields_[text]->text().toStdString();
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlImageInfomation>(controller, [this, toMain, text, copy](KVTCtrlImageInfomation* c) {
    if (text == kCopyright1)
      c->SetCopyright1(copy);
    else if (text == kCopyright2)
      c->SetCopyright2(copy);
    else
      c->SetUserComment(copy);
    // Posted once the setter has returned. From then on reloads show what the controller reports.
    toMain([this, text] { pending_[text].reset(); });
  });
}
