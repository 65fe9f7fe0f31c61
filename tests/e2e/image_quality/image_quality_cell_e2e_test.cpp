// The image-quality cell in the settings column over the real chain against the simulated camera,
// offscreen on both links: the function locks disabling what they lock, the rows where the layout
// in force puts them.
#include "image_quality_fixture.h"
#include "imagequality/image_quality_row_layout.h"
#include "settings/image_quality_layout.h"

namespace {

using namespace image_quality_e2e;

constexpr uint16_t kFunctionLock = 0xD136;
constexpr uint16_t kFunctionCategoryLock2 = 0xD370;
constexpr uint16_t kFunctionCategoryLock3 = 0xD306;

TEST_P(ImageQualityCell, FunctionLocksDisableWhatTheyLock) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  struct Case {
    uint16_t code;
    int64_t bits;
    Cell::PopUp locked;
  };
  // Colour space's lock bit leaves film simulation free.
  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, sim::PropValue{int64_t{3}}));
  ASSERT_TRUE(camera_->set_property_value(kFunctionCategoryLock2, sim::PropValue{int64_t{0x4}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  Pump();
  EXPECT_TRUE(Pop(Cell::popBtnFilmSimulation)->isEnabled());
  const Case cases[] = {{kFunctionCategoryLock2, 0x20, Cell::popBtnFilmSimulation},
                        {kFunctionCategoryLock3, 0x10000, Cell::popBtnFilmSimulation}};
  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, sim::PropValue{int64_t{3}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    ASSERT_TRUE(camera_->set_property_value(kFunctionCategoryLock2, sim::PropValue{int64_t{0}}));
    ASSERT_TRUE(camera_->set_property_value(kFunctionCategoryLock3, sim::PropValue{int64_t{0}}));
    // Free again first, so a lock seen below is this case's.
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
    ASSERT_TRUE(Until([&] { return Pop(c.locked)->isEnabled(); }));
    ASSERT_TRUE(camera_->set_property_value(c.code, sim::PropValue{c.bits}));
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
    ASSERT_TRUE(Until([&] { return !Pop(c.locked)->isEnabled(); }));
    EXPECT_TRUE(Pop(Cell::popBtnLongExposureNR)->isEnabled());
    EXPECT_TRUE(Pop(Cell::popBtnImageQuality)->isEnabled());
  }
  EXPECT_FALSE(LabelEnabled(cell_->label(Cell::lblFilmSimulation)));
  EXPECT_TRUE(Screenshot(cell_, "image_quality_film_simulation_locked"));

  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, sim::PropValue{int64_t{2}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return !Pop(Cell::popBtnImageQuality)->isEnabled(); }));
  for (int p = 0; p < Cell::kPopUps; ++p) EXPECT_FALSE(Pop(static_cast<Cell::PopUp>(p))->isEnabled()) << p;
  EXPECT_FALSE(LabelEnabled(cell_->label(Cell::lblImageQuality)));
  EXPECT_TRUE(Screenshot(cell_, "image_quality_all_locked"));
}

// The camera lists neither the tone-mapping nor the AI getters: the classic rows, the column's row
// holding them all.
TEST_P(ImageQualityCell, TheClassicRowsSitWhereTheLayoutPutsThem) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  const ImageQualityLayoutFlags flags = cell_->layoutFlags();
  ASSERT_FALSE(flags.toneAndRange);
  ASSERT_FALSE(flags.aiAssist);
  EXPECT_TRUE(Pop(Cell::popBtnDynamicRange)->isVisible());
  EXPECT_FALSE(Pop(Cell::popBtnDynamicRangeForLTM)->isVisible());
  EXPECT_TRUE(Pop(Cell::popBtnNoiseReduction)->isVisible());
  EXPECT_FALSE(Pop(Cell::popBtnAIAssistLevel)->isVisible());
  const auto frames = ImageQualityFrames(false, false);
  const QRect colorSpace = Pop(Cell::popBtnColorSpace)->geometry();
  EXPECT_EQ(colorSpace, frames.at("popBtnColorSpace").toRect());
  EXPECT_EQ(colorSpace.y() + colorSpace.height() - (cell_->label(Cell::lblWideDynamicRange)->geometry().y() +
                                                    cell_->label(Cell::lblWideDynamicRange)->geometry().height()),
            424);
  EXPECT_LE(colorSpace.y() + colorSpace.height(), cell_->height());
  EXPECT_EQ(cell_->height(), 674);
  EXPECT_TRUE(Screenshot(cell_, "image_quality_layout_classic"));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ImageQualityCell, ::testing::Values(Link::Network, Link::Usb), LinkOf);

}  // namespace
