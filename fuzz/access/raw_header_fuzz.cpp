// The embedded JPEG of a RAW file over any bytes: a copy never reaches outside the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/embedded_jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> raw(data, data + size);
  std::vector<unsigned char> dst(size + 1);
  long room = static_cast<long>(dst.size());
  access_image::GetRawInJpeg(raw.data(), static_cast<long>(raw.size()), dst.data(), &room);
  long length = 0;
  access_image::GetRawInJpeg(raw.data(), static_cast<long>(raw.size()), nullptr, &length);
  return 0;
}
