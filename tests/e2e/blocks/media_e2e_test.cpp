// The media and lens functions through the front's routing (and by name where they have no row):
// format categories and status checks, slot status bytes, capacity, buffer and zoom range.
#include <string>
#include <vector>

#include "lens/lens_commands.h"

#include "blocks_fixture.h"

namespace {

using namespace blocks_test;

class Media : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    AddModels({sim::PropertyModel::Integer(0xD20C, T::UInt16, true, 1).Enumeration(V{I(1), I(2), I(3)}),
               sim::PropertyModel::Integer(0xD38C, T::UInt16, true, 0).Range(I(0), I(30), I(1))});
  }
  void OfferActions(V actions) {
    camera->with_state([&](sim::CameraState& state) { state.properties.find(0xD17F)->Enumeration(actions); });
  }
};

TEST_F(Media, FormatCategoriesComeFromTheActionList) {
  OfferActions(V{I(1), I(2), I(3), I(8)});
  std::vector<long> slots(3, 99);
  long count = 2;  // the room of the list
  EXPECT_EQ(Call(0x4079, {P(&count), P(slots.data())}), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(slots, (std::vector<long>{1, 3, 99}));

  // A camera repeating its actions still yields each slot once.
  V repeated(200, I(6));
  repeated.push_back(I(2));
  OfferActions(repeated);
  std::vector<long> guarded(4, 99);
  count = 1;
  EXPECT_EQ(Call(0x4079, {P(&count), P(guarded.data())}), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(guarded, (std::vector<long>{2, 99, 99, 99}));
  EXPECT_EQ(Call(0x4079, {0, P(guarded.data())}), -1);
}

TEST_F(Media, FormatChecksTheSlotStatusFirst) {
  EXPECT_EQ(Call(0x4064, {1}), 0);
  EXPECT_EQ(behaviours->counters().formats, 1u);
  ASSERT_TRUE(camera->set_property_value(0xD211, I(0x0101 | 0x0200)));  // slot 2 reports status 3
  EXPECT_EQ(Call(0x4064, {2}), -1);
  EXPECT_EQ(LastError().first, 0x4064);
  EXPECT_EQ(Call(0x4064, {4}), -1);
  EXPECT_EQ(behaviours->counters().formats, 1u);
}

TEST_F(Media, StatusBytesOfEachCategory) {
  ASSERT_TRUE(camera->set_property_value(0xD211, I(0x0301)));
  ASSERT_TRUE(camera->set_property_value(0xD23F, I(0x0201)));
  const std::pair<long, long> cases[] = {{1, 1}, {2, 3}, {3, 1}, {4, 2}};
  for (const auto& [category, status] : cases) {
    long value = -1;
    EXPECT_EQ(Call(0x4070, {category, P(&value)}), 0) << category;
    EXPECT_EQ(value, status) << category;
  }
  long value = -1;
  EXPECT_EQ(Call(0x4070, {5, P(&value)}), -1);
  EXPECT_EQ(LastError().first, 0x4070);
}

TEST_F(Media, CapacityOfASlotAndTheRecordingMedium) {
  ASSERT_TRUE(camera->set_property_value(0xD20D, std::string("1,2,3,4,500,32000,1000,9,0,0,0,0")));
  long blank = 0, sectors = 0, sectorSize = 0, card = 0;
  EXPECT_EQ(Call(0x4068, {2, P(&blank), P(&sectors), P(&sectorSize), P(&card)}), 0);
  EXPECT_EQ((std::vector<long>{blank, card, sectors, sectorSize}), (std::vector<long>{500, 32000, 1000, 512}));
  EXPECT_EQ(Call(0x4068, {4, P(&blank), P(&sectors), P(&sectorSize), P(&card)}), -1);
  EXPECT_EQ(Call(0x4068, {1, P(&blank), 0, P(&sectorSize), P(&card)}), -1);

  EXPECT_EQ(Call(0x4066, {3}), 0);
  EXPECT_EQ(SimInt(0xD20C), 3);
  long medium = 0;
  EXPECT_EQ(Call(0x4067, {P(&medium)}), 0);
  EXPECT_EQ(medium, 3);
}

TEST_F(Media, UnlistedBufferAndZoomRangeFunctions) {
  EXPECT_TRUE(Row(0x4069).first.empty());
  EXPECT_TRUE(Row(0x4071).first.empty());
  long shoot = -5, blank = 0;
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long*, long*)>("SDK_GetBufferCapacity")(handle, &shoot, &blank), 0);
  EXPECT_GE(shoot, 0);  // the pictures already queued for the host
  EXPECT_EQ(blank, 999);

  using ZoomCaps = long (*)(ZSDK_CameraHandle, long*, long*);
  const ZoomCaps zoom = Hook<ZoomCaps>("SDK_GetLensZoomPosCaps");
  long lowest = -1, highest = -1;
  EXPECT_EQ(zoom(handle, &lowest, &highest), 0);
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 30);
  // An enumeration of three positions is not a range: refused, outputs cleared.
  AddModels({sim::PropertyModel::Integer(0xD38C, T::UInt16, true, 0).Enumeration(V{I(0), I(5), I(9)})});
  EXPECT_EQ(zoom(handle, &lowest, &highest), -1);
  EXPECT_EQ(LastError().first, 0x4071);
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(zoom(handle, nullptr, &highest), -1);
}

TEST_F(Media, LensRecordAndListsAtAZoomPosition) {
  AddModels({sim::PropertyModel::Text(0xD36D, false, "ZL1680,ZOOM LENS 16-80mm,1.10"),
             sim::PropertyModel::Integer(0xD38A, T::UInt16, false, 5),
             sim::PropertyModel::Integer(0xD38B, T::UInt16, false, 6),
             sim::PropertyModel::Text(0xD38D, false, "280,400,560,800"),
             sim::PropertyModel::Text(0xD38E, false, "160,240")});
  SDK_LensInformation lens{};
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, SDK_LensInformation*)>("SDK_GetLensInfo")(handle, &lens), 0);
  EXPECT_STREQ(lens.text1, "ZL1680");
  EXPECT_STREQ(lens.text2, "ZOOM LENS 16-80mm");
  EXPECT_EQ(long{lens.value2}, 6);

  using FNumbers = long (*)(ZSDK_CameraHandle, long, long*, long*);
  const FNumbers fnumbers = Hook<FNumbers>("SDK_GetLensFNumberList");
  long count = 3;
  std::vector<long> list(4, 99);
  EXPECT_EQ(fnumbers(handle, 12, &count, list.data()), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list, (std::vector<long>{280, 400, 560, 99}));
  EXPECT_EQ(SimInt(0xD38C), 12);
  EXPECT_EQ(fnumbers(handle, -1, &count, list.data()), -1);

  using FocalLengths = long (*)(ZSDK_CameraHandle, long, long*, long*);
  const FocalLengths focal = Hook<FocalLengths>("SDK_GetLensFocusLengthList");
  long length = 0, equivalent = 0;
  EXPECT_EQ(focal(handle, 3, &length, &equivalent), 0);
  EXPECT_EQ(length, 160);
  EXPECT_EQ(equivalent, 240);
  ASSERT_TRUE(camera->set_property_value(0xD38E, std::string("160,240,300")));  // not a pair
  EXPECT_EQ(focal(handle, 3, &length, &equivalent), -1);
  EXPECT_EQ(LastError().first, 0x4073);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(equivalent, 0);
}

TEST_F(Media, FocusPositionToDistanceNeedsNoCamera) {
  using ToDistance = long (*)(int, int, int*, int*);
  const ToDistance toDistance = Hook<ToDistance>("SDK_FocusPosToDistance");
  int numerator = -1, denominator = -1;
  EXPECT_EQ(toDistance(0, 1, &numerator, &denominator), 0);
  EXPECT_EQ(numerator, 1);
  EXPECT_EQ(denominator, 0);
  EXPECT_EQ(toDistance(1, 1, &numerator, &denominator), 0);
  EXPECT_EQ(denominator, 10);
  EXPECT_EQ(toDistance(1, 55, &numerator, &denominator), -1);
  EXPECT_EQ(toDistance(1, 1, nullptr, &denominator), -1);
}

}  // namespace
