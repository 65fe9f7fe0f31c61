// Maintenance and display blocks through the front's routing (by name where there is no row):
// shutter counters, sensor cleaning, the settings backup, selector pairs, time ranges and the
// custom display items.
#include <numeric>
#include <vector>

#include "blocks_fixture.h"

namespace {

using namespace blocks_test;

class Maintenance : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    std::vector<sim::PropertyModel> models;
    for (uint16_t code : {0xD154, 0xD155, 0xD16D, 0xD310})
      models.push_back(sim::PropertyModel::Integer(code, T::UInt32, true, 1000));
    AddModels(models);
    RecordCameraActions();
  }
};

TEST_F(Maintenance, ShutterCountersAreRewrittenByType) {
  const std::pair<long, uint16_t> types[] = {{1, 0xD16D}, {2, 0xD154}, {3, 0xD310}};
  for (const auto& [type, property] : types) {
    EXPECT_EQ(Call(0x4114, {type, 4000000000L + type}), 0) << type;
    EXPECT_EQ(SimInt(property), 4000000000L + type) << type;
  }
  for (long refused : {0L, 4L}) {
    EXPECT_EQ(Call(0x4114, {refused, 5}), -1) << refused;
    EXPECT_EQ(LastError().first, 0x4114);
  }

  using Action = long (*)(ZSDK_CameraHandle);
  EXPECT_TRUE(Row(0x4102).first.empty());
  ASSERT_TRUE(camera->set_property_value(0xD155, I(41)));
  EXPECT_EQ(Hook<Action>("SDK_IncShutterExchangeCount")(handle), 0);
  EXPECT_EQ(SimInt(0xD155), 42);
  EXPECT_EQ(Hook<Action>("SDK_ResetShotCount")(handle), 0);
  EXPECT_EQ(SimInt(0xD154), 0);
  EXPECT_EQ(Hook<Action>("SDK_ResetTotalShotCount")(handle), 0);
  long total = -1;
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long*)>("SDK_GetTotalShotCount")(handle, &total), 0);
  EXPECT_EQ(total, 0);
  ASSERT_TRUE(camera->set_property_value(0xD310, I(0xFFFFFFF0)));  // a count past 2^31 stays positive
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long*)>("SDK_GetTotalShotCount")(handle, &total), 0);
  EXPECT_EQ(total, 0xFFFFFFF0L);
}

TEST_F(Maintenance, SensorCleaningAndTriples) {
  EXPECT_EQ(Call(0x4107, {}), 0);
  EXPECT_EQ(actions, (std::vector<int64_t>{1}));
  AddModels({sim::PropertyModel::Integer(0xD363, T::UInt16, true, 0),
             sim::PropertyModel::Integer(0xD369, T::UInt16, true, 0).Enumeration(V{I(0), I(1)}),
             sim::PropertyModel::Integer(0xD381, T::UInt16, true, 0).Enumeration(V{I(0), I(1)})});
  const std::pair<long, long> pairs[] = {{0x4108, 0x4109}, {0x4118, 0x4119}, {0x411B, 0x411C}};
  for (const auto& [set, get] : pairs) {
    EXPECT_EQ(Call(set, {1}), 0) << std::hex << set;
    long back = 0;
    EXPECT_EQ(Call(get, {P(&back)}), 0) << std::hex << get;
    EXPECT_EQ(back, 1);
  }
}

TEST_F(Maintenance, SettingsBackupIsSentAndANegativeSizeRefused) {
  std::vector<uint8_t> settings(3000);
  std::iota(settings.begin(), settings.end(), uint8_t{7});
  EXPECT_EQ(Call(0x4255, {static_cast<long>(settings.size()), P(settings.data())}), 0);

  EXPECT_EQ(Call(0x4255, {-1, P(settings.data())}), -1);
  EXPECT_EQ(Call(0x4255, {10, 0}), -1);
  EXPECT_EQ(Call(0x4256, {0, 0}), -1);
}

class Display : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    std::vector<sim::PropertyModel> models;
    for (uint16_t code : {0xD35A, 0xD35B, 0xD35C, 0xD35D})
      models.push_back(sim::PropertyModel::Integer(code, T::Int16, true, 0).Range(I(-5), I(5), I(1)));
    for (uint16_t code : {0xD33F, 0xD343, 0xD344, 0xD361, 0xD362, 0xD332, 0xD333, 0xD103, 0xD359})
      models.push_back(sim::PropertyModel::Integer(code, T::UInt16, true, 0));
    models.push_back(sim::PropertyModel::Integer(0xD340, T::UInt16, true, 1).Enumeration(V{I(1), I(2), I(3)}));
    models.push_back(sim::PropertyModel::Integer(0xD364, T::UInt16, true, 30).Range(I(30), I(600), I(30)));
    models.push_back(sim::PropertyModel::Integer(0xD368, T::UInt16, true, 60).Enumeration(V{I(60)}));
    for (uint16_t code : {0xD36E, 0xD23A, 0xD1CA})
      models.push_back(sim::PropertyModel::Integer(code, T::UInt32, true, 0));
    AddModels(models);
  }
};

TEST_F(Display, SelectorPairsUseThePropertyOfTheirSelector) {
  struct Pair {
    const char* name;
    long set, get;
    uint16_t first, second;
    long value;
  };
  const Pair pairs[] = {
      {"DispBrightness", 0x4207, 0x4208, 0xD35A, 0xD35B, -3}, {"DispChroma", 0x4227, 0x4228, 0xD35C, 0xD35D, 2},
      {"ViewMode", 0x4219, 0x4220, 0xD33F, 0xD340, 0},       {"DispInfoMode", 0x4221, 0x4222, 0xD343, 0xD344, 6},
      {"FunctionButton", 0x4241, 0x4242, 0xD361, 0xD362, 9}, {"ISODialHn", 0x4243, 0x4244, 0xD332, 0xD333, 11},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    for (long selector : {1L, 2L}) {
      EXPECT_EQ(Call(p.set, {selector, p.value + selector}), 0);
      EXPECT_EQ(SimInt(selector == 1 ? p.first : p.second), p.value + selector);
      long back = 99;
      EXPECT_EQ(Call(p.get, {selector, P(&back)}), 0);
      EXPECT_EQ(back, p.value + selector);
    }
    for (long refused : {0L, 3L}) {
      long back = 99;
      EXPECT_EQ(Call(p.set, {refused, 1}), -1);
      EXPECT_EQ(LastError().first, p.set);
      EXPECT_EQ(Call(p.get, {refused, P(&back)}), -1);
      EXPECT_EQ(back, 99);
    }
  }
  long count = 0;
  EXPECT_EQ(Call(0x4236, {2, P(&count), 0}), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Call(0x4236, {3, P(&count), 0}), -1);
}

TEST_F(Display, PowerSavingTimesReportTheirRange) {
  long lowest = 0, highest = 0;
  EXPECT_EQ(Call(0x4237, {P(&lowest), P(&highest)}), 0);
  EXPECT_EQ(lowest, 30);
  EXPECT_EQ(highest, 600);
  EXPECT_EQ(Call(0x4238, {P(&lowest), P(&highest)}), 0);  // an enumeration of one: the missing end is 0
  EXPECT_EQ(lowest, 60);
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(Call(0x4237, {P(&lowest), 0}), -1);
  EXPECT_EQ(LastError().first, 0x4237);
}

TEST_F(Display, CustomDisplayItemsAreWrittenInOrderAndStopAtARefusal) {
  EXPECT_EQ(Call(0x4217, {0x11, 0x80000001L, 0x4}), 0);
  EXPECT_EQ(SimInt(0xD36E), 0x11);
  EXPECT_EQ(SimInt(0xD23A), 0x80000001L);
  EXPECT_EQ(SimInt(0xD1CA), 0x4);
  long one = 0, two = 0, three = 0;
  EXPECT_EQ(Call(0x4218, {P(&one), P(&two), P(&three)}), 0);
  EXPECT_EQ((std::vector<long>{one, two, three}), (std::vector<long>{0x11, 0x80000001L, 0x4}));

  AddModels({sim::PropertyModel::Integer(0xD23A, T::UInt32, false, 0)});  // item 2 becomes read-only
  EXPECT_EQ(Call(0x4217, {0x22, 0x2, 0x8}), -1);
  EXPECT_EQ(SimInt(0xD36E), 0x22);
  EXPECT_EQ(SimInt(0xD1CA), 0x4);
}

TEST_F(Display, CustomDisplayItemCapabilitiesAreBitLists) {
  AddModels({sim::PropertyModel::Integer(0xD36E, T::UInt32, true, 0).Range(I(0), I(0x5), I(1)),
             sim::PropertyModel::Integer(0xD23A, T::UInt32, true, 0).Range(I(0), I(0x80000001L), I(1)),
             sim::PropertyModel::Integer(0xD1CA, T::UInt32, true, 0).Range(I(0), I(0), I(1))});
  long n1 = 0, n2 = 0, n3 = 0;
  std::vector<long> two(32, 99);
  EXPECT_EQ(Call(0x423A, {P(&n1), P(&n2), P(&n3), 0, P(two.data()), 0}), 0);
  EXPECT_EQ((std::vector<long>{n1, n2, n3}), (std::vector<long>{2, 2, 0}));
  EXPECT_EQ(two[0], 1);
  EXPECT_EQ(two[1], 0x80000000L);
  EXPECT_EQ(two[2], 99);
  EXPECT_EQ(Call(0x423A, {P(&n1), 0, P(&n3), 0, 0, 0}), -1);
}

}  // namespace
