// The image-quality cell in the settings column over the real chain against the simulated camera,
// offscreen on both links: the function locks disabling what they lock, the rows where the layout
// in force puts them, the grain rows of models without grain sizes.
#include <algorithm>
#include <utility>
#include <vector>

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

// The layouts the camera's functions choose: its properties behind the tone-mapping getters
// (0x21A8, 0x21AE) and the AI noise-reduction getter (0x21A5) decide which rows are shown, where
// the rows below them sit and the height the column gives the cell; the rows they show carry the
// camera's values.
struct Layout {
  const char* name;
  bool tone, ai;
  int colorSpace;  // popBtnColorSpace's bottom below the label the rows' chain starts under
};

class ImageQualityLayoutCell : public ImageQualityCell {
 protected:
  virtual Layout Expected() const = 0;
  void Adjust(sim::CameraConfig& config) override {
    const Layout l = Expected();
    std::vector<uint16_t> absent;
    if (!l.tone) absent.insert(absent.end(), {0xD1CD, 0xD1CF});
    if (!l.ai) absent.push_back(0xD1CC);
    std::erase_if(config.properties, [&](const sim::PropertyModel& p) {
      return std::find(absent.begin(), absent.end(), p.code) != absent.end();
    });
    for (sim::PropertyModel& p : config.properties)
      for (const Shown& shown : kShown)
        if (p.code == shown.code) p.current = shown.value;
  }
  static int Bottom(const QWidget* w) { return w->geometry().y() + w->geometry().height(); }

  // The rows only the newer functions show, each read through the model's own module: the camera's
  // values differ, so a row showing another row's value shows.
  struct Shown {
    bool tone;  // a tone-mapping row, else an AI row
    Cell::PopUp popUp;
    Cell::Label label;
    uint16_t code;
    int64_t value;
    const char* title;
  };
  static constexpr Shown kShown[] = {
      {true, Cell::popBtnLocalToneMapping, Cell::lblLocalToneMapping, 0xD1CD, 1, "On"},
      {true, Cell::popBtnDRangePriorityEx, Cell::lblDRangePriorityEx, 0xD1CF, 2, "Off"},
      {false, Cell::popBtnAIAssist, Cell::lblAIAssist, 0xD1CC, 1, "On"},
  };
  void ExpectTheCamerasValues(const Layout& l) {
    for (const Shown& shown : kShown) {
      if (!(shown.tone ? l.tone : l.ai)) continue;
      const PopUpButton* pop = Pop(shown.popUp);
      EXPECT_TRUE(pop->isEnabled()) << std::hex << shown.code;
      EXPECT_TRUE(LabelEnabled(cell_->label(shown.label))) << std::hex << shown.code;
      EXPECT_EQ(pop->TitleOfSelectedItem().toStdString(), shown.title) << std::hex << shown.code;
      EXPECT_EQ(pop->IndexOfSelectedItem() >= 0 ? pop->TagOfItem(pop->IndexOfSelectedItem()) : -1, shown.value)
          << std::hex << shown.code;
    }
  }

  void ExpectTheLayout() {
    const Layout l = Expected();
    ASSERT_NO_FATAL_FAILURE(OpenCell());
    const ImageQualityLayoutFlags flags = cell_->layoutFlags();
    ASSERT_EQ(flags.toneAndRange, l.tone);
    ASSERT_EQ(flags.aiAssist, l.ai);
    EXPECT_EQ(Pop(Cell::popBtnDynamicRange)->isVisible(), !l.tone);
    EXPECT_EQ(Pop(Cell::popBtnDynamicRangeForLTM)->isVisible(), l.tone);
    EXPECT_EQ(Pop(Cell::popBtnLocalToneMapping)->isVisible(), l.tone);
    EXPECT_EQ(Pop(Cell::popBtnDRangePriorityEx)->isVisible(), l.tone);
    EXPECT_EQ(Pop(Cell::popBtnNoiseReduction)->isVisible(), !l.ai);
    EXPECT_EQ(Pop(Cell::popBtnAIAssistLevel)->isVisible(), l.ai);
    EXPECT_EQ(Pop(Cell::popBtnAIAssist)->isVisible(), l.ai);
    const auto frames = ImageQualityFrames(l.tone, l.ai);
    const std::pair<Cell::PopUp, const char*> placed[] = {{Cell::popBtnColorSpace, "popBtnColorSpace"},
                                                          {Cell::popBtnRAWCompression, "popBtnRAWCompression"},
                                                          {Cell::popBtnPortraitEnhancer, "popBtnPortraitEnhancer"}};
    for (const auto& [p, name] : placed) EXPECT_EQ(Pop(p)->geometry(), frames.at(name).toRect()) << name;
    if (l.tone) {
      EXPECT_EQ(Pop(Cell::popBtnDynamicRangeForLTM)->geometry(), frames.at("popBtnDynamicRangeForLTM").toRect());
      EXPECT_EQ(Bottom(Pop(Cell::popBtnLocalToneMapping)) - Bottom(Pop(Cell::popBtnDynamicRangeForLTM)), 28);
    }
    if (l.ai) {
      EXPECT_EQ(Pop(Cell::popBtnAIAssistLevel)->geometry(), frames.at("popBtnAIAssistLevel").toRect());
      EXPECT_EQ(Bottom(Pop(Cell::popBtnAIAssist)) - Bottom(Pop(Cell::popBtnAIAssistLevel)), 32);
    }
    // The chain starts under the colour/monochrome row with the tone-mapping rows, else under the
    // wide-dynamic-range row.
    const QLabel* reference = cell_->label(l.tone ? Cell::lblColorMonochrome : Cell::lblWideDynamicRange);
    EXPECT_EQ(Bottom(Pop(Cell::popBtnColorSpace)) - Bottom(reference), l.colorSpace);
    // The column's row for the cell: 674, or 730 with the tone-mapping rows, and 56 more for the AI rows.
    EXPECT_EQ(cell_->height(), (l.tone ? 730 : 674) + (l.ai ? 56 : 0));
    EXPECT_LE(Bottom(Pop(Cell::popBtnPortraitEnhancer)), cell_->height());
    ExpectTheCamerasValues(l);
    EXPECT_TRUE(Screenshot(cell_, QString("image_quality_layout_%1").arg(l.name)));
  }
};

template <const Layout& kLayout>
class LayoutOf : public ImageQualityLayoutCell {
 protected:
  Layout Expected() const override { return kLayout; }
};

constexpr Layout kClassic{"classic", false, false, 424};
constexpr Layout kAINoiseReduction{"ai", false, true, 480};
constexpr Layout kToneMapping{"tone_mapping", true, false, 536};
constexpr Layout kToneMappingAndAI{"tone_mapping_ai", true, true, 592};
using ClassicLayout = LayoutOf<kClassic>;
using AINoiseReductionLayout = LayoutOf<kAINoiseReduction>;
using ToneMappingLayout = LayoutOf<kToneMapping>;
using ToneMappingAndAILayout = LayoutOf<kToneMappingAndAI>;

TEST_P(ClassicLayout, TheRowsSitWhereTheLayoutPutsThem) { ExpectTheLayout(); }
TEST_P(AINoiseReductionLayout, TheRowsSitWhereTheLayoutPutsThem) { ExpectTheLayout(); }
TEST_P(ToneMappingLayout, TheRowsSitWhereTheLayoutPutsThem) { ExpectTheLayout(); }
TEST_P(ToneMappingAndAILayout, TheRowsSitWhereTheLayoutPutsThem) { ExpectTheLayout(); }
INSTANTIATE_TEST_SUITE_P(BothLinks, ClassicLayout, ::testing::Values(Link::Network, Link::Usb), LinkOf);
INSTANTIATE_TEST_SUITE_P(BothLinks, AINoiseReductionLayout, ::testing::Values(Link::Network, Link::Usb), LinkOf);
INSTANTIATE_TEST_SUITE_P(BothLinks, ToneMappingLayout, ::testing::Values(Link::Network, Link::Usb), LinkOf);
INSTANTIATE_TEST_SUITE_P(BothLinks, ToneMappingAndAILayout, ::testing::Values(Link::Network, Link::Usb), LinkOf);

// The grain rows on models without grain-size support: the size pop-up is off; the strength follows
// the cell, but not on the Drisk model, whose module reads no grain at all (its camera lists none).
struct GrainRow {
  const char* model;
  bool strength;  // the strength pop-up is enabled, with the camera's strengths
};

class GrainWithoutSize : public ImageQualityCell {
 protected:
  std::string Model() const override { return Row().model; }
  virtual GrainRow Row() const = 0;
  void ExpectTheGrainRows() {
    ASSERT_NO_FATAL_FAILURE(OpenCell());
    ASSERT_FALSE(object_->IsGrainEffectSizeSupport());
    PopUpButton* strength = Pop(Cell::popBtnGrainEffect);
    if (Row().strength) {
      ASSERT_TRUE(Until([&] { return strength->NumberOfItems() > 0 && strength->isEnabled(); }));
    }
    Pump();
    EXPECT_EQ(strength->isEnabled(), Row().strength);
    EXPECT_EQ(strength->NumberOfItems() > 0, Row().strength);
    EXPECT_EQ(LabelEnabled(cell_->label(Cell::lblGrainEffectStrenth)), Row().strength);
    EXPECT_FALSE(Pop(Cell::popBtnGrainEffectSize)->isEnabled());
    EXPECT_TRUE(Pop(Cell::popBtnImageQuality)->isEnabled());
  }
};
class GrainOnDrisk : public GrainWithoutSize {
  GrainRow Row() const override { return {"Arven", false}; }
};
class GrainOffDrisk : public GrainWithoutSize {
  GrainRow Row() const override { return {"Corra", true}; }
};
TEST_P(GrainOnDrisk, TheStrengthIsOffWithTheSize) {
  ASSERT_NO_FATAL_FAILURE(ExpectTheGrainRows());
  EXPECT_TRUE(object_->IsDrisk());
}
TEST_P(GrainOffDrisk, TheStrengthFollowsTheCellAndTheSizeIsOff) {
  ASSERT_NO_FATAL_FAILURE(ExpectTheGrainRows());
  EXPECT_FALSE(object_->IsDrisk());
}
INSTANTIATE_TEST_SUITE_P(BothLinks, GrainOnDrisk, ::testing::Values(Link::Network, Link::Usb), LinkOf);
INSTANTIATE_TEST_SUITE_P(BothLinks, GrainOffDrisk, ::testing::Values(Link::Network, Link::Usb), LinkOf);

INSTANTIATE_TEST_SUITE_P(BothLinks, ImageQualityCell, ::testing::Values(Link::Network, Link::Usb), LinkOf);

}  // namespace
