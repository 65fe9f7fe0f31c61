// A HEIF capture's metadata as image reading takes it from any bytes: the box reader locates the
// Exif item, the EXIF facade reads the names, flag, time and counter from it. Names and the inner
// JPEG must stay inside their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/embedded_jpeg.h"
#include "image/image_metadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  const access_image::ImageMetadata meta = access_image::ReadImageMetadata(bytes.data(), bytes.size(), 2, false);
  // Names handed on are plain: at most 260 characters, never a path.
  for (const std::string* name : {&meta.names.file, &meta.names.folder})
    if (!name->empty() && !access_image::IsPlainName(*name)) std::abort();
  long jpegSize = 0;
  if (access_image::GetHeifInJpeg(bytes.data(), static_cast<long>(bytes.size()), nullptr, &jpegSize) == 0 &&
      (jpegSize < 0 || static_cast<size_t>(jpegSize) > size))
    std::abort();
  return 0;
}
