#pragma once
// Readers of the pixels of one uncompressed TIFF directory stored in strips: 8-bit RGB, chunky or
// planar (TIFF_RGBReader), and 8-bit chunky YCbCr with subsampled data units (TIFF_YCCReader).
// A reader is unanalysed (width 0) until analyze succeeds; each read continues from the next row.
// The directory and its storage are not owned and must outlive the reader.
#include <cstdint>
#include <memory>

#include "imagecodec/image/image_rational.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/status.h"
#include "imagecodec/tiff/tiff_entry.h"
#include "imagecodec/tiff/tiff_subfile.h"

class Image_ColorConverter;

class TIFF_Reader {
 public:
  explicit TIFF_Reader(const TIFF_Subfile& directory);
  ~TIFF_Reader();
  TIFF_Reader(const TIFF_Reader&) = delete;
  TIFF_Reader& operator=(const TIFF_Reader&) = delete;

  // 0 when the directory's PhotometricInterpretation is expected, 1201 when it is another value,
  // the lookup's status otherwise.
  CodecStatus photometricInterpretation(std::uint16_t expected) const;
  // Width, height, Compression, PlanarConfiguration; XResolution and YResolution checked;
  // ResolutionUnit. 1202 for a zero side, a planar configuration other than 1 or 2 or a unit
  // outside 1 to 3.
  CodecStatus readBasicParams(std::uint16_t* compression, std::uint16_t* planar);
  // SamplesPerPixel must be samples (1003); BitsPerSample, when present, SHORT with that count.
  CodecStatus readBitsPerSample(std::uint16_t samples, std::uint16_t* bits) const;
  // Reads the strip tables and RowsPerStrip (capped at the height). On failure no table is kept.
  CodecStatus initializeSegments();
  void releaseSegments();
  bool isCompleted() const { return nextRow_ == height_; }

  std::uint32_t imageWidth() const { return width_; }
  std::uint32_t imageHeight() const { return height_; }
  std::uint32_t rowsPerStrip() const { return rowsPerStrip_; }
  std::uint32_t stripCount() const { return stripCount_; }
  std::uint32_t nextRow() const { return nextRow_; }

  // The readers' tag descriptions.
  static const TIFF_Entry theRequired[];
  // Tags every analysis requires (0-terminated).
  static const std::uint16_t theDefaultRequired[];

 protected:
  // 1203 unless every tag of the 0-terminated list is in the directory.
  CodecStatus checkRequired(const std::uint16_t* required) const;
  // Allocates the strip buffer (zeroed) once the image's imageBytes of strips could fit in the
  // stream: 1202 when they or one strip could not, 1002 above the library's image bound.
  CodecStatus allocateStrip(std::uint64_t bytes, std::uint64_t imageBytes);
  // Reads strip index whole into the buffer at byte offset at.
  CodecStatus loadStrip(std::uint32_t index, std::uint64_t at);
  // Rows of the strip that starts at row.
  std::uint32_t rowsInStrip(std::uint32_t row) const;
  // Forgets the analysis: sizes 0, tables and buffer freed.
  void reset();

  const TIFF_Subfile* directory_;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  std::uint32_t rowWidth_ = 0;
  std::uint32_t rowsPerStrip_ = 0;
  std::uint32_t stripCount_ = 0;
  std::unique_ptr<std::uint32_t[]> stripOffsets_;
  std::unique_ptr<std::uint32_t[]> stripByteCounts_;
  std::unique_ptr<std::uint8_t[]> stripBuffer_;
  std::uint64_t stripBufferBytes_ = 0;
  std::uint32_t nextRow_ = 0;
};

class TIFF_RGBReader : public TIFF_Reader {
 public:
  explicit TIFF_RGBReader(const TIFF_Subfile& directory) : TIFF_Reader(directory) {}

  CodecStatus analyze() { return analyze(theDefaultRequired); }
  // 1201 for another photometric interpretation, 1003 for compressed or non-8-bit data, 1202 for
  // a strip count other than the rows need.
  CodecStatus analyze(const std::uint16_t* required);
  // The whole image from row 0 as a new RGB image; 1001 when not analysed.
  CodecStatus readRGB(Image_RGB*& out);
  // The next min(lines, remaining) rows; 1000 for no lines, 1001 when none remain.
  CodecStatus readRGBLines(Image_RGB*& out, std::int32_t lines);
  // Fills image's rows from the next row on, as its layout says.
  CodecStatus readChunkyRGB(Image_RGB& image);
  CodecStatus readPlanarRGB(Image_RGB& image);

  std::uint16_t planarConfiguration() const { return planar_; }

 private:
  CodecStatus readRows(Image_RGB*& out, std::uint32_t rows);

  std::uint16_t planar_ = 1;
};

class TIFF_YCCReader : public TIFF_Reader {
 public:
  explicit TIFF_YCCReader(const TIFF_Subfile& directory) : TIFF_Reader(directory) {}

  CodecStatus analyze() { return analyze(theDefaultRequired, theDefaultDescriptions); }
  // 1201 for another photometric interpretation, 1003 for compressed, planar or non-8-bit data,
  // 1202 for parameters the unpacking does not cover.
  CodecStatus analyze(const std::uint16_t* required, const TIFF_Entry* descriptions);
  CodecStatus readYCCParams(const TIFF_Entry* descriptions);
  // The whole image from row 0; 1001 when not analysed.
  CodecStatus readYCC(Image_YCC*& out);
  // The next band of min(remaining, lines rounded down to the vertical factor) rows; 1000 for
  // fewer lines than the factor, 1001 when none remain.
  CodecStatus readYCCLines(Image_YCC*& out, std::int32_t lines);
  // The whole image converted to a new RGB image, in bands of 16 rows.
  CodecStatus readRGB(Image_RGB*& out);
  // Fills image's rows from the next row on.
  CodecStatus readChunkyYCC(Image_YCC& image);
  // From row 0, converts bands of kBandLines until the converter's region is full, giving each
  // band the positioning and, when given, the coefficients.
  CodecStatus convertBands(Image_ColorConverter& converter, const Image_Rational* coefficients,
                           std::int16_t positioning);

  std::uint16_t hSubsampling() const { return h_; }
  std::uint16_t vSubsampling() const { return v_; }
  std::uint16_t positioning() const { return positioning_; }
  const TIFF_Rational* coefficients() const { return coefficients_; }
  Image_Rational imageCoefficient(int i) const { return {coefficients_[i].numerator, coefficients_[i].denominator}; }

  static const std::uint16_t theYCCRequired[];
  static const TIFF_Entry theDefaultDescriptions[];
  static constexpr std::int32_t kBandLines = 16;

 private:
  CodecStatus readBand(Image_YCC*& out, std::uint32_t rows);
  // Bytes of the data units of one group of v rows.
  std::uint64_t groupBytes() const;

  TIFF_Rational coefficients_[3] = {};
  std::uint16_t positioning_ = 0;
  std::uint16_t h_ = 0;
  std::uint16_t v_ = 0;
};
