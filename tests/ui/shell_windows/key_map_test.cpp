// The key-name table and the key text a key press makes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/key_map.h"
#include "tether/shortcut_manager.h"

namespace {

// Each modifier is one separate bit, so a combination is the OR of its parts: kOption | kCommand
// is 0x180000.
constexpr std::uint64_t kOption = 0x80000, kControl = 0x40000, kShift = 0x20000, kCommand = 0x100000;

TEST(KeyMap, TableHasEveryRowNamedWithItsAssignableFlag) {
  std::set<std::uint16_t> codes;
  int notAssignable = 0;
  for (const KeyMapEntry& row : key_map) {
    ASSERT_NE(row.name, nullptr);
    EXPECT_NE(std::string(row.name), "");
    // insert reports false in second when the code is already in the set, which is how a repeated
    // row shows up.
    EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " twice";
    if (!row.assignable) ++notAssignable;
  }
  // A row added as not assignable, or an existing flag flipped, moves this count, so the number
  // changes together with the table.
  EXPECT_EQ(notAssignable, 22);
  EXPECT_STREQ(key_map[0].name, "A");
  EXPECT_STREQ(key_map[kKeyMapSize - 1].name, "9");
}

TEST(KeyMap, KeyTextsByModifierAndKey) {
  struct Row {
    std::uint16_t code;
    std::uint64_t flags;
    const char* text;
  } rows[] = {
      {0x12, kCommand, "⌘1"},
      {0x53, kCommand, "⌘1"},  // keypad 1: the same text as the main row's
      {0x12, kOption | kControl | kShift | kCommand, "⌥⌃⇧⌘1"},
      {0x01, kControl | kCommand, "⌃⌘S"},
      {0x6F, 0, "F12"},
      {0x7E, kCommand, "⌘↑"},
      {0x2F, kCommand, "⌘."},
      {0x26, kOption, "⌥J"},
      {0x30, kCommand, "⌘"},  // tab: not assignable, the modifiers only
      {0x31, 0, ""},          // space
      {0x35, kShift, "⇧"},    // esc
      {0x7F, kCommand, "⌘"},  // no row
  };
  // The modifier signs come out in the order ⌥⌃⇧⌘, and the key's name follows only for an
  // assignable row.
  for (const Row& r : rows) EXPECT_EQ(ShortcutKeyText(r.code, r.flags), r.text) << r.code;
}

TEST(KeyMap, EveryDefaultShortcutCanBeTyped) {
  ShortcutInfo table[kShortcutFunctionCount];
  CShortcutManager::FillDefaultTable(table);
  std::set<std::string> typeable;
  // Shift is in none of these five combinations, so a default shortcut with ⇧ would fail below
  // until its combination is added.
  for (const KeyMapEntry& row : key_map)
    for (std::uint64_t flags : {std::uint64_t{0}, kCommand, kOption, kOption | kCommand, kControl | kCommand})
      typeable.insert(ShortcutKeyText(row.code, flags));
  for (const ShortcutInfo& e : table) EXPECT_TRUE(typeable.count(e.defaultKey)) << e.name << " " << e.defaultKey;
}

}  // namespace
