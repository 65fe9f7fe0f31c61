// The C entry points over the handle objects. Each call holds a share of its handle while it runs,
// so CloseHandle on another thread never frees an object under it.
#include <cerrno>
#include <chrono>
#include <new>

#include "handle_objects.h"
#include "platform/handle_users.h"
#include "port/clock.h"

using platform::EventHandle;
using platform::HandleUse;
using platform::MutexHandle;
using platform::SemaphoreHandle;
using platform::ThreadHandle;

namespace {

HANDLE StartThread(LPTHREAD_START_ROUTINE routine, void* argument, unsigned long* startErrorOut) {
  auto* handle = new (std::nothrow) ThreadHandle(routine, argument);
  if (!handle) {
    if (startErrorOut) *startErrorOut = ENOMEM;
    return nullptr;
  }
  const long rc = handle->Start();
  if (startErrorOut) *startErrorOut = static_cast<unsigned long>(rc);
  return handle;
}

}  // namespace

HANDLE CreateThread(void*, unsigned long, LPTHREAD_START_ROUTINE routine, void* argument, unsigned long,
                    unsigned long* startErrorOut) {
  return StartThread(routine, argument, startErrorOut);
}

HANDLE _beginthreadex(void*, unsigned long, LPTHREAD_START_ROUTINE routine, void* argument, unsigned long,
                      unsigned long* startErrorOut) {
  return StartThread(routine, argument, startErrorOut);
}

int SetThreadPriority(HANDLE thread, int priority) {
  const HandleUse use(thread);
  auto* t = use.As<ThreadHandle>(kThreadHandle);
  return t ? t->SetPriority(priority) : ESRCH;
}

BOOL GetExitCodeThread(HANDLE thread, unsigned long* exitCode) {
  const HandleUse use(thread);
  auto* t = use.As<ThreadHandle>(kThreadHandle);
  if (!t) return 0;
  const int rc = t->Join();
  if (exitCode) *exitCode = static_cast<unsigned long>(rc);
  return 1;
}

HANDLE CreateEvent(void*, int manualReset, int, const char*) {
  return new (std::nothrow) EventHandle((manualReset & 0xFF) != 0);
}

BOOL SetEvent(HANDLE event) {
  const HandleUse use(event);
  auto* e = use.As<EventHandle>(kEventHandle);
  return e && e->Set() ? 1 : 0;
}

BOOL ResetEvent(HANDLE event) {
  const HandleUse use(event);
  auto* e = use.As<EventHandle>(kEventHandle);
  return e && e->Reset() ? 1 : 0;
}

HANDLE CreateSemaphore(void*, int initialCount, int, const char* name) {
  return new (std::nothrow) SemaphoreHandle(name, initialCount > 0 ? static_cast<unsigned>(initialCount) : 0u);
}

BOOL ReleaseSemaphore(HANDLE semaphore, long, long*) {
  const HandleUse use(semaphore);
  auto* s = use.As<SemaphoreHandle>(kSemaphoreHandle);
  return s && s->Release() ? 1 : 0;
}

HANDLE CreateMutex(void*, int, const char*) { return new (std::nothrow) MutexHandle(); }

BOOL ReleaseMutex(HANDLE mutex) {
  const HandleUse use(mutex);
  auto* m = use.As<MutexHandle>(kMutexHandle);
  return m && m->Release() ? 1 : 0;
}

long WaitForSingleObject(HANDLE handle, unsigned long long milliseconds) {
  const HandleUse use(handle);
  if (!use.get()) return WAIT_FAILED;
  return static_cast<long>(use.get()->wait_object(milliseconds));
}

BOOL CloseHandle(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) return 0;
  const int result = handle->close();
  handle->DropUser();  // the creator's share; a call still inside keeps the object until it leaves
  return result;
}

int Sleep(unsigned long long milliseconds) {
  if (milliseconds == 0) return 0;
  constexpr unsigned long long kLongest = 1ull << 40;  // keeps the duration in range
  // One sleep: a signal delivered to the thread ends it early (-1), as callers of this call expect.
  return port::clock().sleep_once(std::chrono::milliseconds(milliseconds < kLongest ? milliseconds : kLongest));
}

namespace platform {

int HandleUsers(HANDLE handle) {
  return handle && handle != INVALID_HANDLE_VALUE ? handle->Users() : 0;
}

}  // namespace platform
