#pragma once
// TIFF images for the strip reader and writer tests: pictures drawn in code, a file written by
// our writers into memory, and a written file opened again for reading.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "byte_builders.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/stream/memo_stream.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_subfile.h"
#include "imagecodec/tiff/tiff_reader.h"
#include "imagecodec/tiff/tiff_writer.h"

// A picture whose every byte differs from its neighbours, seeded so that two pictures differ.
inline std::unique_ptr<Image_RGB> DrawRGB(int width, int height, unsigned seed = 1) {
  auto image = std::make_unique<Image_RGB>();
  image->create(width, height, Image_RGB::kRGB);
  std::uint32_t x = seed * 2654435761u;
  for (int i = 0; i < image->rowBytes * height; ++i) {
    x = x * 1103515245u + 12345u;
    image->data[i] = static_cast<std::uint8_t>(x >> 16);
  }
  return image;
}

inline std::unique_ptr<Image_YCC> DrawYCC(int width, int height, std::int16_t h, std::int16_t v, unsigned seed = 1) {
  auto image = std::make_unique<Image_YCC>(h, v);
  image->create(width, height);
  const std::size_t bytes = static_cast<std::size_t>(width) * height + 2 * static_cast<std::size_t>(image->chromaWidth) * image->chromaHeight();
  std::uint32_t x = seed * 40503u;
  for (std::size_t i = 0; i < bytes; ++i) {
    x = x * 1103515245u + 12345u;
    image->yPlane[i] = static_cast<std::uint8_t>(x >> 16);
  }
  return image;
}

inline bool SamePixels(const Image_RGB& a, const Image_RGB& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = 0; y < a.height; ++y) {
    if (std::memcmp(a.data + static_cast<std::size_t>(y) * a.rowBytes, b.data + static_cast<std::size_t>(y) * b.rowBytes,
                    static_cast<std::size_t>(3 * a.width)) != 0) {
      return false;
    }
  }
  return true;
}

inline bool SamePlanes(const Image_YCC& a, const Image_YCC& b) {
  if (a.width != b.width || a.height != b.height || a.hSubsampling != b.hSubsampling ||
      a.vSubsampling != b.vSubsampling) {
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(a.width) * a.height + 2 * static_cast<std::size_t>(a.chromaWidth) * a.chromaHeight();
  return std::memcmp(a.yPlane, b.yPlane, bytes) == 0;
}

// A new TIFF in memory with its IFD0, for a writer to fill.
struct NewTiff {
  explicit NewTiff(std::uint16_t order = 0, std::uint32_t capacity = 1u << 22) : storage(out), ifd0(storage) {
    out.initialize(capacity);
    created = storage.createAs(order);
  }
  // Points the header at IFD0, once the writer placed it.
  CodecStatus linkFirst() { return storage.setFirstIFDOffset(ifd0.offset()); }
  Bytes bytes() {
    Bytes b(out.size());
    out.to(out.size(), b.data());
    return b;
  }
  MemoStream out;
  TIFF_Storage storage;
  TIFF_Subfile ifd0;
  CodecStatus created;
};

// A TIFF opened for reading with its first directory.
struct OpenTiff {
  explicit OpenTiff(Bytes bytes) : in(std::move(bytes)), storage(in.stream), ifd0(storage) {
    opened = storage.open();
    if (opened == codec_status::kOk) opened = ifd0.read(storage.firstIFDOffset());
  }
  ReadStream in;
  TIFF_Storage storage;
  TIFF_Subfile ifd0;
  CodecStatus opened;
};

enum class Kind { kChunky, kPlanar, kYCC };

inline std::vector<std::uint32_t> Values(const TIFF_Subfile& d, std::uint16_t tag) {
  std::vector<std::uint32_t> v(d.countAt(tag));
  if (!v.empty()) d.intValueAt(tag, v.data(), 4 * v.size());
  return v;
}

inline std::uint32_t Value(const TIFF_Subfile& d, std::uint16_t tag) {
  std::vector<std::uint32_t> v = Values(d, tag);
  return v.size() == 1 ? v[0] : 0;
}

// A file of rgb (chunky or planar) or ycc written in that order by our writers; empty on failure.
inline Bytes Write(Kind kind, const Image_RGB* rgb, const Image_YCC* ycc, std::uint16_t order = 0) {
  NewTiff file(order);
  CodecStatus s = file.created;
  if (kind == Kind::kYCC) {
    TIFF_YCCWriter writer(file.ifd0);
    if (s == codec_status::kOk) s = writer.writeInformation(ycc);
    if (s == codec_status::kOk) s = file.linkFirst();
    if (s == codec_status::kOk) s = writer.writeYCC(ycc);
  } else {
    TIFF_RGBWriter chunky(file.ifd0);
    TIFF_PlanarRGBWriter planar(file.ifd0);
    TIFF_RGBWriter& writer = kind == Kind::kPlanar ? planar : chunky;
    if (s == codec_status::kOk) s = writer.writeInformation(rgb);
    if (s == codec_status::kOk) s = file.linkFirst();
    if (s == codec_status::kOk) s = writer.writeRGB(rgb);
  }
  return s == codec_status::kOk ? file.bytes() : Bytes{};
}

// The directory's picture through TIFF_RGBReader's default analysis; null on any failure.
inline std::unique_ptr<Image_RGB> ReadBackRGB(const TIFF_Subfile& directory) {
  TIFF_RGBReader reader(directory);
  Image_RGB* out = nullptr;
  if (reader.analyze() != codec_status::kOk || reader.readRGB(out) != codec_status::kOk) return nullptr;
  return std::unique_ptr<Image_RGB>(out);
}
