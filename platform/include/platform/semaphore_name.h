#pragma once
// The system name a named semaphore is opened under: private to the calling user, and made of
// safe characters whatever the caller's text (which may come from a camera).
#include <string>

namespace platform {

// "/capdeck.<uid>.<name>" with every character outside [A-Za-z0-9._-] replaced by '_' and the
// name cut to a bounded length; "sem" when name is null or empty.
std::string SemaphoreSystemName(const char* name);

// A fresh name for an unnamed semaphore: "/capdeck.<uid>.sem.<pid>.<n>", a new n each call.
std::string UnnamedSemaphoreName();

// The file behind a semaphore name on this system (/dev/shm/sem.<name without '/'>).
std::string SemaphoreFilePath(const std::string& systemName);

}  // namespace platform
