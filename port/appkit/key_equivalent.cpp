// Our own table from Qt's keys to the ANSI layout's virtual key codes. Shifted symbols of a US
// layout map to the key that carries them, as the platform reports the key, not the character.
#include "port/appkit/key_equivalent.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace port::appkit {
namespace {

using Row = std::pair<int, std::uint16_t>;

// Letters A to Z.
constexpr std::array<std::uint16_t, 26> kLetters = {0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22,
                                                    0x26, 0x28, 0x25, 0x2E, 0x2D, 0x1F, 0x23, 0x0C, 0x0F,
                                                    0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06};
// Digits 0 to 9 on the main block and on the keypad.
constexpr std::array<std::uint16_t, 10> kDigits = {0x1D, 0x12, 0x13, 0x14, 0x15, 0x17, 0x16, 0x1A, 0x1C, 0x19};
constexpr std::array<std::uint16_t, 10> kKeypadDigits = {0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5B, 0x5C};
// F1 to F20.
constexpr std::array<std::uint16_t, 20> kFunctionKeys = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62,
                                                         0x64, 0x65, 0x6D, 0x67, 0x6F, 0x69, 0x6B,
                                                         0x71, 0x6A, 0x40, 0x4F, 0x50, 0x5A};

constexpr Row kKeypadKeys[] = {
    {Qt::Key_Period, 0x41}, {Qt::Key_Asterisk, 0x43}, {Qt::Key_Plus, 0x45},  {Qt::Key_Clear, 0x47},
    {Qt::Key_Slash, 0x4B},  {Qt::Key_Enter, 0x4C},    {Qt::Key_Minus, 0x4E}, {Qt::Key_Equal, 0x51},
};

constexpr Row kOtherKeys[] = {
    {Qt::Key_Equal, 0x18},      {Qt::Key_Plus, 0x18},        {Qt::Key_Minus, 0x1B},
    {Qt::Key_Underscore, 0x1B}, {Qt::Key_BracketRight, 0x1E}, {Qt::Key_BraceRight, 0x1E},
    {Qt::Key_BracketLeft, 0x21}, {Qt::Key_BraceLeft, 0x21},  {Qt::Key_Return, 0x24},
    {Qt::Key_Apostrophe, 0x27}, {Qt::Key_QuoteDbl, 0x27},    {Qt::Key_Semicolon, 0x29},
    {Qt::Key_Colon, 0x29},      {Qt::Key_Backslash, 0x2A},   {Qt::Key_Bar, 0x2A},
    {Qt::Key_Comma, 0x2B},      {Qt::Key_Less, 0x2B},        {Qt::Key_Slash, 0x2C},
    {Qt::Key_Question, 0x2C},   {Qt::Key_Period, 0x2F},      {Qt::Key_Greater, 0x2F},
    {Qt::Key_Tab, 0x30},        {Qt::Key_Backtab, 0x30},     {Qt::Key_Space, 0x31},
    {Qt::Key_QuoteLeft, 0x32},  {Qt::Key_AsciiTilde, 0x32},  {Qt::Key_Backspace, 0x33},
    {Qt::Key_Escape, 0x35},     {Qt::Key_Enter, 0x4C},       {Qt::Key_Help, 0x72},
    {Qt::Key_Home, 0x73},       {Qt::Key_PageUp, 0x74},      {Qt::Key_Delete, 0x75},
    {Qt::Key_End, 0x77},        {Qt::Key_PageDown, 0x79},    {Qt::Key_Left, 0x7B},
    {Qt::Key_Right, 0x7C},      {Qt::Key_Down, 0x7D},        {Qt::Key_Up, 0x7E},
    // Shifted digits.
    {Qt::Key_ParenRight, 0x1D}, {Qt::Key_Exclam, 0x12},      {Qt::Key_At, 0x13},
    {Qt::Key_NumberSign, 0x14}, {Qt::Key_Dollar, 0x15},      {Qt::Key_Percent, 0x17},
    {Qt::Key_AsciiCircum, 0x16}, {Qt::Key_Ampersand, 0x1A},  {Qt::Key_Asterisk, 0x1C},
    {Qt::Key_ParenLeft, 0x19},
};

template <std::size_t N>
std::optional<std::uint16_t> Find(const Row (&rows)[N], int key) {
  for (const Row& row : rows)
    if (row.first == key) return row.second;
  return std::nullopt;
}

}  // namespace

std::optional<std::uint16_t> VirtualKeyCode(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return kLetters[qtKey - Qt::Key_A];
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return (keypad ? kKeypadDigits : kDigits)[qtKey - Qt::Key_0];
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F20) return kFunctionKeys[qtKey - Qt::Key_F1];
  if (keypad)
    if (auto code = Find(kKeypadKeys, qtKey)) return code;
  return Find(kOtherKeys, qtKey);
}

std::uint64_t ModifierFlags(Qt::KeyboardModifiers modifiers) {
  std::uint64_t flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= kShiftKeyMask;
  if (modifiers & Qt::MetaModifier) flags |= kControlKeyMask;
  if (modifiers & Qt::AltModifier) flags |= kAlternateKeyMask;
  if (modifiers & Qt::ControlModifier) flags |= kCommandKeyMask;
  if (modifiers & Qt::KeypadModifier) flags |= kNumericPadKeyMask;
  return flags;
}

std::optional<KeyEquivalent> KeyEquivalentOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  auto code = VirtualKeyCode(qtKey, (modifiers & Qt::KeypadModifier) != 0);
  if (!code) return std::nullopt;
  return KeyEquivalent{*code, ModifierFlags(modifiers)};
}

std::optional<KeyEquivalent> KeyEquivalentOf(const QKeyEvent& event) {
  return KeyEquivalentOf(event.key(), event.modifiers());
}

}  // namespace port::appkit
