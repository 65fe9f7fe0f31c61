#pragma once
// Recursive locks. On the main thread a wait for a held lock keeps the main loop turning in
// 10 ms slices (port::RunMainLoopSlice), so the interface goes on while it waits.
#include <pthread.h>

#include "port/export.h"

using CRITICAL_SECTION = pthread_mutex_t;

CAPDECK_EXPORT void InitializeCriticalSection(CRITICAL_SECTION* cs);
CAPDECK_EXPORT int DeleteCriticalSection(CRITICAL_SECTION* cs);
CAPDECK_EXPORT int EnterCriticalSection(CRITICAL_SECTION* cs);
CAPDECK_EXPORT int LeaveCriticalSection(CRITICAL_SECTION* cs);

// Owns one critical section for its lifetime.
class KorvaneLRCriticalSection {
 public:
  KorvaneLRCriticalSection();
  ~KorvaneLRCriticalSection();
  KorvaneLRCriticalSection(const KorvaneLRCriticalSection&) = delete;
  KorvaneLRCriticalSection& operator=(const KorvaneLRCriticalSection&) = delete;

  int EnterCriticalSection();
  int LeaveCriticalSection();

 private:
  CRITICAL_SECTION cs_;
};
