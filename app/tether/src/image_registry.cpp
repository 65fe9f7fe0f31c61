/*
 * Maps image ids to reference-counted items: adding takes one reference, and removal or
 * destruction of the manager gives it back.
 */
#include "tether/image_registry.h"

// Shared by all managers; the first id is 1, which leaves 0 to report a null item.
std::atomic<std::int32_t> CDownloadImageManager::s_lastImageId{0};

CDownloadImageManager::~CDownloadImageManager() {
  for (auto& [id, item] : m_images) item->Release();
}

int CDownloadImageManager::AddImage(CImageItemInfo* item) {
  if (item == nullptr) return 0;
  KorvaneLRLockGuard lock(m_lock);
  const std::int32_t id = ++s_lastImageId;
  item->AddRef();
  m_images[id] = item;
  return id;
}

CImageItemInfo* CDownloadImageManager::GetImage(int id) {
  KorvaneLRLockGuard lock(m_lock);
  auto it = m_images.find(id);
  // No reference is added for the caller.
  return it == m_images.end() ? nullptr : it->second;
}

void CDownloadImageManager::RemoveImage(int id) {
  KorvaneLRLockGuard lock(m_lock);
  auto it = m_images.find(id);
  if (it == m_images.end()) return;
  it->second->Release();
  m_images.erase(it);
}

int CDownloadImageManager::GetEntryNum() {
  KorvaneLRLockGuard lock(m_lock);
  return static_cast<int>(m_images.size());
}
