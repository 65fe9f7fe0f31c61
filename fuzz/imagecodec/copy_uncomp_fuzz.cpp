// Any bytes as an uncompressed EXIF (TIFF) file copied whole: Exif_UncompCopyist's steps.
#include "copy_output.h"
#include "imagecodec/exif/exif_copyists.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  Exif_UncompReader reader(in.stream);
  if (reader.open() != codec_status::kOk) return 0;
  CopyOutput out(size);
  Exif_UncompCopyist copyist(out.stream);
  if (copyist.openOn(reader) != codec_status::kOk) return 0;
  if (copyist.copySubfiles() == codec_status::kOk && copyist.copyThumbnail() == codec_status::kOk) copyist.copyImage();
  copyist.close();
  return 0;
}
