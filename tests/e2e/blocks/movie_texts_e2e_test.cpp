// Movie functions over texts, packed values and datasets, through the front's routing: time codes,
// the digital zoom range, LUT categories, ND presets (with a camera that inflates its list count),
// seesaw drive packing, AF-C custom texts, frame-guide grids and range ends.
#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "sdk_module/sdk_module_records.h"
#include "sdk_module/sdk_module.h"

namespace {

using namespace blocks_test;

std::vector<uint8_t> Le32(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> out;
  for (uint32_t v : values)
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
  return out;
}

class MovieTexts : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    std::vector<sim::PropertyModel> models = {
        sim::PropertyModel::Text(0xD266, true, "12:34:56.07"),
        sim::PropertyModel::Text(0xD292, false, "01:02:03.04"),
        sim::PropertyModel::Integer(0xD268, T::UInt16, true, 1).Enumeration(V{I(1), I(2)}),
        sim::PropertyModel::Raw(0xD296, false, Le32({7, 10, 200})),
        sim::PropertyModel::Integer(0xD2E2, T::UInt32, true, 0),
        sim::PropertyModel::Raw(0xD2E3, false, {2, 0, 0xFF, 0xFF, 5, 0}),
        sim::PropertyModel::Integer(0xD324, T::UInt32, true, 0)
            .Range(I(1), I(8 + 1 * 256 + 1000 * 65536), I(1)),
        sim::PropertyModel::Integer(0xD325, T::UInt16, true, 0),
        sim::PropertyModel::Text(0xD264, true, ""),
        sim::PropertyModel::Text(0xD375, true, ""),
        sim::PropertyModel::Text(0xD284, false, "1:02:03"),
        sim::PropertyModel::Integer(0xD2CF, T::UInt16, true, 0).Range(I(0), I(100), I(10)),
    };
    for (uint16_t code : {0xD2C0, 0xD2C1, 0xD2C2, 0xD2C5, 0xD2C6})
      models.push_back(sim::PropertyModel::Integer(code, T::UInt16, true, 0));
    AddModels(models);
  }
};

TEST_F(MovieTexts, TimeCodesParseAndTheStartIsWrittenAsText) {
  long h = 0, m = 0, s = 0, f = 0;
  EXPECT_EQ(Call(0x3801, {P(&h), P(&m), P(&s), P(&f)}), 0);
  EXPECT_EQ((std::vector<long>{h, m, s, f}), (std::vector<long>{12, 34, 56, 7}));
  EXPECT_EQ(Call(0x3810, {P(&h), P(&m), P(&s), P(&f)}), 0);
  EXPECT_EQ((std::vector<long>{h, m, s, f}), (std::vector<long>{1, 2, 3, 4}));
  ASSERT_TRUE(camera->set_property_value(0xD266, std::string("12::56.07")));
  EXPECT_EQ(Call(0x3801, {P(&h), P(&m), P(&s), P(&f)}), -1);

  EXPECT_EQ(Call(0x3806, {0, 1, 2, 3, 9}), 0);
  EXPECT_EQ(SimText(0xD266), "01:02:03.09");
  EXPECT_EQ(Call(0x3806, {2, 0, 0, 0, 0}), 0);
  EXPECT_EQ(SimInt(0xD268), 2);
  EXPECT_EQ(Call(0x3806, {3, 0, 0, 0, 0}), -1);
  std::vector<long> settings(3, 99);
  long count = 3;  // the room of the list
  EXPECT_EQ(Call(0x3805, {P(&count), P(settings.data())}), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(settings, (std::vector<long>{0, 1, 2}));
  std::fill(settings.begin(), settings.end(), 99);
  count = 2;  // room for two of the three: the list is cut there
  EXPECT_EQ(Call(0x3805, {P(&count), P(settings.data())}), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(settings, (std::vector<long>{0, 1, 99}));

  long hour = 0, minute = 0, second = 0;
  EXPECT_EQ(Call(0x3639, {P(&hour), P(&minute), P(&second)}), 0);
  EXPECT_EQ((std::vector<long>{hour, minute, second}), (std::vector<long>{1, 2, 3}));
}

TEST_F(MovieTexts, DigitalZoomRangeAndLUTCategories) {
  long current = 0, lowest = 0, highest = 0;
  EXPECT_EQ(Call(0x3551, {P(&current), P(&lowest), P(&highest)}), 0);
  EXPECT_EQ((std::vector<long>{current, lowest, highest}), (std::vector<long>{7, 10, 200}));
  EXPECT_EQ(Call(0x3551, {P(&current), 0, P(&highest)}), -1);

  const std::pair<long, uint16_t> categories[] = {{1, 0xD2C0}, {3, 0xD2C2}, {4, 0xD2C5}, {5, 0xD2C6}};
  for (const auto& [category, property] : categories) {
    EXPECT_EQ(Call(0x364C, {category, 7}), 0) << category;
    EXPECT_EQ(SimInt(property), 7) << category;
    long back = 0;
    EXPECT_EQ(Call(0x364D, {category, P(&back)}), 0) << category;
    EXPECT_EQ(back, 7);
  }
  for (long refused : {0L, 6L}) EXPECT_EQ(Call(0x364C, {refused, 1}), -1) << refused;
  SDK_LUTUserFileList files{};
  for (long refused : {0L, 6L}) {
    EXPECT_EQ(Call(0x36D6, {refused, P(&files)}), -1) << refused;
    EXPECT_EQ(LastError().first, 0x36D6);
  }
  EXPECT_EQ(Call(0x36D6, {2, 0}), -1);
}

TEST_F(MovieTexts, NDPresetPacksAndItsListStaysWithinTheDataset) {
  EXPECT_EQ(Call(0x369B, {1, 2, 3}), 0);
  EXPECT_EQ(SimInt(0xD2E2), (1 << 24) + (2 << 16) + 3);
  long mode = 0, unit = 0, setting = 0;
  EXPECT_EQ(Call(0x369C, {P(&mode), P(&unit), P(&setting)}), 0);
  EXPECT_EQ((std::vector<long>{mode, unit, setting}), (std::vector<long>{1, 2, 3}));

  std::vector<long> list(8, 99);
  EXPECT_EQ(Call(0x369D, {P(list.data())}), 0);
  EXPECT_EQ(list[0], -1);
  EXPECT_EQ(list[1], 5);
  EXPECT_EQ(list[2], 99);
  // A count of 65535 over two values: never more than the six values a dataset holds.
  ASSERT_TRUE(camera->set_property_value(0xD2E3, std::vector<uint8_t>{0xFF, 0xFF, 1, 0, 2, 0}));
  std::fill(list.begin(), list.end(), 99);
  Call(0x369D, {P(list.data())});
  EXPECT_EQ(list[6], 99);
}

TEST_F(MovieTexts, SeesawPackingAFCustomGridsAndRangeEnds) {
  EXPECT_EQ(Call(0x36D3, {1, 1, 3, 500}), 0);
  EXPECT_EQ(SimInt(0xD324), 3 + 256 + 500 * 65536);
  EXPECT_EQ(Call(0x36D3, {0, 1, 3, 500}), 0);  // no such setting: nothing sent
  EXPECT_EQ(SimInt(0xD324), 3 + 256 + 500 * 65536);
  long num = 0, speeds = 0, lowest = 0, highest = 0;
  EXPECT_EQ(Call(0x36D2, {0, 0, P(&speeds), 0, P(&lowest), P(&highest)}), -1);  // the count is required
  EXPECT_EQ(num, 0);

  SDK_MovieAFCCustom afc{3, -1};
  EXPECT_EQ(Call(0x362C, {P(&afc)}), 0);
  EXPECT_EQ(SimText(0xD264), "3,-1");
  SDK_MovieAFCCustom back{};
  EXPECT_EQ(Call(0x362D, {P(&back)}), 0);
  EXPECT_EQ(long{back.lValue2}, -1);

  SDK_FrameGuideGridInfo grid{};
  for (long i = 0; i < 14; ++i) grid.value[i] = i + 1;
  EXPECT_EQ(Call(0x4211, {1, P(&grid)}), 0);
  EXPECT_EQ(SimText(0xD375), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,");
  for (long refused : {0L, 5L}) EXPECT_EQ(Call(0x4211, {refused, P(&grid)}), -1) << refused;

  long transparencyMin = -1, transparencyMax = -1;
  EXPECT_EQ(Call(0x366B, {P(&transparencyMin), P(&transparencyMax)}), 0);
  EXPECT_EQ(transparencyMin, 0);
  EXPECT_EQ(transparencyMax, 100);
}

}  // namespace
