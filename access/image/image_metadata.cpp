#include "image/image_metadata.h"

#include <memory>
#include <new>

#include "image/embedded_jpeg.h"
#include "image/exif_meta_info.h"
#include "image/heif_box_info.h"
#include "image/maker_note_tags.h"

namespace access_image {
namespace {

constexpr int kUnreadable = -6;
constexpr std::uint32_t kQualityFlagValue = 6;

}  // namespace

ImageMetadata ReadImageMetadata(const std::uint8_t* image, std::uint64_t length, int kind, bool useSerialTag) {
  ImageMetadata meta;
  auto reader = std::unique_ptr<CExifMetaInfo>(new (std::nothrow) CExifMetaInfo);
  if (!reader || !image || length > 0xFFFFFFFFu) {
    meta.result = kUnreadable;
    return meta;
  }
  const bool heif = kind == 2;
  bool heifExif = false;
  if (heif) {
    Pellidor::Heif::CHeifBoxInfo box;
    heifExif = box.Analyze(reinterpret_cast<char*>(const_cast<std::uint8_t*>(image)), length) == 0 && box.exifFound();
    if (heifExif) {
      reader->OpenInPlaceForHeif(image, static_cast<unsigned int>(length), box.exifOffset(), box.exifLength());
    } else {
      reader->OpenInPlace(image, static_cast<unsigned int>(length));
    }
  } else if (kind == 1) {
    Extent jpeg;
    if (!RawJpegExtent(image, length, &jpeg)) {
      meta.result = kUnreadable;
      return meta;
    }
    reader->OpenInPlace(image + jpeg.offset, static_cast<unsigned int>(jpeg.length));
  } else {
    reader->OpenInPlace(image, static_cast<unsigned int>(length));
  }

  const bool exif = heifExif ? reader->IsExifForHeif() : reader->IsExif();
  if (!exif) return meta;
  if ((heifExif ? reader->InitForHeif() : reader->Init()) != 0) {
    meta.result = kUnreadable;
    return meta;
  }
  meta.exifPrepared = true;

  if (!useSerialTag) {
    char path[kMaxCameraName + 1] = {};
    if (reader->GetMakerNoteTagInfo(kCameraPathTag, sizeof path, path) == 0 && path[0]) {
      meta.namesRead = true;
      meta.names = NamesFromCameraPath(path, heif);
    }
  }
  int value = 0;
  if (reader->GetMakerNoteTagInfo(kQualityFlagTag, &value) == 0) meta.flag = value == int{kQualityFlagValue};
  meta.hasCaptureTime =
      reader->GetExifTagInfo(kCaptureTimeTag, kCaptureTimeBytes, meta.captureTime) == 0;
  int counter = 0;
  if (reader->GetMakerNoteTagInfo(kCounterTag, &counter) == 0) {
    meta.hasCounter = true;
    meta.counter = static_cast<std::uint32_t>(counter);
  } else {
    meta.result = kUnreadable;
  }
  reader->Exit();
  return meta;
}

}  // namespace access_image
