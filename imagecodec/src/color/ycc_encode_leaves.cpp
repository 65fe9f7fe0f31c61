// Row operations of the encoding leaves: luma per pixel, chroma averaged (centred siting) or
// filtered 1-2-1 around the co-sited sample, every division rounded half to even.
#include <cstring>

#include "color_pixels.h"
#include "imagecodec/color/image_color_leaves.h"

using namespace codec_status;
using namespace color_pixels;

// A pixel's luma and its chroma contributions: the differences (B - Y) / (1 - kB) and
// (R - Y) / (1 - kR) for the computed variant, the table chroma values for the table variant.
template <class D, std::int32_t L, bool T>
struct Image_YCCEncodeLeaf<D, L, T>::Sample {
  std::uint8_t y;
  std::int32_t cb;
  std::int32_t cr;
};

namespace {

std::uint16_t LumaPart(int offset, std::int32_t v) {
  std::uint16_t out;
  std::memcpy(&out, TRGB_YCC_TABLE + offset + 2 * v, sizeof out);
  return out;
}

// The chroma of a sum of contributions of total weight W (1, 2, 4 or 16).
template <bool T, int W>
std::uint8_t Chroma(std::int32_t sum) {
  if constexpr (T) {
    return TableChroma<W>(sum);
  } else {
    constexpr int k = W == 1 ? 1 : W == 2 ? 2 : W == 4 ? 3 : 5;
    return CalcChroma<k>(sum);
  }
}

}  // namespace

template <class D, std::int32_t L, bool T>
CodecStatus Image_YCCEncodeLeaf<D, L, T>::setup(const Image_YCC* ycc, std::int32_t x, std::int32_t y,
                                                std::int32_t& rows) {
  if constexpr (!T) {
    if (CodecStatus s = Image_LoadCoefficients(ycc, kRed, kGreen, kBlue); s != kOk) return s;
    cbQuotient_.set(65536 - std::int64_t{kBlue});
    crQuotient_.set(65536 - std::int64_t{kRed});
  }
  return D::setup(ycc, x, y, rows);
}

template <class D, std::int32_t L, bool T>
const std::uint8_t* Image_YCCEncodeLeaf<D, L, T>::pixelAt(std::int32_t r, std::int32_t i) const {
  return Layout<L>::row(*this->rgbImage, r) + static_cast<std::size_t>(this->left + i) * Layout<L>::kBytes;
}

template <class D, std::int32_t L, bool T>
typename Image_YCCEncodeLeaf<D, L, T>::Sample Image_YCCEncodeLeaf<D, L, T>::at(const std::uint8_t* row, std::int32_t i) {
  std::int32_t red, green, blue;
  Layout<L>::load(row + static_cast<std::size_t>(i) * Layout<L>::kBytes, red, green, blue);
  if constexpr (T) {
    const std::int32_t y = (LumaPart(make_table::kRedLumaOffset, red) + LumaPart(make_table::kGreenLumaOffset, green) +
                            LumaPart(make_table::kBlueLumaOffset, blue)) >> 8;
    return {static_cast<std::uint8_t>(y), TRGB_YCC_TABLE[make_table::kCbOffset + blue - y + 255],
            TRGB_YCC_TABLE[make_table::kCrOffset + red - y + 255]};
  } else {
    const std::int32_t s = Wrap(std::int64_t{kRed} * red + std::int64_t{kGreen} * green + std::int64_t{kBlue} * blue);
    lumaSum = s;
    const std::int32_t y = s >= 0xFF8000 ? 255 : std::max(0, (s + 0x8000) >> 16);
    const auto difference = [s](std::int32_t c, const DifferenceQuotient& d) {
      return static_cast<std::int16_t>(d.of(Wrap(std::int64_t{c} * 65536 - s)));
    };
    return {static_cast<std::uint8_t>(y), difference(blue, cbQuotient_), difference(red, crQuotient_)};
  }
}

template <class D, std::int32_t L, bool T>
void Image_YCCEncodeLeaf<D, L, T>::copyLine() {
  const std::uint8_t* here = pixelAt(this->row, 0);
  for (std::int32_t i = 0; i < this->columns; ++i) {
    const Sample p = at(here, i);
    this->yPtr[i] = p.y;
    this->cbPtr[i] = Chroma<T, 1>(p.cb);
    this->crPtr[i] = Chroma<T, 1>(p.cr);
  }
  ++this->row;
}

template <class D, std::int32_t L, bool T>
void Image_YCCEncodeLeaf<D, L, T>::centeredSingleLine() {
  const std::uint8_t* here = pixelAt(this->row, 0);
  const std::int32_t c = this->columns;
  for (std::int32_t k = 0; k < c / 2; ++k) {
    const Sample a = at(here, 2 * k), b = at(here, 2 * k + 1);
    this->yPtr[2 * k] = a.y;
    this->yPtr[2 * k + 1] = b.y;
    this->cbPtr[k] = Chroma<T, 2>(a.cb + b.cb);
    this->crPtr[k] = Chroma<T, 2>(a.cr + b.cr);
  }
  if (c % 2 == 1) {
    const Sample p = at(here, c - 1);
    this->yPtr[c - 1] = this->yPtr[c] = p.y;
    this->cbPtr[c / 2] = Chroma<T, 1>(p.cb);
    this->crPtr[c / 2] = Chroma<T, 1>(p.cr);
  }
  ++this->row;
}

template <class D, std::int32_t L, bool T>
void Image_YCCEncodeLeaf<D, L, T>::centeredMultiLine() {
  const std::uint8_t* here = pixelAt(this->row, 0);
  const std::uint8_t* below = pixelAt(this->row + 1, 0);
  std::uint8_t* lower = this->yPtr + this->yccStrip->width;
  for (std::int32_t i = 0; i < this->columns; ++i) {
    const Sample a = at(here, i), b = at(below, i);
    this->yPtr[i] = a.y;
    lower[i] = b.y;
    this->cbPtr[i] = Chroma<T, 2>(a.cb + b.cb);
    this->crPtr[i] = Chroma<T, 2>(a.cr + b.cr);
  }
  this->row += 2;
}

template <class D, std::int32_t L, bool T>
void Image_YCCEncodeLeaf<D, L, T>::centeredSquareLine() {
  const std::uint8_t* here = pixelAt(this->row, 0);
  const std::uint8_t* below = pixelAt(this->row + 1, 0);
  std::uint8_t* lower = this->yPtr + this->yccStrip->width;
  const std::int32_t c = this->columns;
  for (std::int32_t k = 0; k < c / 2; ++k) {
    const Sample a = at(here, 2 * k), b = at(here, 2 * k + 1);
    const Sample d = at(below, 2 * k), e = at(below, 2 * k + 1);
    this->yPtr[2 * k] = a.y;
    this->yPtr[2 * k + 1] = b.y;
    lower[2 * k] = d.y;
    lower[2 * k + 1] = e.y;
    this->cbPtr[k] = Chroma<T, 4>(a.cb + b.cb + d.cb + e.cb);
    this->crPtr[k] = Chroma<T, 4>(a.cr + b.cr + d.cr + e.cr);
  }
  if (c % 2 == 1) {
    const Sample a = at(here, c - 1), b = at(below, c - 1);
    this->yPtr[c - 1] = a.y;
    lower[c - 1] = b.y;
    this->yPtr[c] = lower[c] = a.y;
    this->cbPtr[c / 2] = Chroma<T, 2>(a.cb + b.cb);
    this->crPtr[c / 2] = Chroma<T, 2>(a.cr + b.cr);
  }
  this->row += 2;
}

template <class D, std::int32_t L, bool T>
void Image_YCCEncodeLeaf<D, L, T>::cositedYLine() {
  const std::uint8_t* here = pixelAt(this->row, 0);
  const std::int32_t c = this->columns;
  for (std::int32_t i = 0; i < c; ++i) this->yPtr[i] = at(here, i).y;
  if (this->hShift == 1 && c % 2 == 1) this->yPtr[c] = this->yPtr[c - 1];
  ++this->row;
}

template <class D, std::int32_t L, bool T>
void Image_YCCEncodeLeaf<D, L, T>::cositedSingleLine() {
  const std::uint8_t* here = pixelAt(this->row, 0);
  const std::int32_t c = this->columns;
  Sample before{};
  for (std::int32_t k = 0; 2 * k < c; ++k) {
    const Sample p = at(here, 2 * k);
    this->yPtr[2 * k] = p.y;
    const bool pair = 2 * k + 1 < c;
    const Sample q = pair ? at(here, 2 * k + 1) : Sample{};
    if (pair) this->yPtr[2 * k + 1] = q.y;
    if (k == 0 || !pair) {
      this->cbPtr[k] = Chroma<T, 1>(p.cb);
      this->crPtr[k] = Chroma<T, 1>(p.cr);
    } else {
      this->cbPtr[k] = Chroma<T, 4>(before.cb + 2 * p.cb + q.cb);
      this->crPtr[k] = Chroma<T, 4>(before.cr + 2 * p.cr + q.cr);
    }
    before = q;
  }
  if (c % 2 == 1) this->yPtr[c] = this->yPtr[c - 1];
  ++this->row;
}

template <class D, std::int32_t L, bool T>
void Image_YCCEncodeLeaf<D, L, T>::cositedMultiLine() {
  const std::uint8_t* above = pixelAt(this->row - 1, 0);
  const std::uint8_t* here = pixelAt(this->row, 0);
  const std::uint8_t* below = pixelAt(this->row + 1, 0);
  std::uint8_t* lower = this->yPtr + this->yccStrip->width;
  for (std::int32_t i = 0; i < this->columns; ++i) {
    const Sample u = at(above, i), a = at(here, i), b = at(below, i);
    this->yPtr[i] = a.y;
    lower[i] = b.y;
    this->cbPtr[i] = Chroma<T, 4>(u.cb + 2 * a.cb + b.cb);
    this->crPtr[i] = Chroma<T, 4>(u.cr + 2 * a.cr + b.cr);
  }
  this->row += 2;
}

template <class D, std::int32_t L, bool T>
void Image_YCCEncodeLeaf<D, L, T>::cositedSquareLine() {
  const std::uint8_t* above = pixelAt(this->row - 1, 0);
  const std::uint8_t* here = pixelAt(this->row, 0);
  const std::uint8_t* below = pixelAt(this->row + 1, 0);
  std::uint8_t* lower = this->yPtr + this->yccStrip->width;
  const std::int32_t c = this->columns;
  // The 1-2-1 vertical sums of column j, with the luma of the pair's two rows written.
  const auto column = [&](std::int32_t j, std::int32_t& cb, std::int32_t& cr) {
    const Sample u = at(above, j), a = at(here, j), b = at(below, j);
    this->yPtr[j] = a.y;
    lower[j] = b.y;
    cb = u.cb + 2 * a.cb + b.cb;
    cr = u.cr + 2 * a.cr + b.cr;
  };
  std::int32_t beforeCb = 0, beforeCr = 0;
  for (std::int32_t k = 0; 2 * k < c; ++k) {
    std::int32_t cb, cr, nextCb = 0, nextCr = 0;
    column(2 * k, cb, cr);
    const bool pair = 2 * k + 1 < c;
    if (pair) column(2 * k + 1, nextCb, nextCr);
    if (k == 0 || !pair) {
      this->cbPtr[k] = Chroma<T, 4>(cb);
      this->crPtr[k] = Chroma<T, 4>(cr);
    } else {
      this->cbPtr[k] = Chroma<T, 16>(beforeCb + 2 * cb + nextCb);
      this->crPtr[k] = Chroma<T, 16>(beforeCr + 2 * cr + nextCr);
    }
    beforeCb = nextCb;
    beforeCr = nextCr;
  }
  if (c % 2 == 1) this->yPtr[c] = lower[c] = this->yPtr[c - 1];
  this->row += 2;
}

template class Image_YCCEncodeLeaf<Image_RGB2YCCConverter, Image_RGB::kRGB, false>;
template class Image_YCCEncodeLeaf<Image_DIB2YCCConverter, Image_RGB::kDIB, false>;
template class Image_YCCEncodeLeaf<Image_Pix2YCCConverter, Image_RGB::kPixMap, false>;
template class Image_YCCEncodeLeaf<Image_RGB2YCCConverter, Image_RGB::kRGB, true>;
template class Image_YCCEncodeLeaf<Image_DIB2YCCConverter, Image_RGB::kDIB, true>;
template class Image_YCCEncodeLeaf<Image_Pix2YCCConverter, Image_RGB::kPixMap, true>;
