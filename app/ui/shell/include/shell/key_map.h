#pragma once
// The key-name table: the platform's virtual key codes (the ANSI layout's) with the names shortcut
// texts use, and the one builder of a key press's shortcut text, shared by the main window's
// dispatch and the preferences' key field. Toolkit-free.
#include <cstddef>
#include <cstdint>
#include <string>

struct KeyMapEntry {
  std::uint16_t code;
  const char* name;
  bool assignable;  // false: the key cannot carry a shortcut (its text is the modifiers only)
};

constexpr std::size_t kKeyMapSize = 107;
extern const KeyMapEntry key_map[kKeyMapSize];

// The first row with the code, or null.
const KeyMapEntry* FindKeyMapEntry(std::uint16_t code);

// "⌥", "⌃", "⇧", "⌘" for the modifiers held (flags as the platform numbers them: 0x80000 option,
// 0x40000 control, 0x20000 shift, 0x100000 command), in that order, then the key's name upper-cased
// when its row is assignable; empty name otherwise.
std::string ShortcutKeyText(std::uint16_t keyCode, std::uint64_t modifierFlags);
