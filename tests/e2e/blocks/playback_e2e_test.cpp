// Playback and camera state through the front's routing: plain settings, the objects of a slot,
// their information and data, and the bulk property list.
#include <cstring>
#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "core/sdk_property.h"
#include "playback/playback_object_information.h"

namespace {

using namespace blocks_test;

class Playback : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    std::vector<sim::PropertyModel> models;
    for (uint16_t code : {0xD23B, 0xD1CB, 0xD23E})
      models.push_back(sim::PropertyModel::Integer(code, T::UInt16, true, 1).Enumeration(V{I(1), I(2)}));
    for (uint16_t code : {0xD236, 0xD22E, 0xD1C6})
      models.push_back(sim::PropertyModel::Integer(code, T::UInt16, false, 0));
    AddModels(models);
  }

  // The handles of slot's objects, asked for the count first as a caller does.
  std::vector<long> SlotObjects(long slot) {
    long count = -1;
    EXPECT_EQ(Call(0x4279, {slot, P(&count), 0}), 0);
    if (count < 0) return {};
    std::vector<long> handles(static_cast<size_t>(count) + 1, -7);
    EXPECT_EQ(Call(0x4279, {slot, P(&count), P(handles.data())}), 0);
    EXPECT_EQ(handles.back(), -7);  // nothing past the count
    handles.pop_back();
    return handles;
  }
};

TEST_F(Playback, StateAndSettingTriples) {
  const std::pair<long, long> settable[] = {{0x426C, 0x426D}, {0x4298, 0x4299}, {0x4276, 0x4277}};
  for (const auto& [set, get] : settable) {
    EXPECT_EQ(Call(set, {2}), 0) << std::hex << set;
    long back = 0;
    EXPECT_EQ(Call(get, {P(&back)}), 0) << std::hex << get;
    EXPECT_EQ(back, 2) << std::hex << get;
  }
  long count = 4;
  std::vector<long> media(4, 0);
  EXPECT_EQ(Call(0x426B, {P(&count), P(media.data())}), 0);
  EXPECT_EQ(count, 2);
  ASSERT_TRUE(camera->set_property_value(0xD22E, I(7)));
  const std::pair<long, int64_t> states[] = {{0x4274, 0}, {0x4275, 7}, {0x4278, 0}};
  for (const auto& [get, expected] : states) {
    long value = -1;
    EXPECT_EQ(Call(get, {P(&value)}), 0) << std::hex << get;
    EXPECT_EQ(value, expected) << std::hex << get;
  }
}

TEST_F(Playback, SlotObjectsAreDescribedAndRead) {
  const std::vector<long> handles = SlotObjects(1);
  ASSERT_FALSE(handles.empty());
  for (long object : handles) {
    const auto stored = camera->object(static_cast<uint32_t>(object));
    ASSERT_TRUE(stored);
    if (!stored->content) continue;  // a folder
    ZSDK_PlayBackObjectInformation record{};
    EXPECT_EQ(Call(0x427A, {object, P(&record)}), 0);
    EXPECT_EQ(long{record.compressedSize}, static_cast<long>(stored->content->size()));
    EXPECT_EQ(std::string(record.fileName, strnlen(record.fileName, 32)), stored->info.filename.substr(0, 31));

    std::vector<uint8_t> part(65536);
    long size = static_cast<long>(part.size());
    const long offset = static_cast<long>(stored->content->size()) - 1000;
    EXPECT_EQ(Call(0x427C, {object, offset, 0, P(&size), P(part.data())}), 0);
    EXPECT_EQ(size, 1000);
    std::vector<uint8_t> tail(1000);
    stored->content->read(static_cast<uint64_t>(offset), tail);
    EXPECT_EQ(0, std::memcmp(part.data(), tail.data(), tail.size()));

    std::vector<uint8_t> thumb(64 * 1024);
    EXPECT_EQ(Call(0x427B, {object, static_cast<long>(thumb.size()), P(thumb.data())}), 0);
    EXPECT_EQ(thumb[0], 0xFF);
    EXPECT_EQ(Call(0x427B, {object, 0, P(thumb.data())}), -1);
    EXPECT_EQ(LastError().first, 0x427B);
    return;
  }
  FAIL() << "no picture on slot 1";
}

TEST_F(Playback, UnknownSlotsAreRefusedAfterTheStorageSearch) {
  long count = -1;
  for (long slot : {3L, 4L, 0L}) {
    EXPECT_EQ(Call(0x4279, {slot, P(&count), 0}), -1) << slot;
    EXPECT_EQ(LastError().first, 0x4279);
  }
  EXPECT_EQ(Call(0x4279, {1, 0, 0}), -1);
}

TEST_F(Playback, BulkPropertyListIsSelectedAndRead) {
  const uint16_t codes[] = {0x1303, 0x1309, 0x9999};
  SDK_CameraPropList select{0, 3, const_cast<uint16_t*>(codes)};
  EXPECT_EQ(Call(0x4280, {P(&select)}), 0);
  ASSERT_TRUE(camera->set_property_value(0x5010, I(-133)));

  std::vector<uint8_t> area(20 * 8, 0xEE);
  SDK_CameraPropList list{0, 0, area.data()};
  EXPECT_EQ(Call(0x4281, {P(&list)}), 0);
  EXPECT_EQ(long{list.count}, 2);
  auto u16 = [&](size_t at) { return uint16_t(area[at] | area[at + 1] << 8); };
  int32_t bias = 0;
  std::memcpy(&bias, &area[12 + 8], sizeof bias);
  EXPECT_EQ(u16(4), 0x1303);
  EXPECT_EQ(u16(12 + 4), 0x1309);
  EXPECT_EQ(bias, -4);
  EXPECT_EQ(area[24], 0xEE);
  EXPECT_EQ(Call(0x4281, {0}), -1);
}

}  // namespace
