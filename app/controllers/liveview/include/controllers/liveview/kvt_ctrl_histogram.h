#pragma once
// The histogram controller: the luminance and colour histograms of a decoded picture (a live-view
// frame or the captured image), the clipping warning painted into a picture, and the colour of one
// pixel for the pointer readout. It keeps one saved copy of the captured image's histograms so the
// display can return to them without recomputing. Toolkit-free.
#include <cstdint>
#include <mutex>

#include "controllers/kvt_base.h"

class KVTCtrlLiveview;

class KVTCtrlHistogram : public KVTController {
 public:
  static constexpr KVTKind kKind = KVTKind_Histogram;
  static constexpr int kLevels = 256;
  // Rows of the histogram block, in this order; kRGB holds red + green + blue per level.
  enum Channel : int { kY = 0, kR = 1, kG = 2, kB = 3, kRGB = 4, kChannels = 5 };

  // Registers itself with the live-view controller.
  KVTCtrlHistogram();
  ~KVTCtrlHistogram() override;

  // Frames, captured images, settings and warning changes go to the view; all else is dropped.
  void Update(long event, void* data) override;
  // Inactive while the camera was opened in the restricted mode 6.
  long isActive(long appPriorityMode, ZSDK_DeviceInformation* info) override;

  void InitHistogram();
  void InitOverExposedWarningArea();
  void InitUnderExposedWarningArea();
  // A level above 255 or a null colour (three bytes R, G, B) is refused; otherwise that warning is on.
  void SetOverExposedWarningArea(unsigned int level, unsigned char* color);
  void SetUnderExposedWarningArea(unsigned int level, unsigned char* color);

  // Counts the picture and paints the warnings into target at the same offsets (source and target
  // may be one bitmap). Layouts 1 to 8; a row stride shorter than a row of pixels is refused.
  // With transparentArea set only the live view's recording area is counted.
  void HistogramCalculation(unsigned char* source, unsigned char* target, unsigned long width,
                            unsigned long height, unsigned long bytesPerRow, int layout,
                            signed char transparentArea);
  // The readout of the pixel at (x, y); outside the picture nothing changes.
  void PixelIndexValue(unsigned char* picture, unsigned long width, unsigned long height,
                       unsigned long bytesPerRow, unsigned long x, unsigned long y, int layout);
  // The largest size of aspect ax:ay inside W x H (the whole size for an aspect or size of 0).
  static void convertAspectRatio(long ax, long ay, long* outW, long* outH, unsigned long W, unsigned long H);

  void BackupHistogram();
  void RestoreHistogram();

  // The block the settings cell copies (10240 bytes) and the readout.
  std::uint64_t m_Histogram[kChannels][kLevels] = {};
  std::uint64_t m_PixelY = 0, m_PixelR = 0, m_PixelG = 0, m_PixelB = 0;
  unsigned int m_nOverExposedLevel = 250;
  unsigned char m_OverExposedColor[3] = {255, 0, 0};
  bool m_bOverExposedWarning = false;
  unsigned int m_nUnderExposedLevel = 5;
  unsigned char m_UnderExposedColor[3] = {0, 0, 255};
  bool m_bUnderExposedWarning = false;
  std::uint64_t m_BackupHistogram[kChannels][kLevels] = {};
  std::uint64_t m_BackupPixelY = 0, m_BackupPixelR = 0, m_BackupPixelG = 0, m_BackupPixelB = 0;

 private:
  KVTCtrlLiveview* m_pLiveview;
  // The warning areas: the settings cell switches them on the main thread while the live view
  // paints each frame with them on its own queue.
  mutable std::mutex m_warningLock;
  // One calculation at a time: two frames' calculations on two workers share the counts.
  std::mutex m_calculationLock;
};

static_assert(sizeof(KVTCtrlHistogram::m_Histogram) == 10240, "the settings cell copies 10240 bytes");
