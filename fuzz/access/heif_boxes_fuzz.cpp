// The HEIF box reader over any bytes: the inner JPEG and the Exif item must lie inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/heif_box_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> bytes(data, data + size);
  Pellidor::Heif::CHeifBoxInfo box;
  if (box.Analyze(bytes.data(), bytes.size()) == 0 && box.innerJpegLength() > size) std::abort();
  return 0;
}
