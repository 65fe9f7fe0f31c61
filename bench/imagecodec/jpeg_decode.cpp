// Decoding a 24-megapixel 4:2:2 JPEG to RGB: ours (lookup-table colour conversion) against
// libturbojpeg's decode of the same file with the accurate DCT and replicating upsampling, in
// megapixels per second (median of several runs) and their ratio.
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_picture.h"
#include "imagecodec/color/exif_make_table.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "imagecodec/stream/file_stream.h"

using namespace bench_picture;

int main() {
  const std::vector<unsigned char> rgb = Picture();
  tjhandle encoder = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(encoder, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_422, 90, 0);
  tjDestroy(encoder);
  std::vector<unsigned char> file(jpeg, jpeg + size);
  tjFree(jpeg);
  Exif_MakeTable::makeTables();

  const double ours = MedianSeconds([&] {
    unsigned int length = static_cast<unsigned int>(file.size());
    FileStream in;
    in.open(file.data(), &length, false);
    JPEG_JIFReader reader(in);
    Image_RGB* image = nullptr;
    const bool ok = reader.analyze() == codec_status::kOk && reader.readRGB(image) == codec_status::kOk;
    delete image;
    return ok;
  });
  std::vector<unsigned char> out(rgb.size());
  tjhandle decoder = tjInitDecompress();
  const double theirs = MedianSeconds([&] {
    return tjDecompress2(decoder, file.data(), static_cast<unsigned long>(file.size()), out.data(), kWidth, 0, kHeight,
                         TJPF_RGB, TJFLAG_ACCURATEDCT | TJFLAG_FASTUPSAMPLE) == 0;
  });
  tjDestroy(decoder);
  if (ours < 0 || theirs < 0) {
    std::printf("decode failed\n");
    return 1;
  }
  const double megapixels = kWidth * static_cast<double>(kHeight) / 1e6;
  std::printf("24-megapixel 4:2:2 JPEG (%zu bytes) to RGB, median of %d runs\n", file.size(), kRuns);
  std::printf("  ours:          %8.1f MP/s (%.3f s)\n", megapixels / ours, ours);
  std::printf("  libturbojpeg:  %8.1f MP/s (%.3f s)\n", megapixels / theirs, theirs);
  std::printf("  ratio ours/libturbojpeg: %.2f (target at least 0.25, aim 0.5)\n", theirs / ours);
  return 0;
}
