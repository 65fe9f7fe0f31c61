#pragma once
// Copies of EXIF files that keep the image data byte for byte and rebuild the directories: only
// the tags the library's description tables list survive (with their type and count), every
// directory is laid out afresh and every pointer and offset recomputed. Offsets and lengths
// read from the source are checked against it before anything is copied. A copyist is open
// from openOn to close and serves one copy; when not open its operations give 1001.
#include <cstdint>
#include <memory>

#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/exif/exif_writer.h"
#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_copyist.h"
#include "imagecodec/tiff/tiff_subfile.h"

// An uncompressed EXIF (TIFF) file: directories rebuilt, thumbnail and image strips re-placed.
// Order: openOn, copySubfiles, copyThumbnail, copyImage, close.
class Exif_UncompCopyist : public Exif_Writer {
 public:
  explicit Exif_UncompCopyist(IO_Stream& output);
  ~Exif_UncompCopyist();

  CodecStatus openOn(Exif_UncompReader& reader);
  CodecStatus copySubfiles();
  CodecStatus copyThumbnail();
  CodecStatus copyImage();
  // Rewrites the directories and releases them; the reader stays recorded.
  CodecStatus close();

 private:
  Exif_UncompReader* reader_ = nullptr;
  TIFF_Storage storage_;
  bool open_ = false;
};

// The JPEG copyists' common part: the bytes before the TIFF header copied as they are, and the
// directories on a storage whose origin is the output's TIFF header.
class Exif_JpegCopyBase : public Exif_Writer {
 public:
  explicit Exif_JpegCopyBase(IO_Stream& output);

  CodecStatus openOn(Exif_CompReader& reader);
  // Forgets the reader and deletes the directories, sub-stream and storage.
  void release();
  bool isOpen() const { return reader_ != nullptr; }

 protected:
  // Patches the APP1 length. A written thumbnail that makes the segment too long is cut off:
  // IFD1 is dropped and the segment ends where it began, or, when thumbnailCutFails, 1007 is
  // returned with nothing patched. 1100 when the segment is too long without a thumbnail.
  CodecStatus finishAPP1(bool thumbnailCutFails);
  // Moves the source past its APP1 segment.
  CodecStatus skipSourceAPP1();
  // Copies count source bytes from at to the output's position.
  CodecStatus copySourceBytes(std::uint32_t at, std::uint32_t count);
  std::uint32_t outputOrigin() const { return tiffStream_ ? tiffStream_->origin : 0; }
  IO_Stream& source() const { return reader_->stream(); }
  TIFF_Storage& storage() { return *storage_; }

  Exif_CompReader* reader_ = nullptr;
  std::unique_ptr<IO_Substream> tiffStream_;
  std::unique_ptr<TIFF_Storage> storage_;
};

// An EXIF JPEG copied with every listed tag, its thumbnail (strips or JPEG) and everything after
// the APP1 segment. Order: openOn, copySubfiles, copyThumbnail, copyImage, close.
class Exif_CompCopyist : public Exif_JpegCopyBase {
 public:
  explicit Exif_CompCopyist(IO_Stream& output) : Exif_JpegCopyBase(output) {}
  ~Exif_CompCopyist();

  CodecStatus copySubfiles();
  CodecStatus copyThumbnail();
  // Closes the APP1 segment and copies the rest of the source.
  CodecStatus copyImage();
  CodecStatus close();
  CodecStatus closeAPP1();
};

// An EXIF JPEG copied with a minimal set of tags, its JPEG thumbnail and the caller's APP2
// payloads in place of the source's. Order: openOn, setAPP2 for each payload,
// copyCompThumbnail, copyImage, close.
class Exif_CompCopyistEx : public Exif_JpegCopyBase {
 public:
  static constexpr int kMaxApp2Payloads = 512;
  static constexpr std::uint32_t kMaxApp2Length = 65533;
  struct App2Payload {
    const void* payload;  // the caller's, not copied: valid until copyImage
    std::uint32_t length;
  };

  explicit Exif_CompCopyistEx(IO_Stream& output) : Exif_JpegCopyBase(output) {}
  ~Exif_CompCopyistEx();

  CodecStatus setAPP2(const void* payload, std::uint32_t length);
  CodecStatus copyCompThumbnail();
  CodecStatus copyImage();
  CodecStatus close();
  CodecStatus copyThumbnailTags();
  CodecStatus copyImageTags();
  CodecStatus closeAPP1();

  std::uint16_t app2Count = 0;
  App2Payload app2Table[kMaxApp2Payloads] = {};

  static const TIFF_Entry theRequiredImageTags[];
  static const TIFF_Entry theRequiredExifTags[];
  static const TIFF_Entry theRequiredThumbnailTags[];
};
