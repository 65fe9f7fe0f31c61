#pragma once
// Pictures drawn in RGB by the tests and made into baseline JPEGs at test time: by libturbojpeg,
// or by libjpeg where a restart interval is wanted; and libturbojpeg's own decodes of them.
#include <jpeglib.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "byte_builders.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/image/pixmap.h"

// Smooth gradients with a few hard edges, so that both the DC and the AC paths are exercised.
inline std::vector<std::uint8_t> DrawPicture(int w, int h) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      const bool box = (x / 13 + y / 11) % 3 == 0;
      p[0] = static_cast<std::uint8_t>(30 + 190 * x / w);
      p[1] = static_cast<std::uint8_t>(box ? 210 : 40 + 150 * y / h);
      p[2] = static_cast<std::uint8_t>((x * 3 + y * 5) % 256 / 2 + 40);
    }
  }
  return rgb;
}

// Full-strength primaries and secondaries in hard-edged tiles, with black and white: samples at
// the ends of their range, colour differences at their extremes and ringing past both ends.
inline std::vector<std::uint8_t> DrawSaturatedPicture(int w, int h) {
  static constexpr std::uint8_t kColours[8][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255}, {255, 255, 0},
                                                  {0, 255, 255}, {255, 0, 255}, {0, 0, 0},   {255, 255, 255}};
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* c = kColours[(x / 5 + 3 * (y / 7)) % 8];
      std::copy(c, c + 3, &rgb[(static_cast<std::size_t>(y) * w + x) * 3]);
    }
  }
  return rgb;
}

inline Bytes TurboEncode(const std::vector<std::uint8_t>& rgb, int w, int h, int subsampling, int quality = 90) {
  tjhandle handle = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(handle, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, subsampling, quality, TJFLAG_ACCURATEDCT);
  Bytes jpeg(out, out + size);
  tjFree(out);
  tjDestroy(handle);
  return jpeg;
}

// With libjpeg: restart markers every restartMcus MCUs; factors of the first component (h, v).
inline Bytes LibjpegEncode(const std::vector<std::uint8_t>& rgb, int w, int h, int hf, int vf, int restartMcus,
                           bool grey = false) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  if (grey) jpeg_set_colorspace(&c, JCS_GRAYSCALE);
  jpeg_set_quality(&c, 90, TRUE);
  c.comp_info[0].h_samp_factor = hf;
  c.comp_info[0].v_samp_factor = vf;
  c.restart_interval = static_cast<unsigned int>(restartMcus);
  c.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(c.next_scanline) * w * 3]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes jpeg(out, out + size);
  std::free(out);
  return jpeg;
}

// libjpeg's verdict on a whole file decoded to the end: the number of warnings it gave (a scan
// that ends early is "premature end of data segment"), or -1 when it refused the file.
inline int LibjpegWarnings(const Bytes& jpeg) {
  struct Errors {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
  } errors{};
  jpeg_decompress_struct d{};
  d.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Errors*>(c->err)->back, 1); };
  errors.mgr.output_message = [](j_common_ptr) {};
  jpeg_create_decompress(&d);
  if (setjmp(errors.back)) {
    jpeg_destroy_decompress(&d);
    return -1;
  }
  jpeg_mem_src(&d, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(d.output_width) * d.output_components);
  while (d.output_scanline < d.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&d, rows, 1);
  }
  jpeg_finish_decompress(&d);
  const int warnings = static_cast<int>(errors.mgr.num_warnings);
  jpeg_destroy_decompress(&d);
  return warnings;
}

struct TurboPlanes {
  int lumaStride = 0, chromaStride = 0;
  int chromaWidth = 0, chromaHeight = 0;
  std::vector<std::uint8_t> y, cb, cr;
};

// The planar samples before upsampling and colour conversion, with the accurate DCT. The planes
// get generous strides and rows: the decoder may write whole MCUs.
inline TurboPlanes TurboDecodePlanes(const Bytes& jpeg, int w, int h, int subsampling) {
  TurboPlanes p;
  p.lumaStride = (w + 15) / 16 * 16 + 16;
  p.y.resize(static_cast<std::size_t>(p.lumaStride) * (h + 16));
  tjhandle handle = tjInitDecompress();
  unsigned char* planes[3] = {p.y.data(), nullptr, nullptr};
  int strides[3] = {p.lumaStride, 0, 0};
  if (subsampling != TJSAMP_GRAY) {
    p.chromaWidth = tjPlaneWidth(1, w, subsampling);
    p.chromaHeight = tjPlaneHeight(1, h, subsampling);
    p.chromaStride = p.lumaStride;
    p.cb.resize(static_cast<std::size_t>(p.chromaStride) * (p.chromaHeight + 16));
    p.cr.resize(p.cb.size());
    planes[1] = p.cb.data();
    planes[2] = p.cr.data();
    strides[1] = strides[2] = p.chromaStride;
  }
  tjDecompressToYUVPlanes(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), planes, w, strides, h,
                          TJFLAG_ACCURATEDCT);
  tjDestroy(handle);
  return p;
}

// RGB with the accurate DCT and replicating upsampling.
inline std::vector<std::uint8_t> TurboDecodeRGB(const Bytes& jpeg, int w, int h) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  tjhandle handle = tjInitDecompress();
  tjDecompress2(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(), w, 0, h, TJPF_RGB,
                TJFLAG_ACCURATEDCT | TJFLAG_FASTUPSAMPLE);
  tjDestroy(handle);
  return rgb;
}

// The library's computed BT.601 conversion of one pixel, in its own terms: red and blue in 16.16
// rounded half to even and clamped, green solved from them. Where clamping bites it differs from
// libjpeg's by design, so saturated pictures are judged by it over libturbojpeg's planes.
inline void Bt601Pixel(int y, int cb, int cr, std::uint8_t* rgb) {
  constexpr std::int32_t kRed = 19595, kGreen = 38470, kBlue = 7471;
  const auto q = [](std::int32_t v) {
    if (v < 0) return 0;
    if (v > 0xFEFFFF) return 255;
    return (v + 0x7FFF + ((v >> 16) & 1)) >> 16;
  };
  const int r = q(y * 65536 + (131072 - 2 * kRed) * (cr - 128));
  const int b = q(y * 65536 + (131072 - 2 * kBlue) * (cb - 128));
  const int g = (y * 65536 + (kGreen >> 1) - kBlue * b - kRed * r) / kGreen;
  rgb[0] = static_cast<std::uint8_t>(r);
  rgb[1] = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
  rgb[2] = static_cast<std::uint8_t>(b);
}

// RGB from libturbojpeg's planes by that conversion, chroma replicated (centred siting).
inline std::vector<std::uint8_t> Bt601FromPlanes(const TurboPlanes& p, int w, int h, int hf, int vf, bool grey) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int c = (y / vf) * p.chromaStride + x / hf;
      Bt601Pixel(p.y[y * p.lumaStride + x], grey ? 128 : p.cb[c], grey ? 128 : p.cr[c],
                 &rgb[(static_cast<std::size_t>(y) * w + x) * 3]);
    }
  }
  return rgb;
}

// The JPEG with an APP1 segment inserted behind SOI.
inline Bytes WithApp1(const Bytes& jpeg, const Bytes& app1Payload) {
  Bytes out;
  out.reserve(jpeg.size() + app1Payload.size() + 4);
  out.insert(out.end(), jpeg.begin(), jpeg.begin() + 2);
  Segment(out, 0xE1, app1Payload);
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

// The largest difference between our planes and libturbojpeg's over a w x h picture.
inline int WorstDifference(const Image_YCC& ours, const TurboPlanes& theirs, int w, int h) {
  int worst = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) worst = std::max(worst, std::abs(ours.yPlane[y * ours.width + x] - theirs.y[y * theirs.lumaStride + x]));
  }
  for (int y = 0; y < (h + ours.vSubsampling - 1) / ours.vSubsampling; ++y) {
    for (int x = 0; x < (w + ours.hSubsampling - 1) / ours.hSubsampling; ++x) {
      const int at = y * ours.chromaWidth + x;
      const int their = y * theirs.chromaStride + x;
      worst = std::max({worst, std::abs(ours.cbPlane[at] - theirs.cb[their]), std::abs(ours.crPlane[at] - theirs.cr[their])});
    }
  }
  return worst;
}

// A PixMap record that the decoder accepts for a w x h image.
inline PixMap GoodPixMap(void* pixels, int w, int h) {
  PixMap pm{};
  pm.baseAddr = pixels;
  pm.rowBytes = static_cast<std::uint16_t>(4 * w);
  pm.bounds = {0, 0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)};
  pm.pixelType = pixmap::kRGBDirect;
  pm.pixelSize = 32;
  pm.cmpCount = 3;
  pm.cmpSize = 8;
  return pm;
}

