#pragma once
// A menu item's key equivalent (one key character and the modifier flags of key_equivalent.h) as a
// Qt shortcut and back: command is Ctrl, control is Meta, option is Alt, shift is Shift; the
// platform's arrow and function-key characters (0xF700 to 0xF716) are Qt's arrow and F1–F19 keys.
#include <QKeySequence>
#include <QString>

#include "port/appkit/key_equivalent.h"

namespace port::appkit {

constexpr char16_t kUpArrowFunctionKey = 0xF700;
constexpr char16_t kDownArrowFunctionKey = 0xF701;
constexpr char16_t kLeftArrowFunctionKey = 0xF702;
constexpr char16_t kRightArrowFunctionKey = 0xF703;
constexpr char16_t kF1FunctionKey = 0xF704;
constexpr char16_t kF19FunctionKey = 0xF716;

struct MenuKeyEquivalent {
  QString key;  // one character; empty: none
  std::uint64_t modifierFlags = 0;

  // Empty when there is no single key character.
  QKeySequence ToKeySequence() const;
  static MenuKeyEquivalent FromKeySequence(const QKeySequence& sequence);
};

}  // namespace port::appkit
