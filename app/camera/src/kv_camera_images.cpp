// Reading images, previews and live-view frames from the bundle into image buffers.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "platform/shared_place.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

constexpr std::size_t kCaptureTimeSize = 20;
// Larger than any file a camera writes; a bigger size is a broken reply, refused before allocating.
constexpr unsigned long kMaxImageSize = 1ul << 32;
// Larger than any preview a camera sends; a bigger size is a broken reply.
constexpr long kMaxPreviewSize = 64L << 20;
constexpr const char* kPreviewCopy = "/tmp/kvdbg/preview.jpg";

// The format family of an image-information format code.
long PreviewKind(long formatCode) {
  // Codes outside the three groups give 0, so 0x307 yields 2 and 0x302 yields 0.
  switch (formatCode) {
    case 0x301: case 0x307: case 0x312: return 2;
    case 0x601: case 0x607: case 0x612: return 1;
    case 0x801: case 0x807: case 0x812: return 3;
    default: return 0;
  }
}

// The debug copy of the last preview, only into a private /tmp/kvdbg that already exists.
void WritePreviewCopy(const unsigned char* bytes, std::size_t size) {
  platform::UniqueFd fd = platform::OpenInPrivateFolder(kPreviewCopy, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
  if (!fd) return;
  std::size_t written = 0;
  // A write may take fewer bytes than asked, so the loop continues from where the last one
  // stopped. A failure leaves a shortened copy and is not reported.
  while (written < size) {
    const ssize_t n = ::write(fd.get(), bytes + written, size - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

int CKVCamera::QueryWaitingImage(int* format, unsigned long* kind, char* pair, char* counterName, char* fileName,
                                 char* folderName, unsigned long* size) {
  if (m_pfnReadImage == nullptr) return kKLRNotLoaded;
  *size = 0;
  // Passing no buffer and a size of 0 makes this a query: callers take a returned size above 0 as
  // an image waiting, and nothing is copied out yet.
  return m_pfnReadImage(&m_hKorvaneLR, nullptr, size, format, kind, counterName, fileName, folderName, pair, nullptr);
}

int CKVCamera::PeekWaitingImage(unsigned long* size, int* format) {
  char counterName[261] = {};
  char fileName[261] = {};
  char folderName[261] = {};
  unsigned long kind = 0;
  char pair = 0;
  return QueryWaitingImage(format, &kind, &pair, counterName, fileName, folderName, size);
}

// Works in two passes: the first learns the size, the second fills a buffer of that size. A failed
// query, an empty or oversized image and a failed allocation all give -1, so the query's own error
// code is not passed on; an error from the second pass is returned as it is.
int CKVCamera::ReadImage(CCameraData* target, char* counterName, char* cameraFileName, char* cameraFolderName) {
  debugmsg("CKVCamera::ReadImage() start");
  if (cameraFileName != nullptr) cameraFileName[0] = '\0';
  if (cameraFolderName != nullptr) cameraFolderName[0] = '\0';
  int result = -1;
  int format = 0;
  unsigned long kind = 0;
  char pair = 0;
  unsigned long size = 0;
  if (QueryWaitingImage(&format, &kind, &pair, counterName, cameraFileName, cameraFolderName, &size) == 0 && size > 0 &&
      size <= kMaxImageSize) {
    auto* bytes = new (std::nothrow) unsigned char[size];
    if (bytes != nullptr) {
      char captureTime[kCaptureTimeSize] = {};
      // The entry point needs no check here, because the query above fails when it is null. Size
      // goes in by address, and SetData below uses whatever value the bundle leaves in it.
      result = m_pfnReadImage(&m_hKorvaneLR, reinterpret_cast<char*>(bytes), &size, &format, &kind, counterName,
                              cameraFileName, cameraFolderName, &pair, captureTime);
      if (result != 0) {
        delete[] bytes;
      } else {
        target->SetData(bytes, size, static_cast<ImageFormat>(format), static_cast<long>(kind), true);
        target->SetPair(pair != 0);
        // The length is bounded by the array, so a time that fills all 20 bytes without a
        // terminator is not read past its end.
        target->SetCaptureTime(std::string(captureTime, strnlen(captureTime, sizeof captureTime)));
      }
    }
  }
  debugmsg("CKVCamera::ReadImage() end iRet = [%d]", result);
  return result;
}

long CKVCamera::ReadPreview(CCameraData* target) {
  debugmsg("CKVCamera::ReadPreview() start");
  if (m_pZSDKAPI == nullptr) return kKLRNotLoaded;
  ZSDK_ImageInformation info;
  std::memset(&info, 0, sizeof info);
  long result = m_pZSDKAPI->KLR_ReadImageInfo(&info);
  if (result != 0) return result;
  // The size is signed, so zero and negative values must be refused before the cast to size_t
  // turns them into huge allocations. The upper limit is 64 << 20, or 67108864 bytes.
  if (info.thumbnailSize <= 0 || info.thumbnailSize > kMaxPreviewSize) return kKLRNotLoaded;
  auto* bytes = new (std::nothrow) unsigned char[static_cast<std::size_t>(info.thumbnailSize)];
  if (bytes == nullptr) return kKLRNotLoaded;
  result = m_pZSDKAPI->KLR_ReadPreview(bytes, static_cast<unsigned long>(info.thumbnailSize));
  if (result != 0) {
    delete[] bytes;
    return result;
  }
  target->SetData(bytes, static_cast<std::uint64_t>(info.thumbnailSize), kImageFormatJpeg, PreviewKind(info.format), true);
  // Runs after SetData and reads the same buffer, so the target must still be holding those bytes.
  // Whether the copy succeeds does not affect the result.
  WritePreviewCopy(bytes, static_cast<std::size_t>(info.thumbnailSize));
  debugmsg("CKVCamera::ReadPreview() end iRet = [%d]", 0);
  return 0;
}

// Returns 0 when an image is waiting, so the result must not be used as a boolean. A deleted image
// keeps its own code; other failures, and a successful query with size 0, become -1.
int CKVCamera::IsNewImage() {
  int format = 0;
  unsigned long kind = 0;
  char pair = 0;
  unsigned long size = 0;
  const int result = QueryWaitingImage(&format, &kind, &pair, nullptr, nullptr, nullptr, &size);
  if (result == 0 && size > 0) return 0;
  return result == kKLRImageDeleted ? kKLRImageDeleted : -1;
}

int CKVCamera::IsNewPairImage(bool previousWasRaw) {
  int format = 0;
  unsigned long kind = 0;
  char pair = 0;
  unsigned long size = 0;
  const int result = QueryWaitingImage(&format, &kind, &pair, nullptr, nullptr, nullptr, &size);
  // Accepts the waiting image only if exactly one of the two is raw: after a raw, a JPEG gives
  // true != false and returns 0, while a second raw gives true != true and falls through to -1.
  if (result == 0 && size > 0 && previousWasRaw != (format == kImageFormatRaw)) return 0;
  return result == kKLRImageDeleted ? kKLRImageDeleted : -1;
}

int CKVCamera::GetLiveviewData() {
  if (m_pfnGetLiveviewData == nullptr) return -1;
  return m_pfnGetLiveviewData(&m_hKorvaneLR) == 0 ? 0 : -1;
}

// Goes through the camera services object rather than a bundle entry point; without that object
// the buffer and length are left untouched.
long CKVCamera::ReadLiveViewImage(unsigned char* buffer, long* length) {
  return m_pCameraServices != nullptr ? m_pCameraServices->GetLiveVIewImage(buffer, length) : kKLRNotLoaded;
}
