#pragma once
// Finds the JPEG rendering and the Exif item of a HEIF file held in memory: walks the boxes,
// takes item types from the item-information entries and extents from the item-location box, then
// copies out the JPEG item and reports where the Exif item lies. Every other box is skipped.
#include <cstdint>
#include <list>
#include <map>
#include <memory>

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
  // The data is read in place and must stay unchanged during the call.
  int Analyze(char* data, unsigned long size);

  const std::uint8_t* innerJpeg() const { return innerJpeg_.get(); }
  std::uint64_t innerJpegLength() const { return innerJpegLength_; }
  bool exifFound() const { return exifFound_; }
  std::uint64_t exifOffset() const { return exifOffset_; }
  std::uint64_t exifLength() const { return exifLength_; }

 private:
  class Reader;
  int BoxStep(Reader& in, std::uint64_t* boxSize);
  int FileTypeStep(Reader& in, std::uint64_t payload);
  int MetaStep(Reader& in, std::uint64_t payload);
  int ItemInformationStep(Reader& in);
  int ItemInformationEntryStep(Reader& in, std::uint64_t payload);
  int ItemReferenceStep(Reader& in, std::uint64_t payload);
  int ItemLocationStep(Reader& in, std::uint64_t payload);

  std::unique_ptr<std::uint8_t[]> innerJpeg_;
  std::uint64_t innerJpegLength_ = 0;
  bool swap_ = true;
  std::uint32_t jpegItemId_ = 0;
  std::map<std::uint32_t, std::list<Extent>> locations_;
  bool exifFound_ = false;
  std::uint64_t exifOffset_ = 0;
  std::uint64_t exifLength_ = 0;
  std::uint32_t exifItemId_ = 0;
  std::uint64_t extentsHeld_ = 0;
};

}  // namespace Pellidor::Heif
