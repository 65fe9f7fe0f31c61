// Any bytes as an EXIF JPEG given the minimal copy with two APP2 payloads of its own.
#include "copy_output.h"
#include "imagecodec/exif/exif_copyists.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  Exif_CompReader reader(in.stream);
  if (reader.open() != codec_status::kOk) return 0;
  CopyOutput out(size);
  Exif_CompCopyistEx copyist(out.stream);
  if (copyist.openOn(reader) != codec_status::kOk) return 0;
  static const std::uint8_t payload[64] = {'I', 'C', 'C'};
  copyist.setAPP2(payload, sizeof payload);
  copyist.setAPP2(payload, 3);
  if (copyist.copyCompThumbnail() == codec_status::kOk) copyist.copyImage();
  copyist.close();
  return 0;
}
