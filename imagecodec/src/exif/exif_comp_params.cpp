// The YCbCr parameters of a JPEG primary image, checked before it is decoded.
#include <algorithm>

#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"

using namespace codec_status;

namespace {

// Checks the tags that say how the primary image's YCbCr samples are to be read and returns the
// luma coefficients, component order and positioning. The caller's outputs are written only after
// every check has passed, so a failure leaves them untouched. The black and white reference is
// checked but not returned.
bool AnyZeroDenominator(const TIFF_Rational* values, int count) {
  return std::any_of(values, values + count, [](const TIFF_Rational& r) { return r.denominator == 0; });
}

}  // namespace

CodecStatus Exif_CompReader::readParams(std::uint8_t* componentOrder, TIFF_Rational* coefficients,
                                        std::uint16_t* positioning) const {
  const TIFF_Subfile* ifd = ifd0();
  if (!ifd) return kWrongState;
  const TIFF_Entry* table = Exif_CompEntries;
  // The two resolutions may be absent; one that is present is only checked, as no destination is
  // passed.
  for (std::uint16_t tag : {exif_tag::kXResolution, exif_tag::kYResolution}) {
    if (!ifd->search(tag)) continue;
    if (CodecStatus s = table->get(tag, nullptr, *ifd); s != kOk) return s;
  }
  std::uint16_t unit = 0;
  if (CodecStatus s = table->get(exif_tag::kResolutionUnit, &unit, *ifd); s != kOk) return s;
  if (unit < 1 || unit > 3) return kBadFieldValue;

  if (!ifd->search(exif_tag::kYCbCrPositioning)) return kTagAbsent;
  std::uint16_t siting = 0;
  if (CodecStatus s = table->get(exif_tag::kYCbCrPositioning, &siting, *ifd); s != kOk) return s;
  if (siting != 1 && siting != 2) return kBadFieldValue;

  TIFF_Rational luma[3];
  if (CodecStatus s = table->get(exif_tag::kYCbCrCoefficients, luma, *ifd); s != kOk) return s;
  if (AnyZeroDenominator(luma, 3)) return kBadFieldValue;
  TIFF_Rational reference[6];
  if (CodecStatus s = table->get(exif_tag::kReferenceBlackWhite, reference, *ifd); s != kOk) return s;
  if (AnyZeroDenominator(reference, 6)) return kBadFieldValue;

  const TIFF_Subfile* exif = exifIFD();
  if (!exif || !exif->search(exif_tag::kComponentsConfiguration)) return kTagAbsent;
  std::uint8_t order[4];
  if (CodecStatus s = Exif_ExifIFDEntries->get(exif_tag::kComponentsConfiguration, order, *exif); s != kOk) return s;
  bool seen[4] = {};
  // Four different values from 0 to 3 must each occur once. With the last required to be 0, the
  // first three are 1, 2 and 3 in some order.
  for (std::uint8_t b : order) {
    if (b > 3 || seen[b]) return kUnsupported;
    seen[b] = true;
  }
  if (order[3] != 0) return kUnsupported;
  // Turns the codes into zero-based indexes: 1, 2, 3, 0 becomes 0, 1, 2, 255. componentOrder needs
  // room for four bytes.
  for (int i = 0; i < 4; ++i) componentOrder[i] = static_cast<std::uint8_t>(order[i] - 1);
  std::copy(luma, luma + 3, coefficients);
  *positioning = siting;
  return kOk;
}
