#pragma once
// This system's platform tools, over the port layer (port/bundle, port/runloop, port/clock). The
// class names are the system's; the bodies are ours.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "core/platform_tools.h"

class CToolCriticalSectionForMac final : public CToolCriticalSection {
 public:
  // On the main thread entering try-locks and turns the main loop 5 ms between attempts.
  bool EnterCriticalSection() override;
  bool LeaveCriticalSection() override;

 private:
  std::mutex m_mutex;  // not recursive: a holder must not enter again
};

class CToolThreadForMac final : public CToolThread {
 public:
  // The longest TerminateThread waits for the thread to end before it gives up (and detaches).
  static constexpr unsigned JOIN_TIMEOUT_MS = 60000;
  ~CToolThreadForMac() override;
  bool CreateThread(ThreadProc fn, void* arg) override;
  // Waits for the thread's end; true when it ended (or when called from the thread itself,
  // which then detaches). Never cancels.
  bool TerminateThread() override;
  void Yield() override {}

 private:
  struct State;
  std::shared_ptr<State> m_state;
};

class CToolEventForMac final : public CToolEvent {
 public:
  void* CreateEventHandle() override { return nullptr; }
  bool SetEvent(void*) override { return true; }
  unsigned long WaitForEventObject(void*, unsigned) override { return 0; }
  bool DeleteEventHandle(void*) override { return true; }
};

// One wait for one PTP event code; signalled from the polling thread, waited on by a command.
// Waits use a predicate and the injectable clock: a spurious wake-up is not an event, and the
// time-out is the time asked for.
class CToolWaitPTPEventForMac final : public CToolWaitPTPEvent {
 public:
  bool PrepareWaitPTPEvent(uint16_t code) override;
  long WaitPTPEvent(long ms) override;
  bool ReceivePTPEvent(uint16_t code) override;
  bool ReleasePTPEventWait() override;

 private:
  uint16_t m_awaited = 0;
  std::mutex m_mutex;
  std::condition_variable m_cond;
  uint16_t m_received = 0;
  bool m_armed = false;
  bool m_signalled = false;
};

// The camera-in-use semaphore: a named POSIX semaphore, opened exclusively, owner-only, named per
// user from a sanitised name; closed, never removed.
class CToolMutexForMac final : public CToolMutex {
 public:
  long CreateMutex(char* name, void** out) override;
  long ReleaseMutex(void* handle) override;
  // The system name for a camera name: "/capdeck.<uid>.<safe characters>".
  static std::string SemaphoreNameFor(const char* name);
};

class CToolExternalModuleForMac final : public CToolExternalModule {
 public:
  static constexpr const char* QLNPTP_LIB_NAME = "QLNPTP.dylib";
  // Library names ending ".dll" (the module's table) are looked up as ".dylib" files.
  void* LoadQLNPTPLibrary(const char* name) override;
  void* LoadModelDependentSDK(const char* name) override;
  void* GetProcAddress(void* module, const char* symbol) override;
  void ReleaseProcAddress(void*) override {}
  void UnloadLibrary(void* module) override;
};

class CToolMemoryForMac final : public CToolMemory {
 public:
  ~CToolMemoryForMac() override;
  void* MemAllocHandle(unsigned size) override;
  void MemFreeHandle(void* handle) override;
  void* LockMemHandle(void* handle) override;
  void UnlockMemHandle(void*) override {}
  unsigned GetHandleSize(void* handle) override;

 private:
  uint32_t m_size = 0;
  void* m_block = nullptr;
};

class CToolUtilityForMac final : public CToolUtility {
 public:
  bool GetVersionString(void* bundle, char* out, unsigned outSize, char* outPath, unsigned pathSize) override;
  void Wait(unsigned ms) override;
  void WaitSub(unsigned ms) override;
};

class CToolSDKInitExitForMac final : public CToolSDKInitExit {
 public:
  bool ZSDK_Init(void* arg) override;
  bool ZSDK_Exit() override;
};

class CPlatformDependentForMac final : public CPlatformDependent {
 public:
  CToolSDKInitExit* GetToolSDKInitExit() override { return &m_ToolSDKInitExit; }
  CToolExternalModule* GetToolExternalModule() override { return &m_ToolExternalModule; }
  CToolMutex* GetToolMutex() override { return &m_ToolMutex; }
  CToolMemory* GetToolMemory() override { return &m_ToolMemory; }
  CToolUtility* GetToolUtility() override { return &m_ToolUtility; }
  CToolEvent* CreateToolEvent() override { return new CToolEventForMac; }
  CToolCriticalSection* CreateToolCriticalSection() override { return new CToolCriticalSectionForMac; }
  CToolWaitPTPEvent* CreateToolWaitPTPEvent() override { return new CToolWaitPTPEventForMac; }
  CToolThread* CreateToolThread() override { return new CToolThreadForMac; }

 private:
  CToolSDKInitExitForMac m_ToolSDKInitExit;
  CToolExternalModuleForMac m_ToolExternalModule;
  CToolMutexForMac m_ToolMutex;
  CToolMemoryForMac m_ToolMemory;
  CToolUtilityForMac m_ToolUtility;
};
