/*
 * Resets a caller's shortcut array to the built-in rows and tells which shortcuts may go without a
 * key.
 */
#include "settings/shortcut_table.h"

#include <cstring>
#include <string_view>

namespace settings {

bool IsEmptyKeyAllowed(const char* name) {
  for (const char* allowed : emptyAllowedShortcutKeys)
    if (std::string_view(allowed) == name) return true;
  return false;
}

void CopyBuiltInShortcuts(ShortcutInfo (&table)[kShortcutCount]) {
  for (int i = 0; i < kShortcutCount; ++i) {
    ShortcutInfo& e = table[i];
    // Zeroing first leaves the assigned key empty and guarantees the end of both texts, since
    // strncpy adds no zero when it fills its whole limit of size - 1.
    std::memset(&e, 0, sizeof e);
    e.function = i;
    std::strncpy(e.name, kShortcutRows[i].name, sizeof e.name - 1);
    std::strncpy(e.defaultKey, kShortcutRows[i].defaultKey, sizeof e.defaultKey - 1);
    e.readOnly = kShortcutRows[i].fixed;
    e.linkFunction = kShortcutRows[i].code;
  }
}

}  // namespace settings
