#pragma once
// A Qt key press as the platform's keyboard events carry it: a virtual key code (the ANSI layout's
// codes) and modifier flags. The command key is Ctrl here, control is Meta, option is Alt.
#include <Qt>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace port::appkit {

constexpr std::uint64_t kShiftKeyMask = 1u << 17;
constexpr std::uint64_t kControlKeyMask = 1u << 18;
constexpr std::uint64_t kAlternateKeyMask = 1u << 19;
constexpr std::uint64_t kCommandKeyMask = 1u << 20;
constexpr std::uint64_t kNumericPadKeyMask = 1u << 21;

struct KeyEquivalent {
  std::uint16_t keyCode;
  std::uint64_t modifierFlags;
};

// The virtual key code of a Qt key (keypad keys when keypad is set); none for keys without one.
std::optional<std::uint16_t> VirtualKeyCode(int qtKey, bool keypad);
std::uint64_t ModifierFlags(Qt::KeyboardModifiers modifiers);
std::optional<KeyEquivalent> KeyEquivalentOf(int qtKey, Qt::KeyboardModifiers modifiers);
std::optional<KeyEquivalent> KeyEquivalentOf(const QKeyEvent& event);

}  // namespace port::appkit
