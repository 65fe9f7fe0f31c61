// The new-image step: each image waiting on the camera read, saved for the host, paired with its
// RAW or JPEG partner, registered and announced with "objectWasAdded".
#include <unistd.h>

#include <cstring>

#include "access/korvanelr_objects.h"
#include "camera/camera_data.h"
#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "platform/utilities.h"
#include "access/korvanelr_property.h"
#include "tether/host_sender.h"
#include "tether/saved_image_writer.h"
#include "tether/tether_service.h"

namespace {

constexpr std::size_t kNameBuffer = 261;  // 260 characters and the terminator
constexpr long kStorageRetryMs = 500;

std::string SettingText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }
constexpr int kImageDeleted = -14;

std::string WithoutExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The extension a saved object keeps when it is not the picture its format says: the camera's name's
// own, else one that no image application claims.
constexpr const char* kUnknownKindExtension = "BIN";

std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string WithExtension(const std::string& name, const std::string& extension) {
  return WithoutExtension(name) + "." + extension;
}

// The front reports every object whose name is not a RAW, TIFF or HEIF one as an image: a JPEG is
// told by its start-of-image marker, so that another object is neither named nor opened as one.
bool IsPictureOfItsFormat(const CCameraData& data) {
  if (data.GetFormat() == kImageFormatRaw || data.GetFormat() == kImageFormatHeif) return true;
  const unsigned char* bytes = data.GetData();
  return data.GetDataLength() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Takes the buffer's one reference.
struct CameraDataRef {
  CCameraData* data = new CCameraData();
  ~CameraDataRef() { data->Release(); }
};

}  // namespace

CImageItemInfo* CImageCaptureTetherService::readAndSaveImage(const std::string* partnerBase, std::string& counterBase,
                                                             int& result) {
  unsigned long size = 0;
  int format = 0;
  result = m_Camera->PeekWaitingImage(&size, &format);
  if (result != 0) return nullptr;
  auto settings = std::make_unique<_KORVANELR_PROPERTY>();
  std::memset(settings.get(), 0, sizeof *settings);
  if (m_Camera->m_pPropertyIF != nullptr) m_Camera->m_pPropertyIF->ReadProperty(settings.get());
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  const bool storage = StorageMode(*settings);
  const bool sequential = services != nullptr && services->GetShootMode() == kShootSequential;
  std::string folder = storage ? SettingText(settings->StorageSavePath, sizeof settings->StorageSavePath) : m_pictureFolder;
  const std::string subFolder = services != nullptr ? SanitizeCameraFileName(services->GetSubFolderName()) : std::string();
  if (storage && sequential && !subFolder.empty()) folder = JoinPath(folder, subFolder);
  // The folder is checked before the read, which takes the image off the camera.
  const SaveImageResult check = folder.empty() || !CreateFolderLevels(folder) ? SaveImageResult::kFolderNotWritable
                                                                              : CheckSaveFolder(folder, size);
  if (check != SaveImageResult::kSaved) {
    debugmsg("file open error = [%s]", folder.c_str());
    if (storage) {
      NoteSaveFolderTrouble({folder, check, size});
      // The user is asked for another folder once no lock is held; the image waits on the camera.
      m_fileNames.ClearSeqFileName();
      m_storageFolderWanted = true;
      result = 0;
    } else {
      raiseFatalError();
      result = -1;
    }
    return nullptr;
  }
  CameraDataRef image;
  char counterName[kNameBuffer] = {};
  char cameraFileName[kNameBuffer] = {};
  char cameraFolderName[kNameBuffer] = {};
  ImageRoad road;
  road.readStart = std::chrono::steady_clock::now();
  result = m_Camera->ReadImage(image.data, counterName, cameraFileName, cameraFolderName);
  if (result != 0) return nullptr;
  road.readEnd = std::chrono::steady_clock::now();
  const std::string counter = SanitizeCameraFileName(std::string(counterName, strnlen(counterName, kNameBuffer)));
  const std::string cameraName = SanitizeCameraFileName(std::string(cameraFileName, strnlen(cameraFileName, kNameBuffer)));
  counterBase = WithoutExtension(counter);

  const long imageFormat = static_cast<long>(image.data->GetFormat());
  const bool picture = IsPictureOfItsFormat(*image.data);
  const std::string ownExtension =
      picture ? ImageExtension(imageFormat)
              : (ExtensionOf(cameraName).empty() ? std::string(kUnknownKindExtension) : ExtensionOf(cameraName));
  std::string name;
  if (storage) {
    name = !cameraName.empty() ? cameraName
                               : MakeIMGKFileName(m_fileNames, folder, subFolder,
                                                  WithExtension(MakeImageFileName(0, imageFormat), ownExtension),
                                                  counterBase, image.data->GetCaptureTime(), false);
    const bool subFolders = *StartingModeRetention::GetInstance() == 0 ? settings->bPluSaveSubFolder != 0
                                                                       : settings->bAppSaveSubFolder != 0;
    // A bracketed series lands in a sub-folder named after its first file.
    if (subFolders && sequential && subFolder.empty() && services != nullptr && !name.empty()) {
      services->SetSubFolderName(WithoutExtension(name));
      folder = JoinPath(folder, SanitizeCameraFileName(WithoutExtension(name)));
      if (!CreateFolderLevels(folder)) debugmsg("file open error = [%s]", folder.c_str());
    }
  } else {
    // A pair's second file shares its partner's sequence number; a stranger takes the next one.
    const bool sameNumber = partnerBase != nullptr && *partnerBase == counterBase;
    name = MakeSequentialImageFile(imageFormat, counter, sameNumber);
    if (!picture) name = WithExtension(name, ownExtension);
  }
  // The display name: the camera's, else the counter name, else (both missing) the saved file's.
  const std::string displayName = !cameraName.empty() ? cameraName : counter;
  // A card seen again (a camera back after it went, a card that keeps its images) offers images
  // saved already: one the folder holds byte for byte under the camera's name is not saved twice.
  if (storage && !cameraName.empty() && name == cameraName &&
      FileHoldsBytes(JoinPath(folder, cameraName), image.data->GetData(), image.data->GetDataLength())) {
    debugmsg("already saved = [%s]", JoinPath(folder, cameraName).c_str());
    m_storageAsked = false;
    result = 0;
    return nullptr;
  }
  std::string chosenPath = folder;
  // A special image (the camera's flag; IsPair carries it) is told apart by its stem alone.
  const bool special = !storage && image.data->IsPair();
  const bool named = !name.empty() && (special ? m_fileNames.FileNameWithAddSubIndexForPixImage(chosenPath, name)
                                               : m_fileNames.FileNameWithAddSubIndex(chosenPath, name, counterBase,
                                                                                     image.data->GetCaptureTime()));
  if (!named) {
    debugmsg("file open error = [%s]", name.c_str());
    if (storage) NoteSaveFolderTrouble({folder, SaveImageResult::kNoFreeName, image.data->GetDataLength()});
    keepUnsavedImage(*image.data, displayName, storage);
    result = -1;
    return nullptr;
  }
  const std::string chosen = name;
  std::string savedPath;
  SaveTimes times;
  debugmsg("file write = [%s] size=[%llu]", chosenPath.c_str(),
           static_cast<unsigned long long>(image.data->GetDataLength()));
  const SaveImageResult saved = SaveImageNoReplace(
      folder, name, image.data->GetData(), image.data->GetDataLength(),
      [&chosen](int n) { return n <= SeqFileMng::kMaxSubIndex ? NameWithSubIndex(chosen, n) : std::string(); },
      savedPath, &times);
  {
    std::lock_guard lock(m_roadLock);
    m_road = road;
    m_road.written = times.written;
    m_road.synced = times.synced;
  }
  if (saved != SaveImageResult::kSaved) {
    debugmsg("file write error [%s]", chosenPath.c_str());
    if (storage) NoteSaveFolderTrouble({folder, saved, image.data->GetDataLength()});
    keepUnsavedImage(*image.data, displayName, storage);
    result = -1;
    return nullptr;
  }
  m_storageAsked = false;
  if (picture) {
    if (*StartingModeRetention::GetInstance() == 1) OpenWithLinkedApplication(*settings, image.data->GetFormat(), savedPath);
    showSavedImage(image.data);
  } else {
    debugmsg("saved [%s]: not a picture of its kind, neither opened nor shown", savedPath.c_str());
  }
  return new CImageItemInfo(savedPath, displayName.empty() ? name : displayName,
                            static_cast<std::int64_t>(image.data->GetDataLength()), image.data->IsRaw());
}

void CImageCaptureTetherService::keepUnsavedImage(const CCameraData& image, const std::string& displayName,
                                                  bool storage) {
  // The image has left the camera: its bytes go to the application's own folder before anything
  // else, so that no failure loses it.
  const std::string name = !displayName.empty() ? displayName : MakeImageFileName(0, static_cast<long>(image.GetFormat()));
  std::string keptName = name, kept;
  if (m_rescueFolder.empty() || !CreateFolderLevels(m_rescueFolder) ||
      SaveImageNoReplace(
          m_rescueFolder, keptName, image.GetData(), image.GetDataLength(),
          [&name](int n) { return n <= SeqFileMng::kMaxSubIndex ? NameWithSubIndex(name, n) : std::string(); },
          kept) != SaveImageResult::kSaved) {
    debugmsg("unsaved image could not be kept in [%s]: it is lost", m_rescueFolder.c_str());
    kept.clear();
  } else {
    debugmsg("unsaved image kept as [%s]", kept.c_str());
  }
  if (storage) {
    // The user is told the storage folder failed and is asked for another one.
    m_fileNames.ClearSeqFileName();
    m_storageFolderWanted = true;
    return;
  }
  // The host is handed the kept copy, then the run ends as for any folder that cannot take images.
  if (!kept.empty()) {
    auto* item = new CImageItemInfo(kept, name, static_cast<std::int64_t>(image.GetDataLength()), image.IsRaw());
    announceImage(item, name, false);
    item->Release();
  }
  raiseFatalError();
}

bool CImageCaptureTetherService::seriesGoesToStorage() {
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  if (services == nullptr || services->GetShootMode() != kShootSequential) return false;
  auto settings = std::make_unique<_KORVANELR_PROPERTY>();
  std::memset(settings.get(), 0, sizeof *settings);
  return m_Camera->m_pPropertyIF != nullptr && m_Camera->m_pPropertyIF->ReadProperty(settings.get()) == 0 &&
         settings->StorageSave != 0;
}

bool CImageCaptureTetherService::StorageMode(const _KORVANELR_PROPERTY& settings) {
  if (*StartingModeRetention::GetInstance() == 1) return true;
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  return services != nullptr && services->GetShootMode() == kShootSequential && settings.StorageSave != 0;
}

void CImageCaptureTetherService::showSavedImage(CCameraData* saved) {
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  if (services == nullptr) return;
  const ImageFormat format = saved->GetFormat();
  long size = 0;
  if (format == kImageFormatRaw || format == kImageFormatHeif) {
    const long length = static_cast<long>(saved->GetDataLength());
    auto embedded = [&](unsigned char* dst, long* n) {
      return format == kImageFormatRaw ? services->GetRawInJpeg(saved->GetData(), length, dst, n)
                                       : services->GetHeifInJpeg(saved->GetData(), length, dst, n);
    };
    // The embedded JPEG cannot be longer than its container.
    if (embedded(nullptr, &size) == 0 && size >= 1 && size <= length) {
      auto* jpeg = new CCameraData();
      std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<std::size_t>(size)]);
      long got = size;
      if (embedded(bytes.get(), &got) == 0 && got == size &&
          jpeg->SetData(bytes.release(), static_cast<std::uint64_t>(size), kImageFormatJpeg, saved->GetKind(), true)) {
        m_Camera->BroadcastSavedImage(jpeg);
        return;
      }
      jpeg->Release();
    }
  }
  saved->AddRef();
  m_Camera->BroadcastSavedImage(saved);
}

void CImageCaptureTetherService::askForStorageFolder() {
  if (!m_storageFolderWanted.exchange(false) || m_Camera == nullptr) return;
  if (!m_storageAsked) m_Camera->SendCallbackMessage(kEventPictureFileFailed);
  m_storageAsked = true;
  const long answer = m_Camera->SendCallbackMessage(kEventAskPictureFolder);
  if (answer != 1 && capturesStopped()) return;
  waitForStop(std::chrono::milliseconds(kStorageRetryMs));
}

// The processing flag for one new-image step, so that the condition thread neither tells the host
// the device went nor runs a deferred shut-down while an image is half handed over.
class CImageCaptureTetherService::ProcessingScope {
 public:
  explicit ProcessingScope(CImageCaptureTetherService& service) : m_service(service) { set(true); }
  ~ProcessingScope() { set(false); }
  ProcessingScope(const ProcessingScope&) = delete;
  ProcessingScope& operator=(const ProcessingScope&) = delete;

 private:
  void set(bool on) {
    KorvaneLRLockGuard lock(m_service.m_csProcessing);
    m_service.m_bProcessing = on;
  }
  CImageCaptureTetherService& m_service;
};

void CImageCaptureTetherService::showPreview() {
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  IKorvaneLR_ZSDKAPI* api = m_Camera->m_pZSDKAPI;
  if (services == nullptr || api == nullptr || services->GetDummyShoot()) return;
  long framesLeft = 0;
  long totalFrames = 0;
  if (api->KLR_GetBufferCapacity(&framesLeft, &totalFrames) != 0 || framesLeft != 1) return;
  debugmsg("read preview start");
  auto* preview = new CCameraData();
  const long result = m_Camera->ReadPreview(preview);
  debugmsg("read preview end");
  if (result != 0) {
    // The full image follows regardless.
    preview->Release();
    return;
  }
  debugmsg("SendCallbackMessage start");
  m_Camera->BroadcastImage(preview);
  debugmsg("SendCallbackMessage end");
}

int CImageCaptureTetherService::findAndProcessNewImages() {
  if (m_Camera == nullptr || m_fatalPending) return 0;
  ProcessingScope processing(*this);
  if (deviceId().empty()) return 0;
  if (earlierRunImageCount() != 0) reSendLastTimeProcessingImage();
  int waiting = m_Camera->IsNewImage();
  if (waiting != 0) return waiting == kImageDeleted ? -1 : 0;
  debugmsg("find new image!!");
  showPreview();
  int result = 0;
  std::string firstBase;
  CImageItemInfo* current = readAndSaveImage(nullptr, firstBase, result);
  if (current == nullptr) {
    if (result == kImageDeleted) return -1;
    return result == -1 ? -1 : 0;
  }
  int count = 1;
  CImageItemInfo* partner = nullptr;
  while (m_Camera->IsNewPairImage(current->isRaw()) == 0) {
    debugmsg("check next image found!!");
    std::string base;
    CImageItemInfo* next = readAndSaveImage(&firstBase, base, result);
    if (next == nullptr) {
      if (result == -1) {
        debugmsg("failed save second image file.");
        handleDirItemRequestTransferMessage(current, nullptr);
        current->Release();
        return -1;
      }
      break;
    }
    if (base != firstBase) {
      handleDirItemRequestTransferMessage(current, nullptr);
      current->Release();
      current = next;
      firstBase = base;
      ++count;
      continue;
    }
    partner = next;
    break;
  }
  handleDirItemRequestTransferMessage(current, partner);
  current->Release();
  if (partner) partner->Release();
  return count;
}

bool CImageCaptureTetherService::transferWanted(const CImageItemInfo& item) {
  IKorvaneLR_OBJ* object = nullptr;
  if (CKVCamera::CreateIF(kObjectSettings, &object) != 0 || object == nullptr) return true;
  auto* settings = static_cast<IKorvaneLR_Property*>(object);
  _KORVANELR_PROPERTY record{};
  const bool read = settings->ReadProperty(&record) == 0;
  settings->release();
  if (!read) return true;
  return (item.isRaw() ? record.TransferRAW : record.TransferJPEG) != 0;
}

void CImageCaptureTetherService::announceImage(CImageItemInfo* item, const std::string& primaryName, bool sidecar) {
  const int id = RegisterSavedImage(item);
  AgLuaTETable table;
  table.Set("primary_filename", new AgLuaTEString(primaryName));
  table.Set("capture_id", new AgLuaTENumber(id));
  table.Set("has_sidecar", new AgLuaTENumber(sidecar ? 1 : 0));
  table.Set("file_name", new AgLuaTEString(item->savedPath()));
  table.Set("file_size", new AgLuaTENumber(static_cast<double>(item->dataLength())));
  // Marked before the host can hear of it: the host may ask for the next shot at once.
  m_shootThread.markHandedOverIfCurrent();
  SendMessageToClient(0, "objectWasAdded", &table);
  std::lock_guard lock(m_roadLock);
  m_road.announced = std::chrono::steady_clock::now();
}

CImageCaptureTetherService::ImageRoad CImageCaptureTetherService::lastImageRoad() {
  std::lock_guard lock(m_roadLock);
  return m_road;
}

void CImageCaptureTetherService::handleDirItemRequestTransferMessage(CImageItemInfo* first, CImageItemInfo* second) {
  if (first == nullptr) return;
  // A series saved to the user's storage folder stays there: nothing of it goes to the host.
  if (seriesGoesToStorage()) return;
  if (second != nullptr) {
    const bool firstWanted = transferWanted(*first);
    const bool secondWanted = transferWanted(*second);
    if (firstWanted && secondWanted) {
      CImageItemInfo* raw = second->isRaw() ? second : first;
      CImageItemInfo* other = raw == first ? second : first;
      announceImage(raw, raw->displayName(), true);
      debugmsg("pair(1/2) capture_id:%d", CDownloadImageManager::s_lastImageId.load());
      announceImage(other, raw->displayName(), true);
      debugmsg("pair(2/2) capture_id:%d", CDownloadImageManager::s_lastImageId.load());
      return;
    }
    CImageItemInfo* dropped = firstWanted ? second : first;
    ::unlink(dropped->savedPath().c_str());
    first = firstWanted ? first : second;
  } else if (!transferWanted(*first)) {
    ::unlink(first->savedPath().c_str());
    return;
  }
  announceImage(first, first->displayName(), false);
  debugmsg("pair(1/1) capture_id:%d", CDownloadImageManager::s_lastImageId.load());
}

void CImageCaptureTetherService::raiseFatalError() { m_fatalPending = true; }
