#include "platform/localized_text.h"

#include <atomic>

namespace {
std::atomic<TextLookup> g_lookup{nullptr};
}  // namespace

void SetTextLookup(TextLookup lookup) { g_lookup.store(lookup); }

std::string LocalizedText(const char* key) {
  if (key == nullptr) return {};
  const TextLookup lookup = g_lookup.load();
  return lookup ? lookup(key) : std::string(key);
}
