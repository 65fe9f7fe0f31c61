// ReadImage: the information call (size and kind of the pending image, or its deletion when the
// user does not transfer that kind; live-view frames into the record's buffers), the data call (the
// bytes and the names from the image's metadata), then the priority restore and the live-view
// restart after a shot.
#include <cstdio>
#include <cstring>
#include <string>

#include "access/korvanelr.h"
#include "connection/connection_steps.h"
#include "image/image_metadata.h"
#include "image/image_names.h"
#include "image/read_image.h"
#include "liveview/liveview_buffers.h"
#include "loader/api_codes.h"
#include "loader/korvane_sdk.h"
#include "loader/optional_entries.h"
#include "platform/debuglog.h"
#include "platform/handles.h"
#include "port/export.h"
#include "session/bundle_state.h"
#include "session/export_guard.h"
#include "session/session_record.h"
#include "settings/settings_files.h"

namespace {

using access_image::ImageMetadata;

constexpr long kKindRaw = 1;
constexpr long kKindJpeg = 7;
constexpr long kKindHeif = 0x12;
constexpr long kKindLiveView = 4;
constexpr long kNothingToRead = 0x005;
constexpr long kLiveViewCapacity = static_cast<long>(kLiveViewBufferBytes);
constexpr std::int64_t kMaxRemovalCount = 2;
constexpr std::int32_t kTransferredRaw = 1;
constexpr std::int32_t kTransferredOther = 2;
// "99999999.heic" and its terminator.
constexpr std::size_t kCounterNameBytes = 14;

enum class Pending { kImage, kLiveView, kNothing, kOther };

struct Classified {
  Pending what = Pending::kOther;
  int kind = 0;
  unsigned long origin = 0;
};

Classified Classify(long format) {
  Classified c;
  const long origin = format & ~0xFFl;
  if (origin != 0 && origin != 0x300 && origin != 0x600 && origin != 0x800) return c;
  if (format == kNothingToRead) {
    c.what = Pending::kNothing;
    return c;
  }
  switch (format & 0xFF) {
    case kKindRaw: c.kind = 1; break;
    case kKindJpeg: c.kind = 0; break;
    case kKindHeif: c.kind = 2; break;
    case kKindLiveView: c.what = Pending::kLiveView; return c;
    default: return c;
  }
  c.what = Pending::kImage;
  c.origin = origin == 0x800 ? 3 : origin == 0x600 ? 1 : origin == 0x300 ? 2 : 0;
  return c;
}

class ImageReading {
 public:
  explicit ImageReading(_KORVANELR_INFO* r) : r_(r), api_(r->loader->m_api), h_(r->cameraHandle.load()) {}

  void RefreshCapacity() {
    long a = 0, b = 0;
    if (!api_.ZSDK_GetBufferCapacity || api_.ZSDK_GetBufferCapacity(h_, &a, &b) != 0) return;
    r_->bufferCapacity[0] = a;
    r_->bufferCapacity[1] = b;
    SendEvent(r_, kEventBufferCapacityUpdated);
  }

  void RefreshCapacityUnderClose() {
    SectionLock g(cs_close);
    RefreshCapacity();
  }

  // The information call. The object's own file name stands for the camera's name until the image's
  // metadata give one: a camera that writes no maker-note path still named the file on its card.
  int Information(unsigned long* size, int* kind, unsigned long* origin, char* cameraFileName) {
    ZSDK_ImageInformation info{};
    if (api_.ZSDK_ReadImageInfo(h_, &info) != 0) return 0;
    const Classified c = Classify(info.format);
    switch (c.what) {
      case Pending::kImage:
        *size = info.dataSize < 0 ? 0 : static_cast<unsigned long>(info.dataSize);
        *kind = c.kind;
        if (origin) *origin = c.origin;
        if (cameraFileName && !r_->useSerialTag.load()) {
          // The record's name is terminated within its field by the front; bounded all the same.
          const std::string name(info.fileName, strnlen(info.fileName, sizeof info.fileName));
          access_image::CopyName(access_image::NamesFromCameraPath(name.c_str(), c.kind == 2).file, cameraFileName);
        }
        return ImageArrived(c.kind, size);
      case Pending::kLiveView:
        LiveViewFrame(info.dataSize);
        *size = 0;
        return 0;
      case Pending::kNothing:
        *size = 0;
        return 0;
      case Pending::kOther:
        return 0;
    }
    return 0;
  }

  int Data(char* buffer, unsigned long* size, int kind, char* counterName, char* cameraFileName,
           char* cameraFolderName, char* flag, char* captureTime) {
    const long read = api_.ZSDK_ReadImage(h_, reinterpret_cast<unsigned char*>(buffer), static_cast<long>(*size));
    debugmsg("  duzReadImage:m_pfnReadImage result=[%d]", static_cast<int>(read));
    if (read != 0) return kKLRUnreadable;

    const ImageMetadata meta = access_image::ReadImageMetadata(reinterpret_cast<const std::uint8_t*>(buffer), *size,
                                                               kind, r_->useSerialTag.load());
    if (meta.namesRead) {
      access_image::CopyName(meta.names.file, cameraFileName);
      access_image::CopyName(meta.names.folder, cameraFolderName);
    }
    if (meta.exifPrepared) *flag = meta.flag ? 1 : 0;
    if (meta.hasCaptureTime && captureTime) std::memcpy(captureTime, meta.captureTime, sizeof meta.captureTime);
    int result = meta.result;
    if (counterName) {
      if (meta.hasCounter) {
        const char* format = kind == 1 ? "%08u.RWQ" : kind == 2 ? "%08u.heic" : "%08u.JPG";
        std::snprintf(counterName, kCounterNameBytes, format, meta.counter % 100000000u);
      } else {
        counterName[0] = '\0';
      }
    }

    // One discarded shot: its images are consumed, and the next image after them clears its
    // counter, so a later photo that happens to carry the same counter is delivered.
    const std::int32_t counter = meta.hasCounter ? static_cast<std::int32_t>(meta.counter) : 0;
    if (r_->dummyShot.load()) {
      r_->dummyShotCounter = counter;
      r_->dummyShot = false;
      if (r_->dummyShotEvent) SetEvent(r_->dummyShotEvent);
      *size = 0;
      result = kKLRNotLoaded;
    } else if (r_->dummyShotCounter.load() != 0) {
      if (meta.hasCounter && counter == r_->dummyShotCounter.load()) {
        *size = 0;
        result = kKLRNotLoaded;
      }
      r_->dummyShotCounter = 0;
    }
    return result;
  }

  void RestorePriority() {
    if (r_->appLiveView.load() && r_->liveViewData.load() && r_->loader->m_network.load()) return;
    long mode = 0;
    {
      SectionLock g(cs_close);
      if (api_.ZSDK_GetPriorityMode(h_, &mode) != 0) return;
    }
    if (mode == r_->appPriorityMode.load()) return;
    long set = 0;
    {
      SectionLock g(cs_close);
      set = api_.ZSDK_SetPriorityMode(h_, r_->appPriorityMode.load());
    }
    if (set == 0) SendEvent(r_, kEventPriorityModeRestored);
  }

  // Restarts live view after a shot; otherwise refreshes the capacity after a data call.
  void RestartLiveView(bool dataCall) {
    const bool restart = r_->restartLiveView.load();
    const bool liveView = r_->appLiveView.load();
    const bool seamless = r_->seamlessLiveView.load();
    if (restart && liveView) {
      RefreshCapacity();
      const long zoom = static_cast<long>(r_->throughImageZoom.load());
      const bool forShooting = r_->restartLiveViewForShooting.load();
      if (zoom >= 2 && !seamless && zsdk::SetProp(api_, h_, kApiSetThroughImageZoom, 1, zoom) != 0) return;
      if (!seamless || forShooting) {
        const long start = r_->localLiveView.load() ? kApiStartLocalLiveView : kApiStartLiveView;
        if (zsdk::SetProp(api_, h_, start, 0) != 0) return;
        if (forShooting) {
          long mode = 0;
          if (api_.ZSDK_GetPriorityMode(h_, &mode) == 0 && mode != r_->appPriorityMode.load()) {
            if (api_.ZSDK_SetPriorityMode(h_, r_->appPriorityMode.load()) != 0) return;
            SendEvent(r_, kEventPriorityModeRestored);
          }
        }
      }
      if (zoom >= 2 && forShooting) zsdk::SetProp(api_, h_, kApiSetThroughImageZoom, 1, zoom);
      r_->restartLiveView = false;
      r_->restartLiveViewForShooting = false;
      return;
    }
    // After every data call, live view on or off: the image just read has left the camera, and the
    // controls that follow event 111 stay disabled while the count still holds it.
    if (dataCall) RefreshCapacityUnderClose();
  }

 private:
  int ImageArrived(int kind, unsigned long* size) {
    RefreshCapacity();
    ReadProperty(&r_->settings);
    const _KORVANELR_PROPERTY settings = SettingsCopy(r_->settings);
    int result = 0;
    const bool transferJpeg = settings.TransferJPEG != 0;
    bool transfer = false;
    std::atomic<std::int64_t>* count = &r_->jpegRemovalCount;
    if (kind == 1) {
      transfer = settings.TransferRAW != 0;
      count = &r_->rawRemovalCount;
    } else if (kind == 2) {
      transfer = transferJpeg && r_->heifTransfer.load();
    } else {
      transfer = transferJpeg;
    }
    const std::int32_t thisKind = kind == 1 ? kTransferredRaw : kTransferredOther;
    bool shotGoneWhole = false;
    if (transfer) {
      r_->jpegRemovalCount = 0;
      r_->rawRemovalCount = 0;
      r_->lastTransferredKind = thisKind;
    } else if (api_.ZSDK_DeleteImage(h_) == 0) {
      if (count->load() < kMaxRemovalCount) ++*count;
      *size = 0;
      RefreshCapacity();
      result = kKLRImageDeleted;
      // Nothing else of the shot waits and its other half was not just transferred: the whole shot
      // went untransferred, so the user is told at this first one, not at the next.
      const std::int32_t before = r_->lastTransferredKind.exchange(0);
      shotGoneWhole = r_->bufferCapacity[0].load() == 0 && (before == 0 || before == thisKind);
    }
    if (r_->callback) {
      if (shotGoneWhole || r_->jpegRemovalCount.load() == kMaxRemovalCount ||
          r_->rawRemovalCount.load() == kMaxRemovalCount) {
        SendEvent(r_, kEventImagesRemovedWithoutTransfer);
        r_->removalNotice = true;
      } else if (r_->jpegRemovalCount.load() == 0 && r_->rawRemovalCount.load() == 0 && r_->removalNotice.load()) {
        SendEvent(r_, kEventTransferAfterRemovalNotice);
      }
    }
    return result;
  }

  void LiveViewFrame(long dataSize) {
    if (!r_->callback) return;
    const int target = LiveViewTarget(r_);
    if (api_.ZSDK_ReadImage(h_, r_->liveViewBuffers[target], kLiveViewCapacity) != 0) return;
    StoreLiveViewFrame(r_, target, dataSize);
    SendEvent(r_, kEventLiveViewFrameStored);
  }

  _KORVANELR_INFO* r_;
  ZSDKTable& api_;
  ZSDK_CameraHandle h_;
};

bool IsConnected(_KORVANELR_INFO* record) {
  SectionLock g(cs_boOpen);
  return record->connected;
}

int ReadImageGuarded(_KORVANELR_INFO** handle, char* buffer, unsigned long* size, int* kind, unsigned long* origin,
                     char* counterName, char* cameraFileName, char* cameraFolderName, char* flag,
                     char* captureTime) {
  if (!handle || !*handle) return kKLRNoSession;
  _KORVANELR_INFO* record = *handle;
  HostCall call(record->hostCalls);
  if (!call) return kKLRNotLoaded;
  CKorvaneSDK* sdk = record->loader;
  if (!sdk) return kKLRNotLoaded;
  SectionLock sdkLock(sdk->m_sdkLock);
  if (!IsConnected(record)) return kKLRNotLoaded;
  if (!size || !kind || (buffer && !flag)) return kKLRUnreadable;

  ImageReading reading(record);
  int result = 0;
  if (!buffer) {
    result = reading.Information(size, kind, origin, cameraFileName);
    if (record->abortImageReading.load()) return result;
  } else {
    result = reading.Data(buffer, size, *kind, counterName, cameraFileName, cameraFolderName, flag, captureTime);
  }
  reading.RestorePriority();
  reading.RestartLiveView(buffer != nullptr);
  return result;
}

}  // namespace

CAPDECK_EXPORT int ReadImage(_KORVANELR_INFO** handle, char* buffer, unsigned long* size, int* kind,
                             unsigned long* origin, char* counterName, char* cameraFileName, char* cameraFolderName,
                             char* flag, char* captureTime) {
  return Guarded("ReadImage", int{kKLRUnreadable}, [&] {
    return ReadImageGuarded(handle, buffer, size, kind, origin, counterName, cameraFileName, cameraFolderName, flag,
                            captureTime);
  });
}
