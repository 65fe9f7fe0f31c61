/*
 * Converts shortcuts between three forms: the stored text such as "⌥⌘J", a key with a modifier
 * mask, and the text shown to the user. Parsing strips modifier symbols from the front and treats
 * the rest as the key; writing puts them back in the same order. Arrow and function keys are held
 * as single private-use characters in the key form and as names or arrows in text.
 */
#include "tether/shortcut_key_text.h"

#include <cctype>

namespace {

using namespace key_modifier;

// Parsing goes through the symbols once, in table order, so they are recognised only in that
// order. "⌥⌘J" loses both, but "⌘⌥J" loses only the ⌘ and keeps "⌥J" as its key.
struct ModifierSymbol {
  const char* symbol;
  std::uint32_t flag;
  const char* shown;  // the key's name on this desktop, where command is the Ctrl key
};
// The order key texts are written in.
constexpr ModifierSymbol kModifierSymbols[] = {
    {"⌥", kOption, "Alt+"},
    {"⌃", kControl, "Super+"},
    {"⇧", kShift, "Shift+"},
    {"⌘", kCommand, "Ctrl+"},
};

struct SpecialKey {
  char16_t character;
  const char* display;
};
constexpr SpecialKey kSpecialKeys[] = {
    {0xF700, "↑"},  {0xF701, "↓"},  {0xF702, "←"},  {0xF703, "→"},  {0xF704, "F1"},  {0xF705, "F2"},
    {0xF706, "F3"}, {0xF707, "F4"}, {0xF708, "F5"}, {0xF709, "F6"}, {0xF70A, "F7"}, {0xF70B, "F8"},
    {0xF70C, "F9"}, {0xF70D, "F10"}, {0xF70E, "F11"}, {0xF70F, "F12"}, {0xF710, "F13"}, {0xF711, "F14"},
    {0xF712, "F15"}, {0xF713, "F16"}, {0xF714, "F17"}, {0xF715, "F18"}, {0xF716, "F19"},
};
// Four arrows and nineteen function keys. The checks on both ends and on F1 catch a row that was
// added or lost.
static_assert(sizeof kSpecialKeys / sizeof kSpecialKeys[0] == 23);
static_assert(kSpecialKeys[0].character == kUpArrowKeyCharacter && kSpecialKeys[4].character == kF1KeyCharacter &&
              kSpecialKeys[22].character == kF19KeyCharacter);

// The characters are all in the three-byte range of UTF-8.
std::string Utf8(char16_t c) {
  std::string s;
  s += static_cast<char>(0xE0 | (c >> 12));
  s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  s += static_cast<char>(0x80 | (c & 0x3F));
  return s;
}

// ASCII only: the other characters a key text may hold have no case a key equivalent cares about.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Only a whole-text match is converted, so "F1" does not match inside "F12". Anything else is
// lowercased in both directions, which is why ShortcutTextFromKeyEquivalent raises the case again.
std::string ConvertFunctionKeys(const std::string& text, bool toDisplay) {
  for (const SpecialKey& k : kSpecialKeys) {
    if (toDisplay && text == Utf8(k.character)) return k.display;
    if (!toDisplay && text == k.display) return Utf8(k.character);
  }
  return Lower(text);
}

MenuKeyEquivalent KeyEquivalentFromShortcutText(const std::string& text) {
  MenuKeyEquivalent out;
  std::string rest = text;
  for (const ModifierSymbol& m : kModifierSymbols) {
    const std::string symbol = m.symbol;
    if (rest.compare(0, symbol.size(), symbol) == 0) {
      out.modifierMask |= m.flag;
      rest.erase(0, symbol.size());
    }
  }
  out.key = ConvertFunctionKeys(rest, false);
  return out;
}

// Replaces only the modifiers and leaves the key as written: "⌥⌘J" is shown as "Alt+Ctrl+J".
std::string ShownShortcutText(const std::string& text) {
  std::string shown;
  std::string rest = text;
  for (const ModifierSymbol& m : kModifierSymbols) {
    const std::string symbol = m.symbol;
    if (rest.compare(0, symbol.size(), symbol) == 0) {
      shown += m.shown;
      rest.erase(0, symbol.size());
    }
  }
  return shown + rest;
}

// Reverses KeyEquivalentFromShortcutText: "j" with kCommand gives "⌘J", which parses back to the
// same pair.
std::string ShortcutTextFromKeyEquivalent(const std::string& key, std::uint32_t modifierMask) {
  std::string text;
  for (const ModifierSymbol& m : kModifierSymbols)
    if (modifierMask & m.flag) text += m.symbol;
  return text + Upper(ConvertFunctionKeys(key, true));
}
