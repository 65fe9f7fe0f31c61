#include "core/platform_dependent_for_mac.h"
#include "port/runloop.h"

bool CToolCriticalSectionForMac::EnterCriticalSection() {
  if (port::IsMainThread()) {
    while (!m_mutex.try_lock()) port::RunMainLoopSlice(5);
    return true;
  }
  m_mutex.lock();
  return true;
}

bool CToolCriticalSectionForMac::LeaveCriticalSection() {
  m_mutex.unlock();
  return true;
}
