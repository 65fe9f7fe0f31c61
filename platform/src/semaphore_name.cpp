#include "platform/semaphore_name.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kMaxNameChars = 200;  // well inside NAME_MAX with the prefixes

bool IsSafeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

}  // namespace

std::string SemaphoreSystemName(const char* name) {
  std::string out = "/capdeck." + std::to_string(::geteuid()) + ".";
  if (!name || !*name) return out + "sem";
  const std::size_t n = ::strnlen(name, kMaxNameChars);
  for (std::size_t i = 0; i < n; ++i) out += IsSafeNameChar(name[i]) ? name[i] : '_';
  return out;
}

std::string UnnamedSemaphoreName() {
  static std::atomic<unsigned long> counter{0};
  return "/capdeck." + std::to_string(::geteuid()) + ".sem." + std::to_string(::getpid()) + "." +
         std::to_string(++counter);
}

std::string SemaphoreFilePath(const std::string& systemName) {
  return "/dev/shm/sem." + systemName.substr(systemName.empty() ? 0 : 1);
}

}  // namespace platform
