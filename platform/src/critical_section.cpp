#include "platform/critical_section.h"

#include "port/runloop.h"

namespace {
constexpr int kMainLoopSliceMs = 10;
}

void InitializeCriticalSection(CRITICAL_SECTION* cs) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(cs, &attr);
  pthread_mutexattr_destroy(&attr);
}

int DeleteCriticalSection(CRITICAL_SECTION* cs) { return pthread_mutex_destroy(cs); }

int EnterCriticalSection(CRITICAL_SECTION* cs) {
  if (!port::IsMainThread()) return pthread_mutex_lock(cs);
  // The main thread never blocks here: it runs its loop until the lock is free.
  while (pthread_mutex_trylock(cs) != 0) port::RunMainLoopSlice(kMainLoopSliceMs);
  return 0;
}

int LeaveCriticalSection(CRITICAL_SECTION* cs) { return pthread_mutex_unlock(cs); }

KorvaneLRCriticalSection::KorvaneLRCriticalSection() { ::InitializeCriticalSection(&cs_); }
KorvaneLRCriticalSection::~KorvaneLRCriticalSection() { ::DeleteCriticalSection(&cs_); }
int KorvaneLRCriticalSection::EnterCriticalSection() { return ::EnterCriticalSection(&cs_); }
int KorvaneLRCriticalSection::LeaveCriticalSection() { return ::LeaveCriticalSection(&cs_); }
