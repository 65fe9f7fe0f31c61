#pragma once
// The camera object's pointer to the bundle's forwarding object, through which its camera calls
// go: every use of it is noted as a camera call (camera/main_thread_calls.h); a test for null is
// not a use.
#include <cstddef>

#include "access/korvanelr_objects.h"
#include "camera/interface_pointer.h"
#include "camera/main_thread_calls.h"

class ForwarderPointer : public InterfacePointer<IKorvaneLR_ZSDKAPI> {
 public:
  using InterfacePointer::InterfacePointer;
  using InterfacePointer::operator=;

  operator IKorvaneLR_ZSDKAPI*() const {  // NOLINT: reads as the plain pointer
    camera::main_thread_calls::Note("camera call");
    return get();
  }
  IKorvaneLR_ZSDKAPI* operator->() const {
    camera::main_thread_calls::Note("camera call");
    return get();
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator!() const { return get() == nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
};
