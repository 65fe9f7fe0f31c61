#pragma once
// Output streams over a test's buffer, the pictures the encoder tests code, and the measures
// of how close a decode comes to them.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "byte_builders.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/image/pixmap.h"
#include "imagecodec/jpeg/jpeg_jif_writer.h"
#include "imagecodec/stream/file_stream.h"

// A FileStream open for writing over a buffer of the given capacity.
struct WriteOver {
  Bytes buffer;
  unsigned int length;
  FileStream stream;
  explicit WriteOver(std::size_t capacity = 1 << 22) : buffer(capacity), length(static_cast<unsigned int>(capacity)) {
    stream.open(buffer.data(), &length, true);
  }
  Bytes bytes() { return Bytes(buffer.begin(), buffer.begin() + stream.size()); }
};

// The Annex K tables installed the way the EXIF writers install them: luma for Y, chroma for Cb
// and Cr.
inline void InstallAnnexKTables(JPEG_JIFWriter& writer) {
  using W = JPEG_JIFWriter;
  writer.addQuantizeTable(0, W::defaultQuantizeTableForLuma);
  writer.addQuantizeTable(1, W::defaultQuantizeTableForChroma);
  writer.selectQuantizeTable(0, 1, 1);
  writer.addHuffmanTable(0x00, W::defaultHuffmanTableForLumaDC);
  writer.addHuffmanTable(0x10, W::defaultHuffmanTableForLumaAC);
  writer.addHuffmanTable(0x01, W::defaultHuffmanTableForChromaDC);
  writer.addHuffmanTable(0x11, W::defaultHuffmanTableForChromaAC);
  writer.selectHuffmanTable(0x00, 0x11, 0x11);
}

// An RGB image over the test's pixels (attached: the vector must outlive it).
inline std::unique_ptr<Image_RGB> AttachRGB(std::vector<std::uint8_t>& rgb, int w, int h) {
  auto image = std::make_unique<Image_RGB>();
  image->attach(rgb.data(), w, h, Image_RGB::kRGB);
  return image;
}

inline std::unique_ptr<Image_YCC> ToYCC(std::vector<std::uint8_t>& rgb, int w, int h, int hf, int vf) {
  auto image = AttachRGB(rgb, w, h);
  std::unique_ptr<Image_YCC> ycc(image->asYCC(static_cast<std::int16_t>(hf), static_cast<std::int16_t>(vf)));
  image->detach();
  return ycc;
}

inline double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double d = static_cast<double>(a[i]) - b[i];
    sum += d * d;
  }
  const double mse = sum / static_cast<double>(a.size());
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Big-endian u16 at offset.
inline unsigned Be16(const Bytes& b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

// The offset of the first marker segment with this code (0xFF code) after SOI, or 0.
inline std::size_t FindSegment(const Bytes& jpeg, std::uint8_t code) {
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    if (jpeg[at + 1] == code) return at;
    if (jpeg[at + 1] == 0xDA) return 0;
    at += 2 + Be16(jpeg, at + 2);
  }
  return 0;
}

// A photograph-like picture: gradients and soft shapes with little high-frequency energy, the
// material the encoder's quality figures are stated for.
inline std::vector<std::uint8_t> DrawSmoothPicture(int w, int h) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
      const double dx = u - 0.6, dy = v - 0.4;
      const double spot = std::exp(-(dx * dx + dy * dy) * 12);
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = static_cast<std::uint8_t>(40 + 150 * u + 60 * spot);
      p[1] = static_cast<std::uint8_t>(60 + 80 * std::sin(6.0 * v + 2.0 * u) * 0.5 + 90 * spot);
      p[2] = static_cast<std::uint8_t>(90 + 70 * std::cos(5.0 * u * v + 1.0) + 20 * v);
    }
  }
  return rgb;
}

// A bottom-up 24-bit DIB and a 32-bit PixMap of an RGB picture.
struct Bitmaps {
  Bytes dib;
  std::vector<std::uint8_t> pixels;
  PixMap pixMap{};
  Bitmaps(const std::vector<std::uint8_t>& rgb, int w, int h) {
    const int stride = (3 * w + 3) & ~3;
    dib.assign(pixmap::kDibHeaderBytes + static_cast<std::size_t>(stride) * h, 0);
    Image_WriteDIBHeader(dib.data(), w, h);
    pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        std::uint8_t* d = &dib[pixmap::kDibHeaderBytes + static_cast<std::size_t>(h - 1 - y) * stride + 3 * x];
        d[0] = p[2], d[1] = p[1], d[2] = p[0];
        std::uint8_t* q = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
        q[1] = p[0], q[2] = p[1], q[3] = p[2];
      }
    }
    pixMap.baseAddr = pixels.data();
    pixMap.rowBytes = static_cast<std::uint16_t>(0x8000 | (4 * w));
    pixMap.bounds = {0, 0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)};
    pixMap.pixelType = pixmap::kRGBDirect;
    pixMap.pixelSize = 32;
    pixMap.cmpCount = 3;
    pixMap.cmpSize = 8;
  }
};
