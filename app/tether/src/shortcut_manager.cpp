/*
 * Keeps the table that links key texts to function numbers and passes a pressed key's function to
 * the registered callbacks. The table starts zeroed and is filled from a saved record by
 * LoadFromRecord; FillDefaultTable writes the defaults into a table the caller supplies, not into
 * the manager's own. Key texts are compared byte for byte, so a lookup needs the modifier symbols
 * in the stored order.
 */
#include "tether/shortcut_manager.h"

#include <cstring>

namespace {

// Keeps a table text zero-terminated whatever the record held.
std::string FieldText(const char (&field)[64]) { return std::string(field, strnlen(field, sizeof field)); }

// FitOnScreen has the same default key as Zoom1.0, "⌘0". It is the one entry marked read-only, and
// its linkFunction is 13, the index of Zoom1.0.
struct DefaultShortcut {
  const char* name;
  const char* defaultKey;
  std::int32_t readOnly;
  std::int32_t linkFunction;
};

// Entry i is function i.
constexpr DefaultShortcut kDefaultShortcuts[kShortcutFunctionCount] = {
    {"Shoot", "F12", 0, 32},
    {"MFMoveMinus3", "⌥⌘J", 0, 32},
    {"MFMoveMinus2", "⌥J", 0, 32},
    {"MFMoveMinus1", "⌘J", 0, 32},
    {"AF", "A", 0, 32},
    {"MFMovePlus1", "⌘K", 0, 32},
    {"MFMovePlus2", "⌥K", 0, 32},
    {"MFMovePlus3", "⌥⌘K", 0, 32},
    {"PcCamera", "P", 0, 32},
    {"ExposurePlus", "K", 0, 32},
    {"ExposureMinus", "J", 0, 32},
    {"ZoomIn", "⌘.", 0, 32},
    {"ZoomOut", "⌘,", 0, 32},
    {"Zoom1.0", "⌘0", 0, 32},
    {"Zoom1.6", "⌃⌘1", 0, 32},
    {"Zoom2.5", "⌃⌘2", 0, 32},
    {"Zoom4.0", "⌃⌘3", 0, 32},
    {"Zoom6.0", "⌃⌘4", 0, 32},
    {"Zoom8.0", "⌃⌘5", 0, 32},
    {"Zoom10.0", "⌃⌘6", 0, 32},
    {"Zoom12.0", "⌃⌘7", 0, 32},
    {"Zoom16.0", "⌃⌘8", 0, 32},
    {"Zoom24.0", "⌃⌘9", 0, 32},
    {"AreaMoveUp", "⌘↑", 0, 32},
    {"AreaMoveDown", "⌘↓", 0, 32},
    {"AreaMoveLeft", "⌘←", 0, 32},
    {"AreaMoveRight", "⌘→", 0, 32},
    {"HandTool", "H", 0, 32},
    {"FitOnScreen", "⌘0", 1, 13},
    {"RightRotate", "⌘]", 0, 32},
    {"LiveviewPreview", "L", 0, 32},
    {"NextScreen", "⌃⌘S", 0, 32},
};

// Copies at most 63 bytes, so the last byte keeps the zero from memset and longer text is cut.
void CopyText(char (&field)[64], const char* text) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, text, sizeof field - 1);
}

}  // namespace

CShortcutManager::CShortcutManager() { std::memset(m_table, 0, sizeof m_table); }

CShortcutManager* CShortcutManager::GetInstance() {
  static CShortcutManager* instance = new CShortcutManager();  // lives until the process ends
  return instance;
}

// The table must have room for kShortcutFunctionCount entries. The key field stays empty; only
// defaultKey is set.
void CShortcutManager::FillDefaultTable(ShortcutInfo* table) {
  for (int i = 0; i < kShortcutFunctionCount; ++i) {
    ShortcutInfo& e = table[i];
    std::memset(&e, 0, sizeof e);
    e.function = i;
    CopyText(e.name, kDefaultShortcuts[i].name);
    CopyText(e.defaultKey, kDefaultShortcuts[i].defaultKey);
    e.readOnly = kDefaultShortcuts[i].readOnly;
    e.linkFunction = kDefaultShortcuts[i].linkFunction;
  }
}

// A null or short record returns false and leaves the current table as it was. The bytes are
// copied unchecked, so text fields may lack a terminator and are read through FieldText.
bool CShortcutManager::LoadFromRecord(const std::uint8_t* record, std::size_t size) {
  if (!record || size < kShortcutTableRecordOffset + kShortcutTableBytes) return false;
  std::memcpy(m_table, record + kShortcutTableRecordOffset, kShortcutTableBytes);
  return true;
}

// Tells whether another row already uses the key. The row to skip is chosen by position, while
// found receives the number stored in the matching row; the two agree when entry i holds function
// i. found is left untouched when there is no match.
bool CShortcutManager::IsExistShortcutKey(int function, const std::string& key, ShortcutFunction* found) const {
  if (key.empty()) return false;
  for (int i = 0; i < kShortcutFunctionCount; ++i) {
    if (i == function) continue;
    if (FieldText(m_table[i].key) == key) {
      if (found) *found = m_table[i].function;
      return true;
    }
  }
  return false;
}

// There is no early exit, so if several rows carry the function, the last one's key is returned.
// An unknown function gives an empty string.
std::string CShortcutManager::GetShortcutKeyString(ShortcutFunction function) const {
  std::string key;
  for (const ShortcutInfo& e : m_table)
    if (e.function == function) key = FieldText(e.key);
  return key;
}

// The same pair registered twice is called twice; UnregisterCallback then removes both at once.
void CShortcutManager::RegisterCallback(ShortcutCallback callback, void* data) {
  if (callback) m_callbacks.push_back({callback, data});
}

void CShortcutManager::UnregisterCallback(ShortcutCallback callback, void* data) {
  std::erase_if(m_callbacks, [&](const CallbackInfo& c) { return c.callback == callback && c.data == data; });
}

void CShortcutManager::ClearCallbacks() { m_callbacks.clear(); }

// Only the first row with this key is used, even if its callbacks decline it. The result is true
// when a callback took the function.
bool CShortcutManager::CallShortcutFunction(const std::string& key) {
  for (const ShortcutInfo& e : m_table) {
    if (FieldText(e.key) != key) continue;
    return CallFunction(e.function);
  }
  return false;
}

// Every callback runs, even after one has returned nonzero. One that is unregistered during the
// round is still called in it, so its data must stay valid until the round ends.
bool CShortcutManager::CallFunction(ShortcutFunction function) {
  if (function == kNoShortcutFunction) return false;
  bool taken = false;
  // A copy: a handler may register or clear callbacks while it runs.
  const std::vector<CallbackInfo> callbacks = m_callbacks;
  for (const CallbackInfo& c : callbacks)
    if (c.callback(function, c.data) != 0) taken = true;
  return taken;
}
