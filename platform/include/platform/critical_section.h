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

// Holds a KorvaneLRCriticalSection for one scope.
class KorvaneLRLockGuard {
 public:
  explicit KorvaneLRLockGuard(KorvaneLRCriticalSection& cs) : cs_(cs) { cs_.EnterCriticalSection(); }
  ~KorvaneLRLockGuard() { cs_.LeaveCriticalSection(); }
  KorvaneLRLockGuard(const KorvaneLRLockGuard&) = delete;
  KorvaneLRLockGuard& operator=(const KorvaneLRLockGuard&) = delete;

 private:
  KorvaneLRCriticalSection& cs_;
};
