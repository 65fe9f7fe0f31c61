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
    chunked_ = PlainTerms::fit(kRed, kGreen, kBlue);
    if (chunked_) terms_.set(kRed, kGreen, kBlue);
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
template <int kShift>
void Image_YCCDecodeLeaf<D, L, T>::convertPixels(std::uint8_t* out, const std::uint8_t* y, const std::uint8_t* cb,
                                                 const std::uint8_t* cr, std::int32_t n) const {
  constexpr int kBytes = Layout<L>::kBytes;
  std::int32_t i = 0;
  if constexpr (!T) {
    if (chunked_) {
      constexpr int kChunk = PlainChunk::kChunk;
      PlainChunk c;
      std::uint8_t cbs[kChunk], crs[kChunk];
      for (; i + kChunk <= n; i += kChunk) {
        const std::uint8_t* b = cb + i;
        const std::uint8_t* r = cr + i;
        if constexpr (kShift == 1) {
          // i is even: the chunk's chroma starts at sample i / 2.
          for (int j = 0; j < kChunk / 2; ++j) {
            cbs[2 * j] = cbs[2 * j + 1] = cb[(i >> 1) + j];
            crs[2 * j] = crs[2 * j + 1] = cr[(i >> 1) + j];
          }
          b = cbs;
          r = crs;
        }
        PlainCalcChunk(terms_, y + i, b, r, c);
        Layout<L>::storeChunk(out + i * kBytes, c.r, c.g, c.b);
      }
    }
  }
  if constexpr (T) {
    // The offsets looked up for each chroma sample, then added to the luma 16 pixels at a time.
    constexpr int kChunk = PlainChunk::kChunk;
    std::int16_t red[kChunk], green[kChunk], blue[kChunk];
    std::uint8_t r[kChunk], g[kChunk], b[kChunk];
    for (; i + kChunk <= n; i += kChunk) {
      for (int j = 0; j < kChunk; j += 1 << kShift) {
        const std::int32_t k = (i + j) >> kShift;
        const std::int32_t blueChroma = cb[k], redChroma = cr[k];
        for (int d = 0; d < (1 << kShift); ++d) {
          red[j + d] = offsets_.red[redChroma];
          green[j + d] = static_cast<std::int16_t>(135 - TRB_RGB_TABLE[redChroma * 256 + blueChroma]);
          blue[j + d] = offsets_.blue[blueChroma];
        }
      }
      for (int j = 0; j < kChunk; ++j) {
        const std::int32_t luma = y[i + j];
        r[j] = Clamp255(luma + red[j]);
        g[j] = Clamp255(luma + green[j]);
        b[j] = Clamp255(luma + blue[j]);
      }
      Layout<L>::storeChunk(out + i * kBytes, r, g, b);
    }
  }
  for (; i < n; ++i) put(out + i * kBytes, y[i], cb[i >> kShift], cr[i >> kShift]);
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::convertLine(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr) {
  convertPixels<0>(pixelRow(this->row++), y, cb, cr, this->columns);
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::centeredSingleLine() {
  std::uint8_t* out = pixelRow(this->row++);
  const std::uint8_t* y = this->yPtr;
  convertPixels<1>(out, y, this->cbPtr, this->crPtr, this->columns);
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::centeredMultiLine() {
  const std::uint8_t* lower = this->yPtr + this->yccStrip->width;
  convertPixels<0>(pixelRow(this->row), this->yPtr, this->cbPtr, this->crPtr, this->columns);
  convertPixels<0>(pixelRow(this->row + 1), lower, this->cbPtr, this->crPtr, this->columns);
  this->row += 2;
}

template <class D, std::int32_t L, bool T>
void Image_YCCDecodeLeaf<D, L, T>::centeredSquareLine() {
  const std::uint8_t* lower = this->yPtr + this->yccStrip->width;
  convertPixels<1>(pixelRow(this->row), this->yPtr, this->cbPtr, this->crPtr, this->columns);
  convertPixels<1>(pixelRow(this->row + 1), lower, this->cbPtr, this->crPtr, this->columns);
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
