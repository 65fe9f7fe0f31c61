#pragma once
// The histogram of the current frame as the histogram cell pushes it: the filled luminance (or
// combined) curve, the red, green and blue curves, up to four marker lines for the pixel under the
// pointer and grey bands at the warning levels. It holds no controller. Every setter may be called
// from any thread: it stores at once and redraws through the main queue.
#include <QWidget>
#include <memory>
#include <mutex>

#include "liveview/histogram_plot.h"

class HistogramView : public QWidget {
 public:
  explicit HistogramView(QWidget* parent = nullptr);
  ~HistogramView() override;

  // 5 x 256 counts (null: no data) and the size of the picture they were counted on.
  void setHistogramData(const std::uint64_t* counts, liveview::SizeD targetSize);
  void setHistogramDispMode(int mode);
  // Five markers (null: none).
  void setHistogramIndexVal(const std::uint64_t* markers);
  // under >= over switches both bands off without a redraw.
  void setExposedWarningLevel(int under, int over);

  // What the next drawing shows, for probes.
  liveview::HistogramPlot Plan() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Redraw();

  mutable std::mutex m_;
  mutable double memoryWidth_ = 0;  // fixed at the first drawing
  liveview::SizeD imageSize_;
  double overExposedWarningLevel_ = 256;
  double underExposedWarningLevel_ = -1;
  int histogramDispMode_ = 0;
  liveview::HistogramCounts m_histogram_{};
  liveview::HistogramMarkers m_IndexData_{};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A fixed black-to-white strip of 217 x 12 points at the view's bottom-left corner.
class GradientView : public QWidget {
 public:
  static constexpr int kWidth = 217;
  static constexpr int kHeight = 12;
  explicit GradientView(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};
