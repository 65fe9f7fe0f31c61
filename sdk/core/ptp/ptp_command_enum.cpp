// Device enumeration: one thread per selected transport, collected in the order they finish.
#include <condition_variable>
#include <mutex>

#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "core/trace.h"

using NsSDK::SDKErr;

// Wakes the collecting thread when an enumeration thread has set its done flag, so that
// collecting waits instead of spinning.
struct Collector {
  // Guards the change of each record's bDone flag against the wait in EnumDevice.
  std::mutex mutex;
  std::condition_variable cond;
};

// Runs on the tool thread for one EnumProcInfo, which EnumDevice owns and deletes; the result and
// devices must be written before bDone is set, because the collector reads them as soon as it sees
// the flag.
unsigned CPTPCommand::ThreadEnumProc(void* arg) {
  auto* record = static_cast<EnumProcInfo*>(arg);
  if (!record->pParams) {
    record->result = 3;
  } else {
    // Only the low 16 bits of the size reach the trace: 0x10010 is logged as 0x10 bytes, while the
    // enumeration below gets the full size.
    DEBUG_LOG_WRITE_DATA(record->pParams, record->uSize & 0xFFFF);
    record->pLib->QLN_EnumDevice(record->pParams, record->uSize, record->devices, record->uTimeout);
    record->result = 0;  // a transport failure simply finds nothing
  }
  Collector* collector = record->pCollector;
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the collector's
    // check of the flags and its going to sleep.
    std::lock_guard<std::mutex> lock(collector->mutex);
    record->bDone.store(1);
  }
  collector->cond.notify_all();
  return 0;
}

// Appends to out without clearing it, but starts st_CameraHandleInfos afresh, even when the call
// then fails for want of a platform object.
SDKErr CPTPCommand::EnumDevice(void* params, uint32_t size, std::vector<const void*>& out, uint32_t timeout) {
  st_CameraHandleInfos.clear();
  if (!m_pPlatformDependent) return sdkerr::kNoInstance;
  Collector collector;
  // The index ties three things together: the transport's bit here, its library in m_QLNPTPLib and
  // the iPTPType stored with each device found.
  const uint64_t bits[2] = {ENUM_TRANSPORT_USB, ENUM_TRANSPORT_NETWORK};
  for (int i = 0; i < 2; ++i) {
    if (!(m_uEnumTransports & bits[i])) continue;
    auto* record = new EnumProcInfo;
    record->pLib = &m_QLNPTPLib[i];
    record->iPTPType = i;
    record->pParams = params;
    record->uSize = size;
    record->uTimeout = timeout;
    record->pCollector = &collector;
    record->pThread = m_pPlatformDependent->CreateToolThread();
    // A transport whose thread cannot be started is skipped without an error, and its record never
    // enters m_EnumProcs, so the loop below does not wait for it.
    if (!record->pThread || !record->pThread->CreateThread(&CPTPCommand::ThreadEnumProc, record)) {
      delete record->pThread;
      delete record;
      continue;
    }
    m_EnumProcs.push_back(record);
  }

  SDKErr lastError = 0;
  // Every started thread must be collected before returning, since each holds a pointer to the
  // Collector on this stack.
  while (!m_EnumProcs.empty()) {
    EnumProcInfo* done = nullptr;
    {
      std::unique_lock<std::mutex> lock(collector.mutex);
      collector.cond.wait(lock, [&] {
        for (EnumProcInfo* r : m_EnumProcs)
          if (r->bDone.load()) {
            done = r;
            return true;
          }
        return false;
      });
    }
    if (done->result == 0) {
      for (const void* device : done->devices) {
        out.push_back(device);
        st_CameraHandleInfos.push_back({device, done->iPTPType});
      }
    } else {
      // An error from one transport does not discard the other's devices: out may have grown
      // although the return value is not 0.
      lastError = done->result;
    }
    // The join comes before the deletes and also keeps the Collector alive until the thread is
    // through with notify_all, which it calls after releasing the mutex.
    done->pThread->TerminateThread();  // the thread has ended its work: this joins it
    delete done->pThread;
    std::erase(m_EnumProcs, done);
    delete done;
  }
  return lastError;
}
