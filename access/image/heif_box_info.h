#pragma once
// Finds the JPEG rendering and the Exif item of a HEIF file held in memory: walks the boxes,
// takes item types from the item-information entries and extents from the item-location box, then
// copies out the JPEG item and reports where the Exif item lies. Every other box is skipped.
#include <cstdint>
#include <memory>
#include <optional>

namespace Pellidor::Heif {

class CHeifBoxInfo {
 public:
  struct Extent {
    std::uint64_t offset;
    std::uint64_t length;
  };

  CHeifBoxInfo();
  virtual ~CHeifBoxInfo();
  CHeifBoxInfo(const CHeifBoxInfo&) = delete;
  CHeifBoxInfo& operator=(const CHeifBoxInfo&) = delete;

  // 0: the inner JPEG was copied out (the Exif fields say whether the Exif item was found); -1 no
  // data; -4 no JPEG item; -5 no location for it, or it lies outside the data or cannot be held.
  // The data is read in place and must stay unchanged during the call. Boxes nested deeper than
  // kMaxBoxDepth end the walk; besides the JPEG copy, memory does not grow with the input.
  int Analyze(char* data, unsigned long size);

  static constexpr int kMaxBoxDepth = 8;

  const std::uint8_t* innerJpeg() const { return innerJpeg_.get(); }
  std::uint64_t innerJpegLength() const { return innerJpegLength_; }
  bool exifFound() const { return exifFound_; }
  std::uint64_t exifOffset() const { return exifOffset_; }
  std::uint64_t exifLength() const { return exifLength_; }

 private:
  class Reader;
  void Walk(const std::uint8_t* data, std::uint64_t size);
  void NoteExtent(std::uint32_t item, const Extent& extent);
  int BoxStep(Reader& in, std::uint64_t* boxSize);
  int FileTypeStep(Reader& in, std::uint64_t payload);
  int MetaStep(Reader& in, std::uint64_t payload);
  int ItemInformationStep(Reader& in);
  int ItemInformationEntryStep(Reader& in, std::uint64_t payload);
  int ItemReferenceStep(Reader& in, std::uint64_t payload);
  int ItemLocationStep(Reader& in, std::uint64_t payload);

  std::unique_ptr<std::uint8_t[]> innerJpeg_;
  std::uint64_t innerJpegLength_ = 0;
  std::uint32_t jpegItemId_ = 0;
  // Only the first extent of the two items is used: the walk runs once for the item IDs, then
  // once more keeping just their first extents.
  bool keepLocations_ = false;
  int depth_ = 0;
  std::optional<Extent> jpegLocation_;
  std::optional<Extent> exifLocation_;
  bool exifFound_ = false;
  std::uint64_t exifOffset_ = 0;
  std::uint64_t exifLength_ = 0;
  std::uint32_t exifItemId_ = 0;
};

}  // namespace Pellidor::Heif
