/*
 * Makes a synthetic JPEG whose look depends on its size and seed, by filling an RGB buffer with
 * gradients and a checkerboard and compressing it with TurboJPEG. The two deleters release the
 * library's handle and buffer on each way out.
 */
#include "sim/jpeg_maker.h"

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>

namespace sim {

namespace {
struct TjHandleCloser {
  void operator()(void* h) const { tjDestroy(h); }
};
struct TjBufferFree {
  void operator()(unsigned char* p) const { tjFree(p); }
};
}  // namespace

std::vector<uint8_t> MakeJpeg(int width, int height, uint32_t seed, int quality) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("jpeg size");
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* px = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
      // The sum wraps modulo 256. For width 100, x 50 and seed 1 it is 127 + 37 = 164; another
      // seed shifts the whole gradient.
      px[0] = static_cast<uint8_t>(x * 255 / width + seed * 37);
      px[1] = static_cast<uint8_t>(y * 255 / height + seed * 91);
      px[2] = static_cast<uint8_t>(((x / 16 + y / 16) & 1) ? 200 : 40 + seed);
    }
  }
  std::unique_ptr<void, TjHandleCloser> tj(tjInitCompress());
  if (!tj) throw std::runtime_error("tjInitCompress failed");
  unsigned char* raw = nullptr;
  unsigned long size = 0;
  if (tjCompress2(tj.get(), rgb.data(), width, 0, height, TJPF_RGB, &raw, &size, TJSAMP_420, quality, 0) != 0) {
    tjFree(raw);
    throw std::runtime_error(tjGetErrorStr2(tj.get()));
  }
  // TurboJPEG allocated this buffer, so tjFree must release it, even if copying into the vector
  // throws.
  std::unique_ptr<unsigned char, TjBufferFree> owned(raw);
  return std::vector<uint8_t>(raw, raw + size);
}

}  // namespace sim
