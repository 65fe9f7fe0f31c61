// The set-up cell's media folder and file-name prefixes: the typed texts' rules, when a folder the
// camera reports may replace what is shown, and the folder menu that follows the camera while open.
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "platform/debuglog.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "settings/setting_list_value_set_up.h"
#include "shell/flat_buttons.h"
#include "shell/ui_utility.h"

namespace {

// The menu code copies strFolderName less its last byte into a zeroed buffer of this size, so the
// size must be at least that of strFolderName to keep a terminating zero.
constexpr std::size_t kFolderNameBuffer = 6;
constexpr std::size_t kSRGBBuffer = 5;
constexpr std::size_t kAdobeRGBBuffer = 4;
constexpr long kLowestFolder = 100;
constexpr long kHighestFolder = 999;
// The folder list counts in 16 bits on the wire; a camera has at most one folder per number.
constexpr long kMaxFolders = 999;
// Frame numbers from this value on disable a folder's menu row; the title shows dashes for the
// same numbers, so 9999 is the last one shown.
constexpr long kNoFrames = 10000;
constexpr auto kRefreshPause = std::chrono::milliseconds(200);

// Indexed by Field, like fields_, so the three rules must stay in the order of that enum.
const SetUpFieldRule kRules[SettingListValueSetUp::kFields] = {kFolderNameRule, kSRGBPrefixRule, kAdobeRGBPrefixRule};

}  // namespace

// Upper-casing comes first so that lower-case letters survive the removal, and the cut comes last
// so that removed characters don't use up the length. With underscores allowed and a max of 5,
// "ab-c_1x" becomes "AB-C_1X", then "ABC_1X", then "ABC_1". Filtering a filtered text changes
// nothing, which onTextChanged relies on to stop.
QString FilterSetUpField(const QString& text, SetUpFieldRule rule) {
  static const QRegularExpression withUnderscore("[^0-9A-Z_]");
  static const QRegularExpression plain("[^0-9A-Z]");
  QString out = text.toUpper();
  out.remove(rule.underscore ? withUnderscore : plain);
  // Only ASCII remains, so characters and UTF-8 bytes count alike.
  return out.left(rule.max);
}

// Number 100, name "ABCDE" and frame 12 give "100ABCDE", a tab and "[  12]"; the frame number is
// padded with spaces to four places.
QString FolderMenuTitle(const _SDK_FOLDER_INFO& info) {
  char name[kFolderNameBuffer] = {};
  std::memcpy(name, info.strFolderName, sizeof info.strFolderName - 1);
  // The unsigned cast turns a negative number such as -1 into a huge one, so a single comparison
  // sends both negative and too large values to the dashes.
  const QString frames = static_cast<unsigned long>(info.lMaxFrameNumber) <= 9999
                             ? QString("[%1]").arg(info.lMaxFrameNumber, 4)
                             : QString("[----]");
  return QString("%1%2\t%3").arg(info.lFolderNumber).arg(QString::fromLatin1(name)).arg(frames);
}

// Where long has 64 bits, a 32-bit all-ones status arrives either as -1 or as 4294967295 depending
// on how it was widened, so both forms are tested.
bool FolderMenuItemEnabled(const _SDK_FOLDER_INFO& info) {
  return info.lMaxFrameNumber != -1 && info.lMaxFrameNumber < kNoFrames && info.lStatus != 0 && info.lStatus != -1 &&
         info.lStatus != 0xFFFFFFFFL;
}

// One reading, carried by value from the worker to the main thread. When read is false the texts
// mean nothing, but flag still decides the controls' state.
struct SettingListValueSetUp::FolderReading {
  bool read = false;
  QString number, name;
  bool flag = false;
};

// The result goes on as the enable flag, so true from IsAllLock means that the controls may be
// used. The release state can only turn it off.
bool SettingListValueSetUp::FolderFlag(KVTCtrlSetUp* c) {
  CKVCamera* camera = CameraAtUse().get();
  bool flag = ReadCellLockFacts(camera, SETUP_LOCKOBJ_LIST).IsAllLock(!c->GetIsProcessing());
  if (ReadReleaseState(camera).Blocks()) flag = false;
  return flag;
}

void SettingListValueSetUp::updateFolderName() {
  MainPoster toMain = MainQueuePoster();
  // The worker may outlive the cell: it touches only the controller, and the cell through toMain.
  RunWithController<KVTCtrlSetUp>(Controller(), [this, toMain](KVTCtrlSetUp* c) {
    FolderReading r;
    CKVCamera* camera = CameraAtUse().get();
    char suffix[kFolderNameBuffer] = {};
    long number = 0;
    r.read = camera && camera->IsSelectMediaFolder() && c->GetFoldernameSuffix(suffix, sizeof suffix, &number) == 0;
    if (r.read) {
      // A number outside 100 to 999 is passed on as an empty text, while the name read with it is
      // kept.
      if (number >= kLowestFolder && number <= kHighestFolder) r.number = QString::number(number);
      r.name = QString::fromUtf8(suffix);
    }
    r.flag = FolderFlag(c);
    // The cell may have been given another controller while the worker was reading; a reading from
    // the earlier one is then dropped.
    toMain([this, c, r] {
      if (Controller() == c) ApplyFolderReading(r);
    });
  });
}

// Runs on the main thread. A failed reading empties the texts, both remembered pairs and the menu,
// so the next good reading counts as new.
void SettingListValueSetUp::ApplyFolderReading(const FolderReading& r) {
  if (!r.read) {
    txtFolderNumber_->clear();
    fields_[kFolderName]->clear();
    m_OldFolderNumber.clear();
    m_OldFolderName.clear();
    m_SetFolderNumber.clear();
    m_SetFolderName.clear();
    popBtnFolderSelect_->RemoveAllItems();
    setFoldernameControlEnable(r.flag);
    return;
  }
  // The previous folder's stale report never undoes a change the user just made.
  if (!fields_[kFolderName]->bFocus() && r.number != m_OldFolderNumber &&
      (r.name != m_OldFolderName || r.name == m_SetFolderName)) {
    // Example: the old pair is 100 and "ABCDE", and the user has just sent "NEWNM". A report of
    // 100 is skipped because the number is unchanged, and 101 with "ABCDE" because that name is
    // still the old one. 101 with "NEWNM" is taken, and both pairs then hold it.
    txtFolderNumber_->setText(r.number);
    fields_[kFolderName]->setText(r.name);
    m_OldFolderNumber = m_SetFolderNumber = txtFolderNumber_->text();
    m_OldFolderName = m_SetFolderName = fields_[kFolderName]->text();
  }
  // True here means that no refresh loop is filling the menu, so it goes back to one blank,
  // disabled row. While a loop runs, the rows belong to FillFolderMenu and must stay.
  if (m_bStopThread) {
    popBtnFolderSelect_->RemoveAllItems();
    QAction* placeholder = popBtnFolderSelect_->AddItem(QString(), 0);
    placeholder->setEnabled(false);
    popBtnFolderSelect_->SelectItemAtIndex(-1);
  }
  setFoldernameControlEnable(r.flag);
}

// Emptying the remembered pairs along with the fields matters: a report equal to the old number
// would otherwise be skipped and the fields would stay blank.
void SettingListValueSetUp::ClearFolderTexts() {
  txtFolderNumber_->clear();
  fields_[kFolderName]->clear();
  m_OldFolderNumber.clear();
  m_OldFolderName.clear();
  m_SetFolderNumber.clear();
  m_SetFolderName.clear();
}

namespace {

// Reads one prefix and the flag its controls take, then applies both on the main queue.
void ReadPrefix(KVTCtrlSetUp* controller, bool adobe, std::function<void(std::function<void()>)> toMain,
                std::function<void(KVTCtrlSetUp*, QString, bool)> apply) {
  RunWithController<KVTCtrlSetUp>(controller, [adobe, toMain, apply](KVTCtrlSetUp* c) {
    char text[kSRGBBuffer] = {};
    // The Adobe RGB call is told of one byte less than the buffer holds; the limits differ because
    // the two prefixes differ in length.
    const long result = adobe ? c->GetAdobeRGBFilenamePrefix(text, kAdobeRGBBuffer)
                              : c->GetsRGBFilenamePrefix(text, kSRGBBuffer);
    // A failed read becomes an empty text, which clears the field unless it is being edited.
    const QString shown = result == 0 ? QString::fromUtf8(text) : QString();
    CKVCamera* camera = CameraAtUse().get();
    bool flag = ReadCellLockFacts(camera, SETUP_LOCKOBJ_LIST).IsAllLock(!c->GetIsProcessing());
    if (ReadReleaseState(camera).Blocks()) flag = false;
    if (camera && camera->IsCommonCamera() != 0) flag = false;
    // The controller is handed back with the result so that the callback can compare it with the
    // cell's present one.
    toMain([apply, c, shown, flag] { apply(c, shown, flag); });
  });
}

}  // namespace

void SettingListValueSetUp::updateSRGBFileName() {
  ReadPrefix(Controller(), false, MainQueuePoster(), [this](KVTCtrlSetUp* c, QString text, bool flag) {
    if (Controller() != c) return;
    // Text being typed is left alone, but the controls' state is still brought up to date. Whoever
    // ends an edit must therefore drop bFocus before asking for a new reading.
    if (!fields_[kSRGBName]->bFocus()) fields_[kSRGBName]->setText(text);
    setSRGBFilenameControlEnable(flag);
  });
}

void SettingListValueSetUp::updateAdobeRGBFileName() {
  ReadPrefix(Controller(), true, MainQueuePoster(), [this](KVTCtrlSetUp* c, QString text, bool flag) {
    if (Controller() != c) return;
    if (!fields_[kAdobeRGBName]->bFocus()) fields_[kAdobeRGBName]->setText(text);
    setAdobeRGBFilenameControlEnable(flag);
  });
}

namespace {

// SetEnabled is called only on a real change, so repeated updates with the same state leave the
// field untouched.
void EnableField(CustomTextField* field, bool enabled) {
  if (field->isEnabled() != enabled) field->SetEnabled(enabled);
}

}  // namespace

// The caller's flag is only a permission: the movie and release facts can still refuse it, and
// without selectMediaFolder all the controls are disabled whatever the flag says.
void SettingListValueSetUp::setFoldernameControlEnable(bool enabled) {
  const bool e = enabled && !facts_.movie && !facts_.releaseBlocks;
  if (!facts_.selectMediaFolder) {
    UIUtility::setLabelControlEnable(lblSelectMediaFolder_, false);
    txtFolderNumber_->setEnabled(false);
    EnableField(fields_[kFolderName], false);
    UIUtility::setEnableWithUITarget(false, popBtnFolderSelect_);
    UIUtility::setEnableWithUITarget(false, buttons_[kSetFolderName]);
    return;
  }
  UIUtility::setLabelControlEnable(lblSelectMediaFolder_, e);
  txtFolderNumber_->setEnabled(e);
  EnableField(fields_[kFolderName], e);
  UIUtility::setEnableWithUITarget(e, popBtnFolderSelect_);
  // The button also needs a name of full length, the same condition that onTextChanged applies
  // while the user types.
  UIUtility::setEnableWithUITarget(e && fields_[kFolderName]->text().size() == kFolderNameRule.max,
                                   buttons_[kSetFolderName]);
}

void SettingListValueSetUp::setSRGBFilenameControlEnable(bool enabled) {
  const bool e = enabled && !facts_.movie;
  UIUtility::setLabelControlEnable(lblsRGB_, e);
  EnableField(fields_[kSRGBName], e);
  UIUtility::setEnableWithUITarget(e && fields_[kSRGBName]->text().size() == kSRGBPrefixRule.max, buttons_[kSetSRGB]);
}

void SettingListValueSetUp::setAdobeRGBFilenameControlEnable(bool enabled) {
  const bool e = enabled && !facts_.movie;
  UIUtility::setLabelControlEnable(lblAdobeRGB_, e);
  UIUtility::setLabelControlEnable(lblAdobeRGB__, e);
  EnableField(fields_[kAdobeRGBName], e);
  UIUtility::setEnableWithUITarget(e && fields_[kAdobeRGBName]->text().size() == kAdobeRGBPrefixRule.max,
                                   buttons_[kSetAdobeRGB]);
}

// Runs on each change of a field's text. The button is found by adding the field's index to
// kSetFolderName, so the three set buttons must be numbered in the same order as the fields.
void SettingListValueSetUp::onTextChanged(Field which) {
  CustomTextField* f = fields_[which];
  const QString filtered = FilterSetUpField(f->text(), kRules[which]);
  if (filtered != f->text()) {
    f->setText(filtered);  // comes back here once with the filtered text
    return;
  }
  // A shorter name or prefix cannot be sent.
  buttons_[static_cast<int>(kSetFolderName) + static_cast<int>(which)]->SetEnabled(f->isEnabled() && filtered.size() == kRules[which].max);
}

bool SettingListValueSetUp::eventFilter(QObject* watched, QEvent* event) {
  for (int f = 0; f < kFields; ++f) {
    if (watched != fields_[f]) continue;
    if (event->type() == QEvent::KeyPress) {
      // Return and Escape neither send nor undo an entry.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return true;
    } else if (event->type() == QEvent::FocusOut && fields_[f]->bFocus()) {
      // bFocus is still set only when the edit has not been ended by other means, so an edit is
      // closed once. The event itself goes on to the base class.
      didEndEditing(fields_[f]);
    }
  }
  return NSTableBaseCellView::eventFilter(watched, event);
}

void SettingListValueSetUp::becomeFocusTextField(CustomTextField* field) {
  field->setBFocus(true);
  // The number belongs to the old name, so it disappears while a new name is typed; didEndEditing
  // puts it back if nothing was sent.
  if (field == fields_[kFolderName]) txtFolderNumber_->clear();
}

void SettingListValueSetUp::disabledTextField(CustomTextField* field) { didEndEditing(field); }

void SettingListValueSetUp::didEndEditing(CustomTextField* field) {
  // The flag must go first: the prefix updates started below don't write into a field that still
  // has it set.
  field->setBFocus(false);
  if (field == fields_[kSRGBName]) {
    updateSRGBFileName();
  } else if (field == fields_[kAdobeRGBName]) {
    updateAdobeRGBFileName();
  } else if (field == fields_[kFolderName]) {
    // An empty set number marks a name that was sent and has no number from the camera yet, so the
    // sent name stays. Otherwise the edit was abandoned and the old number and name return.
    if (m_SetFolderNumber.isEmpty()) {
      txtFolderNumber_->clear();
      field->setText(m_SetFolderName);
    } else {
      txtFolderNumber_->setText(m_OldFolderNumber);
      field->setText(m_OldFolderName);
    }
    KVTCtrlSetUp* c = Controller();
    // Without a controller the argument is false, the same as while the controller is processing.
    const bool flag = IsAllLock(c && !c->GetIsProcessing());
    PostToMain([this, flag] { setFoldernameControlEnable(flag); });
  }
}

namespace {

// The field's edit ends (its window loses the focus) and its own flag goes.
void EndEdit(CustomTextField* field) {
  // Clearing the focus sends FocusOut while bFocus is still set, so eventFilter runs didEndEditing
  // before this returns. The line after it covers a field that had no focus to lose.
  if (field->hasFocus()) field->clearFocus();
  field->setBFocus(false);
}

}  // namespace

void SettingListValueSetUp::didPushSetFolderNameButton() {
  // The set pair is written before the edit ends, because didEndEditing reads it: with the number
  // empty it keeps the name just sent instead of restoring the old one.
  m_SetFolderNumber.clear();
  m_SetFolderName = fields_[kFolderName]->text();
  const std::string copy = m_SetFolderName.toStdString();
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlSetUp>(Controller(), [this, toMain, copy](KVTCtrlSetUp* c) {
    const long result = c->SetNewFoldernameSuffix(copy.c_str());
    toMain([this, result] {
      EndEdit(fields_[kFolderName]);
      // The camera numbers the new folder; its report brings the number.
      if (result == 0) txtFolderNumber_->clear();
    });
  });
}

void SettingListValueSetUp::didPushSetsRGBFileNameButton() {
  const std::string copy = fields_[kSRGBName]->text().toStdString();
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlSetUp>(Controller(), [this, toMain, copy](KVTCtrlSetUp* c) {
    const long result = c->SetsRGBFilenamePrefix(copy.c_str());
    toMain([this, result] {
      EndEdit(fields_[kSRGBName]);
      // A refused prefix is replaced by the one the camera holds. EndEdit has to come before this,
      // or the reading would not be written into the field.
      if (result != 0) updateSRGBFileName();
    });
  });
}

void SettingListValueSetUp::didPushSetAdobeRGBFileNameButton() {
  const std::string copy = fields_[kAdobeRGBName]->text().toStdString();
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlSetUp>(Controller(), [this, toMain, copy](KVTCtrlSetUp* c) {
    const long result = c->SetAdobeRGBFilenamePrefix(copy.c_str());
    toMain([this, result] {
      EndEdit(fields_[kAdobeRGBName]);
      if (result != 0) updateAdobeRGBFileName();
    });
  });
}

// Sends the chosen folder to the camera and shows it only once the camera has accepted it; on an
// error the fields and the remembered pairs stay as they were.
void SettingListValueSetUp::selectedFolderValue(QAction* item) {
  if (!item) return;
  // Taken now, on the main thread, because these texts become the old pair after the fields have
  // been overwritten.
  const QString shownNumber = txtFolderNumber_->text();
  const QString shownName = fields_[kFolderName]->text();
  // Both values come from the properties that setMenuItemForFolderInfo stored, not from the row's
  // title.
  const long number = item->property("FolderNumber").toLongLong();
  const std::string name = item->property("FolderName").toString().toStdString();
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlSetUp>(Controller(), [this, toMain, number, name, shownNumber, shownName](KVTCtrlSetUp* c) {
    if (c->SetSelectFoldernameSuffix(name.c_str(), number) != 0) {
      debugmsg("SetSelectFoldernameSuffix error!!");
      return;
    }
    toMain([this, number, name, shownNumber, shownName] {
      txtFolderNumber_->setText(QString::number(number));
      fields_[kFolderName]->setText(QString::fromStdString(name));
      // The old pair keeps what was shown before. With 100 shown and 101 chosen, a late report of
      // 100 equals the old number and is ignored, while the report of 101 differs and is taken.
      m_OldFolderNumber = m_SetFolderNumber = shownNumber;
      m_OldFolderName = m_SetFolderName = shownName;
    });
  });
}

void SettingListValueSetUp::clearFolderInfo() {
  m_pFolderInfo.reset();
  m_lNumFolders = 0;
}

// Asks twice: first without a buffer for the count, then for the records. The members are emptied
// at the start and filled only after both calls succeed, so a failure leaves an empty list.
bool SettingListValueSetUp::ReadFolderList(KVTCtrlSetUp* c, const char* countError) {
  clearFolderInfo();
  long count = 0;
  long current = 0;
  if (c->GetFoldernameList(&count, &current, 0, nullptr) != 0) {
    debugmsg("%s", countError);
    return false;
  }
  // The count sizes the allocation below, so zero, negative and implausibly large values stop
  // here.
  if (count <= 0 || count > kMaxFolders) {
    debugmsg("Allocate SDK_FOLDER_INFO error!!");
    return false;
  }
  auto records = std::make_unique<_SDK_FOLDER_INFO[]>(static_cast<std::size_t>(count));
  // The count goes in as the room: a list that grew since it was counted is refused, not written past.
  long room = count;
  // room returns the number of records written. With a count of 3, a return of 2 is accepted and
  // only two rows are used; 0 or 4 is refused.
  if (c->GetFoldernameList(&room, &current, current, records.get()) != 0 || room < 1 || room > count) {
    debugmsg("GetFoldernameList error!! FolderInfo");
    return false;
  }
  m_pFolderInfo = std::move(records);
  m_lNumFolders = room;
  m_lCurrentIndex = current;
  return true;
}

void SettingListValueSetUp::setMenuItemForFolderInfo(QAction* item, const _SDK_FOLDER_INFO& info) {
  char name[kFolderNameBuffer] = {};
  std::memcpy(name, info.strFolderName, sizeof info.strFolderName - 1);
  // A fixed-width font keeps the padded frame numbers aligned from row to row.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(13);
  item->setFont(font);
  item->setText(FolderMenuTitle(info));
  item->setEnabled(FolderMenuItemEnabled(info));
  item->setProperty("FolderNumber", static_cast<qlonglong>(info.lFolderNumber));
  item->setProperty("FolderName", QString::fromLatin1(name));
}

// Compares with the texts on screen, not with the camera's index. An empty number, as during an
// edit of the name, fails to convert and so matches no folder.
bool SettingListValueSetUp::isCurrentIndex(const _SDK_FOLDER_INFO& info) const {
  char name[kFolderNameBuffer] = {};
  std::memcpy(name, info.strFolderName, sizeof info.strFolderName - 1);
  bool ok = false;
  const long long shown = txtFolderNumber_->text().toLongLong(&ok);
  return ok && shown == info.lFolderNumber && fields_[kFolderName]->text() == QString::fromLatin1(name);
}

// The selection is cleared first and set only if that row matches the texts on screen, so an index
// out of range or a folder not shown leaves nothing selected.
void SettingListValueSetUp::setSelectedMenuItemForFolderInfo(long index) {
  popBtnFolderSelect_->SelectItemAtIndex(-1);
  if (!m_pFolderInfo || index < 0 || index >= m_lNumFolders) return;
  if (isCurrentIndex(m_pFolderInfo[static_cast<std::size_t>(index)]))
    popBtnFolderSelect_->SelectItemAtIndex(static_cast<int>(index));
}

// Main thread, while the reading worker holds folderLock_ and waits: the list is the worker's.
void SettingListValueSetUp::FillFolderMenu() {
  popBtnFolderSelect_->RemoveAllItems();
  // The camera's current index is the starting choice, and a row matching the shown texts takes
  // its place. If none matches, the final call selects nothing.
  long chosen = m_lCurrentIndex;
  for (long i = 0; i < m_lNumFolders; ++i) {
    const _SDK_FOLDER_INFO& info = m_pFolderInfo[static_cast<std::size_t>(i)];
    QAction* item = popBtnFolderSelect_->AddItem(QString(), i);
    setMenuItemForFolderInfo(item, info);
    if (isCurrentIndex(info)) chosen = i;
  }
  setSelectedMenuItemForFolderInfo(chosen);
}

void SettingListValueSetUp::OpenFolderMenu() {
  KVTCtrlSetUp* controller = Controller();
  if (!controller) return;
  // A loop still ending from the last opening goes first.
  StopFolderRefresh();
  // Must follow StopFolderRefresh, which sets this flag to true. That call also joins the old
  // thread; assigning to a std::thread that is still joinable would end the program.
  m_bStopThread = false;
  folderLoopEnded_ = false;
  // The reference is taken before the thread starts and released by the thread, so the controller
  // lives as long as the loop uses it.
  controller->AddRef();
  folderThread_ = std::thread([this, controller] {
    FolderRefreshLoop(controller);
    controller->Release();
    folderLoopEnded_ = true;
    port::dispatch::WakeWaiters();
  });
}

// Each pass reads the list, has the main thread fill the menu and then pauses. Live view is
// stopped for the whole loop and started again at its single exit.
void SettingListValueSetUp::FolderRefreshLoop(KVTCtrlSetUp* c) {
  c->StopLiveView();
  c->SetForceMode();
  bool first = true;
  for (;;) {
    // Held through the read and the menu fill. Main-thread code that blocks on this lock while the
    // worker waits for the main queue would deadlock.
    std::unique_lock<std::mutex> hold(folderLock_);
    bool read = false;
    if (!m_bStopThread)
      read = ReadFolderList(c, first ? "GetFoldernameList error!! m_NumFolders and CurrentIndex"
                                     : "GetFoldernameList error!! NumFolders and CurrentIndex");
    bool shown = false;
    if (read)
      shown = port::dispatch::SyncOnMainQueue([this] {
        // Tested again because the menu may have been closed between the read and this block's
        // turn on the main thread.
        if (!m_bStopThread) FillFolderMenu();
      });
    if (!read || !shown) {
      // The list is emptied while the lock is still held, and the lock is released before the
      // calls to the camera and the main queue.
      clearFolderInfo();
      hold.unlock();
      c->StartLiveView();
      // A failed first read closes the menu at once.
      if (first && !m_bStopThread)
        port::dispatch::SyncOnMainQueue([this] { popBtnFolderSelect_->CancelTracking(); });
      // Also set when the loop ends by itself, so that ApplyFolderReading resets the menu again.
      m_bStopThread = true;
      return;
    }
    first = false;
    hold.unlock();
    std::unique_lock<std::mutex> pause(pauseLock_);
    // Waits for the pause at most; a stop request wakes it early, and the next pass then leaves
    // without reading.
    port::clock().wait_for(pauseWake_, pause, kRefreshPause, [this] { return m_bStopThread.load(); });
  }
}

void SettingListValueSetUp::StopFolderRefresh() {
  m_bStopThread = true;
  {
    // The empty lock closes a gap: the worker is now either asleep or has yet to test the flag, so
    // the notification can't fall between its test and its sleep.
    std::lock_guard<std::mutex> pause(pauseLock_);
  }
  pauseWake_.notify_all();
  // Nothing was started, or it has been joined already, so repeated calls do no harm.
  if (!folderThread_.joinable()) return;
  // The loop may be waiting for this thread to fill the menu: the wait turns the main loop.
  port::dispatch::WaitUntil([this] { return folderLoopEnded_.load(); });
  folderThread_.join();
}
