#pragma once
// One registration the live-view controller calls through: the newest listener wins, null clears.
// Frames are fanned out on the live-view queue while windows and settings rows come and go on the
// main thread, so a call marks itself under way, and unregistering waits until no other thread is
// inside a call to that listener: a listener that unregisters first thing in its destructor is
// never called after it. A listener going away from inside its own call does not wait for itself.
// On the main thread the loop turns while it waits, as for a view's callback slot.
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "port/dispatch.h"

template <typename T>
class LiveviewListenerSlot {
 public:
  LiveviewListenerSlot() { calls_.reserve(4); }
  LiveviewListenerSlot(const LiveviewListenerSlot&) = delete;
  LiveviewListenerSlot& operator=(const LiveviewListenerSlot&) = delete;

  // Stores the listener and answers the one it replaces (which may still be in a call).
  T* Exchange(T* listener) {
    std::lock_guard<std::mutex> g(m_);
    T* old = listener_;
    listener_ = listener;
    return old;
  }
  void Register(T* listener) { Exchange(listener); }

  // Clears the slot when it still holds the listener (a later registration stays), then waits for
  // the calls to it under way on other threads.
  void Unregister(T* listener) {
    {
      std::lock_guard<std::mutex> g(m_);
      if (listener_ == listener) listener_ = nullptr;
    }
    WaitForCalls(listener);
  }
  // Waits, without touching the registration, for the calls to a listener already replaced.
  void WaitForCalls(T* listener) {
    if (listener == nullptr) return;
    {
      std::lock_guard<std::mutex> g(m_);
      if (!CalledElsewhere(listener)) return;
      ++waiters_;
    }
    port::dispatch::WaitUntil([&] {
      std::lock_guard<std::mutex> g(m_);
      return !CalledElsewhere(listener);
    });
    std::lock_guard<std::mutex> g(m_);
    --waiters_;
  }

  // The registered listener held as a call under way for the holder's scope (empty without one).
  class Held {
   public:
    Held() = default;
    Held(Held&& other) noexcept : slot_(other.slot_), listener_(other.listener_) { other.listener_ = nullptr; }
    Held& operator=(Held&&) = delete;
    ~Held() {
      if (listener_ != nullptr) slot_->Finish(listener_);
    }
    T* get() const { return listener_; }
    T* operator->() const { return listener_; }
    explicit operator bool() const { return listener_ != nullptr; }
    // The listener as one of its other interfaces, null when it has none.
    template <typename U>
    U* as() const {
      return dynamic_cast<U*>(listener_);
    }

   private:
    friend class LiveviewListenerSlot;
    Held(LiveviewListenerSlot* slot, T* listener) : slot_(slot), listener_(listener) {}
    LiveviewListenerSlot* slot_ = nullptr;
    T* listener_ = nullptr;
  };

  Held Hold() {
    std::lock_guard<std::mutex> g(m_);
    if (listener_ == nullptr) return Held();
    calls_.push_back({listener_, std::this_thread::get_id()});
    return Held(this, listener_);
  }

  // Calls fn(listener) with the call marked under way; false (fn not called) without a listener.
  template <typename Fn>
  bool Call(Fn&& fn) {
    Held held = Hold();
    if (!held) return false;
    fn(*held.get());
    return true;
  }

  // The registered listener, to compare only: calls go through Call.
  T* load() const {
    std::lock_guard<std::mutex> g(m_);
    return listener_;
  }
  // Whether an unregistering thread is waiting for a call under way.
  bool HasWaiter() const {
    std::lock_guard<std::mutex> g(m_);
    return waiters_ != 0;
  }

 private:
  struct Under {
    T* listener;
    std::thread::id thread;
  };

  bool CalledElsewhere(T* listener) const {
    const auto self = std::this_thread::get_id();
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Under& c) { return c.listener == listener && c.thread != self; });
  }
  // The waiters are woken after the slot's lock is free, as the shared wait asks.
  void Finish(T* listener) {
    bool waited;
    {
      std::lock_guard<std::mutex> g(m_);
      const auto self = std::this_thread::get_id();
      auto it = std::find_if(calls_.begin(), calls_.end(),
                             [&](const Under& c) { return c.listener == listener && c.thread == self; });
      if (it != calls_.end()) calls_.erase(it);
      waited = waiters_ != 0;
    }
    if (waited) port::dispatch::WakeWaiters();
  }

  mutable std::mutex m_;
  T* listener_ = nullptr;
  std::vector<Under> calls_;
  int waiters_ = 0;
};
