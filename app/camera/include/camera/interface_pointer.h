#pragma once
// A pointer to one of the bundle's interface objects that other threads read while the camera
// object's start-up and shut-down write it: every read sees the object or null, never half a write.
// It reads and converts as the plain pointer it replaces.
#include <atomic>

template <typename Object>
class InterfacePointer {
 public:
  constexpr InterfacePointer() = default;
  constexpr InterfacePointer(Object* object) : object_(object) {}  // NOLINT: a pointer in all but name
  // A copy holds what the original held at the time.
  InterfacePointer(const InterfacePointer& other) : object_(other.get()) {}
  InterfacePointer& operator=(const InterfacePointer& other) { return *this = other.get(); }
  InterfacePointer& operator=(Object* object) {
    object_.store(object, std::memory_order_release);
    return *this;
  }

  Object* get() const { return object_.load(std::memory_order_acquire); }
  operator Object*() const { return get(); }  // NOLINT: reads as the plain pointer
  Object* operator->() const { return get(); }

  // Clears the pointer and hands back what it held, for the owner to release.
  Object* take() { return object_.exchange(nullptr, std::memory_order_acq_rel); }

 private:
  std::atomic<Object*> object_{nullptr};
};
