#pragma once
// The platform tool interfaces. The SDK front and every model-family module share instances, so
// the slot order of each interface is fixed; never insert, remove or reorder a virtual function.
#include <cstdint>

class CToolCriticalSection {
 public:
  virtual ~CToolCriticalSection() = default;
  virtual bool EnterCriticalSection() = 0;
  virtual bool LeaveCriticalSection() = 0;
};

// Threads stop cooperatively: the owner sets its own stop flag and wakes its thread, then calls
// TerminateThread, which waits for the thread's end (it never cancels).
class CToolThread {
 public:
  typedef unsigned (*ThreadProc)(void* arg);
  virtual ~CToolThread() = default;
  virtual bool CreateThread(ThreadProc fn, void* arg) = 0;
  virtual bool TerminateThread() = 0;
  virtual void Idle() {}
  virtual void Yield() = 0;
};

class CToolEvent {
 public:
  virtual ~CToolEvent() = default;
  virtual void* CreateEventHandle() = 0;
  virtual bool SetEvent(void* handle) = 0;
  virtual unsigned long WaitForEventObject(void* handle, unsigned ms) = 0;
  virtual bool DeleteEventHandle(void* handle) = 0;
};

class CToolWaitPTPEvent {
 public:
  static constexpr long INFINITE_TIME_OUT = 0xFFFFFFFFL;
  virtual ~CToolWaitPTPEvent() = default;
  virtual bool PrepareWaitPTPEvent(uint16_t code) = 0;
  // WAIT_ENDED when the awaited event came or the wait was released, WAIT_TIMED_OUT on time-out;
  // WAIT_FAILED is a wait that could not run.
  static constexpr long WAIT_ENDED = 0;
  static constexpr long WAIT_FAILED = 1;
  static constexpr long WAIT_TIMED_OUT = 2;
  virtual long WaitPTPEvent(long ms) = 0;
  virtual bool ReceivePTPEvent(uint16_t code) = 0;
  virtual bool ReleasePTPEventWait() = 0;
};

class CToolMutex {
 public:
  virtual ~CToolMutex() = default;
  // CreateMutex: 0, MUTEX_HELD_ELSEWHERE when another process holds the name, or MUTEX_FAILED.
  static constexpr long MUTEX_FAILED = -1;
  static constexpr long MUTEX_HELD_ELSEWHERE = -2;
  virtual long CreateMutex(char* name, void** out) = 0;
  virtual long ReleaseMutex(void* handle) = 0;
};

// Modules are opaque handles owned by the tool until UnloadLibrary.
class CToolExternalModule {
 public:
  virtual ~CToolExternalModule() = default;
  virtual void* LoadQLNPTPLibrary(const char* name) = 0;
  virtual void* LoadModelDependentSDK(const char* name) = 0;
  virtual void* GetProcAddress(void* module, const char* symbol) = 0;
  virtual void ReleaseProcAddress(void* entry) = 0;
  virtual void UnloadLibrary(void* module) = 0;
};

// Bounded string operations: every writer takes the destination's capacity and always terminates.
class CToolString {
 public:
  virtual ~CToolString() = default;
  // Copies at most size - 1 characters and terminates.
  virtual void StrCopy(char* dst, unsigned size, const char* src);
  // Copies at most n characters (and at most size - 1) and terminates.
  virtual void StrCopy(char* dst, unsigned size, const char* src, unsigned n);
  virtual int StrCmp(const char* a, const char* b);
  virtual unsigned StrLen(const char* s);
  virtual const char* StrFind(const char* s, const char* sub);
  // Appends while the result fits in size bytes, and terminates.
  virtual void AppendStr(char* dst, unsigned size, const char* src);
  // printf-style into dst of size bytes; returns the length written.
  virtual int StrWithFormat(char* dst, unsigned size, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  virtual long StrToInt(const char* s);
  virtual unsigned long StrToUInt(const char* s);
  // dst must hold 12 bytes.
  virtual void IntToStr(int value, char* dst);
  virtual void UIntToStr(unsigned value, char* dst);
  // Clears n bytes of dst and converts the wide string into at most n - 1 bytes.
  virtual void UnicodeToChar(unsigned* unused1, char* dst, unsigned unused2, const void* wideSrc, unsigned n);
  // Field index (from 0) of s split at delimiter, copied into out (outSize bytes, terminated);
  // the result is the field's length, 0 for a missing field (out untouched) or an empty one.
  virtual unsigned GetField(const char* s, char delimiter, unsigned index, char* out, unsigned outSize);
};

class CToolMemory {
 public:
  virtual ~CToolMemory() = default;
  virtual void* MemAllocHandle(unsigned size) = 0;
  virtual void MemFreeHandle(void* handle) = 0;
  virtual void* LockMemHandle(void* handle) = 0;
  virtual void UnlockMemHandle(void* handle) = 0;
  virtual unsigned GetHandleSize(void* handle) = 0;
  virtual void MemCopy(void* dst, const void* src, unsigned n);
  virtual void MemSet(void* dst, int value, unsigned n);
  virtual void MemClear(void* dst, unsigned n);
};

class CToolUtility {
 public:
  virtual ~CToolUtility() = default;
  // bundle is a port::Bundle*. out receives "<version> YYYY/MM/DD" (outSize bytes), outPath the
  // executable's location (pathSize bytes); either may be null.
  virtual bool GetVersionString(void* bundle, char* out, unsigned outSize, char* outPath, unsigned pathSize) = 0;
  // Pauses ms on the injectable clock in 10 ms steps, turning the main loop on the main thread.
  virtual void Wait(unsigned ms) = 0;
  virtual void WaitSub(unsigned ms) = 0;
};

class CToolSDKInitExit {
 public:
  virtual ~CToolSDKInitExit() = default;
  virtual bool ZSDK_Init(void* /*arg*/) { return true; }
  virtual bool ZSDK_Exit() { return true; }
};

// The platform tool factory. Get* hand out embedded tools (the factory keeps them); Create* return
// new objects the caller owns and deletes.
class CPlatformDependent {
 public:
  virtual ~CPlatformDependent() = default;
  virtual CToolSDKInitExit* GetToolSDKInitExit() = 0;
  virtual CToolExternalModule* GetToolExternalModule() = 0;
  virtual CToolString* GetToolString() { return &m_ToolString; }
  virtual CToolMutex* GetToolMutex() = 0;
  virtual CToolMemory* GetToolMemory() = 0;
  virtual CToolUtility* GetToolUtility() = 0;
  virtual CToolEvent* CreateToolEvent() = 0;
  virtual CToolCriticalSection* CreateToolCriticalSection() = 0;
  virtual CToolWaitPTPEvent* CreateToolWaitPTPEvent() = 0;
  virtual CToolThread* CreateToolThread() = 0;

 protected:
  CToolString m_ToolString;
};
