// The preferences' shortcut tab: 32 rows, a title and a key field each. An accepted key goes at once
// into the working record and the shortcut registry; rows that follow the edited row take it too.
#include <QHBoxLayout>
#include <cstring>

#include "shell/setup_window_controller.h"
#include "tether/shortcut_manager.h"
#include "tether/shortcut_key_text.h"
#include "ui/texts.h"

namespace {

// Marks rows whose key clashes with the typed one; rows without a clash are given a default
// QColor() instead.
const QColor kDuplicateColor(Qt::red);

// The record's table sits at an offset no entry is aligned to: entries are copied in and out as bytes.
bool HasTable(const std::vector<std::uint8_t>& record) {
  return record.size() >= kShortcutTableRecordOffset + kShortcutTableBytes;
}
// Does no checking of its own: callers test HasTable first and pass an entry from 0 to
// kShortcutRows - 1.
std::uint8_t* EntryBytes(std::vector<std::uint8_t>& record, int entry) {
  return record.data() + kShortcutTableRecordOffset + static_cast<std::size_t>(entry) * sizeof(ShortcutInfo);
}
// Returns a copy, so a change reaches the record just through WriteEntry.
ShortcutInfo ReadEntry(std::vector<std::uint8_t>& record, int entry) {
  ShortcutInfo e;
  std::memcpy(&e, EntryBytes(record, entry), sizeof e);
  return e;
}
void WriteEntry(std::vector<std::uint8_t>& record, int entry, const ShortcutInfo& e) {
  std::memcpy(EntryBytes(record, entry), &e, sizeof e);
}

// A stored text may fill its whole field with no terminating zero, so the length is bounded by N.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Clears the field first, so nothing of a longer old text remains, and keeps the last byte zero.
// With N = 4, "abcde" is cut to "abc".
template <std::size_t N>
void SetFieldText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace

// Hands the working record's whole table to the shortcut registry; a record too short to hold it
// leaves the registry unchanged.
void SetupWindowController::CopyTableToRegistry() {
  // The record's bytes need not be aligned for the entries: the table is copied as bytes.
  if (!HasTable(mPropInfo_)) return;
  std::memcpy(CShortcutManager::GetInstance()->Table(), mPropInfo_.data() + kShortcutTableRecordOffset,
              kShortcutTableBytes);
}

void SetupWindowController::initShortcutTab() {
  currentRowIndex_ = -1;
  bInputTextEditing_ = false;
  tabFileType_->setTabText(5, ui::Text("SETUP_SHORTCUT"));
  shortcutDataArray_.clear();
  ShortcutInfo entries[kShortcutRows];
  if (HasTable(mPropInfo_))
    std::memcpy(entries, mPropInfo_.data() + kShortcutTableRecordOffset, kShortcutTableBytes);
  else
    std::memset(entries, 0, sizeof entries);
  for (int i = 0; i < kShortcutRows; ++i) {
    const ShortcutInfo& e = entries[i];
    ShortcutRow row;
    const std::string name = FieldText(e.name);
    row.title = ui::Text(("SETUP_SHORTCUT_" + name).c_str());
    // A linked row shows the key of the entry it follows: with linkFunction 4 it takes
    // entries[4].key. A link outside the table is not used as an index, and the row shows its own
    // key.
    const bool linked = e.linkFunction != kNoLinkedShortcutFunction && e.linkFunction >= 0 && e.linkFunction < kShortcutRows;
    row.value = FieldText(linked ? entries[e.linkFunction].key : e.key);
    row.readOnly = e.readOnly != 0;
    row.function = e.function;
    row.linkFunction = e.linkFunction;
    shortcutDataArray_.push_back(std::move(row));
  }
  FillShortcutTable();
}

void SetupWindowController::FillShortcutTable() {
  for (int row = 0; row < kShortcutRows; ++row) {
    const ShortcutRow& data = shortcutDataArray_[static_cast<std::size_t>(row)];
    auto* title = new QLabel(data.title);
    title->setTextFormat(Qt::PlainText);
    title->setContentsMargins(6, 0, 6, 0);
    tblShortcut_->setCellWidget(row, 0, title);
    // While this flag is up delegateInputKeyTextChange refuses, so filling a field is not taken
    // for a key the user typed.
    bInputTextEditing_ = true;
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* field = new InputKeyText(cell);
    layout->addWidget(field);
    field->setText(QString::fromStdString(ShownShortcutText(data.value)));
    field->setInputKeyTextDelegate(this);
    field->setApplicationDelegate(options_.task);
    field->setRowIndex(row);
    field->setRestriction(false);
    if (data.readOnly) field->setRestriction(true);
    tblShortcut_->setCellWidget(row, 1, cell);
    bInputTextEditing_ = false;
  }
}

// The field sits inside a padding widget, so it is looked up as the cell's child; the result is
// null for a row with no cell yet.
InputKeyText* SetupWindowController::keyField(int row) const {
  QWidget* cell = tblShortcut_->cellWidget(row, 1);
  return cell ? cell->findChild<InputKeyText*>() : nullptr;
}

void SetupWindowController::setDuplicateKeyTextColor(const QColor& color, int row) {
  if (InputKeyText* field = keyField(row)) field->setTextColor(color);
}

// Marks the row being edited; delegateInputKeyTextChange refuses a key while this is -1, as it is
// again once the field gives up the focus.
void SetupWindowController::delegateInputKeyTextMouseDown(InputKeyText*, int rowIndex) { currentRowIndex_ = rowIndex; }
void SetupWindowController::delegateInputKeyTextResignResponder(InputKeyText*) { currentRowIndex_ = -1; }

// Changes the working record and the registry at once; the camera's record gets the key later,
// when onOK copies the table through updatePropertyForShortcut.
void SetupWindowController::SetShortcutKey(int entry, const std::string& key) {
  if (HasTable(mPropInfo_)) {
    ShortcutInfo e = ReadEntry(mPropInfo_, entry);
    SetFieldText(e.key, key);
    WriteEntry(mPropInfo_, entry, e);
  }
  CopyTableToRegistry();
}

bool SetupWindowController::delegateInputKeyTextChange(const std::string& text) {
  if (bInputTextEditing_) return false;
  // Stays up until the method returns, so setting the text of the following rows below cannot
  // start a second change.
  bInputTextEditing_ = true;
  if (currentRowIndex_ < 0) {
    bInputTextEditing_ = false;
    return false;
  }
  // The table's own scan: a row that follows the edited one shares its key and is no clash.
  bool duplicate = false;
  // The loop does not stop at the first clash: each row is recoloured, which also clears red left
  // by an earlier attempt. While row 5 is edited, rows whose function or linkFunction is 5 are
  // skipped as clashes.
  for (int r = 0; r < kShortcutRows; ++r) {
    const ShortcutRow& row = shortcutDataArray_[static_cast<std::size_t>(r)];
    const bool clash = row.function != currentRowIndex_ && row.linkFunction != currentRowIndex_ && row.value == text;
    duplicate = duplicate || clash;
    setDuplicateKeyTextColor(clash ? kDuplicateColor : QColor(), r);
  }
  if (duplicate) {
    bInputTextEditing_ = false;
    return false;
  }
  // Nothing is stored before this point, so a refused key leaves the rows, the record and the
  // registry as they were.
  shortcutDataArray_[static_cast<std::size_t>(currentRowIndex_)].value = text;
  SetShortcutKey(currentRowIndex_, text);
  for (ShortcutRow& row : shortcutDataArray_) {
    if (row.linkFunction != currentRowIndex_) continue;
    // The function number serves as the index of both the table row and the record entry, hence
    // the range check before either is used.
    const int f = row.function;
    if (f < 0 || f >= kShortcutRows) continue;
    if (InputKeyText* field = keyField(f)) field->setText(QString::fromStdString(ShownShortcutText(text)));
    row.value = text;
    SetShortcutKey(f, text);
  }
  bInputTextEditing_ = false;
  return true;
}

// Puts back the default key each entry carries in the record itself. Without a table in the record
// the rows keep their values and are just drawn again.
void SetupWindowController::onResetShortcut() {
  for (int r = 0; r < kShortcutRows; ++r) {
    ShortcutRow& row = shortcutDataArray_[static_cast<std::size_t>(r)];
    if (HasTable(mPropInfo_)) {
      ShortcutInfo e = ReadEntry(mPropInfo_, r);
      row.value = FieldText(e.defaultKey);
      std::memcpy(e.key, e.defaultKey, sizeof e.key);
      WriteEntry(mPropInfo_, r, e);
    }
    if (InputKeyText* field = keyField(r)) {
      // The delegate is detached before the field is cleared, so that emptying it is not reported
      // as an edit.
      field->setInputKeyTextDelegate(nullptr);
      field->setRestriction(false);
      field->clear();
      field->setTextColor(QColor());
    }
  }
  CopyTableToRegistry();
  currentRowIndex_ = -1;
  // Builds new fields from the restored values, which brings back the delegate and the read-only
  // restriction removed above.
  FillShortcutTable();
}
