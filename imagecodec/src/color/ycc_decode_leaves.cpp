// Row operations of the decoding leaves: chroma selected or interpolated per pixel, then the
// pixel computed or looked up and stored in the destination's layout.
#include <algorithm>

#include "color_pixels.h"
#include "imagecodec/color/image_color_leaves.h"

using namespace codec_status;
using namespace color_pixels;

void color_pixels::TableOffsets::load() {
  for (std::int32_t c = 0; c < 256; ++c) {
    const std::int32_t yr = std::clamp(128 - 1402 * (c - 128) / 1000, 1, 254);
    const std::int32_t yb = std::clamp(128 - 1772 * (c - 128) / 1000, 1, 254);
    red[c] = static_cast<std::int16_t>(TR_RGB_TABLE[yr * 256 + c] - yr);
    blue[c] = static_cast<std::int16_t>(TB_RGB_TABLE[yb * 256 + c] - yb);
  }
}

template <class D, std::int32_t L, bool T>
CodecStatus Image_YCCDecodeLeaf<D, L, T>::setup(const Image_YCC* ycc, std::int32_t x, std::int32_t y,
                                                std::int32_t& rows) {
  if constexpr (!T) {
    if (CodecStatus s = Image_LoadCoefficients(ycc, kRed, kGreen, kBlue); s != kOk) return s;
    green_.set(kGreen);
    plain_ = kRed >= 0 && kBlue >= 0 && green_.multiplies();
  } else if (!offsetsLoaded_) {
    offsets_.load();
    offsetsLoaded_ = true;
  }
  return D::setup(ycc, x, y, rows);
}

template <class D, std::int32_t L, bool T>
std::uint8_t* Image_YCCDecodeLeaf<D, L, T>::pixelRow(std::int32_t r) const {
  return Layout<L>::row(*this->rgbImage, r) + static_cast<std::size_t>(this->left) * Layout<L>::kBytes;
}

template <class D, std::int32_t L, bool T>
inline void Image_YCCDecodeLeaf<D, L, T>::put(std::uint8_t* pixel, std::int32_t y, std::int32_t cb, std::int32_t cr) const {
  if constexpr (T) {
    Layout<L>::store(pixel, Clamp255(y + offsets_.red[cr]), Clamp255(y + 135 - TRB_RGB_TABLE[cr * 256 + cb]),
                     Clamp255(y + offsets_.blue[cb]));
  } else {
    std::uint8_t r, g, b;
    if (plain_) {
      PlainCalcToRGB(131072 - 2 * kRed, 131072 - 2 * kBlue, kRed, kBlue, kGreen >> 1, green_, y, cb, cr, r, g, b);
    } else {
      FastCalcToRGB(kRed, kGreen, kBlue, green_, y, cb, cr, r, g, b);
    }
    Layout<L>::store(pixel, r, g, b);
  }
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::convertLine(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr) {
  std::uint8_t* out = pixelRow(this->row++);
  for (std::int32_t i = 0; i < this->columns; ++i, out += Layout<L>::kBytes) put(out, y[i], cb[i], cr[i]);
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::centeredSingleLine() {
  std::uint8_t* out = pixelRow(this->row++);
  const std::uint8_t* y = this->yPtr;
  const std::int32_t pairs = this->columns / 2;
  for (std::int32_t k = 0; k < pairs; ++k, out += 2 * Layout<L>::kBytes) {
    const std::int32_t cb = this->cbPtr[k], cr = this->crPtr[k];
    if constexpr (T) {
      // The two pixels share their chroma and so all three offsets.
      const std::int32_t red = offsets_.red[cr], green = 135 - TRB_RGB_TABLE[cr * 256 + cb], blue = offsets_.blue[cb];
      for (int j = 0; j < 2; ++j) {
        const std::int32_t luma = y[2 * k + j];
        Layout<L>::store(out + j * Layout<L>::kBytes, Clamp255(luma + red), Clamp255(luma + green),
                         Clamp255(luma + blue));
      }
    } else {
      put(out, y[2 * k], cb, cr);
      put(out + Layout<L>::kBytes, y[2 * k + 1], cb, cr);
    }
  }
  if (this->columns % 2 == 1) put(out, y[this->columns - 1], this->cbPtr[pairs], this->crPtr[pairs]);
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::centeredMultiLine() {
  const std::uint8_t* lower = this->yPtr + this->yccStrip->width;
  std::uint8_t* a = pixelRow(this->row);
  std::uint8_t* b = pixelRow(this->row + 1);
  for (std::int32_t i = 0; i < this->columns; ++i) {
    put(a + i * Layout<L>::kBytes, this->yPtr[i], this->cbPtr[i], this->crPtr[i]);
    put(b + i * Layout<L>::kBytes, lower[i], this->cbPtr[i], this->crPtr[i]);
  }
  this->row += 2;
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::centeredSquareLine() {
  const std::uint8_t* lower = this->yPtr + this->yccStrip->width;
  std::uint8_t* a = pixelRow(this->row);
  std::uint8_t* b = pixelRow(this->row + 1);
  for (std::int32_t i = 0; i < this->columns; ++i) {
    const std::int32_t cb = this->cbPtr[i >> 1], cr = this->crPtr[i >> 1];
    put(a + i * Layout<L>::kBytes, this->yPtr[i], cb, cr);
    put(b + i * Layout<L>::kBytes, lower[i], cb, cr);
  }
  this->row += 2;
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::cositedSingleLine(const std::uint8_t* y, const std::uint8_t* cb,
                                                      const std::uint8_t* cr) {
  std::uint8_t* out = pixelRow(this->row++);
  const std::int32_t n = (this->columns + 1) / 2;
  for (std::int32_t i = 0; i < this->columns; ++i, out += Layout<L>::kBytes) {
    const std::int32_t k = i >> 1;
    if ((i & 1) == 0 || k + 1 >= n) {
      put(out, y[i], cb[k], cr[k]);
    } else {
      put(out, y[i], Average2(cb[k], cb[k + 1]), Average2(cr[k], cr[k + 1]));
    }
  }
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::cositedMultiLine(const std::uint8_t* y, const std::uint8_t* pcb,
                                                     const std::uint8_t* pcr) {
  std::uint8_t* out = pixelRow(this->row++);
  for (std::int32_t i = 0; i < this->columns; ++i, out += Layout<L>::kBytes) {
    put(out, y[i], Average2(pcb[i], this->cbPtr[i]), Average2(pcr[i], this->crPtr[i]));
  }
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::cositedSquareLine(const std::uint8_t* y, const std::uint8_t* pcb,
                                                      const std::uint8_t* pcr) {
  std::uint8_t* out = pixelRow(this->row++);
  const std::uint8_t* cb = this->cbPtr;
  const std::uint8_t* cr = this->crPtr;
  const std::int32_t n = (this->columns + 1) / 2;
  for (std::int32_t i = 0; i < this->columns; ++i, out += Layout<L>::kBytes) {
    const std::int32_t k = i >> 1;
    if ((i & 1) == 0 || k + 1 >= n) {
      put(out, y[i], Average2(pcb[k], cb[k]), Average2(pcr[k], cr[k]));
    } else {
      put(out, y[i], Average4(pcb[k], cb[k], pcb[k + 1], cb[k + 1]), Average4(pcr[k], cr[k], pcr[k + 1], cr[k + 1]));
    }
  }
}

template class Image_YCCDecodeLeaf<Image_YCC2RGBConverter, Image_RGB::kRGB, false>;
template class Image_YCCDecodeLeaf<Image_YCC2DIBConverter, Image_RGB::kDIB, false>;
template class Image_YCCDecodeLeaf<Image_YCC2PixConverter, Image_RGB::kPixMap, false>;
template class Image_YCCDecodeLeaf<Image_YCC2RGBConverter, Image_RGB::kRGB, true>;
template class Image_YCCDecodeLeaf<Image_YCC2DIBConverter, Image_RGB::kDIB, true>;
template class Image_YCCDecodeLeaf<Image_YCC2PixConverter, Image_RGB::kPixMap, true>;
