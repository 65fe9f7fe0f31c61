#pragma once
// Hand-made EXIF files with a chosen IFD0, EXIF directory and IFD1, as a bare TIFF or inside a
// libturbojpeg JPEG's APP1 segment: the thumbnail forms exiftool cannot write (strips, broken
// JPEG thumbnails). Data blocks come first; each directory's fields may point at them.
#include <algorithm>
#include <functional>
#include <vector>

#include "byte_builders.h"
#include "jpeg_pictures.h"

struct ExifDirectories {
  std::vector<Field> ifd0;
  std::vector<Field> exif;
  std::vector<Field> ifd1;  // no IFD1 when empty
};

// blocks[i] is placed at offsets[i] (even, after the header); make gets those offsets.
inline Bytes ExifTiff(const std::vector<Bytes>& blocks,
                      const std::function<ExifDirectories(const std::vector<std::uint32_t>&)>& make,
                      bool bigEndian = false) {
  std::vector<std::uint32_t> offsets;
  std::uint32_t at = 8;
  for (const Bytes& b : blocks) {
    offsets.push_back(at);
    at += static_cast<std::uint32_t>(b.size() + b.size() % 2);
  }
  TiffBytes t(bigEndian, at);
  for (const Bytes& b : blocks) {
    t.bytes.insert(t.bytes.end(), b.begin(), b.end());
    if (b.size() % 2) t.bytes.push_back(0);
  }
  ExifDirectories d = make(offsets);
  const auto byTag = [](const Field& a, const Field& b) { return a.tag < b.tag; };
  std::vector<Field> ifd0 = d.ifd0;
  ifd0.push_back(Long(0x8769, {0}));
  std::sort(ifd0.begin(), ifd0.end(), byTag);
  std::sort(d.exif.begin(), d.exif.end(), byTag);
  std::sort(d.ifd1.begin(), d.ifd1.end(), byTag);
  const std::uint32_t ifd0At = t.appendIfd(ifd0);
  const std::uint32_t exifAt = t.appendIfd(d.exif);
  const auto pointer = std::find_if(ifd0.begin(), ifd0.end(), [](const Field& f) { return f.tag == 0x8769; });
  t.patch32(TiffBytes::fieldAt(ifd0At, static_cast<std::uint32_t>(pointer - ifd0.begin())), exifAt);
  if (!d.ifd1.empty()) {
    const std::uint32_t ifd1At = t.appendIfd(d.ifd1);
    t.patch32(TiffBytes::nextAt(ifd0At, static_cast<std::uint32_t>(ifd0.size())), ifd1At);
  }
  return t.bytes;
}

// The same TIFF as the EXIF block of a small libturbojpeg JPEG.
inline Bytes InJpeg(const Bytes& tiff) { return WithApp1(TurboEncode(DrawPicture(16, 8), 16, 8, TJSAMP_420), App1Exif(tiff)); }
