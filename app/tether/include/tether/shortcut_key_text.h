#pragma once
// Shortcut key texts ("⌃⌘S", "F12", "⌘↑") and the menu key equivalents they become: modifier symbols
// always in the order ⌥ ⌃ ⇧ ⌘, then the key, a special key by its display name.
#include <cstdint>
#include <string>

// The modifier flags of a menu key equivalent, as the platform numbers them.
namespace key_modifier {
constexpr std::uint32_t kShift = 0x20000;
constexpr std::uint32_t kControl = 0x40000;
constexpr std::uint32_t kOption = 0x80000;
constexpr std::uint32_t kCommand = 0x100000;
}  // namespace key_modifier

// The platform's private-use characters for the arrow keys and F1 to F19 (0xF700 to 0xF716).
constexpr char16_t kUpArrowKeyCharacter = 0xF700;
constexpr char16_t kF1KeyCharacter = 0xF704;
constexpr char16_t kF19KeyCharacter = 0xF716;

struct MenuKeyEquivalent {
  std::string key;  // one character (UTF-8), the arrow and function keys as the platform's characters
  std::uint32_t modifierMask = 0;
};

// Strips the modifier symbols from the front, each tested once in order, and converts the rest.
MenuKeyEquivalent KeyEquivalentFromShortcutText(const std::string& text);
// The text a fired item stands for: its modifiers' symbols, then its key in display form, upper case.
std::string ShortcutTextFromKeyEquivalent(const std::string& key, std::uint32_t modifierMask);

// The text as the keys are named on this desktop, for menus and the preferences to show: ⌘ is the
// Ctrl key here, ⌃ the Super key, ⌥ Alt and ⇧ Shift, each followed by "+" in the text's own order
// ("⌃⌘1" shows "Super+Ctrl+1", "F12" stays).
std::string ShownShortcutText(const std::string& text);

// toDisplay: a special key's one character becomes its display name; otherwise a display name becomes
// the character. Any other text comes back in lower case.
std::string ConvertFunctionKeys(const std::string& text, bool toDisplay);
