// Encoding a 24-megapixel RGB picture as a 4:2:2 baseline JPEG: ours (an EXIF JPEG, colour
// conversion through the lookup tables strip by strip, the Annex K tables at scale 1024) against
// libturbojpeg at quality 50 (the same tables, accurate DCT), in megapixels per second (median of
// several runs) and their ratio.
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_picture.h"
#include "imagecodec/color/exif_make_table.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/exif/exif_comp_writer.h"
#include "imagecodec/stream/file_stream.h"

using namespace bench_picture;

int main() {
  std::vector<unsigned char> rgb = Picture();
  Exif_MakeTable::makeTables();
  std::vector<unsigned char> out(rgb.size());
  std::size_t ourSize = 0;
  const double ours = MedianSeconds([&] {
    Image_RGB image;
    image.attach(rgb.data(), kWidth, kHeight, Image_RGB::kRGB);
    unsigned int length = static_cast<unsigned int>(out.size());
    FileStream stream;
    stream.open(out.data(), &length, true);
    Exif_CompWriter writer(stream, 0);
    const bool ok = writer.open() == 0 && writer.writeSubfiles() == 0 && writer.writeRGB(&image) == 0 &&
                    writer.close() == 0;
    image.detach();
    ourSize = stream.size();
    return ok;
  });
  tjhandle encoder = tjInitCompress();
  unsigned long theirSize = 0;
  const double theirs = MedianSeconds([&] {
    unsigned char* jpeg = out.data();
    theirSize = static_cast<unsigned long>(out.size());
    return tjCompress2(encoder, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &theirSize, TJSAMP_422, 50,
                       TJFLAG_ACCURATEDCT | TJFLAG_NOREALLOC) == 0;
  });
  tjDestroy(encoder);
  if (ours < 0 || theirs < 0) {
    std::printf("encode failed\n");
    return 1;
  }
  const double megapixels = kWidth * static_cast<double>(kHeight) / 1e6;
  std::printf("24-megapixel RGB picture to a 4:2:2 JPEG, median of %d runs\n", kRuns);
  std::printf("  ours (scale 1024):         %8.1f MP/s (%.3f s, %zu bytes)\n", megapixels / ours, ours, ourSize);
  std::printf("  libturbojpeg (quality 50): %8.1f MP/s (%.3f s, %lu bytes)\n", megapixels / theirs, theirs, theirSize);
  std::printf("  ratio ours/libturbojpeg: %.2f (target at least 0.25, aim 0.5)\n", theirs / ours);
  return 0;
}
