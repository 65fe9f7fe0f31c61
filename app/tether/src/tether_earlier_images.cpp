// Images an earlier run saved in the picture folder but never handed over: found when the image
// thread starts, announced once the host works with a device.
#include <sys/stat.h>

#include <cstring>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "tether/tether_image_files.h"
#include "tether/tether_service.h"

namespace {
constexpr std::size_t kNameBuffer = 261;  // 260 characters and the terminator

bool IsFolder(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

// The leading :: picks the free function; unqualified, the name would find this member, which
// hides it. HEIC files count only while a camera is present and transfers HEIF.
bool CImageCaptureTetherService::IsCheckImageFile(const std::string& name) {
  return ::IsCheckImageFile(name, m_Camera != nullptr && m_Camera->IsTransferHEIF());
}

// Scans up to two folders: "DCIM" under the documents folder, then the picture folder. Without a
// camera neither is scanned.
void CImageCaptureTetherService::findLastTimeProcessingImage() {
  if (m_Camera == nullptr) return;
  if (IKorvaneLR* services = m_Camera->m_pCameraServices) {
    char documents[kNameBuffer] = {};
    services->GetUserDocumentsFolder(documents, false);
    // strnlen keeps the read inside the buffer even if no terminator was written.
    const std::string legacy = JoinPath(std::string(documents, strnlen(documents, sizeof documents)), "DCIM");
    // When both paths are the same text the first scan is skipped, otherwise each image would be
    // queued twice.
    if (documents[0] != '\0' && IsFolder(legacy) && legacy != m_pictureFolder) findLastTimeProcessingImageForMac(legacy);
  }
  if (!m_pictureFolder.empty()) findLastTimeProcessingImageForMac(m_pictureFolder);
}

void CImageCaptureTetherService::findLastTimeProcessingImageForMac(const std::string& folder) {
  std::vector<std::string> names;
  SeqFileMng::GetFolderFiles(folder, names);
  IKorvaneLR* services = m_Camera != nullptr ? m_Camera->m_pCameraServices : nullptr;
  for (const std::string& name : names) {
    if (!IsCheckImageFile(name)) continue;
    const std::string path = JoinPath(folder, name);
    struct stat st{};
    // Folders and other non-regular entries can carry an image extension too, so the name test
    // alone is not enough.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    char fileName[kNameBuffer] = {};
    char folderName[kNameBuffer] = {};
    std::string stored;
    if (services != nullptr &&
        services->GetExifMediaFileName(path.c_str(), fileName, folderName, static_cast<ImageFormat>(GetImageFormat(path))))
      stored = SanitizeCameraFileName(std::string(fileName, strnlen(fileName, sizeof fileName)));
    // The display name comes from the file name the camera services report, or from the path when
    // they give none. Either way getFileName cuts it after the last dash.
    const std::string display = getFileName(stored.empty() ? path : stored);
    auto* item = new CImageItemInfo(path, display, static_cast<std::int64_t>(st.st_size), IsRow(path));
    // Locked for the append alone, so the stat and EXIF work above never holds up a thread that
    // asks for the count.
    std::lock_guard lock(m_earlierRunLock);
    m_earlierRunImages.push_back(item);
  }
}

std::size_t CImageCaptureTetherService::earlierRunImageCount() {
  std::lock_guard lock(m_earlierRunLock);
  return m_earlierRunImages.size();
}

// Swapping the list out under the lock empties it in one step: each image is taken by one call
// only, and the announcements run without the lock held.
void CImageCaptureTetherService::reSendLastTimeProcessingImage() {
  std::vector<CImageItemInfo*> images;
  {
    std::lock_guard lock(m_earlierRunLock);
    images.swap(m_earlierRunImages);
  }
  for (CImageItemInfo* item : images) {
    // Announced as they are: an earlier run's files are never deleted for the transfer settings.
    if (IsCheckImageFile(item->displayName())) announceImage(item, item->displayName(), false);
    // Gives up the reference the list held, for announced and skipped images alike.
    item->Release();
  }
}
