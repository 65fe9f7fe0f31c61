// Copies between YCC images: rows of a band into a larger image, and 4:2:2 <-> 4:2:0.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "imagecodec/image/image_ycc.h"

using namespace codec_status;

namespace {

// What a copy writes where the source has no samples.
constexpr std::uint8_t kLumaPad = 165;
// The midpoint of the 8-bit range, which stands for no colour difference.
constexpr std::uint8_t kChromaPad = 128;

// Both factors are widened before the multiplication, so the offset is not limited to 32 bits.
std::size_t Index(std::int32_t row, std::int32_t stride) { return static_cast<std::size_t>(row) * static_cast<std::size_t>(stride); }

// Copies count samples and pads the row to its full width.
void CopyPadded(std::uint8_t* out, std::int32_t outWidth, const std::uint8_t* in, std::int32_t count, std::uint8_t pad) {
  const std::int32_t n = std::min(count, outWidth);
  std::memcpy(out, in, static_cast<std::size_t>(n));
  std::memset(out + n, pad, static_cast<std::size_t>(outWidth - n));
}

// Rounds both sizes up to even numbers, 5 becoming (5 + 1) & ~1 = 6, because create() refuses
// sizes that the factors do not divide.
std::unique_ptr<Image_YCC> NewEvenImage(const Image_YCC& source, std::int16_t v, std::int16_t positioning) {
  std::unique_ptr<Image_YCC> image(new (std::nothrow) Image_YCC(2, v));
  if (!image) return nullptr;
  image->positioning = positioning;
  if (image->create((source.width + 1) & ~1, (source.height + 1) & ~1) != kOk) return nullptr;
  return image;
}

// The luma plane copied; an added row for an odd source height repeats the last one.
void CopyLuma(const Image_YCC& source, Image_YCC& target) {
  // One block copy works only while both strides are equal. The callers accept horizontal factor 2
  // alone, for which create() demands an even width, so the rounding in NewEvenImage() leaves the
  // width unchanged.
  std::memcpy(target.yPlane, source.yPlane, Index(source.height, source.width));
  for (std::int32_t y = source.height; y < target.height; ++y) {
    std::memcpy(target.yPlane + Index(y, target.width), target.yPlane + Index(source.height - 1, target.width),
                static_cast<std::size_t>(target.width));
  }
}

}  // namespace

CodecStatus Image_YCC::copyFromYCC(const Image_YCC* source, std::int32_t startRow) {
  // Unsuitable arguments leave this image untouched and still return kOk, so the status does not
  // tell whether anything was copied.
  if (!source || !yPlane || !source->yPlane || source->width > width || startRow < 0) return kOk;
  if (source->hSubsampling != hSubsampling || source->vSubsampling != vSubsampling) return kOk;
  // With 8 source rows, startRow 6 leaves 2 rows to copy; a startRow past the end gives 0, and the
  // whole image is then padding.
  const std::int32_t rows = std::max(0, std::min(source->height - startRow, height));
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* out = yPlane + Index(y, width);
    if (y < rows) {
      CopyPadded(out, width, source->yPlane + Index(startRow + y, source->width), source->width, kLumaPad);
    } else {
      std::memset(out, kLumaPad, static_cast<std::size_t>(width));
    }
  }
  // Rounded up so that a last unpaired luma row keeps its chroma: 5 rows with factor 2 need 3
  // chroma rows.
  const std::int32_t chromaRows = (rows + vSubsampling - 1) / vSubsampling;
  const std::int32_t first = startRow / vSubsampling;
  for (std::uint8_t* plane : {cbPlane, crPlane}) {
    const std::uint8_t* in = plane == cbPlane ? source->cbPlane : source->crPlane;
    for (std::int32_t k = 0; k < chromaHeight(); ++k) {
      std::uint8_t* out = plane + Index(k, chromaWidth);
      if (k < chromaRows) {
        CopyPadded(out, chromaWidth, in + Index(first + k, source->chromaWidth), source->chromaWidth, kChromaPad);
      } else {
        std::memset(out, kChromaPad, static_cast<std::size_t>(chromaWidth));
      }
    }
  }
  return kOk;
}

namespace {

// A new image in the other layout with the luma copied; each chroma plane then goes through
// convert(source plane, target plane).
template <typename Convert>
Image_YCC* Resampled(const Image_YCC& source, std::int16_t v, std::int16_t positioning, Convert convert) {
  // Until release() the target belongs to the unique_ptr; afterwards the caller must delete it.
  std::unique_ptr<Image_YCC> target = NewEvenImage(source, v, positioning);
  if (!target) return nullptr;
  CopyLuma(source, *target);
  convert(source.cbPlane, target->cbPlane, *target);
  convert(source.crPlane, target->crPlane, *target);
  return target.release();
}

}  // namespace

Image_YCC* Image_YCC::copy422to420() const {
  if (!yPlane || hSubsampling != 2 || vSubsampling != 1) return nullptr;
  const std::int32_t n = chromaWidth;
  return Resampled(*this, 2, kCentered, [&](const std::uint8_t* in, std::uint8_t* out, const Image_YCC& target) {
    for (std::int32_t k = 0; k < target.chromaHeight(); ++k) {
      const std::uint8_t* a = in + Index(2 * k, n);
      std::uint8_t* o = out + Index(k, target.chromaWidth);
      // An odd source height leaves the last chroma row without a partner, so it is copied alone:
      // with 5 rows, k = 2 gives 5 >= 5, and reading row 5 would run past the plane.
      if (2 * k + 1 >= height) {
        std::memcpy(o, a, static_cast<std::size_t>(n));
        continue;
      }
      const std::uint8_t* b = a + n;
      // The mean of two vertical neighbours, rounded down: 100 and 103 give 203 >> 1 = 101.
      for (std::int32_t j = 0; j < n; ++j) o[j] = static_cast<std::uint8_t>((a[j] + b[j]) >> 1);
    }
  });
}

Image_YCC* Image_YCC::copy420to422() const {
  if (!yPlane || hSubsampling != 2 || vSubsampling != 2) return nullptr;
  const std::int32_t n = chromaWidth;
  return Resampled(*this, 1, kCosited, [&](const std::uint8_t* in, std::uint8_t* out, const Image_YCC& target) {
    // Each source chroma row is filtered horizontally once and fills two target rows, 2k and 2k +
    // 1.
    for (std::int32_t k = 0; k < chromaHeight(); ++k) {
      const std::uint8_t* s = in + Index(k, n);
      std::uint8_t* o = out + Index(2 * k, target.chromaWidth);
      // The first sample has no left neighbour to blend with. For later ones, s = 100, 120 gives
      // o[1] = (360 + 100) >> 2 = 115.
      o[0] = s[0];
      // Centred samples moved a quarter of a chroma sample to the co-sited position.
      for (std::int32_t j = 1; j < n; ++j) o[j] = static_cast<std::uint8_t>((3 * s[j] + s[j - 1]) >> 2);
      std::memcpy(o + target.chromaWidth, o, static_cast<std::size_t>(n));
    }
  });
}

// Here v is the wanted vertical factor, and the first argument is ignored. The chosen conversion
// returns null when this image is not in the layout it converts from.
Image_YCC* Image_YCC::copy(std::int16_t, std::int16_t v) const { return v == 1 ? copy420to422() : copy422to420(); }
