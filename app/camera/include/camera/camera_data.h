#pragma once
// A reference-counted image: a captured image, its preview or a live-view frame on its way from the
// camera object to the tether service and the delegates. Only the count is locked: the contents are
// written by the one thread that fills the buffer before it is shared.
#include <cstdint>
#include <string>

#include "access/korvanelr_objects.h"
#include "platform/critical_section.h"

class CCameraData {
 public:
  CCameraData() = default;
  CCameraData(const CCameraData&) = delete;
  CCameraData& operator=(const CCameraData&) = delete;

  long AddRef();
  // The release that brings the count to 0 frees the buffer; one too many is logged and ignored.
  void Release();

  unsigned char* GetData() const { return m_pData; }
  std::uint64_t GetDataLength() const { return m_nLength; }
  ImageFormat GetFormat() const { return m_Format; }
  bool IsRaw() const { return m_bRaw != 0; }
  bool IsPreview() const { return m_bPreview != 0; }
  long GetKind() const { return m_lKind; }
  bool IsPair() const { return m_bPair != 0; }
  const std::string& GetCaptureTime() const { return m_strCaptureTime; }
  void SetPreview(bool on) { m_bPreview = on ? 1 : 0; }
  void SetPair(bool on) { m_bPair = on ? 1 : 0; }
  void SetCaptureTime(std::string text) { m_strCaptureTime = std::move(text); }
  // The image's orientation in quarter turns (0-3 when known).
  long GetOrientation() const { return m_lOrientation; }
  void SetOrientation(long turns) { m_lOrientation = turns; }

  // noCopy: the buffer takes data (allocated with new[]) as its own; otherwise it copies length bytes.
  // false when a copy could not be allocated (the buffer is then empty).
  bool SetData(unsigned char* data, std::uint64_t length, ImageFormat format, long kind, bool noCopy);
  long FreeData();

 private:
  ~CCameraData();

  unsigned char* m_pData = nullptr;
  std::uint64_t m_nLength = 0;
  ImageFormat m_Format = kImageFormatJpeg;
  std::uint8_t m_bRaw = 0;
  std::uint8_t m_bPreview = 0;
  long m_lKind = 0;  // 2, 1, 3 for the camera's format-code groups 0x300, 0x600, 0x800; 0 otherwise
  std::uint8_t m_bPair = 0;
  std::string m_strCaptureTime;
  long m_lOrientation = 0;
  std::int32_t m_nRefCount = 1;
  KorvaneLRCriticalSection m_csRef;
};
