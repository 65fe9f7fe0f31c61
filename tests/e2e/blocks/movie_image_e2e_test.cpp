// Movie picture settings through the front's routing: white-balance fine tune of a chosen mode,
// range reports, monochrome toning, presets, and a preset list whose count the camera inflates.
#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "sdk_module/sdk_module_records.h"

namespace {

using namespace blocks_test;

// The preset-list dataset: a 16-bit count, then PTP strings.
std::vector<uint8_t> PresetList(uint16_t count, const std::vector<std::string>& texts) {
  std::vector<uint8_t> data{static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)};
  for (const std::string& text : texts) {
    data.push_back(static_cast<uint8_t>(text.size() + 1));
    for (char c : text) data.insert(data.end(), {static_cast<uint8_t>(c), 0});
    data.insert(data.end(), {0, 0});
  }
  return data;
}

class MovieImage : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    AddModels({
        sim::PropertyModel::Integer(0xD26C, T::UInt16, true, 2),
        sim::PropertyModel::Integer(0xD26D, T::Int16, true, 0).Range(I(-9), I(9), I(1)),
        sim::PropertyModel::Integer(0xD26E, T::Int16, true, 0).Range(I(-7), I(7), I(1)),
        sim::PropertyModel::Integer(0xD273, T::Int16, true, 0).Range(I(-2), I(2), I(1)),
        sim::PropertyModel::Integer(0xD274, T::Int16, true, 0).Range(I(-1), I(1), I(1)),
        sim::PropertyModel::Integer(0xD276, T::Int16, true, 0).Range(I(-2), I(4), I(1)),
        sim::PropertyModel::Integer(0xD2D6, T::Int16, true, 0).Range(I(-90), I(90), I(1)),
        sim::PropertyModel::Integer(0xD2D7, T::UInt16, true, 0).Enumeration(V{I(5)}),
        sim::PropertyModel::Integer(0xD2F7, T::UInt16, true, 0).Enumeration(V{I(0), I(1)}),
        sim::PropertyModel::Raw(0xD2D8, true, std::vector<uint8_t>(8, 0)),
        sim::PropertyModel::Raw(0xD2E5, false, PresetList(3, {"10,20", "11,-21", "12,22"})),
    });
  }
};

TEST_F(MovieImage, FineTuneWorksOnTheCallersModeAndRestoresTheCameras) {
  EXPECT_EQ(Call(0x3602, {5, 3, -4}), 0);
  EXPECT_EQ(SimInt(0xD26D), 3);
  EXPECT_EQ(SimInt(0xD26E), -4);
  EXPECT_EQ(SimInt(0xD26C), 2);  // the camera's mode again
  long red = 0, blue = 0;
  EXPECT_EQ(Call(0x3603, {2, P(&red), P(&blue)}), 0);
  EXPECT_EQ(red, 3);
  EXPECT_EQ(blue, -4);
  long rMin = 0, bMin = 0, rMax = 0, bMax = 0;
  EXPECT_EQ(Call(0x3601, {5, P(&rMin), P(&bMin), P(&rMax), P(&bMax)}), 0);
  EXPECT_EQ((std::vector<long>{rMin, rMax, bMin, bMax}), (std::vector<long>{-9, 9, -7, 7}));
  EXPECT_EQ(Call(0x3601, {5, P(&rMin), 0, P(&rMax), P(&bMax)}), -1);
  EXPECT_EQ(Call(0x3603, {2, P(&red), 0}), -1);
}

TEST_F(MovieImage, RangesAreListedOrReportedByTheirEnds) {
  long count = 0;
  EXPECT_EQ(Call(0x360A, {P(&count), 0}), 0);  // -2 .. 4: seven values
  EXPECT_EQ(count, 7);
  long lowest = 0, highest = 0;
  EXPECT_EQ(Call(0x367B, {P(&lowest), P(&highest)}), 0);
  EXPECT_EQ(lowest, -90);
  EXPECT_EQ(highest, 90);
  EXPECT_EQ(Call(0x367E, {P(&lowest), P(&highest)}), 0);
  EXPECT_EQ(lowest, 5);
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(Call(0x367B, {P(&lowest), 0}), -1);
  EXPECT_EQ(LastError().first, 0x367B);

  long warmCoolNum = 5, redGreenNum = 3;  // the room of each array
  std::vector<long> warmCool(5, 99), redGreen(3, 99);
  EXPECT_EQ(Call(0x3607, {P(&warmCoolNum), P(&redGreenNum), P(warmCool.data()), P(redGreen.data())}), 0);
  EXPECT_EQ(warmCool, (std::vector<long>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(redGreen, (std::vector<long>{-1, 0, 1}));
  EXPECT_EQ(Call(0x3608, {-2, 1}), 0);
  long wc = 0, rg = 0;
  EXPECT_EQ(Call(0x3609, {P(&wc), P(&rg)}), 0);
  EXPECT_EQ(wc, -2);
  EXPECT_EQ(rg, 1);
}

TEST_F(MovieImage, PresetCommandAndList) {
  EXPECT_EQ(Call(0x3681, {1, 3, -2, 5}), 0);
  EXPECT_EQ(std::get<std::vector<uint8_t>>(*camera->property_value(0xD2D8)),
            (std::vector<uint8_t>{1, 0, 3, 0, 0xFE, 0xFF, 5, 0}));

  SDK_MovieWBPreset current{};
  std::vector<SDK_MovieWBPreset> list(33, SDK_MovieWBPreset{77, 77});
  long presets = 32;  // room for 32; the last record is a guard
  EXPECT_EQ(Call(0x369F, {P(&current), P(&presets), P(list.data())}), 0);
  EXPECT_EQ(presets, 2);
  EXPECT_EQ(long{current.lColorTuning}, 10);
  EXPECT_EQ(long{current.lCCValue}, 20);
  EXPECT_EQ(long{list[1].lCCValue}, 22);
  EXPECT_EQ(long{list[2].lColorTuning}, 77);

  // The camera claims 500 strings and sends two: more than the caller's room, nothing written.
  ASSERT_TRUE(camera->set_property_value(0xD2E5, PresetList(500, {"1,2", "3,4"})));
  std::fill(list.begin(), list.end(), SDK_MovieWBPreset{77, 77});
  presets = 32;
  EXPECT_EQ(Call(0x369F, {P(&current), P(&presets), P(list.data())}), -1);
  EXPECT_EQ(LastError().first, 0x369F);
  EXPECT_EQ(presets, 499);
  EXPECT_EQ(long{list[0].lColorTuning}, 77);
  EXPECT_EQ(long{list[32].lColorTuning}, 77);
  EXPECT_EQ(Call(0x369F, {P(&current), 0, P(list.data())}), -1);
}

TEST_F(MovieImage, PlainPictureSettings) {
  EXPECT_EQ(Call(0x360B, {-2}), 0);
  EXPECT_EQ(SimInt(0xD276), -2);
  EXPECT_EQ(Call(0x36C2, {1}), 0);
  long look = 0;
  EXPECT_EQ(Call(0x36C3, {P(&look)}), 0);
  EXPECT_EQ(look, 1);
}

}  // namespace
