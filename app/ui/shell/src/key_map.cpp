#include "shell/key_map.h"

#include <cctype>

// In the table's own order: letters, main-row digits and symbols, F1 to F19, the keys that cannot
// carry a shortcut, the arrows, the navigation block, the keypad. Keypad keys share their names with
// their main-keyboard twins, so both give one text.
const KeyMapEntry key_map[kKeyMapSize] = {
    {0x00, "A", true},  {0x0B, "B", true},  {0x08, "C", true},  {0x02, "D", true},  {0x0E, "E", true},
    {0x03, "F", true},  {0x05, "G", true},  {0x04, "H", true},  {0x22, "I", true},  {0x26, "J", true},
    {0x28, "K", true},  {0x25, "L", true},  {0x2E, "M", true},  {0x2D, "N", true},  {0x1F, "O", true},
    {0x23, "P", true},  {0x0C, "Q", true},  {0x0F, "R", true},  {0x01, "S", true},  {0x11, "T", true},
    {0x20, "U", true},  {0x09, "V", true},  {0x0D, "W", true},  {0x07, "X", true},  {0x10, "Y", true},
    {0x06, "Z", true},
    {0x1D, "0", true},  {0x12, "1", true},  {0x13, "2", true},  {0x14, "3", true},  {0x15, "4", true},
    {0x17, "5", true},  {0x16, "6", true},  {0x1A, "7", true},  {0x1C, "8", true},  {0x19, "9", true},
    {0x1B, "-", true},  {0x18, "+", true},  {0x21, "[", true},  {0x1E, "]", true},  {0x2A, "\\", true},
    {0x29, ";", true},  {0x27, "'", true},  {0x2B, ",", true},  {0x2F, ".", true},  {0x2C, "/", true},
    {0x7A, "F1", true},  {0x78, "F2", true},  {0x63, "F3", true},  {0x76, "F4", true},  {0x60, "F5", true},
    {0x61, "F6", true},  {0x62, "F7", true},  {0x64, "F8", true},  {0x65, "F9", true},  {0x6D, "F10", true},
    {0x67, "F11", true}, {0x6F, "F12", true}, {0x69, "F13", true}, {0x6B, "F14", true}, {0x71, "F15", true},
    {0x6A, "F16", true}, {0x40, "F17", true}, {0x4F, "F18", true}, {0x50, "F19", true},
    {0x30, "tab", false},          {0x39, "caps Lock", false},     {0x31, "space", false},
    {0x24, "return", false},       {0x38, "left Shift", false},    {0x3C, "right Shift", false},
    {0x3A, "left option", false},  {0x3D, "right option", false},  {0x3B, "left control", false},
    {0x3E, "right control", false}, {0x37, "left command", false}, {0x36, "right command", false},
    {0x33, "delete", false},       {0x35, "esc", false},
    {0x7B, "←", true},  {0x7C, "→", true},  {0x7E, "↑", true},  {0x7D, "↓", true},
    {0x3F, "Fn", false},  {0x75, "del", false},  {0x73, "home", false},  {0x77, "end", false},
    {0x74, "page up", false},  {0x79, "page down", false},  {0x47, "clear", false},
    {0x51, "=", true},  {0x4B, "/", true},  {0x43, "*", true},  {0x4E, "-", true},  {0x45, "+", true},
    {0x4C, "enter", false},  {0x41, ".", true},
    {0x52, "0", true},  {0x53, "1", true},  {0x54, "2", true},  {0x55, "3", true},  {0x56, "4", true},
    {0x57, "5", true},  {0x58, "6", true},  {0x59, "7", true},  {0x5B, "8", true},  {0x5C, "9", true},
};

namespace {

struct ModifierMark {
  std::uint64_t flag;
  const char* mark;
};
constexpr ModifierMark kModifierMarks[] = {
    {0x80000, "⌥"},
    {0x40000, "⌃"},
    {0x20000, "⇧"},
    {0x100000, "⌘"},
};

}  // namespace

const KeyMapEntry* FindKeyMapEntry(std::uint16_t code) {
  for (const KeyMapEntry& row : key_map)
    if (row.code == code) return &row;
  return nullptr;
}

std::string ShortcutKeyText(std::uint16_t keyCode, std::uint64_t modifierFlags) {
  std::string text;
  for (const ModifierMark& m : kModifierMarks)
    if (modifierFlags & m.flag) text += m.mark;
  const KeyMapEntry* row = FindKeyMapEntry(keyCode);
  if (!row || !row->assignable) return text;
  // ASCII letters only: the arrows and symbols have no case.
  for (const char* c = row->name; *c; ++c) text += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  return text;
}
