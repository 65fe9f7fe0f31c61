#include "controllers/kvt_base.h"

KVTBase::KVTBase(KVTKind kind) : m_kind(kind) {}

KVTBase::~KVTBase() = default;

void KVTBase::AddRef() { ++m_refCount; }

void KVTBase::Release() {
  if (--m_refCount <= 0) delete this;
}

void KVTBase::SetCallback(KVTCallback callback, void* user) {
  std::lock_guard<std::mutex> g(m_callbackLock);
  m_callback = callback;
  m_callbackUser = callback ? user : nullptr;
}

bool KVTBase::HasCallback() const {
  std::lock_guard<std::mutex> g(m_callbackLock);
  return m_callback != nullptr;
}

long KVTBase::CallViewCallback(long event, long param, void* data) {
  std::lock_guard<std::mutex> g(m_callbackLock);
  return m_callback ? m_callback(event, m_callbackUser, param, data) : 0;
}

void KVTBase::Update(long event, void* data) {
  (void)event;
  (void)data;
}

void KVTBase::EnableCtrl() { m_bProcessing = false; }

void KVTBase::DisableCtrl() { m_bProcessing = true; }

void KVTBase::HideCtrl() {}
