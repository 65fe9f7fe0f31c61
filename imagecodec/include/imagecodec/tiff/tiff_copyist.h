#pragma once
#include "imagecodec/status.h"
#include "imagecodec/tiff/tiff_subfile.h"

// The strips of one directory moved into another file's directory, which must already hold
// StripOffsets and StripByteCounts with the source's strip count.
class TIFF_Copyist {
 public:
  TIFF_Copyist(const TIFF_Subfile& source, TIFF_Subfile& destination) : source_(&source), destination_(&destination) {}
  CodecStatus copy() const;

 private:
  const TIFF_Subfile* source_;
  TIFF_Subfile* destination_;
};
