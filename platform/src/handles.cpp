// The C entry points over the handle objects.
#include <cerrno>
#include <chrono>
#include <new>

#include "handle_objects.h"
#include "port/clock.h"

using platform::EventHandle;
using platform::HandleAs;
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
  auto* t = HandleAs<ThreadHandle>(thread, kThreadHandle);
  return t ? t->SetPriority(priority) : ESRCH;
}

BOOL GetExitCodeThread(HANDLE thread, unsigned long* exitCode) {
  auto* t = HandleAs<ThreadHandle>(thread, kThreadHandle);
  if (!t) return 0;
  const int rc = t->Join();
  if (exitCode) *exitCode = static_cast<unsigned long>(rc);
  return 1;
}

HANDLE CreateEvent(void*, int manualReset, int, const char*) {
  return new (std::nothrow) EventHandle((manualReset & 0xFF) != 0);
}

BOOL SetEvent(HANDLE event) {
  auto* e = HandleAs<EventHandle>(event, kEventHandle);
  return e && e->Set() ? 1 : 0;
}

BOOL ResetEvent(HANDLE event) {
  auto* e = HandleAs<EventHandle>(event, kEventHandle);
  return e && e->Reset() ? 1 : 0;
}

HANDLE CreateSemaphore(void*, int initialCount, int, const char* name) {
  return new (std::nothrow) SemaphoreHandle(name, initialCount > 0 ? static_cast<unsigned>(initialCount) : 0u);
}

BOOL ReleaseSemaphore(HANDLE semaphore, long, long*) {
  auto* s = HandleAs<SemaphoreHandle>(semaphore, kSemaphoreHandle);
  return s && s->Release() ? 1 : 0;
}

HANDLE CreateMutex(void*, int, const char*) { return new (std::nothrow) MutexHandle(); }

BOOL ReleaseMutex(HANDLE mutex) {
  auto* m = HandleAs<MutexHandle>(mutex, kMutexHandle);
  return m && m->Release() ? 1 : 0;
}

long WaitForSingleObject(HANDLE handle, unsigned long long milliseconds) {
  if (!handle || handle == INVALID_HANDLE_VALUE) return WAIT_FAILED;
  if (handle->kind == kThreadHandle) {
    EventHandle* exitEvent = static_cast<ThreadHandle*>(handle)->ExitEvent();
    return exitEvent ? exitEvent->wait_object(milliseconds) : WAIT_FAILED;
  }
  return handle->wait_object(milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) return 0;
  const int result = handle->close();
  delete handle;
  return result;
}

int Sleep(unsigned long long milliseconds) {
  if (milliseconds == 0) return 0;
  constexpr unsigned long long kLongest = 1ull << 40;  // keeps the duration in range
  port::clock().sleep_for(std::chrono::milliseconds(milliseconds < kLongest ? milliseconds : kLongest));
  return 0;
}
