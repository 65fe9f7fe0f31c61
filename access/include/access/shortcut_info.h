#pragma once
// One keyboard-shortcut entry, 204 bytes, packed: the settings record ends with 32 of them, the
// bundle keeps its built-in table in this form and the application's shortcut registry holds the
// same table, so every side uses this one layout.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ShortcutInfo {
  std::int32_t function;  // ShortcutFunction, 0 to 31
  char name[64];          // also the key in the shortcut files
  char defaultKey[64];
  char key[64];              // the assigned key; empty: no key
  std::int32_t readOnly;     // 1: never stored in or read from the shortcut files, not editable
  std::int32_t linkFunction; // 32: none; otherwise the entry whose key this one shows and follows
};
#pragma pack(pop)

static_assert(sizeof(ShortcutInfo) == 204);
static_assert(offsetof(ShortcutInfo, name) == 4);
static_assert(offsetof(ShortcutInfo, defaultKey) == 68);
static_assert(offsetof(ShortcutInfo, key) == 132);
static_assert(offsetof(ShortcutInfo, readOnly) == 196);
static_assert(offsetof(ShortcutInfo, linkFunction) == 200);
