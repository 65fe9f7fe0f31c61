#pragma once
// Saved images by capture id, from "objectWasAdded" until the host asks for them.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "platform/critical_section.h"

// One saved image; reference-counted, deleted by the Release that takes the count below 1.
class CImageItemInfo {
 public:
  CImageItemInfo(std::string savedPath, std::string displayName, std::int64_t dataLength, bool raw)
      : m_savedPath(std::move(savedPath)), m_displayName(std::move(displayName)), m_dataLength(dataLength), m_bRaw(raw) {}
  void AddRef() { ++m_refCount; }
  void Release() {
    if (m_refCount.fetch_sub(1) <= 1) delete this;
  }

  const std::string& savedPath() const { return m_savedPath; }
  const std::string& displayName() const { return m_displayName; }
  std::int64_t dataLength() const { return m_dataLength; }
  bool isRaw() const { return m_bRaw; }
  int refCount() const { return m_refCount; }

 private:
  ~CImageItemInfo() = default;
  std::string m_savedPath;
  std::string m_displayName;
  std::int64_t m_dataLength;
  bool m_bRaw;
  std::atomic<int> m_refCount{1};
};

// One download-queue entry; holds a reference on its record.
class CDownloadItem {
 public:
  CDownloadItem(std::int32_t id, CImageItemInfo* item) : m_id(id), m_item(item) {
    if (m_item) m_item->AddRef();
  }
  ~CDownloadItem() {
    if (m_item) m_item->Release();
  }
  CDownloadItem(const CDownloadItem&) = delete;
  CDownloadItem& operator=(const CDownloadItem&) = delete;
  std::int32_t id() const { return m_id; }
  CImageItemInfo* item() const { return m_item; }

 private:
  std::int32_t m_id;
  CImageItemInfo* m_item;
};

class CDownloadImageManager {
 public:
  CDownloadImageManager() = default;
  ~CDownloadImageManager();
  CDownloadImageManager(const CDownloadImageManager&) = delete;
  CDownloadImageManager& operator=(const CDownloadImageManager&) = delete;

  // Registers the record (one reference of its own) under the next id of the run.
  int AddImage(CImageItemInfo* item);
  // No reference for the caller.
  CImageItemInfo* GetImage(int id);
  void RemoveImage(int id);
  int GetEntryNum();

  // Ids rise through the whole run, from one camera to the next: 1 is the first.
  static std::atomic<std::int32_t> s_lastImageId;

 private:
  std::map<std::int32_t, CImageItemInfo*> m_images;
  KorvaneLRCriticalSection m_lock;
};
