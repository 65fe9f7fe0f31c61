// The histogram pass: one walk over the counted area, the warnings painted as it goes.
#include <cmath>
#include <cstring>
#include <limits>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "histogram_pixels.h"

namespace {

// Half-open ranges of columns and rows.
struct Area {
  unsigned long col0, col1, row0, row1;
};

struct Warning {
  bool on;
  unsigned level;
  const unsigned char (&color)[3];
};

struct Pass {
  const std::uint8_t* source;
  std::uint8_t* target;
  unsigned long bytesPerRow;
  Area counted;
  Area valid;  // where the under-exposure warning may paint
  Warning over, under;
};

template <int L>
void CountArea(const Pass& pass, std::uint64_t (&counts)[KVTCtrlHistogram::kChannels][KVTCtrlHistogram::kLevels]) {
  constexpr int kBytes = histogram::Layout<L>::kBytes;
  std::uint64_t* y = counts[KVTCtrlHistogram::kY];
  std::uint64_t* r = counts[KVTCtrlHistogram::kR];
  std::uint64_t* g = counts[KVTCtrlHistogram::kG];
  std::uint64_t* b = counts[KVTCtrlHistogram::kB];
  const bool painting = pass.over.on || pass.under.on;
  for (unsigned long row = pass.counted.row0; row < pass.counted.row1; ++row) {
    const std::size_t rowStart = static_cast<std::size_t>(row) * pass.bytesPerRow;
    const std::uint8_t* s = pass.source + rowStart + static_cast<std::size_t>(pass.counted.col0) * kBytes;
    const std::uint8_t* end = pass.source + rowStart + static_cast<std::size_t>(pass.counted.col1) * kBytes;
    if (!painting) {
      for (; s != end; s += kBytes) {
        const histogram::Rgb c = histogram::Read<L>(s);
        ++r[c.r];
        ++g[c.g];
        ++b[c.b];
        ++y[histogram::Luminance(c)];
      }
      continue;
    }
    // Thresholds in locals: the paint stores could alias anything the pass reads through memory.
    const bool validRow = row >= pass.valid.row0 && row < pass.valid.row1;
    const int overFrom = pass.over.on ? static_cast<int>(pass.over.level) : KVTCtrlHistogram::kLevels;
    const int underTo = pass.under.on && validRow ? static_cast<int>(pass.under.level) : -1;
    const unsigned long validCol0 = pass.valid.col0, validCol1 = pass.valid.col1;
    const unsigned char overColor[3] = {pass.over.color[0], pass.over.color[1], pass.over.color[2]};
    const unsigned char underColor[3] = {pass.under.color[0], pass.under.color[1], pass.under.color[2]};
    // The target pixel and the column are worked out only for a pixel that is painted.
    const std::uint8_t* rowSource = pass.source + rowStart;
    for (; s != end; s += kBytes) {
      const histogram::Rgb c = histogram::Read<L>(s);
      ++r[c.r];
      ++g[c.g];
      ++b[c.b];
      const int level = static_cast<int>(histogram::Luminance(c));
      ++y[level];
      if (level >= overFrom) {
        histogram::Paint<L>(pass.target + (s - pass.source), overColor);
      } else if (level <= underTo) {
        const auto col = static_cast<unsigned long>(s - rowSource) / kBytes;
        if (col >= validCol0 && col < validCol1) histogram::Paint<L>(pass.target + (s - pass.source), underColor);
      }
    }
  }
}

// The columns (or rows) first .. first + extent - 1 of a float rectangle, limited to 0 .. size.
void ClipSpan(float first, float extent, unsigned long size, unsigned long* begin, unsigned long* end) {
  *begin = *end = 0;
  if (!std::isfinite(first) || !std::isfinite(extent) || extent <= 0) return;
  const double lo = std::ceil(static_cast<double>(first));
  const double hi = std::floor(static_cast<double>(first) + extent - 1.0);  // last counted index
  const double sized = static_cast<double>(size);
  const double b = lo < 0 ? 0 : (lo > sized ? sized : lo);
  const double e = hi + 1.0 < 0 ? 0 : (hi + 1.0 > sized ? sized : hi + 1.0);
  *begin = static_cast<unsigned long>(b);
  *end = e > b ? static_cast<unsigned long>(e) : *begin;
}

}  // namespace

void KVTCtrlHistogram::convertAspectRatio(long ax, long ay, long* outW, long* outH, unsigned long W, unsigned long H) {
  unsigned long w = W, h = H;
  // An aspect or size of 0 leaves the whole size: nothing to fit, and nothing to divide by.
  if (ax > 0 && ay > 0 && W != 0 && H != 0) {
    if (static_cast<double>(W) / static_cast<double>(H) > static_cast<double>(ax) / static_cast<double>(ay)) {
      w = static_cast<unsigned long>(ax) * (H / static_cast<unsigned long>(ay));
    } else {
      h = static_cast<unsigned long>(ay) * (W / static_cast<unsigned long>(ax));
    }
  }
  if (outW != nullptr) *outW = static_cast<long>(std::min(w, W));
  if (outH != nullptr) *outH = static_cast<long>(std::min(h, H));
}

void KVTCtrlHistogram::HistogramCalculation(unsigned char* source, unsigned char* target, unsigned long width,
                                            unsigned long height, unsigned long bytesPerRow, int layout,
                                            signed char transparentArea) {
  if (source == nullptr || target == nullptr || width == 0 || height == 0 || bytesPerRow == 0) return;
  const int bytes = histogram::BytesPerPixel(layout);
  // A stride shorter than its row of pixels would read into the next row and past the last one.
  if (bytes != 0 && (width > std::numeric_limits<unsigned long>::max() / 4 ||
                     bytesPerRow < width * static_cast<unsigned long>(bytes)))
    return;

  long ax = 0, ay = 0;
  if (m_pCamera != nullptr) {
    m_pCamera->CreateDependentClass();
    m_pCamera->GetAspectRatio(&ax, &ay);
  }
  long validW = 0, validH = 0;
  convertAspectRatio(ax, ay, &validW, &validH, width, height);
  const unsigned long belt = (height - static_cast<unsigned long>(validH)) / 2;
  const unsigned long side = (width - static_cast<unsigned long>(validW)) / 2;

  Area counted{0, width, 0, height};
  if (transparentArea) {
    float x = 0, y = 0, w = 0, h = 0;
    if (m_pLiveview != nullptr &&
        m_pLiveview->GetFrameTransArea(static_cast<float>(width), static_cast<float>(height), &x, &y, &w, &h)) {
      ClipSpan(x, w, width, &counted.col0, &counted.col1);
      ClipSpan(y, h, height, &counted.row0, &counted.row1);
    }
  }

  // Taken after the camera and live-view reads above, so it is held over the counting alone.
  std::lock_guard<std::mutex> calculation(m_calculationLock);
  std::memset(m_Histogram, 0, sizeof m_Histogram);
  // The warnings as they stand now: another thread may switch them meanwhile.
  bool overOn, underOn;
  unsigned overLevel, underLevel;
  unsigned char overColor[3], underColor[3];
  {
    std::lock_guard<std::mutex> g(m_warningLock);
    overOn = m_bOverExposedWarning;
    underOn = m_bUnderExposedWarning;
    overLevel = m_nOverExposedLevel;
    underLevel = m_nUnderExposedLevel;
    std::memcpy(overColor, m_OverExposedColor, sizeof overColor);
    std::memcpy(underColor, m_UnderExposedColor, sizeof underColor);
  }
  const Pass pass{source,
                  target,
                  bytesPerRow,
                  counted,
                  {side, width - side, belt, height - belt},
                  {overOn, overLevel, overColor},
                  {underOn, underLevel, underColor}};
  histogram::WithLayout(layout, [&](auto l) { CountArea<decltype(l)::value>(pass, m_Histogram); });
  for (int level = 0; level < kLevels; ++level)
    m_Histogram[kRGB][level] = m_Histogram[kR][level] + m_Histogram[kG][level] + m_Histogram[kB][level];

  if (!transparentArea && (m_pLiveview == nullptr || !m_pLiveview->m_bPostHistogramReady.load())) BackupHistogram();
}

void KVTCtrlHistogram::PixelIndexValue(unsigned char* picture, unsigned long width, unsigned long height,
                                       unsigned long bytesPerRow, unsigned long x, unsigned long y, int layout) {
  if (picture == nullptr || width == 0 || height == 0 || x >= width || y >= height) return;
  const auto bytes = static_cast<unsigned long>(histogram::BytesPerPixel(layout));
  // A stride too short for the row would put the pixel outside the picture; an unknown layout reads
  // nothing and leaves the readout at 0.
  if (bytes != 0 && (width > std::numeric_limits<unsigned long>::max() / 4 || bytesPerRow < width * bytes)) return;
  m_PixelY = m_PixelR = m_PixelG = m_PixelB = 0;
  const std::uint8_t* p = picture + static_cast<std::size_t>(y) * bytesPerRow + static_cast<std::size_t>(x) * bytes;
  histogram::WithLayout(layout, [&](auto l) {
    const histogram::Rgb c = histogram::Read<decltype(l)::value>(p);
    m_PixelR = c.r;
    m_PixelG = c.g;
    m_PixelB = c.b;
    m_PixelY = histogram::Luminance(c);
  });
}
