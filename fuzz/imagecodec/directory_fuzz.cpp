// Any bytes as a TIFF: the storage, one directory at any offset, and every lookup on it.
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  TIFF_Storage storage(in.stream);
  if (storage.open() != codec_status::kOk) return 0;
  TIFF_Subfile ifd(storage);
  if (ifd.read(storage.firstIFDOffset()) != codec_status::kOk) return 0;
  WalkDirectory(&ifd, Exif_UncompYCCEntries);
  TIFF_Subfile next(storage);
  if (ifd.nextIFDOffset() != 0 && next.read(ifd.nextIFDOffset()) == codec_status::kOk) WalkDirectory(&next, nullptr);
  return 0;
}
