// The decoding frame: co-sited row pairs and the row cache that carries a strip's last row over
// to the next strip, whose first chroma row it needs.
#include <algorithm>
#include <cstring>
#include <new>

#include "imagecodec/color/image_color_converter.h"

using namespace codec_status;

Image_YCCDecodeFrame::~Image_YCCDecodeFrame() { delete[] cacheBlock; }

CodecStatus Image_YCCDecodeFrame::setup(const Image_YCC* ycc, std::int32_t x, std::int32_t y, std::int32_t& rows) {
  if (ycc && cacheBlock && (ycc->hSubsampling != hShift + 1 || ycc->vSubsampling != vShift + 1)) {
    // A strip in other factors cannot interpolate the kept row: it takes its own chroma alone.
    if (cachePending_) {
      if (hShift == 0) {
        convertLine(cacheBlock, cacheCb, cacheCr);
      } else {
        cositedSingleLine(cacheBlock, cacheCb, cacheCr);
      }
    }
    delete[] cacheBlock;
    cacheBlock = cacheCb = cacheCr = nullptr;
    cachePending_ = false;
  }
  return Image_ColorConverter::setup(ycc, x, y, rows);
}

void Image_YCCDecodeFrame::cache() {
  const std::int32_t c = (columns + hShift) >> hShift;
  if (!cacheBlock) {
    cacheBlock = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(columns) + 2 * static_cast<std::size_t>(c)];
    if (!cacheBlock) {
      // Without room to keep it, the row is converted now with its own chroma row.
      if (hShift == 1) {
        cositedSingleLine(yPtr, cbPtr, crPtr);
      } else {
        convertLine(yPtr, cbPtr, crPtr);
      }
      return;
    }
    cacheCb = cacheBlock + columns;
    cacheCr = cacheCb + c;
  }
  std::memcpy(cacheBlock, yPtr, static_cast<std::size_t>(columns));
  std::memcpy(cacheCb, cbPtr, static_cast<std::size_t>(c));
  std::memcpy(cacheCr, crPtr, static_cast<std::size_t>(c));
  cachePending_ = true;
}

void Image_YCCDecodeFrame::cosited(std::int32_t n) {
  if (n <= 0) return;
  const bool half = hShift == 1;
  if (vShift == 0) {
    for (std::int32_t i = 0; i < n; ++i) {
      if (half) {
        cositedSingleLine(yPtr, cbPtr, crPtr);
      } else {
        convertLine(yPtr, cbPtr, crPtr);
      }
      advanceRows(1, 1);
    }
    return;
  }
  const auto single = [&](const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr) {
    if (half) {
      cositedSingleLine(y, cb, cr);
    } else {
      convertLine(y, cb, cr);
    }
  };
  const auto between = [&](const std::uint8_t* y, const std::uint8_t* pcb, const std::uint8_t* pcr) {
    if (half) {
      cositedSquareLine(y, pcb, pcr);
    } else {
      cositedMultiLine(y, pcb, pcr);
    }
  };
  const std::int32_t width = yccStrip->width;
  if (cachePending_) {
    between(cacheBlock, cacheCb, cacheCr);
    cachePending_ = false;
  }
  if (n > 2) {
    for (std::int32_t i = 0; i < (n - 1) / 2; ++i) {
      const std::uint8_t* pcb = cbPtr;
      const std::uint8_t* pcr = crPtr;
      single(yPtr, cbPtr, crPtr);
      advanceRows(1, 1);
      between(yPtr, pcb, pcr);
      yPtr += width;
    }
  }
  single(yPtr, cbPtr, crPtr);
  if (n % 2 == 1) return;
  yPtr += width;
  if (rowsLeft > 0) {
    cache();
  } else {
    single(yPtr, cbPtr, crPtr);
  }
}
