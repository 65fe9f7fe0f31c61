#pragma once
// The root of controllers: a kind, a reference count starting at 1 (Release deletes at 0), the one
// view callback with its user pointer, the show flag and the processing flag. Toolkit-free.
//
// The callback slot is guarded: a delivery holds the slot while the callback runs, so clearing the
// slot (a view going away, on the main thread) waits for a delivery under way and none follows it.
// A callback therefore must not wait for the main thread; it posts its work there.
#include <atomic>
#include <mutex>

using KVTKind = long;
using KVTCallback = long (*)(long event, void* user, long param, void* data);

class KVTBase {
 public:
  explicit KVTBase(KVTKind kind = 0);
  virtual ~KVTBase();
  KVTBase(const KVTBase&) = delete;
  KVTBase& operator=(const KVTBase&) = delete;

  KVTKind GetKind() const { return m_kind; }
  void AddRef();
  void Release();
  long GetRefCount() const { return m_refCount.load(); }

  // Replaces the view callback; with no function the slot is empty.
  void SetCallback(KVTCallback callback, void* user);
  bool HasCallback() const;
  // Delivers an event to the view callback, if any; answers its result, 0 without one.
  long CallViewCallback(long event, long param = 0, void* data = nullptr);

  virtual void Update(long event, void* data);
  virtual void EnableCtrl();
  virtual void DisableCtrl();
  virtual void HideCtrl();
  virtual void setShowCtrl(signed char show) { m_bShowCtrl = show; }
  virtual signed char isShowCtrl() { return m_bShowCtrl; }
  virtual bool GetIsProcessing() { return m_bProcessing.load(); }

 protected:
  std::atomic<bool> m_bProcessing{false};

 private:
  KVTKind m_kind;
  std::atomic<long> m_refCount{1};
  mutable std::mutex m_callbackLock;
  KVTCallback m_callback = nullptr;
  void* m_callbackUser = nullptr;
  signed char m_bShowCtrl = 1;
};
