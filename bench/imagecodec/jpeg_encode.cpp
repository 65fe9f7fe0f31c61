// Encoding a 24-megapixel picture as a 4:2:2 baseline JPEG: ours (an EXIF JPEG, the Annex K
// tables at scale 1024) against libturbojpeg at quality 50 (the same tables, accurate DCT), both
// into an output buffer reused from run to run: from 4:2:2 planes, and from RGB pixels through
// the computed colour conversion the system uses and through the lookup tables. Megapixels per
// second (median of several runs, ours and theirs in turns) and the ratio of each, in one run.
#include <turbojpeg.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_picture.h"
#include "imagecodec/color/exif_make_table.h"
#include "imagecodec/exif/exif_comp_writer.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/stream/file_stream.h"

using namespace bench_picture;

namespace {

// One EXIF JPEG written into out by write (writeRGB or writeYCC); its size in bytes, 0 on failure.
template <typename Write>
std::size_t WriteExifJpeg(std::vector<unsigned char>& out, Write&& write) {
  unsigned int length = static_cast<unsigned int>(out.size());
  FileStream stream;
  stream.open(out.data(), &length, true);
  Exif_CompWriter writer(stream, 0);
  const bool ok = writer.open() == 0 && write(writer) && writer.close() == 0;
  return ok ? stream.size() : 0;
}

}  // namespace

int main() {
  std::vector<unsigned char> rgb = Picture();
  std::vector<unsigned char> out(rgb.size());
  tjhandle encoder = tjInitCompress();
  const int flags = TJFLAG_ACCURATEDCT | TJFLAG_NOREALLOC;
  std::size_t ourSize = 0;
  unsigned long theirSize = 0;

  // Planes: the picture's 4:2:2 planes made once by each side's own conversion.
  Image_RGB source;
  source.attach(rgb.data(), kWidth, kHeight, Image_RGB::kRGB);
  std::unique_ptr<Image_YCC> planes(source.asYCC(2, 1));
  source.detach();
  if (!planes) return 1;
  std::vector<unsigned char> theirPlanes(static_cast<std::size_t>(kWidth) * kHeight * 2);
  unsigned char* planePointers[3] = {theirPlanes.data(), theirPlanes.data() + kWidth * kHeight,
                                     theirPlanes.data() + kWidth * kHeight * 3 / 2};
  int strides[3] = {kWidth, kWidth / 2, kWidth / 2};
  tjEncodeYUVPlanes(encoder, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, planePointers, strides, TJSAMP_422, 0);
  const PairSeconds planar = MedianPair(
      [&] {
        ourSize = WriteExifJpeg(out, [&](Exif_CompWriter& w) {
          return w.writeSubfiles(planes.get()) == 0 && w.writeYCC(planes.get()) == 0;
        });
        return ourSize != 0;
      },
      [&] {
        unsigned char* jpeg = out.data();
        theirSize = static_cast<unsigned long>(out.size());
        return tjCompressFromYUVPlanes(encoder, const_cast<const unsigned char**>(planePointers), kWidth, strides,
                                       kHeight, TJSAMP_422, &jpeg, &theirSize, 50, flags) == 0;
      });

  const auto ourRgb = [&] {
    ourSize = WriteExifJpeg(out, [&](Exif_CompWriter& w) {
      Image_RGB image;
      image.attach(rgb.data(), kWidth, kHeight, Image_RGB::kRGB);
      const bool ok = w.writeSubfiles() == 0 && w.writeRGB(&image) == 0;
      image.detach();
      return ok;
    });
    return ourSize != 0;
  };
  const auto theirRgb = [&] {
    unsigned char* jpeg = out.data();
    theirSize = static_cast<unsigned long>(out.size());
    return tjCompress2(encoder, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &theirSize, TJSAMP_422, 50, flags) == 0;
  };
  // The computed conversion first: the tables are not built yet.
  const PairSeconds computed = MedianPair(ourRgb, theirRgb);
  Exif_MakeTable::makeTables();
  const PairSeconds tables = MedianPair(ourRgb, theirRgb);
  tjDestroy(encoder);
  if (planar.first < 0 || computed.first < 0 || tables.first < 0) {
    std::printf("encode failed\n");
    return 1;
  }
  std::printf("24-megapixel picture to a 4:2:2 JPEG (ours %zu bytes, libturbojpeg %lu), median of %d runs\n", ourSize,
              theirSize, kRuns);
  PrintRatios({{"planes", planar}, {"RGB, computed colour", computed}, {"RGB, lookup tables", tables}});
  return 0;
}
