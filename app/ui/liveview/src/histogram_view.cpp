/*
 * Shows the histogram, its markers and the warning bands in a widget, with a separate widget for a
 * black to white strip. The setters store their values under a mutex and queue a repaint on the
 * main queue. paintEvent takes a finished plot from Plan, which reads the same state under the
 * mutex, and then paints without holding it. The plot counts y upwards, so points and rectangles
 * are flipped on the way to Qt.
 */
#include "liveview/histogram_view.h"

#include <QPainter>
#include <QPainterPath>
#include <cstring>

#include "port/appkit/geometry.h"
#include "port/dispatch.h"

using liveview::PointD;
using liveview::RectD;

namespace {

// Height 0 lands on the widget's bottom edge, because Qt counts y downwards.
QPointF Flip(PointD p, double h) { return {p.x, h - p.y}; }
QRectF Flip(const RectD& r, double h) { return port::appkit::FlipFrame(QRectF(r.x, r.y, r.width, r.height), h); }

}  // namespace

HistogramView::HistogramView(QWidget* parent) : QWidget(parent) {
  for (auto& row : m_histogram_) row.fill(liveview::kNoHistogramData);
  m_IndexData_.fill(liveview::kNoHistogramData);
}

HistogramView::~HistogramView() = default;

void HistogramView::Redraw() {
  // The queued block can run after the widget is gone, so it holds only a weak reference to alive_
  // and touches the widget only if that can still be locked.
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::MainQueue()->Async([this, alive] {
    if (alive.lock()) QWidget::update();
  });
}

void HistogramView::setHistogramData(const std::uint64_t* counts, liveview::SizeD targetSize) {
  {
    std::lock_guard<std::mutex> g(m_);
    // The copy takes the full size of m_histogram_, so the caller's array must hold at least that
    // many counts. Null sets every bit of the table instead.
    if (counts != nullptr)
      std::memcpy(m_histogram_.data(), counts, sizeof m_histogram_);
    else
      std::memset(m_histogram_.data(), 0xFF, sizeof m_histogram_);
    imageSize_ = targetSize;
  }
  Redraw();
}

void HistogramView::setHistogramDispMode(int mode) {
  {
    std::lock_guard<std::mutex> g(m_);
    histogramDispMode_ = mode;
  }
  Redraw();
}

void HistogramView::setHistogramIndexVal(const std::uint64_t* markers) {
  {
    // As with the counts, a pointer that is not null must cover the whole marker array.
    std::lock_guard<std::mutex> g(m_);
    if (markers != nullptr)
      std::memcpy(m_IndexData_.data(), markers, sizeof m_IndexData_);
    else
      m_IndexData_.fill(liveview::kNoHistogramData);
  }
  Redraw();
}

void HistogramView::setExposedWarningLevel(int under, int over) {
  {
    std::lock_guard<std::mutex> g(m_);
    // Levels that meet or cross switch both warnings off, using the two values for which
    // PlanHistogram makes no band.
    if (under >= over) {
      overExposedWarningLevel_ = 256;
      underExposedWarningLevel_ = -1;
      return;
    }
    // Each level is taken only if it is in range, otherwise the earlier one stays: (10, 256) sets
    // the under level to 10 and leaves the over level alone.
    if (over < 256) overExposedWarningLevel_ = over;
    if (under >= 0) underExposedWarningLevel_ = under;
  }
  Redraw();
}

liveview::HistogramPlot HistogramView::Plan() const {
  // The lock must last until PlanHistogram returns, because the input points straight at
  // m_histogram_ and m_IndexData_. The plot that comes back has its own values.
  std::lock_guard<std::mutex> g(m_);
  // The bin width is worked out from the widget's width at the first plan and kept from then on,
  // which is why a const method writes it.
  if (memoryWidth_ == 0) memoryWidth_ = liveview::HistogramMemoryWidth(width());
  liveview::HistogramPlotInput in;
  in.width = width();
  in.height = height();
  in.memoryWidth = memoryWidth_;
  in.imageSize = imageSize_;
  in.dispMode = histogramDispMode_;
  in.counts = &m_histogram_;
  in.markers = &m_IndexData_;
  in.underLevel = underExposedWarningLevel_;
  in.overLevel = overExposedWarningLevel_;
  return liveview::PlanHistogram(in);
}

void HistogramView::paintEvent(QPaintEvent*) {
  const liveview::HistogramPlot plot = Plan();
  const double h = height();
  QPainter p(this);
  p.fillRect(rect(), QColor(98, 98, 98));
  p.setRenderHint(QPainter::Antialiasing);
  if (!plot.filled.empty()) {
    QPainterPath path;
    path.moveTo(Flip(plot.filled.front(), h));
    for (std::size_t i = 1; i < plot.filled.size(); ++i) path.lineTo(Flip(plot.filled[i], h));
    path.closeSubpath();
    p.fillPath(path, Qt::black);
  }
  const QColor channel[3] = {QColor::fromRgbF(1, 0, 0, 1), QColor::fromRgbF(0, 1, 0, 1), QColor::fromRgbF(0, 0, 1, 1)};
  for (int c = 0; c < 3; ++c) {
    if (plot.channels[c].empty()) continue;
    QPainterPath path;
    path.moveTo(Flip(plot.channels[c].front(), h));
    for (std::size_t i = 1; i < plot.channels[c].size(); ++i) path.lineTo(Flip(plot.channels[c][i], h));
    p.strokePath(path, QPen(channel[c], 0.5));
  }
  // Marker 0 is grey, and the next three follow the channel order red, green, blue.
  const QColor marker[4] = {QColor(172, 172, 172), QColor(172, 0, 0), QColor(0, 172, 0), QColor(0, 0, 172)};
  for (int k = 0; k < 4; ++k)
    if (plot.markers[k]) {
      p.setPen(QPen(marker[k], 0.5));
      // The line spans the full height, so it needs no flip.
      p.drawLine(QPointF(*plot.markers[k], 0), QPointF(*plot.markers[k], h));
    }
  // The cast drops the fraction, giving an alpha of 76.
  const QColor band(192, 192, 192, static_cast<int>(0.3 * 255));
  if (plot.underBand) p.fillRect(Flip(*plot.underBand, h), band);
  if (plot.overBand) p.fillRect(Flip(*plot.overBand, h), band);
}

void GradientView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF strip = port::appkit::FlipFrame(QRectF(0, 0, kWidth, kHeight), height());
  QLinearGradient gradient(strip.topLeft(), strip.topRight());
  gradient.setColorAt(0, Qt::black);
  gradient.setColorAt(1, Qt::white);
  p.fillRect(strip, gradient);
}
