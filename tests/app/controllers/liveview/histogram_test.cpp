// The histogram controller over the live-view controller and the camera object: counting in every
// pixel layout, the warnings' painting and valid rectangle, the readout, the saved copy and the
// once-a-second frames.
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <numeric>

#include "assist_fixture.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "zsdk/zsdk_entry_points.h"

namespace liveview_test {
namespace {

using Pixel = std::vector<unsigned char>;

// Warning colours are given as red, green, blue whatever the picture's layout; painting puts the
// bytes into the order of the layout.
unsigned char kRed[3] = {255, 0, 0};
unsigned char kBlue[3] = {0, 0, 255};

// A width x height picture of one pixel, rows packed.
std::vector<unsigned char> Picture(const Pixel& pixel, unsigned long width, unsigned long height) {
  std::vector<unsigned char> picture;
  for (unsigned long i = 0; i < width * height; ++i) picture.insert(picture.end(), pixel.begin(), pixel.end());
  return picture;
}

// Taking the array by reference keeps its length of 256, which std::begin and std::end need. The
// 64-bit start value makes the sum 64 bits wide too.
std::uint64_t Total(const std::uint64_t (&row)[256]) { return std::accumulate(std::begin(row), std::end(row), std::uint64_t{0}); }

// Holds one histogram, registered with the live-view controller and released through the fixture.
// The tests hand it pictures directly or send frames through the controller, then read its public
// counters.
class HistogramTest : public AssistTest {
 protected:
  void SetUp() override {
    AssistTest::SetUp();
    histogram_ = Own(new KVTCtrlHistogram);
    histogram_->setShowCtrl(1);  // its settings row is expanded
  }
  void Calculate(std::vector<unsigned char>& source, std::vector<unsigned char>& target, unsigned long width,
                 unsigned long height, int layout) {
    // Bytes per pixel follow from the picture's size: 24 bytes for 4 x 2 pixels give 3, and the
    // stride becomes 12 with no padding. The closing 0 asks for the ordinary count, not the
    // recording area.
    const unsigned long bytes = source.size() / (width * height);
    histogram_->HistogramCalculation(source.data(), target.data(), width, height, width * bytes, layout, 0);
  }
  KVTCtrlHistogram* histogram_ = nullptr;
};

// Eight equal pixels make the result easy to read: one bin per channel holds 8 and the other bins
// stay empty. The totals also show that a calculation starts from cleared counters, since the same
// histogram runs through the rows.
TEST_F(HistogramTest, EveryLayoutCountsItsChannelsAndPaintsInItsOrder) {
  // Layouts 7 and 8 carry colours already multiplied by alpha, which is undone before counting.
  // With alpha 128, a stored 64 becomes 64 * 255 / 128 = 127, cut down from 127.5. With alpha 100,
  // a stored 200 would become 510 and is held at 255. Alpha 0 reads as black, which avoids the
  // division. Painting also sets the alpha byte to 255, so the warning is opaque.
  struct Row {
    int layout;
    Pixel pixel;
    unsigned r, g, b;
    Pixel painted;  // the pixel with the red warning painted over it
  } rows[] = {
      {1, {10, 20, 30}, 10, 20, 30, {255, 0, 0}},
      {2, {255, 10, 20, 30}, 10, 20, 30, {255, 255, 0, 0}},
      {3, {10, 20, 30, 255}, 10, 20, 30, {255, 0, 0, 255}},
      {4, {10, 20, 30}, 30, 20, 10, {0, 0, 255}},
      {5, {10, 20, 30, 255}, 30, 20, 10, {0, 0, 255, 255}},
      {6, {255, 10, 20, 30}, 30, 20, 10, {255, 0, 0, 255}},
      {7, {128, 64, 32, 100}, 127, 63, 199, {255, 255, 0, 0}},
      {7, {0, 50, 60, 70}, 0, 0, 0, {255, 255, 0, 0}},            // no alpha: black
      {7, {100, 200, 10, 255}, 255, 25, 255, {255, 255, 0, 0}},   // colour above alpha clamps
      {8, {100, 50, 25, 255}, 25, 50, 100, {0, 0, 255, 255}},
      {8, {255, 10, 200, 100}, 255, 25, 255, {0, 0, 255, 255}},   // colour above alpha clamps
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "layout " << row.layout << " pixel " << int(row.pixel[0]));
    auto source = Picture(row.pixel, 4, 2);
    auto target = source;
    histogram_->SetOverExposedWarningArea(0, kRed);  // every pixel counts as over-exposed
    Calculate(source, target, 4, 2, row.layout);
    // Integer weights that add up to 10000. Red 10, green 20, blue 30 give 181560 / 10000 = 18;
    // with red and blue exchanged the result is 21, so a swapped channel order shows here as well.
    const unsigned y = (2989 * row.r + 5866 * row.g + 1145 * row.b) / 10000;
    EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kR][row.r], 8u);
    EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kG][row.g], 8u);
    EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kB][row.b], 8u);
    EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][y], 8u);
    // Walks the enumerators from kY to kB, so the brightness and the three colours must stay
    // neighbours.
    for (int c = KVTCtrlHistogram::kY; c <= KVTCtrlHistogram::kB; ++c) EXPECT_EQ(Total(histogram_->m_Histogram[c]), 8u);
    // The combined row takes three entries per pixel, one for each colour: 8 * 3 = 24.
    EXPECT_EQ(Total(histogram_->m_Histogram[KVTCtrlHistogram::kRGB]), 24u);
    EXPECT_EQ(target, Picture(row.painted, 4, 2));
    EXPECT_EQ(source, Picture(row.pixel, 4, 2)) << "a separate source is only read";

    // Reads the last pixel, column 3 of row 1, which tests the step by stride as well as the step
    // by pixel. It reads the source, because the target now holds the warning colour.
    histogram_->PixelIndexValue(source.data(), 4, 2, 4 * row.pixel.size(), 3, 1, row.layout);
    EXPECT_EQ(histogram_->m_PixelR, row.r);
    EXPECT_EQ(histogram_->m_PixelG, row.g);
    EXPECT_EQ(histogram_->m_PixelB, row.b);
    EXPECT_EQ(histogram_->m_PixelY, y);
  }
}

TEST_F(HistogramTest, WhitePictureAndTheWorkedPixel) {
  auto white = Picture({255, 255, 255}, 4, 2);
  auto target = white;
  histogram_->SetOverExposedWarningArea(250, kRed);
  // Source and target are the same buffer. The counts must still come from the white pixels, so a
  // pixel has to be read before it is painted over.
  histogram_->HistogramCalculation(white.data(), white.data(), 4, 2, 12, 1, 0);
  EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][255], 8u);
  EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kRGB][255], 24u);
  EXPECT_EQ(white, Picture({255, 0, 0}, 4, 2)) << "painted in place";

  auto pixel = Picture({10, 20, 30, 255}, 1, 1);
  histogram_->InitOverExposedWarningArea();
  // In layout 5 the first byte is blue, so red is 30 and blue 10: (2989 * 30 + 5866 * 20 + 1145 *
  // 10) / 10000 = 21.
  histogram_->HistogramCalculation(pixel.data(), pixel.data(), 1, 1, 4, 5, 0);
  EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][21], 1u);
  EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kR][30], 1u);
  EXPECT_EQ(pixel, Picture({10, 20, 30, 255}, 1, 1)) << "warnings off: nothing painted";
}

// The height that fits 640 at 3:2 is 640 * 2 / 3 = 426. The remaining 54 rows are split in two, so
// painting covers rows 27 to 452 while counting covers the whole picture.
TEST_F(HistogramTest, UnderExposureIsPaintedInTheImageAspectOnly) {
  // No image size known: the camera's aspect is 3:2, so 640 x 480 has 27 rows of belt at each end.
  auto dark = Picture({0, 0, 0}, 640, 480);
  histogram_->SetUnderExposedWarningArea(5, kBlue);
  histogram_->HistogramCalculation(dark.data(), dark.data(), 640, 480, 640 * 3, 1, 0);
  EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][0], 640u * 480u) << "the belts are counted";
  auto blue = [&](unsigned long row, unsigned long col) { return dark[(row * 640 + col) * 3 + 2] == 255; };
  // Rows 26 and 453 are the nearest ones outside the painted band, rows 27 and 452 below its first
  // and last.
  for (unsigned long row : {0ul, 10ul, 26ul, 453ul, 479ul}) EXPECT_FALSE(blue(row, 320)) << row;
  for (unsigned long row : {27ul, 240ul, 452ul}) {
    EXPECT_TRUE(blue(row, 0)) << row;
    EXPECT_TRUE(blue(row, 639)) << row;
  }
}

// The recording area of the live view: belt rows of the model's table (image size, live-view
// size, live width and height, left, right, top, bottom belts).
class HistogramAreaTest : public HistogramTest {
 protected:
  void SetUp() override {
    HistogramTest::SetUp();
    // Answers the model name for which the belt table is looked up. The hook is a plain function
    // pointer shared by the camera class, so the lambda captures nothing and TearDown sets the
    // pointer back to null.
    CKVCamera::m_pfnGetDeviceInfo = [](_KORVANELR_INFO**, ZSDK_DeviceInformation* info) {
      std::snprintf(info->strProductName, sizeof info->strProductName, "%s", "Testo");
      return 0;
    };
    // These two sizes are the first two numbers of the rows below; with other values the belt row
    // would not match.
    SetImageSize(3);
    SetLiveViewImageSize(2);
  }
  void TearDown() override {
    CKVCamera::m_pfnGetDeviceInfo = nullptr;
    HistogramTest::TearDown();
  }
  // Stores a table of a single row, replacing that of the previous case.
  void PutBelt(const std::array<long, 8>& r) {
    profile_->Put("BlackBeltSize", {{{"_VAL", r[0]}, {"_PARAM1", r[1]}, {"LIVEVIEW_SIZE_H", r[2]},
                                     {"LIVEVIEW_SIZE_V", r[3]}, {"BLACKBELT_LEFT", r[4]}, {"BLACKBELT_RIGHT", r[5]},
                                     {"BLACKBELT_TOP", r[6]}, {"BLACKBELT_BOTTOM", r[7]}}});
  }
};

TEST_F(HistogramAreaTest, OnlyTheRecordingAreaIsCountedAndPaintedClippedToThePicture) {
  // The live size is scaled to the picture's height and centred, then the belts come off. In the
  // first row the factor is 480 / 400 = 1.2: the width becomes 720, which starts at -40, and a
  // belt of 60 becomes 72, so counting begins at 32 and ends at 608. The third row has the same
  // 720 without belts and is cut to the picture. A live width of 0 gives no scale, so the whole
  // picture counts.
  struct Row {
    const char* what;
    std::array<long, 8> belt;
    unsigned long col0, col1, row0, row1;  // counted, half-open
  } rows[] = {
      {"side belts", {3, 2, 600, 400, 60, 60, 0, 0}, 32, 608, 0, 480},
      {"top and bottom belts", {3, 2, 640, 480, 0, 0, 48, 48}, 0, 640, 48, 432},
      {"wider than the picture", {3, 2, 600, 400, 0, 0, 0, 0}, 0, 640, 0, 480},
      {"no live size: the whole picture", {3, 2, 0, 400, 0, 0, 0, 0}, 0, 640, 0, 480},
  };
  // Level 0 marks every counted pixel as over-exposed, which makes the counted area visible in the
  // picture.
  histogram_->SetOverExposedWarningArea(0, kRed);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PutBelt(r.belt);
    auto grey = Picture({100, 100, 100}, 640, 480);
    // The closing 1 limits the count to the recording area.
    histogram_->HistogramCalculation(grey.data(), grey.data(), 640, 480, 640 * 3, 1, 1);
    // The side-belt row expects 576 * 480 = 276480 pixels.
    EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][100], (r.col1 - r.col0) * (r.row1 - r.row0));
    // Looks at the green byte, which is 100 in the grey and 0 in the warning colour.
    auto red = [&](unsigned long row, unsigned long col) { return grey[(row * 640 + col) * 3 + 1] == 0; };
    EXPECT_TRUE(red(r.row0, r.col0));
    EXPECT_TRUE(red(r.row1 - 1, r.col1 - 1));
    // Just outside the area, where there is an outside.
    EXPECT_TRUE(r.col0 == 0 || !red(r.row0, r.col0 - 1));
    EXPECT_TRUE(r.col1 == 640 || !red(r.row0, r.col1));
    EXPECT_TRUE(r.row0 == 0 || !red(r.row0 - 1, r.col0));
    EXPECT_TRUE(r.row1 == 480 || !red(r.row1, r.col0));
    EXPECT_EQ(Total(histogram_->m_BackupHistogram[KVTCtrlHistogram::kY]), 0u) << "the recording area is not saved";
  }
}

// The result is the largest size of the given aspect inside the picture, rounded down. 16:9 keeps
// the width and lowers the height to 360; 1:1 keeps the height and narrows the width to 480. An
// aspect part of zero or below, or a picture without width, gives the picture's own size back.
TEST_F(HistogramTest, AspectFitting) {
  struct Row {
    long ax, ay;
    unsigned long w, h;
    long outW, outH;
  } rows[] = {
      {3, 2, 640, 480, 640, 426}, {16, 9, 640, 480, 640, 360}, {1, 1, 640, 480, 480, 480},
      {4, 3, 640, 480, 640, 480}, {0, 2, 640, 480, 640, 480},  {3, 0, 640, 480, 640, 480},
      {3, 2, 0, 480, 0, 480},     {-3, 2, 640, 480, 640, 480},
  };
  for (const Row& r : rows) {
    // Starting from -1 exposes an output that was not written.
    long w = -1, h = -1;
    KVTCtrlHistogram::convertAspectRatio(r.ax, r.ay, &w, &h, r.w, r.h);
    EXPECT_EQ(w, r.outW) << r.ax << ":" << r.ay;
    EXPECT_EQ(h, r.outH) << r.ax << ":" << r.ay;
  }
}

TEST_F(HistogramTest, RefusedArgumentsLeaveEverythingAsItWas) {
  auto grey = Picture({100, 100, 100}, 4, 2);
  // Sets the state to be kept: 8 pixels in bin 100. A refused call that counted anyway would clear
  // that bin and fill bin 200.
  histogram_->HistogramCalculation(grey.data(), grey.data(), 4, 2, 12, 1, 0);
  auto other = Picture({200, 200, 200}, 4, 2);
  // A row of 4 pixels needs 12 bytes, so 11 is one too few. In the last row the width times three
  // bytes does not fit an unsigned long, and the stride check has to refuse it all the same.
  struct Row {
    const char* what;
    unsigned char* source;
    unsigned char* target;
    unsigned long w, h, stride;
  } rows[] = {
      {"null source", nullptr, other.data(), 4, 2, 12},
      {"null target", other.data(), nullptr, 4, 2, 12},
      {"zero width", other.data(), other.data(), 0, 2, 12},
      {"zero height", other.data(), other.data(), 4, 0, 12},
      {"zero stride", other.data(), other.data(), 4, 2, 0},
      {"stride shorter than a row", other.data(), other.data(), 4, 2, 11},
      {"width past any stride", other.data(), other.data(), ~0ul / 2, 1, 12},
  };
  for (const Row& r : rows) {
    histogram_->HistogramCalculation(r.source, r.target, r.w, r.h, r.stride, 1, 0);
    EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][100], 8u) << r.what;
  }
  // Unlike the refused calls above, an unknown layout does clear the counters, so bin 100 is lost
  // too.
  histogram_->HistogramCalculation(other.data(), other.data(), 4, 2, 12, 9, 0);
  EXPECT_EQ(Total(histogram_->m_Histogram[KVTCtrlHistogram::kY]), 0u) << "an unknown layout counts nothing";

  // Levels run from 0 to 255 and a colour is required. A refused call changes nothing at all: the
  // warning stays off and the level keeps its starting value, 250 or 5. Below, 255 is taken as the
  // highest level.
  histogram_->SetOverExposedWarningArea(256, kRed);
  histogram_->SetUnderExposedWarningArea(300, kBlue);
  histogram_->SetOverExposedWarningArea(200, nullptr);
  EXPECT_FALSE(histogram_->m_bOverExposedWarning);
  EXPECT_FALSE(histogram_->m_bUnderExposedWarning);
  EXPECT_EQ(histogram_->m_nOverExposedLevel, 250u);
  EXPECT_EQ(histogram_->m_nUnderExposedLevel, 5u);
  histogram_->SetOverExposedWarningArea(255, kBlue);
  EXPECT_TRUE(histogram_->m_bOverExposedWarning);
  EXPECT_EQ(histogram_->m_OverExposedColor[2], 255);
}

// The settings cell switches the warnings on the main thread while the live view counts and paints
// each frame on its queue (the thread sanitizer's runs see the two meet).
TEST_F(HistogramTest, WarningsSwitchedWhileAFrameIsCountedStayWhole) {
  auto picture = Picture({255, 255, 255}, 16, 16);
  // A separate target keeps the source white, so frames after the first still have over-exposed
  // pixels to paint.
  std::vector<unsigned char> target(picture.size());
  std::atomic<bool> stop{false};
  std::thread switcher([&] {
    for (int i = 0; i < 200 && !stop; ++i) {
      histogram_->SetOverExposedWarningArea(i % 2 ? 250 : 255, kRed);
      histogram_->SetUnderExposedWarningArea(i % 2 ? 5 : 0, kBlue);
    }
  });
  for (int i = 0; i < 200; ++i) histogram_->HistogramCalculation(picture.data(), target.data(), 16, 16, 48, 1, 0);
  // Lets the switching thread finish early. The join must follow before the thread object goes out
  // of scope, since destroying a joinable std::thread ends the program.
  stop = true;
  switcher.join();
  // 16 * 16 pixels, counted once: switching the warnings may change the painting but not the
  // counts.
  EXPECT_EQ(Total(histogram_->m_Histogram[KVTCtrlHistogram::kY]), 256u);
}

TEST_F(HistogramTest, ReadoutOutsideThePictureOrOverAShortStrideKeepsTheLastOne) {
  auto picture = Picture({10, 20, 30}, 4, 2);
  histogram_->PixelIndexValue(picture.data(), 4, 2, 12, 1, 1, 1);
  ASSERT_EQ(histogram_->m_PixelB, 30u);
  // Valid columns are 0 to 3 and valid rows 0 and 1, so this call and the next are each one step
  // too far.
  histogram_->PixelIndexValue(picture.data(), 4, 2, 12, 4, 0, 1);  // x = width
  histogram_->PixelIndexValue(picture.data(), 4, 2, 12, 0, 2, 1);  // y = height
  histogram_->PixelIndexValue(picture.data(), 4, 2, 11, 3, 1, 1);  // stride too short
  histogram_->PixelIndexValue(nullptr, 4, 2, 12, 0, 0, 1);
  EXPECT_EQ(histogram_->m_PixelB, 30u);
  // An unknown layout is not refused like the calls above: it overwrites the readout with 0.
  histogram_->PixelIndexValue(picture.data(), 4, 2, 12, 0, 0, 0);
  EXPECT_EQ(histogram_->m_PixelB, 0u) << "an unknown layout reads 0";
}

TEST_F(HistogramTest, TheCapturedImageIsSavedUntilItsHistogramIsMarkedReady) {
  auto bright = Picture({200, 200, 200}, 2, 2);
  // The readout is taken before the calculation because saving copies both. That is why m_PixelR
  // is back at 200 after the restore.
  histogram_->PixelIndexValue(bright.data(), 2, 2, 6, 0, 0, 1);
  histogram_->HistogramCalculation(bright.data(), bright.data(), 2, 2, 6, 1, 0);  // saved
  // Once the flag is set, a calculation still fills the live counters but leaves the saved copy as
  // it was, here the bright picture.
  ctrl_->m_bPostHistogramReady.store(true);
  auto dark = Picture({20, 20, 20}, 2, 2);
  histogram_->PixelIndexValue(dark.data(), 2, 2, 6, 0, 0, 1);
  histogram_->HistogramCalculation(dark.data(), dark.data(), 2, 2, 6, 1, 0);  // not saved
  ASSERT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][20], 4u);
  histogram_->RestoreHistogram();
  EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][200], 4u);
  EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][20], 0u);
  EXPECT_EQ(histogram_->m_PixelR, 200u);

  histogram_->PixelIndexValue(dark.data(), 2, 2, 6, 0, 0, 1);
  // Saves the present mix: the restored counts of the bright picture together with the readout
  // just taken from the dark one. The expectations below therefore find bin 200 next to a red
  // value of 20.
  histogram_->BackupHistogram();
  // Clears the live counters only; the saved copy has to survive for the restore.
  histogram_->InitHistogram();
  EXPECT_EQ(Total(histogram_->m_Histogram[KVTCtrlHistogram::kY]), 0u);
  histogram_->RestoreHistogram();
  EXPECT_EQ(histogram_->m_Histogram[KVTCtrlHistogram::kY][200], 4u);
  EXPECT_EQ(histogram_->m_PixelR, 20u);
}

TEST_F(HistogramTest, RegisteredItHearsItsEventsAndFramesOncePerSecond) {
  EXPECT_EQ(ctrl_->m_pHistogram.load(), histogram_);
  Listen(histogram_, "H");
  // Seven of the nine events are passed on; 101 and 0x801 are not. The log writes them in
  // hexadecimal, so 102 and 103 appear as 66 and 67.
  for (long event : {3L, 7L, 101L, 102L, 103L, 0x1001L, 0x1002L, 0x8001L, 0x801L}) histogram_->Update(event, nullptr);
  EXPECT_EQ(heard_.Take(), (std::vector<std::string>{"H3", "H7", "H66", "H67", "H1001", "H1002", "H8001"}));

  // A frame is passed on when a full second has gone by since the last one passed on. Frames at 0,
  // 500, 1000 and 1500 ms give two, at 0 and 1000; with gaps of 1000 ms all four get through.
  struct Row {
    long gapMs;
    long heard;
  } rows[] = {{500, 2}, {1000, 4}};
  cam_.liveFrame = Frame(10);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.gapMs);
    // The pause puts more than a second behind the last frame heard, so the first frame of this
    // row is passed on and the count does not depend on the row before.
    port::sleep_ms(2000);
    heard_.Take();
    for (int i = 0; i < 4; ++i) {
      ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
      port::sleep_ms(row.gapMs);
    }
    const auto log = heard_.Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "H3"), row.heard);
  }
}

TEST_F(HistogramTest, GoneItIsNoLongerRegistered) {
  // Constructing a second histogram takes over the registration at once.
  auto* other = new KVTCtrlHistogram;
  EXPECT_EQ(ctrl_->m_pHistogram.load(), other);
  histogram_->Release();
  // The first histogram was just released by hand, so the fixture must drop its entry and not
  // release it again. The second one was never given to Own and is released below.
  owned_.clear();
  EXPECT_EQ(ctrl_->m_pHistogram.load(), other) << "a later registration stays";
  other->Release();
  EXPECT_EQ(ctrl_->m_pHistogram.load(), nullptr);
}

TEST_F(HistogramTest, InactiveWhileTheCameraIsOpenedInMode6) {
  EXPECT_EQ(histogram_->isActive(1, nullptr), 1);
  // The same object answers differently after the change, so the mode is looked up when isActive
  // is called.
  cam_.openExCameraMode = 6;
  EXPECT_EQ(histogram_->isActive(1, nullptr), 0);
}

}  // namespace
}  // namespace liveview_test
