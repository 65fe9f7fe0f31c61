// Shortcut key texts as a settings record may hold them: any bytes in the 64-byte key field, turned
// into a menu key equivalent and back, and looked up in the registry.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tether/shortcut_key_text.h"
#include "tether/shortcut_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CShortcutManager* registry = CShortcutManager::GetInstance();
  ShortcutInfo* table = registry->Table();
  CShortcutManager::FillDefaultTable(table);
  // The first bytes fill entry 0's raw field, unterminated when long enough.
  const std::size_t n = size < sizeof table[0].key ? size : sizeof table[0].key;
  std::memcpy(table[0].key, data, n);
  const std::string key = registry->GetShortcutKeyString(0);
  const MenuKeyEquivalent equivalent = KeyEquivalentFromShortcutText(key);
  const std::string again = ShortcutTextFromKeyEquivalent(equivalent.key, equivalent.modifierMask);
  ShortcutFunction found = 0;
  registry->IsExistShortcutKey(1, key, &found);
  registry->CallShortcutFunction(again);
  // A whole record of fuzz bytes, when there are enough.
  if (size >= kShortcutTableRecordOffset + kShortcutTableBytes) {
    registry->LoadFromRecord(data, size);
    for (int f = -1; f <= kShortcutFunctionCount; ++f)
      KeyEquivalentFromShortcutText(registry->GetShortcutKeyString(f));
  }
  return 0;
}
