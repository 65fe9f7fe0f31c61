#pragma once
// The histogram group's cell: the histogram view fed with every live-view frame and captured
// picture, the readout of the pixel under the live view's pointer, and the clipping warning's
// levels in the controller and the view. The histogram is counted by the histogram controller on
// the live view's frame; the cell decodes the picture for its size and keeps a copy of its pixels.
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "settings/ns_table_base_cell_view.h"

class QLabel;
class HistogramView;
class KVTCtrlHistogram;

class SettingListValueHistogram : public NSTableBaseCellView {
 public:
  enum Channel { kLuminance, kRed, kGreen, kBlue, kChannels };

  explicit SettingListValueHistogram(Key key, QWidget* parent = nullptr);

  void initializeProperty(void* controller) override;
  void update(long event) override;
  // Decodes a picture and hands the view the controller's counts; false when nothing changed.
  bool setHistogramData(const std::vector<std::uint8_t>& data);
  void setHistogramDataAtPosition();
  void setWhiteBlackWarnArea(bool on);

  HistogramView* histogramView() const { return histogramView_; }
  QLabel* caption(Channel c) const { return captions_[c]; }
  QLabel* readout(Channel c) const { return readouts_[c]; }
  // The size of the last picture decoded (0 x 0 before the first).
  QSize bitmapSize() const;

 protected:
  bool receivesLiveViewFrames() const override { return true; }

 private:
  KVTCtrlHistogram* Controller() const;
  void ApplySettings();
  void HandOverFrame();
  void HandOverCapturedImage();
  void HideReadouts();

  HistogramView* histogramView_ = nullptr;
  QWidget* colorLabelBaseView_ = nullptr;
  std::array<QLabel*, kChannels> captions_{};
  std::array<QLabel*, kChannels> readouts_{};
  mutable std::mutex bitmapLock_;
  std::vector<std::uint8_t> pBitmapData_;
  unsigned long bmpWidth_ = 0, bmpHeight_ = 0, bmpBytesPerRow_ = 0;
};
