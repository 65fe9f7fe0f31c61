/*
 * Turns the built-in shortcut table into a dictionary from name to default key, leaving out rows
 * marked fixed, such as FitOnScreen.
 */
#include "settings/shortcut_defaults.h"

#include <string>

#include "settings/shortcut_table.h"

namespace settings {

port::plist::Dictionary DefaultShortcutKeys() {
  port::plist::Dictionary d;
  for (const ShortcutRow& row : kShortcutRows)
    if (!row.fixed) d[row.name] = std::string(row.defaultKey);
  return d;
}

}  // namespace settings
