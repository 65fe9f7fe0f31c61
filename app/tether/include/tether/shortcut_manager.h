#pragma once
// The keyboard shortcuts: the 32-entry table shared with the bundle's settings record, the
// callbacks the main window's views register, and the busy flag that holds off a second shortcut
// while the first one's action runs.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "access/shortcut_info.h"

using ShortcutFunction = std::int32_t;
constexpr ShortcutFunction kNoShortcutFunction = -1;
constexpr int kShortcutFunctionCount = 32;
// A linked function of 32 means the entry uses its own key.
constexpr std::int32_t kNoLinkedShortcutFunction = 32;

constexpr std::size_t kShortcutTableBytes = kShortcutFunctionCount * sizeof(ShortcutInfo);
static_assert(kShortcutTableBytes == 6528);
// Where the table sits in the settings record.
constexpr std::size_t kShortcutTableRecordOffset = 1966;

// A callback answers whether it takes the action; one that does clears the busy flag when the
// action has finished.
using ShortcutCallback = long (*)(ShortcutFunction function, void* data);

struct CallbackInfo {
  ShortcutCallback callback;
  void* data;
};

class CShortcutManager {
 public:
  static CShortcutManager* GetInstance();

  // Copies the table out of a settings record; false (the table unchanged) when the record is too
  // short to hold it.
  bool LoadFromRecord(const std::uint8_t* record, std::size_t size);
  ShortcutInfo* Table() { return m_table; }
  const ShortcutInfo* Table() const { return m_table; }

  // Whether an entry other than the one at index function has key; its function then.
  bool IsExistShortcutKey(int function, const std::string& key, ShortcutFunction* found) const;
  // The key of the last entry carrying function; empty when none does.
  std::string GetShortcutKeyString(ShortcutFunction function) const;

  void RegisterCallback(ShortcutCallback callback, void* data);
  // Removes every registration of the callback with data (a view going away).
  void UnregisterCallback(ShortcutCallback callback, void* data);
  void ClearCallbacks();
  std::size_t CallbackCount() const { return m_callbacks.size(); }

  // Runs the callbacks for the first entry with key; true when one of them took the action.
  bool CallShortcutFunction(const std::string& key);
  // Runs the callbacks for function itself (a menu item chosen without a key equivalent).
  bool CallFunction(ShortcutFunction function);

  bool IsBusy() const { return m_busy.load(); }
  // Sets the flag; false when it was set already.
  bool TrySetBusy() { return !m_busy.exchange(true); }
  // Called by a handler, from any thread, once the action has finished.
  void ClearBusy() { m_busy.store(false); }

  // The default table the bundle holds (every current key empty).
  static void FillDefaultTable(ShortcutInfo* table);

 private:
  CShortcutManager();

  ShortcutInfo m_table[kShortcutFunctionCount];
  std::vector<CallbackInfo> m_callbacks;
  std::atomic<bool> m_busy{false};
};
