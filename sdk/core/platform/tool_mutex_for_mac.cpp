#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include <cctype>
#include <string>

#include "core/platform_dependent_for_mac.h"

namespace {
// NAME_MAX (255) less the "sem." prefix the system adds, with room to spare.
constexpr size_t kMaxNameLength = 200;
}

std::string CToolMutexForMac::SemaphoreNameFor(const char* name) {
  // The user id in the name keeps users apart; only safe characters reach the system name, so
  // a serial number from the camera cannot name a path.
  std::string out = "/capdeck." + std::to_string(::getuid()) + ".";
  for (const char* p = name ? name : ""; *p && out.size() < kMaxNameLength; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    out.push_back((std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_');
  }
  return out;
}

long CToolMutexForMac::CreateMutex(char* name, void** out) {
  const std::string system_name = SemaphoreNameFor(name);
  sem_t* sem = ::sem_open(system_name.c_str(), O_CREAT | O_EXCL, 0600, 1);
  // A semaphore of that name exists already: no handle, and the call still succeeds.
  if (out) *out = (sem == SEM_FAILED) ? nullptr : sem;
  else if (sem != SEM_FAILED) ::sem_close(sem);
  return 0;
}

long CToolMutexForMac::ReleaseMutex(void* handle) {
  if (handle) ::sem_close(static_cast<sem_t*>(handle));
  return 0;
}
