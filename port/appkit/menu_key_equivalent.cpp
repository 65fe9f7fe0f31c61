#include <QKeyCombination>

#include "port/appkit/menu_key_equivalent.h"

namespace port::appkit {
namespace {

struct ModifierRow {
  std::uint64_t flag;
  Qt::KeyboardModifier qt;
};
constexpr ModifierRow kModifiers[] = {
    {kCommandKeyMask, Qt::ControlModifier},
    {kControlKeyMask, Qt::MetaModifier},
    {kAlternateKeyMask, Qt::AltModifier},
    {kShiftKeyMask, Qt::ShiftModifier},
};

struct SpecialKeyRow {
  char16_t character;
  Qt::Key qt;
};
constexpr SpecialKeyRow kSpecialKeys[] = {
    {kUpArrowFunctionKey, Qt::Key_Up},
    {kDownArrowFunctionKey, Qt::Key_Down},
    {kLeftArrowFunctionKey, Qt::Key_Left},
    {kRightArrowFunctionKey, Qt::Key_Right},
};

int QtKeyOf(char16_t c) {
  for (const SpecialKeyRow& row : kSpecialKeys)
    if (row.character == c) return row.qt;
  if (c >= kF1FunctionKey && c <= kF19FunctionKey) return Qt::Key_F1 + (c - kF1FunctionKey);
  // Qt names letter keys by their capital.
  return QChar(c).toUpper().unicode();
}

}  // namespace

QKeySequence MenuKeyEquivalent::ToKeySequence() const {
  if (key.size() != 1) return {};
  int modifiers = 0;
  for (const ModifierRow& row : kModifiers)
    if (modifierFlags & row.flag) modifiers |= row.qt;
  return QKeySequence(QKeyCombination::fromCombined(modifiers | QtKeyOf(key.at(0).unicode())));
}

MenuKeyEquivalent MenuKeyEquivalent::FromKeySequence(const QKeySequence& sequence) {
  MenuKeyEquivalent out;
  if (sequence.isEmpty()) return out;
  const QKeyCombination combination = sequence[0];
  for (const ModifierRow& row : kModifiers)
    if (combination.keyboardModifiers() & row.qt) out.modifierFlags |= row.flag;
  const int k = combination.key();
  for (const SpecialKeyRow& row : kSpecialKeys)
    if (row.qt == k) out.key = QString(QChar(row.character));
  if (out.key.isEmpty() && k >= Qt::Key_F1 && k <= Qt::Key_F19)
    out.key = QString(QChar(static_cast<char16_t>(kF1FunctionKey + (k - Qt::Key_F1))));
  if (out.key.isEmpty() && k > 0 && k < 0x10000) out.key = QString(QChar(static_cast<char16_t>(k))).toLower();
  return out;
}

}  // namespace port::appkit
