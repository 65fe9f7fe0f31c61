#pragma once
// Every lookup the camera access bundle makes, on every entry of every directory a reader opened:
// the checks must hold for any bytes.
#include <cstdint>
#include <vector>

#include "imagecodec/exif/exif_reader.h"
#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/stream/file_stream.h"

inline void WalkDirectory(const TIFF_Subfile* dir, const TIFF_Entry* descriptions) {
  if (!dir) return;
  std::uint8_t small[64];
  for (std::uint16_t i = 0; i < dir->count(); ++i) {
    const std::uint16_t tag = dir->indexAt(i)->tag;
    dir->search(tag);
    dir->countAt(tag);
    dir->typeAt(tag);
    const std::uint64_t size = dir->sizeAt(tag);
    dir->valueAt(tag, small, sizeof small);
    dir->intValueAt(tag, small, sizeof small);
    // The bundle sizes its buffer from sizeAt; bounded here as it bounds its own copies.
    if (size <= (1u << 20)) {
      std::vector<std::uint8_t> value(static_cast<std::size_t>(size) + 1);
      dir->valueAt(tag, value.data(), value.size());
    }
  }
  if (descriptions) {
    for (const TIFF_Entry* d = descriptions; !d->isEnd(); ++d) {
      std::uint8_t value[4096];
      d->get(value, sizeof value / 8, *dir);
    }
  }
}

inline void WalkReader(const Exif_Reader& reader) {
  WalkDirectory(reader.ifd0(), Exif_CompEntries);
  WalkDirectory(reader.ifd1(), Exif_CompThumbnailEntries);
  WalkDirectory(reader.exifIFD(), Exif_ExifIFDEntries);
  WalkDirectory(reader.gpsIFD(), GPS_Entries);
  WalkDirectory(reader.ifd1ExifIFD(), Exif_ExifIFDEntries);
  WalkDirectory(reader.ifd1GpsIFD(), GPS_Entries);
  WalkDirectory(reader.interoperabilityIFD(), Exif_InterOperabilityIFDEntries);
  reader.imageOrientation();
}

// The input copied into a block of exactly its size, so a read past the end is a sanitizer error.
struct FuzzStream {
  FuzzStream(const std::uint8_t* data, std::size_t size) : bytes(data, data + size) {
    unsigned int length = static_cast<unsigned int>(bytes.size());
    stream.open(bytes.data(), &length, false);
  }
  std::vector<std::uint8_t> bytes;
  FileStream stream;
};
