#pragma once
// Hand-made uncompressed TIFFs for the strip readers' edge cases: the pixel strips first, then
// one directory whose fields a test may change or remove.
#include <map>
#include <vector>

#include "byte_builders.h"

class StripFile {
 public:
  // An 8-bit RGB (photometric 2) or YCbCr (6) image of the given size with default fields.
  StripFile(std::uint32_t width, std::uint32_t height, std::uint16_t photometric = 2) {
    set(Long(0x0100, {width}));
    set(Long(0x0101, {height}));
    set(Short(0x0102, {8, 8, 8}));
    set(Short(0x0103, {1}));
    set(Short(0x0106, {photometric}));
    set(Short(0x0115, {3}));
    set(Long(0x0116, {height}));
    set(Rational(0x011A, {72, 1}));
    set(Rational(0x011B, {72, 1}));
    set(Short(0x0128, {2}));
    if (photometric == 6) {
      set(Short(0x0212, {2, 1}));
      set(Short(0x0213, {1}));
      set(Rational(0x0214, {0, 1, 255, 1, 128, 1, 255, 1, 128, 1, 255, 1}));
    }
  }

  void set(const Field& f) { fields_[f.tag] = f; }
  void erase(std::uint16_t tag) { fields_.erase(tag); }
  void addStrip(Bytes strip) { strips_.push_back(std::move(strip)); }
  // Strips of the given sizes, filled with a counter.
  void addStrips(const std::vector<std::uint32_t>& sizes) {
    for (std::uint32_t n : sizes) {
      Bytes b(n);
      for (std::uint32_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(counter_++ * 7);
      addStrip(std::move(b));
    }
  }
  // An EXIF directory (holding ExifVersion) pointed at by IFD0.
  void addExif() { exif_ = true; }
  // Byte counts that differ from the strips' sizes.
  void setByteCounts(std::vector<std::uint32_t> counts) { byteCounts_ = std::move(counts); }

  Bytes bytes(bool bigEndian = false) const {
    std::uint32_t data = 0;
    for (const Bytes& s : strips_) data += static_cast<std::uint32_t>(s.size());
    TiffBytes t(bigEndian, 8 + data + (data % 2));
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> counts;
    for (const Bytes& s : strips_) {
      offsets.push_back(static_cast<std::uint32_t>(t.bytes.size()));
      counts.push_back(static_cast<std::uint32_t>(s.size()));
      t.bytes.insert(t.bytes.end(), s.begin(), s.end());
    }
    std::map<std::uint16_t, Field> all = fields_;
    if (!all.count(0x0111)) all[0x0111] = Long(0x0111, offsets);
    if (!all.count(0x0117)) all[0x0117] = Long(0x0117, byteCounts_.empty() ? counts : byteCounts_);
    if (exif_) all[0x8769] = Long(0x8769, {0});
    std::vector<Field> list;
    for (const auto& [tag, f] : all) list.push_back(f);
    const std::uint32_t ifd0 = t.appendIfd(list);
    if (exif_) {
      const std::uint32_t exif = t.appendIfd({Undefined(0x9000, {'0', '2', '3', '0'})});
      t.patch32(TiffBytes::fieldAt(ifd0, static_cast<std::uint32_t>(list.size() - 1)), exif);
    }
    return t.bytes;
  }

 private:
  std::map<std::uint16_t, Field> fields_;
  std::vector<Bytes> strips_;
  std::vector<std::uint32_t> byteCounts_;
  std::uint32_t counter_ = 1;
  bool exif_ = false;
};
