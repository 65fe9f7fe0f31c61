// Decoding a 24-megapixel 4:2:2 JPEG, ours against libturbojpeg's decode of the same file (accurate
// DCT, replicating upsampling), both into buffers reused from run to run: the planes alone, and
// RGB pixels (a bottom-up BGR DIB, libturbojpeg's TJPF_BGR bottom-up) through the computed colour
// conversion the system uses and through the lookup tables. Megapixels per second (median of
// several runs, ours and theirs in turns) and the ratio of each, in one run.
#include <turbojpeg.h>

#include <cstdio>
#include <vector>

#include "bench_picture.h"
#include "imagecodec/color/exif_make_table.h"
#include "imagecodec/image/pixmap.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "imagecodec/stream/file_stream.h"

using namespace bench_picture;

namespace {

struct Opened {
  unsigned int length;
  FileStream in;
  JPEG_JIFReader reader;
  explicit Opened(std::vector<unsigned char>& file) : length(static_cast<unsigned int>(file.size())), reader(in) {
    in.open(file.data(), &length, false);
  }
};

}  // namespace

int main() {
  const std::vector<unsigned char> rgb = Picture();
  tjhandle encoder = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(encoder, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_422, 90, 0);
  tjDestroy(encoder);
  std::vector<unsigned char> file(jpeg, jpeg + size);
  tjFree(jpeg);
  tjhandle decoder = tjInitDecompress();

  // Planes: ours into one Image_YCC, theirs into planes of the same size.
  Image_YCC planes(2, 1);
  if (planes.create(kWidth, kHeight) != codec_status::kOk) return 1;
  std::vector<unsigned char> theirPlanes(static_cast<std::size_t>(kWidth) * kHeight * 2);
  unsigned char* planePointers[3] = {theirPlanes.data(), theirPlanes.data() + kWidth * kHeight,
                                     theirPlanes.data() + kWidth * kHeight * 3 / 2};
  int strides[3] = {kWidth, kWidth / 2, kWidth / 2};
  const PairSeconds planar = MedianPair(
      [&] {
        Opened o(file);
        return o.reader.analyze() == codec_status::kOk && o.reader.initialDecompressor() == codec_status::kOk &&
               o.reader.decompressor()->decompress(planes) == codec_status::kOk;
      },
      [&] {
        return tjDecompressToYUVPlanes(decoder, file.data(), size, planePointers, kWidth, strides, kHeight,
                                       TJFLAG_ACCURATEDCT) == 0;
      });

  // RGB: a DIB in one reused buffer, computed conversion first (the tables are not built yet).
  const std::size_t stride = (3 * kWidth + 3) / 4 * 4;
  std::vector<unsigned char> dib(pixmap::kDibHeaderBytes + stride * kHeight);
  const auto ourRgb = [&] {
    Opened o(file);
    return o.reader.analyze() == codec_status::kOk &&
           o.reader.readDIB(dib.data(), static_cast<std::uint32_t>(dib.size())) == codec_status::kOk;
  };
  std::vector<unsigned char> out(stride * kHeight);
  const auto theirRgb = [&] {
    return tjDecompress2(decoder, file.data(), size, out.data(), kWidth, static_cast<int>(stride), kHeight, TJPF_BGR,
                         TJFLAG_ACCURATEDCT | TJFLAG_FASTUPSAMPLE | TJFLAG_BOTTOMUP) == 0;
  };
  const PairSeconds computed = MedianPair(ourRgb, theirRgb);
  Exif_MakeTable::makeTables();
  const PairSeconds tables = MedianPair(ourRgb, theirRgb);
  tjDestroy(decoder);
  if (planar.first < 0 || computed.first < 0 || tables.first < 0) {
    std::printf("decode failed\n");
    return 1;
  }
  std::printf("24-megapixel 4:2:2 JPEG (%lu bytes) decoded into reused buffers, median of %d runs\n", size, kRuns);
  PrintRatios({{"planes", planar}, {"RGB, computed colour", computed}, {"RGB, lookup tables", tables}});
  return 0;
}
