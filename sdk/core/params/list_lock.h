#pragma once
// Holds a camera property list's store lock for a scope; result() is 22 when no lock can be made.
#include "core/camera_property_list.h"

namespace params {

class ListLock {
 public:
  explicit ListLock(CCameraPropertyList& list) : m_list(list), m_result(list.EnterCriticalSection()) {}
  ~ListLock() {
    if (m_result == 0) m_list.LeaveCriticalSection();
  }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;
  NsSDK::SDKErr result() const { return m_result; }

 private:
  CCameraPropertyList& m_list;
  NsSDK::SDKErr m_result;
};

}  // namespace params
