#pragma once
// Card slots are found by the storage's text: "slot1" to "slot3" in its description or volume label.
#include <cstddef>

namespace commands {

// Compares a 256-byte storage text field with the slot's text over the whole field, so a text with
// further characters after the slot name does not match. Categories outside 1 to 3 never match.
bool StorageTextNamesSlot(const char (&field)[256], long category);

}  // namespace commands
