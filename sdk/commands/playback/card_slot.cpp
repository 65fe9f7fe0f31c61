#include "playback/card_slot.h"

#include <cstdio>
#include <cstring>

namespace commands {

bool StorageTextNamesSlot(const char (&field)[256], long category) {
  if (category < 1 || category > 3) return false;
  char slot[256] = {};
  std::snprintf(slot, sizeof slot, "slot%ld", category);
  return std::memcmp(field, slot, sizeof slot) == 0;
}

}  // namespace commands
