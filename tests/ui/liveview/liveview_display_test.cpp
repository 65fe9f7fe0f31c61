// The live view's toolkit-free arithmetic: pane layout, rotation codes, image rectangles, the zoom
// crop, the clipping warning painted through the histogram controller, the frame outlines, the
// histogram plot, the drag-delta rotation and the frame-rate meter.
#include <gtest/gtest.h>

#include <cstring>

#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "liveview/frame_outline.h"
#include "liveview/frame_rate_meter.h"
#include "liveview/histogram_feed.h"
#include "liveview/histogram_plot.h"
#include "liveview/live_picture.h"
#include "liveview/pane_layout.h"
#include "liveview/zoom_crop.h"
#include "sim/jpeg_maker.h"

namespace {

using namespace liveview;

TEST(LiveviewPaneLayout, ImageSizeForPaneKeepsFourByThreeAndTheFloors) {
  struct Row {
    double frameW, frameH, w, h;
  };
  // The rows fit margins of 40 across and 60 down. For 1060 x 660 the height 600 gives width 800,
  // which fits in 1020; for 440 x 660 the width 400 is the limit and gives height 300. The floor
  // of 155 wins over the four-by-three shape.
  const Row rows[] = {
      {80, 275, 40, 155},     // the height never below 155
      {1060, 660, 800, 600},  // width from the height
      {440, 660, 400, 300},   // height from the width
      {20, 300, 0, 155},      // narrower than the margins: width 0, never negative
      {0, 0, 0, 155},
  };
  for (const Row& r : rows) {
    const SizeD s = ImageSizeForPane(r.frameW, r.frameH);
    EXPECT_DOUBLE_EQ(s.width, r.w) << r.frameW << " x " << r.frameH;
    EXPECT_DOUBLE_EQ(s.height, r.h) << r.frameW << " x " << r.frameH;
  }
}

TEST(LiveviewPaneLayout, RotationCodesAndTheDocumentThatTheySwap) {
  struct Row {
    int code;
    double degrees;
    bool sideways;
  };
  // Codes outside 0 to 3, here 7 and -1, count as unrotated.
  const Row rows[] = {{0, 0, false}, {1, -90, true}, {2, -180, false}, {3, -270, true}, {7, 0, false}, {-1, 0, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(RotationForCode(r.code).degrees, r.degrees) << r.code;
    EXPECT_EQ(RotationForCode(r.code).sideways, r.sideways) << r.code;
    // The document is the movable excess plus the view, 20 + 400 by 10 + 300, and a sideways code
    // exchanges the sums.
    const SizeD d = DocumentSize({20, 10}, {400, 300}, r.code);
    EXPECT_EQ(d, (r.sideways ? SizeD{310, 420} : SizeD{420, 310})) << r.code;
  }
  // Scroll point by rotation, display point (1, 2) in steps of (3, 5) over a movable 40 x 20.
  EXPECT_EQ(ScrollPoint({40, 20}, 3, 5, 1, 2, 0), (PointD{23, 20}));
  // Code 0 starts at half the movable size, (20, 10), and adds 1 x 3 and 2 x 5. Code 1 exchanges
  // the axes and turns one sign: (10 + 10, 20 - 3). Code 2 subtracts both, and code 3 gives (10 -
  // 10, 20 + 3).
  EXPECT_EQ(ScrollPoint({40, 20}, 3, 5, 1, 2, 1), (PointD{20, 17}));
  EXPECT_EQ(ScrollPoint({40, 20}, 3, 5, 1, 2, 2), (PointD{17, 0}));
  EXPECT_EQ(ScrollPoint({40, 20}, 3, 5, 1, 2, 3), (PointD{0, 23}));
  // An unzoomed captured image has no excess: no steps.
  EXPECT_EQ(StepsFor(0, 12), 0);
  // An excess of 25 in steps of 5 gives 6, one more than the quotient. A step of 0 gives 0 instead
  // of a division by zero.
  EXPECT_EQ(StepsFor(25, 5), 6);
  EXPECT_EQ(StepsFor(25, 0), 0);
}

TEST(LiveviewPaneLayout, ImageRectangleCentredAndZeroWithoutAScale) {
  EXPECT_EQ(ImageRectInView({400, 300}, {640, 480}), (RectD{0, 0, 400, 300}));
  // The picture keeps its shape: 640 x 480 scaled by 400 / 640 is 400 x 300, and the 100 points
  // left over are split above and below.
  EXPECT_EQ(ImageRectInView({400, 400}, {640, 480}), (RectD{0, 50, 400, 300}));
  EXPECT_DOUBLE_EQ(ImageScale({400, 300}, {640, 480}), 0.625);
  EXPECT_TRUE(ImageRectInView({0, 0}, {640, 480}).IsZero());
  EXPECT_TRUE(ImageRectInView({400, 300}, {0, 0}).IsZero());
  // A size that is not a number must end as the zero rectangle, since NaN would otherwise spread
  // into every coordinate computed from it.
  EXPECT_TRUE(CentredIn({0, 0, 400, 300}, {NAN, 10}).IsZero());
  EXPECT_EQ(CentredIn({10, 20, 400, 300}, {200, 100}), (RectD{110, 120, 200, 100}));
}

TEST(LiveviewPaneLayout, DragDeltasTurnWithTheImage) {
  EXPECT_EQ(TransformedDelta(0, 3, 4), (PointD{3, 4}));
  // Each further quarter turn maps (x, y) to (y, -x), so (3, 4) becomes (4, -3), then (-3, -4),
  // then (-4, 3).
  EXPECT_EQ(TransformedDelta(-90, 3, 4), (PointD{4, -3}));
  EXPECT_EQ(TransformedDelta(-180, 3, 4), (PointD{-3, -4}));
  EXPECT_EQ(TransformedDelta(-270, 3, 4), (PointD{-4, 3}));
}

// The common starting input: the valid area is the whole picture, shown in a 400 x 300 view. Each
// row then sets only the fields its case depends on.
ZoomCropInput Frame640(int zoom) {
  ZoomCropInput in;
  in.width = 640;
  in.height = 480;
  in.zoom = zoom;
  in.validWidth = 640;
  in.validHeight = 480;
  in.imageViewWidth = 400;
  in.imageViewHeight = 300;
  return in;
}

TEST(LiveviewZoomCrop, CropTable) {
  struct Row {
    const char* name;
    ZoomCropInput in;
    std::optional<PixelRect> want;
  };
  std::vector<Row> rows;
  {
    ZoomCropInput in = Frame640(200);  // the application zooms alone: the controller's rectangle
    in.throughZoom = -1;
    in.zoomedX = 100, in.zoomedY = 50, in.zoomedWidth = 320, in.zoomedHeight = 240;
    rows.push_back({"T -1", in, PixelRect{100, 50, 320, 240}});
  }
  {
    ZoomCropInput in = Frame640(125);
    in.throughZoom = 1, in.appZoom = 1.25;
    // The crop is 640 / 1.25 by 480 / 1.25, centred at ((640 - 512) / 2, (480 - 384) / 2). Each
    // push copies the input, so later changes to it leave the earlier rows alone but carry on into
    // the following ones.
    rows.push_back({"z 125 centred", in, PixelRect{64, 48, 512, 384}});
    in.offsetX = 10, in.posX = 1000;  // far beyond the limit: held at (vw - vw / 1.25) / 2 = 64
    rows.push_back({"pan limit", in, PixelRect{128, 48, 512, 384}});
    in.posX = -1000;
    rows.push_back({"pan limit left", in, PixelRect{0, 48, 512, 384}});
  }
  {
    ZoomCropInput in = Frame640(160);
    in.throughZoom = 1, in.appZoom = 1.6, in.throughZoomingValue = true;
    rows.push_back({"z 160 by 1.6", in, PixelRect{120, 90, 400, 300}});
  }
  {
    ZoomCropInput in = Frame640(200);
    // An application zoom of 1 yields no rectangle at all rather than one covering the whole
    // picture.
    in.throughZoom = 2, in.appZoom = 1;
    rows.push_back({"A 1 uncropped", in, std::nullopt});
  }
  {
    // The camera magnifies, the application doubles: the centre, nudged at 400 by the edge steps.
    ZoomCropInput in = Frame640(400);
    in.throughZoom = 2, in.appZoom = 2, in.throughZoomingValue = true, in.offsetX = 30, in.offsetY = 20;
    in.movablePointY = 8;
    rows.push_back({"400 centre", in, PixelRect{160, 120, 320, 240}});
    // From the centred (160, 120), posX 10 moves right by 60, twice offsetX, and posY 4 moves up
    // by 20. In the next row -9 moves left by 30 only. Rows count downwards, so a positive posY
    // makes y smaller.
    in.posX = 10, in.posY = 4;
    rows.push_back({"400 right top", in, PixelRect{220, 100, 320, 240}});
    in.posX = -9, in.posY = -4;
    rows.push_back({"400 left bottom", in, PixelRect{130, 140, 320, 240}});
    // Two steps of 500 would put x at 1160; the crop must end at 640, so x is held at 640 - 320 =
    // 320.
    in.offsetX = 500, in.posX = 10;  // past the right edge: moved left by the excess
    rows.push_back({"edge shift", in, PixelRect{320, 140, 320, 240}});
    in.posX = -10;  // left of 0: 0
    rows.push_back({"edge zero", in, PixelRect{0, 140, 320, 240}});
  }
  for (const Row& r : rows) {
    const std::optional<PixelRect> got = ZoomCropRect(r.in);
    // The presence check is an assertion because the lines below read both optionals. A row that
    // expects no crop ends here.
    ASSERT_EQ(got.has_value(), r.want.has_value()) << r.name;
    if (!got) continue;
    EXPECT_EQ(got->x, r.want->x) << r.name;
    EXPECT_EQ(got->y, r.want->y) << r.name;
    EXPECT_EQ(got->width, r.want->width) << r.name;
    EXPECT_EQ(got->height, r.want->height) << r.name;
  }
}

// A picture of one grey level a row band: dark, middle, bright.
LivePicture Bands(PixelLayout layout) {
  LivePicture p;
  p.width = 4, p.height = 3, p.bytesPerRow = 16, p.layout = layout;
  // Red, green and blue are equal in each pixel, so the same bytes are right for both layouts.
  // Rows are 16 bytes without padding and start at bytes 0, 16 and 32.
  const std::uint8_t levels[3] = {3, 128, 252};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) p.pixels.insert(p.pixels.end(), {levels[row], levels[row], levels[row], 255});
  return p;
}

TEST(LiveviewClippingWarning, BrightPaintsRedDarkPaintsBlueInBothLayouts) {
  KVTCtrlHistogram histogram;
  struct Row {
    PixelLayout layout;
    int red, blue;  // byte offsets in a pixel
  };
  // The red and blue offsets change places between the layouts, so paint written in a fixed byte
  // order would fail one of the rows.
  for (const Row& r : {Row{kLayoutRGBA, 0, 2}, Row{kLayoutBGRA, 2, 0}}) {
    LivePicture p = Bands(r.layout);
    PaintClippingWarning(histogram, p, false);
    const std::uint8_t* dark = &p.pixels[0];
    const std::uint8_t* middle = &p.pixels[16];
    const std::uint8_t* bright = &p.pixels[32];
    EXPECT_EQ(dark[r.blue], 255) << r.layout;
    EXPECT_EQ(dark[r.red], 0) << r.layout;
    EXPECT_EQ(middle[0], 128) << r.layout;
    EXPECT_EQ(middle[2], 128) << r.layout;
    EXPECT_EQ(bright[r.red], 255) << r.layout;
    EXPECT_EQ(bright[1], 0) << r.layout;
    EXPECT_EQ(bright[r.blue], 0) << r.layout;
  }
}

TEST(LiveviewClippingWarning, HistogramFeedLeavesThePictureAndReadoutFollowsThePointer) {
  KVTCtrlHistogram histogram;
  LivePicture p = Bands(kLayoutRGBA);
  PaintClippingWarning(histogram, p, false);  // the warnings stay switched on in the controller
  LivePicture fresh = Bands(kLayoutRGBA);
  const std::vector<std::uint8_t> before = fresh.pixels;
  FeedHistogram(histogram, fresh, false);
  EXPECT_EQ(fresh.pixels, before);
  // Only the four pixels of the middle row have luminance 128, so a count of exactly 4 also shows
  // that nothing from the first picture remains in this bin.
  EXPECT_EQ(histogram.m_Histogram[KVTCtrlHistogram::kY][128], 4u);

  // No band has the level 7, so finding it still there afterwards proves that the three calls
  // wrote nothing.
  histogram.m_PixelR = 7;
  ReadPixelUnderPointer(histogram, fresh, -1, 2, 1);  // none
  ReadPixelUnderPointer(histogram, fresh, 1, -1, 1);
  ReadPixelUnderPointer(histogram, fresh, -3, 2, 1);  // outside
  EXPECT_EQ(histogram.m_PixelR, 7u);
  ReadPixelUnderPointer(histogram, fresh, 1, 1, 1);  // one up from the bottom: the bright row
  EXPECT_EQ(histogram.m_PixelR, 252u);
  ReadPixelUnderPointer(histogram, fresh, 2, 6, 2);  // at scale 2: row 3 - 3 = 0, the dark one
  EXPECT_EQ(histogram.m_PixelR, 3u);
}

TEST(LiveviewPicture, DecodesOnceAndRefusesBrokenOrOversizedStreams) {
  const std::vector<std::uint8_t> jpeg = sim::MakeJpeg(64, 48, 7, 80);
  std::optional<LivePicture> p = DecodeJpeg(jpeg.data(), jpeg.size());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 64u);
  EXPECT_EQ(p->height, 48u);
  EXPECT_EQ(p->layout, kLayoutRGBA);
  EXPECT_EQ(p->pixels.size(), 64u * 48u * 4u);
  // The first half keeps a readable header but loses image data, so a partly decoded picture must
  // not be returned.
  std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
  EXPECT_FALSE(DecodeJpeg(cut.data(), cut.size()));
  std::vector<std::uint8_t> junk(500, 0xAB);
  EXPECT_FALSE(DecodeJpeg(junk.data(), junk.size()));
  EXPECT_FALSE(DecodeJpeg(jpeg.data(), 0));
  // The length given is not that of the buffer, so the refusal has to come before the bytes are
  // read.
  EXPECT_FALSE(DecodeJpeg(jpeg.data(), kMaxJpegBytes + 1));
  // A header claiming 65535 x 65535 is refused before any allocation.
  std::vector<std::uint8_t> huge = jpeg;
  // FF C0 opens the baseline frame header. After it come two length bytes and one of precision, so
  // the height sits at i + 5 and i + 6 and the width at i + 7 and i + 8.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;
      break;
    }
  EXPECT_FALSE(DecodeJpeg(huge.data(), huge.size()));

  std::optional<LivePicture> crop = CropPicture(*p, {60, 40, 10, 10});  // clipped to the picture
  ASSERT_TRUE(crop);
  EXPECT_EQ(crop->width, 4u);
  EXPECT_EQ(crop->height, 8u);
  // The first cropped row is 4 pixels of 4 bytes, taken from row 40, column 60 of the source.
  EXPECT_EQ(0, std::memcmp(crop->pixels.data(), p->pixels.data() + 40 * p->bytesPerRow + 60 * 4, 16));
  // Column 64 is the first one past the picture, so clipping leaves nothing; a negative width is
  // refused as well.
  EXPECT_FALSE(CropPicture(*p, {64, 0, 10, 10}));
  EXPECT_FALSE(CropPicture(*p, {0, 0, -5, 10}));
}

TEST(LiveviewFrameOutline, CropAndMaskFrames) {
  const FrameRecord crop{256, 256, 512, 512, 255, 128, 0, 40};
  // A 640 x 480 source in a 320 point wide view: k 0.5.
  std::optional<FramePlan> plan = PlanFrame(crop, false, 1, 640, 480, {320, 240});
  ASSERT_TRUE(plan);
  // Record positions are in 1024ths of the picture: 256 / 1024 of 320 is 80, and of 240 is 60. The
  // last field is a percentage, so 40 becomes an opacity of 0.4.
  EXPECT_EQ(plan->frame, (RectD{80, 60, 160, 120}));
  EXPECT_EQ(plan->lineWidth, 2);
  EXPECT_EQ(plan->colour, (Rgba{1, 128 / 255.0, 0, 0.4}));
  EXPECT_FALSE(plan->inner);
  FrameRecord none = crop;
  // A negative opacity means there is no frame, unlike the 0 below, which still yields a plan.
  none[7] = -1;
  EXPECT_FALSE(PlanFrame(none, false, 1, 640, 480, {320, 240}));
  FrameRecord invisible = crop;
  invisible[7] = 0;
  ASSERT_TRUE(PlanFrame(invisible, false, 1, 640, 480, {320, 240}));  // drawn transparent, not skipped
  EXPECT_FALSE(PlanFrame(crop, false, 1, 0, 480, {320, 240}));

  const FrameRecord whole{0, 0, 1024, 1024, 255, 255, 255, 9};
  plan = PlanFrame(whole, true, kMaskSettingInside, 640, 480, {320, 240});
  ASSERT_TRUE(plan);
  // The full frame is drawn one point inside the view so its line is not cut off, and the inner
  // line one point further in. Black and white at 0.5 are used here, not the record's colour or
  // its opacity of 9.
  EXPECT_EQ(plan->frame, (RectD{1, 1, 318, 238}));
  EXPECT_EQ(plan->lineWidth, 1);
  EXPECT_EQ(plan->colour, (Rgba{0, 0, 0, 0.5}));
  ASSERT_TRUE(plan->inner);
  EXPECT_EQ(*plan->inner, (RectD{2, 2, 316, 236}));
  EXPECT_EQ(plan->innerColour, (Rgba{1, 1, 1, 0.5}));
  plan = PlanFrame(crop, true, kMaskSettingShade, 640, 480, {320, 240});
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->kind, FramePlan::Kind::kShadeOutside);
  EXPECT_FALSE(plan->inner);
  EXPECT_EQ(plan->shade, (Rgba{0, 0, 0, 0.5}));
}

TEST(LiveviewHistogramPlot, CurvesMarkersAndBands) {
  HistogramCounts counts{};
  for (auto& row : counts) row.fill(0);
  counts[0][10] = 1000000;  // far above the normaliser: drawn at h - 1
  counts[1][20] = 68;       // N = 100 x 68 / 68: a bin of 68 x h / N
  HistogramMarkers markers{0, kNoHistogramData, 255, kNoHistogramData, 7};
  // The input holds pointers to the counts and markers, so both must outlive every PlanHistogram
  // call made with it.
  HistogramPlotInput in;
  in.width = 258, in.height = 100, in.memoryWidth = HistogramMemoryWidth(258);
  in.imageSize = {100, 68};
  in.counts = &counts;
  in.markers = &markers;
  in.underLevel = 5, in.overLevel = 250;
  const HistogramPlot plot = PlanHistogram(in);
  EXPECT_DOUBLE_EQ(in.memoryWidth, 1);
  // The outline has 256 bins and two closing points on the baseline. Bin i is therefore at
  // filled[i + 1], so bin 10 is at index 11, while the channel curves have no such points and use
  // the bin as index.
  ASSERT_EQ(plot.filled.size(), 258u);
  EXPECT_EQ(plot.filled.front(), (PointD{1, 0}));
  EXPECT_EQ(plot.filled[11], (PointD{11, 99}));
  EXPECT_EQ(plot.channels[0][20], (PointD{21, 68}));
  ASSERT_TRUE(plot.markers[0]);
  // Zero is a real marker position; only kNoHistogramData leaves a marker out.
  EXPECT_EQ(*plot.markers[0], 0);  // a marker of 0 at x 0
  EXPECT_FALSE(plot.markers[1]);
  EXPECT_EQ(*plot.markers[2], 255);
  EXPECT_EQ(*plot.underBand, (RectD{0, 0, 6, 100}));
  EXPECT_EQ(*plot.overBand, (RectD{252, 0, 5, 100}));

  in.imageSize = {0, 0};  // no data: the bands only
  const HistogramPlot empty = PlanHistogram(in);
  EXPECT_TRUE(empty.filled.empty());
  EXPECT_TRUE(empty.channels[0].empty());
  EXPECT_FALSE(empty.markers[0]);
  EXPECT_TRUE(empty.underBand && empty.overBand);
  // Levels outside 0 to 255 switch the bands off, each on its own side.
  in.underLevel = -1, in.overLevel = 256;
  EXPECT_FALSE(PlanHistogram(in).underBand || PlanHistogram(in).overBand);
}

TEST(LiveviewFrameRate, MeanOfTheLastFiveSamples) {
  FrameRateMeter meter;
  using std::chrono::milliseconds;
  const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  meter.Restart(start);
  std::vector<double> means;
  // 30 frames a second for 3 s, then 10 a second for 3 s: samples 30, 30, 30, 10, 10, 10.
  auto t = start;
  for (int second = 0; second < 6; ++second) {
    const int frames = second < 3 ? 30 : 10;
    for (int f = 0; f < frames; ++f) {
      // Whole milliseconds lose a remainder: 30 frames of 33 ms make 990, so the last frame adds
      // the missing 10 and each second closes exactly on 1000 ms.
      t += milliseconds(1000 / frames) + (f == frames - 1 ? milliseconds(1000 % frames) : milliseconds(0));
      // A mean comes back only when a frame completes a second, so six seconds give six means.
      if (std::optional<double> m = meter.OnFrame(t)) means.push_back(*m);
    }
  }
  ASSERT_EQ(means.size(), 6u);
  EXPECT_NEAR(means[0], 30, 1e-9);
  // The sixth sample pushes out the first 30, leaving a mean of 90 / 5 = 18.
  EXPECT_NEAR(means[5], (30 + 30 + 10 + 10 + 10) / 5.0, 1e-9);
  EXPECT_EQ(meter.Samples().size(), 5u);
  meter.Restart(t);
  EXPECT_TRUE(meter.Samples().empty());
}

}  // namespace
