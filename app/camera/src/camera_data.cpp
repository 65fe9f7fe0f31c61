// The reference-counted image buffer.
#include "camera/camera_data.h"

#include <cstring>
#include <new>

#include "platform/debuglog.h"

CCameraData::~CCameraData() { delete[] m_pData; }

long CCameraData::AddRef() {
  KorvaneLRLockGuard hold(m_csRef);
  return ++m_nRefCount;
}

void CCameraData::Release() {
  bool last = false;
  {
    KorvaneLRLockGuard hold(m_csRef);
    if (m_nRefCount < 1) {
      debugmsg("CCameraData::Release counter error!!");
      return;
    }
    last = --m_nRefCount == 0;
  }
  // Freed after the lock was left: the lock goes with the buffer.
  if (last) delete this;
}

bool CCameraData::SetData(unsigned char* data, std::uint64_t length, ImageFormat format, long kind, bool noCopy) {
  FreeData();
  m_Format = format;
  m_bRaw = format == kImageFormatRaw ? 1 : 0;
  m_lKind = kind;
  if (noCopy) {
    m_pData = data;
    m_nLength = length;
    return true;
  }
  if (length == 0) return true;
  auto* copy = new (std::nothrow) unsigned char[length];
  if (copy == nullptr) return false;
  std::memcpy(copy, data, length);
  m_pData = copy;
  m_nLength = length;
  return true;
}

long CCameraData::FreeData() {
  delete[] m_pData;
  m_pData = nullptr;
  m_nLength = 0;
  m_lKind = 0;
  m_Format = kImageFormatJpeg;
  m_bRaw = 0;
  m_bPreview = 0;
  return 0;
}
