#include "core/handle_registry.h"

#include <mutex>
#include <unordered_map>

namespace HandleRegistry {
namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
// Handle → number of registrations (the handle data itself and the front's InitFromZSDK may
// both register it when they live in one binary).
std::unordered_map<const void*, int>& Live() {
  static std::unordered_map<const void*, int> live;
  return live;
}
}  // namespace

void Register(const void* handle) {
  if (!handle) return;
  std::lock_guard<std::mutex> lock(Mutex());
  ++Live()[handle];
}

void Unregister(const void* handle) {
  std::lock_guard<std::mutex> lock(Mutex());
  auto it = Live().find(handle);
  if (it == Live().end()) return;
  if (--it->second <= 0) Live().erase(it);
}

void Forget(const void* handle) {
  std::lock_guard<std::mutex> lock(Mutex());
  Live().erase(handle);
}

bool IsLive(const void* handle) {
  if (!handle) return false;
  std::lock_guard<std::mutex> lock(Mutex());
  return Live().count(handle) != 0;
}
}  // namespace HandleRegistry
