/*
 * Keeps the built-in shortcuts in one constant table, from which both the default key dictionary
 * and the shortcut entries of the settings record are filled. A row's position is its function
 * number, so inserting or moving a row renumbers those after it. The names serve as keys in the
 * shortcut property lists; after a rename, a key the user saved under the old name is no longer
 * found.
 */
#pragma once
// The built-in keyboard-shortcut table, in function order.
#include <array>

#include "access/korvanelr_property.h"

namespace settings {

// A nonzero fixed becomes readOnly in the record: the row stays out of the property lists and the
// user's file cannot change it. code becomes linkFunction; FitOnScreen has 13, the index of
// Zoom1.0, which has the same default key.
struct ShortcutRow {
  const char* name;
  const char* defaultKey;
  int fixed;
  int code;
};

// One past the last row index, 31, so it cannot be mistaken for a row.
constexpr int kShortcutCodeNone = 32;

// Key texts: the modifiers ⌃ ⌥ ⌘ in that order, then the key.
inline constexpr std::array<ShortcutRow, kShortcutCount> kShortcutRows = {{
    {"Shoot", "F12", 0, kShortcutCodeNone},
    {"MFMoveMinus3", "\u2325\u2318J", 0, kShortcutCodeNone},
    {"MFMoveMinus2", "\u2325J", 0, kShortcutCodeNone},
    {"MFMoveMinus1", "\u2318J", 0, kShortcutCodeNone},
    {"AF", "A", 0, kShortcutCodeNone},
    {"MFMovePlus1", "\u2318K", 0, kShortcutCodeNone},
    {"MFMovePlus2", "\u2325K", 0, kShortcutCodeNone},
    {"MFMovePlus3", "\u2325\u2318K", 0, kShortcutCodeNone},
    {"PcCamera", "P", 0, kShortcutCodeNone},
    {"ExposurePlus", "K", 0, kShortcutCodeNone},
    {"ExposureMinus", "J", 0, kShortcutCodeNone},
    {"ZoomIn", "\u2318.", 0, kShortcutCodeNone},
    {"ZoomOut", "\u2318,", 0, kShortcutCodeNone},
    {"Zoom1.0", "\u23180", 0, kShortcutCodeNone},
    {"Zoom1.6", "\u2303\u23181", 0, kShortcutCodeNone},
    {"Zoom2.5", "\u2303\u23182", 0, kShortcutCodeNone},
    {"Zoom4.0", "\u2303\u23183", 0, kShortcutCodeNone},
    {"Zoom6.0", "\u2303\u23184", 0, kShortcutCodeNone},
    {"Zoom8.0", "\u2303\u23185", 0, kShortcutCodeNone},
    {"Zoom10.0", "\u2303\u23186", 0, kShortcutCodeNone},
    {"Zoom12.0", "\u2303\u23187", 0, kShortcutCodeNone},
    {"Zoom16.0", "\u2303\u23188", 0, kShortcutCodeNone},
    {"Zoom24.0", "\u2303\u23189", 0, kShortcutCodeNone},
    {"AreaMoveUp", "\u2318\u2191", 0, kShortcutCodeNone},
    {"AreaMoveDown", "\u2318\u2193", 0, kShortcutCodeNone},
    {"AreaMoveLeft", "\u2318\u2190", 0, kShortcutCodeNone},
    {"AreaMoveRight", "\u2318\u2192", 0, kShortcutCodeNone},
    {"HandTool", "H", 0, kShortcutCodeNone},
    {"FitOnScreen", "\u23180", 1, 13},
    {"RightRotate", "\u2318]", 0, kShortcutCodeNone},
    {"LiveviewPreview", "L", 0, kShortcutCodeNone},
    {"NextScreen", "\u2303\u2318S", 0, kShortcutCodeNone},
}};

// Names whose key may be empty.
inline constexpr const char* emptyAllowedShortcutKeys[] = {"Zoom12.0"};

// Matches the whole name, case included; name must not be null. When the user's file lacks the
// name, Zoom12.0 gets an empty key, while Zoom10.0 falls back to its default.
bool IsEmptyKeyAllowed(const char* name);
// Fills the 32 entries from the built-in table, with empty assigned keys.
void CopyBuiltInShortcuts(ShortcutInfo (&table)[kShortcutCount]);

}  // namespace settings
