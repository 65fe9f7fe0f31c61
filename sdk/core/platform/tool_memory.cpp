#include <cstdlib>
#include <cstring>

#include "core/platform_dependent_for_mac.h"

void CToolMemory::MemCopy(void* dst, const void* src, unsigned n) {
  if (dst && src && n) std::memmove(dst, src, n);
}

void CToolMemory::MemSet(void* dst, int value, unsigned n) {
  if (dst && n) std::memset(dst, value, n);
}

void CToolMemory::MemClear(void* dst, unsigned n) { MemSet(dst, 0, n); }

CToolMemoryForMac::~CToolMemoryForMac() { std::free(m_block); }

void* CToolMemoryForMac::MemAllocHandle(unsigned size) {
  // The tool holds one block: a new one replaces the old.
  std::free(m_block);
  m_block = std::malloc(size ? size : 1);
  m_size = m_block ? size : 0;
  return m_block;
}

void CToolMemoryForMac::MemFreeHandle(void* handle) {
  if (!handle || !m_block || handle != m_block) return;
  std::free(m_block);
  m_block = nullptr;
  m_size = 0;
}

void* CToolMemoryForMac::LockMemHandle(void* handle) { return handle ? m_block : nullptr; }

unsigned CToolMemoryForMac::GetHandleSize(void* handle) { return (handle && m_block) ? m_size : 0; }
