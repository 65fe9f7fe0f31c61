#pragma once
// Threads, events, semaphores, mutexes and waits behind opaque HandleObj pointers, released with
// CloseHandle. Waits and Sleep run on the injectable clock (port::clock()).
#include "platform/win_types.h"
#include "port/export.h"

enum HandleType : std::int32_t {
  kFileHandle = 1,
  kEventHandle = 2,
  kThreadHandle = 3,
  kMutexHandle = 4,
  kSemaphoreHandle = 5,
};

// Threads. The handle is returned also when the thread could not start: the start result
// (0 = started) goes to *startErrorOut.
CAPDECK_EXPORT HANDLE CreateThread(void* security, unsigned long stackSize, LPTHREAD_START_ROUTINE routine,
                                   void* argument, unsigned long creationFlags, unsigned long* startErrorOut);
CAPDECK_EXPORT HANDLE _beginthreadex(void* security, unsigned long stackSize, LPTHREAD_START_ROUTINE routine,
                                     void* argument, unsigned long creationFlags, unsigned long* startErrorOut);
// The POSIX thread entry the two calls above start; its argument is the thread's own record.
CAPDECK_EXPORT void* ThreadFunc(void* threadRecord);
CAPDECK_EXPORT int SetThreadPriority(HANDLE thread, int priority);
// Joins the thread; *exitCode receives the join result (0 when joined).
CAPDECK_EXPORT BOOL GetExitCodeThread(HANDLE thread, unsigned long* exitCode);

// Events: manual reset when the low byte of manualReset is set; always created non-signalled.
CAPDECK_EXPORT HANDLE CreateEvent(void* security, int manualReset, int initialState, const char* name);
CAPDECK_EXPORT BOOL SetEvent(HANDLE event);
CAPDECK_EXPORT BOOL ResetEvent(HANDLE event);

// Named semaphores, private to the calling user; the initial count counts only when the name is new.
CAPDECK_EXPORT HANDLE CreateSemaphore(void* security, int initialCount, int maximumCount, const char* name);
CAPDECK_EXPORT BOOL ReleaseSemaphore(HANDLE semaphore, long releaseCount, long* previousCount);

CAPDECK_EXPORT HANDLE CreateMutex(void* security, int initialOwner, const char* name);
CAPDECK_EXPORT BOOL ReleaseMutex(HANDLE mutex);

// WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
CAPDECK_EXPORT long WaitForSingleObject(HANDLE handle, unsigned long long milliseconds);
CAPDECK_EXPORT BOOL CloseHandle(HANDLE handle);
CAPDECK_EXPORT int Sleep(unsigned long long milliseconds);
